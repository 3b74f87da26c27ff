// The hand history of scripted hands, line for line.
#include "korvane/session/history.h"

#include <gtest/gtest.h>

#include <ctime>
#include <sstream>

#include "support/scripted_table.h"

namespace korvane::standard {
namespace {

using testing::button_next_at;
using testing::kNames;
using testing::play_move;
using testing::run_on;
using testing::stack_deck;

// 2026/12/22 10:00:00 in universal time, 5:00:00 in New York.
constexpr std::time_t kWhen = 1797933600;

// Plays a scripted hand ("seat:word" moves) and returns its history lines.
std::vector<std::string> history_of(const std::array<int, kSeats>& stacks, int button,
                                    const std::array<std::string, kSeats>& holes, const char* board,
                                    const char* moves, std::uint64_t number) {
    // The seats here count from 0 while the history prints them from 1, so button 3 comes out as
    // "Seat #4 is the button". A stack of 0 leaves its seat out of the hand and out of the
    // expected lines; such seats are given an empty holding.
    Table t = new_table(kNames, stacks);
    button_next_at(t, button);
    // The button has to be placed before this call, because the blinds and the order of play
    // follow from it. The deck is stacked from the table as it stands just before the hand starts.
    start_hand(t, stack_deck(t, holes, board));
    // Taken once the hand has started but before any move, and joined with the finished table in
    // history_lines. The seat lines must still give the chips held before the blinds: a seat of
    // $15 is listed with $15 and then posts all of it.
    const HandStart start = hand_start(t, number, kWhen);
    std::istringstream in(moves);
    // Extraction splits the moves on white space, so the string is read strictly in order of play,
    // across all streets.
    for (std::string move; in >> move;) {
        play_move(t, move);
        // The moves hold no word for dealing, so this has to carry the hand on whenever no
        // decision is left. In the side pot test the last word, "0:a", is still before the flop,
        // yet the expected lines go on through the river to the showdown.
        run_on(t);
    }
    // A script that stops short of the hand's end is caught here. It is an EXPECT because gtest's
    // fatal ASSERT forms can't be used in a function that returns a value.
    EXPECT_FALSE(t.in_play);
    // The history is written from the human's seat: only that seat's cards appear in a "Dealt to"
    // line, and the others' show up only at a showdown.
    return history_lines(t, start, kHumanSeat);
}

TEST(History, SidePotsShownDown) {
    // The pots are cut at each all-in stack. Four players match Gorvik's 100, giving 4 x 100 =
    // 400; three match Yaxel's next 200, giving 600; qelmin and Tester match the last 200, giving
    // 400, and 1400 in all. The showdown goes from the last side pot back to the main pot, each
    // hand shown before the pot it wins is collected. A raise is given by its increase and its
    // total: from the blind of 20 to 300 is "raises $280 to $300".
    const std::vector<std::string> expected = {
        "PokerStars Hand #7: Hold'em No Limit ($10/$20 USD) - 2026/12/22 5:00:00 ET",
        "Table 'Korvane' 6-max Seat #4 is the button",
        "Seat 1: Gorvik ($100 in chips)",
        "Seat 2: Yaxel ($300 in chips)",
        "Seat 3: qelmin ($500 in chips)",
        "Seat 4: ruvo ($1000 in chips)",
        "Seat 5: Tester ($1000 in chips)",
        "Tester: posts small blind $10",
        "Gorvik: posts big blind $20",
        "*** HOLE CARDS ***",
        "Dealt to Tester [Js Jh]",
        "Yaxel: raises $280 to $300 and is all-in",
        "qelmin: raises $200 to $500 and is all-in",
        "ruvo: folds",
        "Tester: calls $490",
        "Gorvik: calls $80 and is all-in",
        "*** FLOP *** [2c 7d 9h]",
        "*** TURN *** [2c 7d 9h] [3s]",
        "*** RIVER *** [2c 7d 9h 3s] [4c]",
        "*** SHOW DOWN ***",
        "Tester: shows [Js Jh] (a pair of Jacks)",
        "qelmin: shows [Qs Qh] (a pair of Queens)",
        "qelmin collected $400 from side pot-2",
        "Yaxel: shows [Ks Kh] (a pair of Kings)",
        "Yaxel collected $600 from side pot-1",
        "Gorvik: shows [As Ah] (a pair of Aces)",
        "Gorvik collected $400 from main pot",
        "*** SUMMARY ***",
        "Total pot $1400 Main pot $400. Side pot-1 $600. Side pot-2 $400. | Rake $0",
        "Board [2c 7d 9h 3s 4c]",
        "Seat 1: Gorvik (big blind) showed [As Ah] and won ($400) with a pair of Aces",
        "Seat 2: Yaxel showed [Ks Kh] and won ($600) with a pair of Kings",
        "Seat 3: qelmin showed [Qs Qh] and won ($400) with a pair of Queens",
        "Seat 4: ruvo (button) folded before Flop (didn't bet)",
        "Seat 5: Tester (small blind) showed [Js Jh] and lost with a pair of Jacks",
    };
    // "1:a" puts seat 1, Yaxel, all-in. Tester's "4:c" matches 500 with 10 already posted, hence
    // "calls $490", and no part of the bet is left to return.
    EXPECT_EQ(history_of({100, 300, 500, 1000, 1000, 0}, 3,
                         {"As Ah", "Ks Kh", "Qs Qh", "7c 2d", "Js Jh", ""}, "2c 7d 9h 3s 4c",
                         "1:a 2:a 3:f 4:c 0:a", 7),
              expected);
}

TEST(History, UncalledBetAndFoldsOnEachStreet) {
    // Three players put in 60 before the flop and the small blind leaves 10, which is 190; two put
    // in 100 on the flop, so the pot is 390. The last bet of 300 finds no caller and goes back
    // before the pot is collected, so it is in neither total. A folded blind lacks the "(didn't
    // bet)" that the other seats get, since it has chips in the pot.
    const std::vector<std::string> expected = {
        std::string("PokerStars Hand #179793360000001: Hold'em No Limit ($10/$20 USD) - ") +
            "2026/12/22 5:00:00 ET",
        "Table 'Korvane' 6-max Seat #1 is the button",
        "Seat 1: Gorvik ($1000 in chips)",
        "Seat 2: Yaxel ($1000 in chips)",
        "Seat 3: qelmin ($1000 in chips)",
        "Seat 4: ruvo ($1000 in chips)",
        "Seat 5: Tester ($1000 in chips)",
        "Seat 6: Pelzar ($1000 in chips)",
        "Yaxel: posts small blind $10",
        "qelmin: posts big blind $20",
        "*** HOLE CARDS ***",
        "Dealt to Tester [Ah Kd]",
        "ruvo: folds",
        "Tester: raises $40 to $60",
        "Pelzar: calls $60",
        "Gorvik: folds",
        "Yaxel: folds",
        "qelmin: calls $40",
        "*** FLOP *** [2s 2c 5s]",
        "qelmin: checks",
        "Tester: bets $100",
        "Pelzar: calls $100",
        "qelmin: folds",
        "*** TURN *** [2s 2c 5s] [Qh]",
        "Tester: checks",
        "Pelzar: bets $300",
        "Tester: folds",
        "Uncalled bet ($300) returned to Pelzar",
        "Pelzar collected $390 from pot",
        "Pelzar: doesn't show hand",
        "*** SUMMARY ***",
        "Total pot $390 | Rake $0",
        "Board [2s 2c 5s Qh]",
        "Seat 1: Gorvik (button) folded before Flop (didn't bet)",
        "Seat 2: Yaxel (small blind) folded before Flop",
        "Seat 3: qelmin (big blind) folded on the Flop",
        "Seat 4: ruvo folded before Flop (didn't bet)",
        "Seat 5: Tester folded on the Turn",
        "Seat 6: Pelzar collected ($390)",
    };
    // The amount after "r" is the total to reach, not the increase: "4:r60" over the blind of 20
    // reads "raises $40 to $60", while "4:r100" with nothing bet yet reads "bets $100". Five board
    // cards are stacked, but the hand ends on the turn, so 7d must not appear. The hand number is
    // too big for 32 bits.
    EXPECT_EQ(
        history_of({1000, 1000, 1000, 1000, 1000, 1000}, 0,
                   {"9c 8c", "9d 8d", "Jh Tc", "3h 4h", "Ah Kd", "6c 6d"}, "2s 2c 5s Qh 7d",
                   "3:f 4:r60 5:c 0:f 1:f 2:c 2:k 4:r100 5:c 2:f 4:k 5:r300 4:f", 179793360000001),
        expected);
}

// One side pot, won by another seat than the main pot; a big blind that is every chip of its
// seat; hands named with deuces.
TEST(History, OneSidePotAndABlindAllIn) {
    // A short blind doesn't lower the price: Tester still calls 20, not 15. The main pot is 3 x 15
    // = 45 and the side pot 2 x 5 = 10, named "side pot" without a number because it is the only
    // one. Gorvik has the best hand but can't win the side pot, which goes to Pelzar's fives.
    const std::vector<std::string> expected = {
        "PokerStars Hand #42: Hold'em No Limit ($10/$20 USD) - 2026/12/22 5:00:00 ET",
        "Table 'Korvane' 6-max Seat #5 is the button",
        "Seat 1: Gorvik ($15 in chips)",
        "Seat 5: Tester ($1000 in chips)",
        "Seat 6: Pelzar ($1000 in chips)",
        "Pelzar: posts small blind $10",
        "Gorvik: posts big blind $15 and is all-in",
        "*** HOLE CARDS ***",
        "Dealt to Tester [Ah Qd]",
        "Tester: calls $20",
        "Pelzar: calls $10",
        "*** FLOP *** [2c 2d 7h]",
        "Pelzar: checks",
        "Tester: checks",
        "*** TURN *** [2c 2d 7h] [9s]",
        "Pelzar: checks",
        "Tester: checks",
        "*** RIVER *** [2c 2d 7h 9s] [Ks]",
        "Pelzar: checks",
        "Tester: checks",
        "*** SHOW DOWN ***",
        "Pelzar: shows [5c 5d] (two pair, Fives and Deuces)",
        "Tester: shows [Ah Qd] (a pair of Deuces)",
        "Pelzar collected $10 from side pot",
        "Gorvik: shows [Kh 3c] (two pair, Kings and Deuces)",
        "Gorvik collected $45 from main pot",
        "*** SUMMARY ***",
        "Total pot $55 Main pot $45. Side pot $10. | Rake $0",
        "Board [2c 2d 7h 9s Ks]",
        "Seat 1: Gorvik (big blind) showed [Kh 3c] and won ($45) with two pair, Kings and Deuces",
        "Seat 5: Tester (button) showed [Ah Qd] and lost with a pair of Deuces",
        "Seat 6: Pelzar (small blind) showed [5c 5d] and won ($10) with two pair, Fives and Deuces",
    };
    EXPECT_EQ(history_of({15, 0, 0, 0, 1000, 1000}, 4, {"Kh 3c", "", "", "", "Ah Qd", "5c 5d"},
                         "2c 2d 7h 9s Ks", "4:c 5:c 5:k 4:k 5:k 4:k 5:k 4:k", 42),
              expected);
}

// The header's time is New York's, the hour without a leading zero, across both changes of
// its clocks in 2026 (summer time from 7:00 universal time on 8 March to 6:00 on 1 November).
TEST(History, EasternTime) {
    // clang-format off
    const struct { int year, month, day, hour, minute, second; const char* eastern; } kCases[] = {
        {2026, 12, 22, 10,  0,  0, "2026/12/22 5:00:00 ET"},
        {2026, 12, 22,  5,  0,  0, "2026/12/22 0:00:00 ET"},
        {2027,  1,  1,  3,  0,  0, "2026/12/31 22:00:00 ET"},
        {2026,  3,  8,  6, 59, 59, "2026/03/08 1:59:59 ET"},
        {2026,  3,  8,  7,  0,  0, "2026/03/08 3:00:00 ET"},
        {2026,  7,  4, 16, 30,  5, "2026/07/04 12:30:05 ET"},
        {2026, 11,  1,  5, 59, 59, "2026/11/01 1:59:59 ET"},
        {2026, 11,  1,  6,  0,  0, "2026/11/01 1:00:00 ET"},
        {2024,  3, 10,  7,  0,  0, "2024/03/10 3:00:00 ET"},
    };
    // clang-format on
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.eastern);
        std::tm universal{};
        // std::tm counts years from 1900 and months from 0, so December is 11.
        universal.tm_year = c.year - 1900;
        universal.tm_mon = c.month - 1;
        universal.tm_mday = c.day;
        universal.tm_hour = c.hour;
        universal.tm_min = c.minute;
        universal.tm_sec = c.second;
        // timegm reads the fields as universal time whatever the machine's own zone, which mktime
        // would not. In winter 10:00 less five hours is 5:00; from 7:00 on 8 March only four are
        // taken off, giving 3:00. On 1 November 1:00 comes round a second time, so the text alone
        // can't be turned back into one instant.
        EXPECT_EQ(eastern_time(timegm(&universal)), c.eastern);
    }
}

TEST(History, LastHandNumber) {
    // Zero stands for no hand found.
    EXPECT_EQ(last_hand_number(""), 0U);
    // The answer is 12 although the header of hand 9 stands later in the text, so the result is
    // not simply the number nearest the end.
    EXPECT_EQ(last_hand_number("PokerStars Hand #12: x\n\nPokerStars Hand #9: y\n"), 12U);
    // A header cut short, or a number with no colon after it, is no header.
    EXPECT_EQ(last_hand_number("PokerStars Hand #5: a\nPokerStars Hand #77"), 5U);
    // Header words inside a seat line, as a player's name could put there, don't count: they don't
    // begin the line, and no colon follows the number.
    EXPECT_EQ(last_hand_number("Seat 1: PokerStars Hand #99 ($1000 in chips)"), 0U);
}

// What a file ends with, whole or at its end only, and the bytes of the hand it was cut inside.
TEST(History, UnfinishedHand) {
    // A finished hand ends with an empty line after its summary. The cut one stops in the middle
    // of its board line, with no newline.
    const std::string hand = "PokerStars Hand #1: a\nSeat 1: b\n*** SUMMARY ***\n\n";
    const std::string cut = "PokerStars Hand #2: a\nBoard [Ac 7c ";
    const struct {
        std::string text;
        // True when the text is the file from its first byte, false when it is only the file's
        // end, which may itself begin in the middle of a hand.
        bool whole;
        // Counted in bytes back from the end of the text, so the text's size less this is where
        // the cut hand begins. For the finished hand followed by "PokerStars Ha" it is 13, which
        // leaves exactly the finished hand.
        std::size_t unfinished;
    } kCases[] = {
        {"", true, 0},
        {hand, true, 0},
        {hand + hand, false, 0},
        {hand + cut, true, cut.size()},
        {hand + cut, false, cut.size()},
        {cut, true, cut.size()},  // a file of one cut hand
        {cut, false, 0},          // its beginning is not in the text: nothing is known
        {hand + "PokerStars Hand #2: a\n", true, 22},  // cut at a line's end
        {hand + "PokerStars Ha", true, 13},            // inside the header itself
        {hand + "notes of mine", true, 0},             // no hand: left as it is
        {"notes of mine", true, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(unfinished_hand(c.text, c.whole), c.unfinished);
    }
}

// A name must not contain the marks the lines are built with: a colon parts the name from the
// move, as in "Tester: folds", and square brackets enclose cards. Dots, hyphens and digits are
// allowed.
TEST(History, NamesThatFit) {
    EXPECT_TRUE(fits_history("Tester"));
    EXPECT_TRUE(fits_history("Mr.Smith-2"));
    EXPECT_FALSE(fits_history("a:b"));
    EXPECT_FALSE(fits_history("[x]"));
}

}  // namespace
}  // namespace korvane::standard
