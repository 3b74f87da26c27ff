// The hand history of scripted hands, line for line.
#include "korvane/session/history.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

// 2026/12/22 10:00:00 in universal time.
constexpr std::time_t kWhen = 1797933600;

// Plays a scripted hand ("seat:word" moves) and returns its history lines.
std::vector<std::string> history_of(const std::array<int, kSeats>& stacks, int button,
                                    const std::array<std::string, kSeats>& holes, const char* board,
                                    const char* moves, std::uint64_t number) {
    setenv("TZ", "UTC", 1);
    tzset();
    Table t = new_table(kNames, stacks);
    button_next_at(t, button);
    start_hand(t, stack_deck(t, holes, board));
    const HandStart start = hand_start(t, number, kWhen);
    std::istringstream in(moves);
    for (std::string move; in >> move;) {
        play_move(t, move);
        run_on(t);
    }
    EXPECT_FALSE(t.in_play);
    return history_lines(t, start, kHumanSeat);
}

TEST(History, SidePotsShownDown) {
    const std::vector<std::string> expected = {
        "PokerStars Hand #7: Hold'em No Limit ($10/$20 USD) - 2026/12/22 10:00:00 UTC",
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
        "Gorvik: shows [As Ah] (a pair of Aces)",
        "Yaxel: shows [Ks Kh] (a pair of Kings)",
        "qelmin: shows [Qs Qh] (a pair of Queens)",
        "Gorvik collected $400 from main pot",
        "Yaxel collected $600 from side pot-1",
        "qelmin collected $400 from side pot-2",
        "*** SUMMARY ***",
        "Total pot $1400 Main pot $400. Side pot-1 $600. Side pot-2 $400. | Rake $0",
        "Board [2c 7d 9h 3s 4c]",
        "Seat 1: Gorvik (big blind) showed [As Ah] and won ($400) with a pair of Aces",
        "Seat 2: Yaxel showed [Ks Kh] and won ($600) with a pair of Kings",
        "Seat 3: qelmin showed [Qs Qh] and won ($400) with a pair of Queens",
        "Seat 4: ruvo (button) folded before Flop (didn't bet)",
        "Seat 5: Tester (small blind) showed [Js Jh] and lost with a pair of Jacks",
    };
    EXPECT_EQ(history_of({100, 300, 500, 1000, 1000, 0}, 3,
                         {"As Ah", "Ks Kh", "Qs Qh", "7c 2d", "Js Jh", ""}, "2c 7d 9h 3s 4c",
                         "1:a 2:a 3:f 4:c 0:a", 7),
              expected);
}

TEST(History, UncalledBetAndFoldsOnEachStreet) {
    const std::vector<std::string> expected = {
        std::string("PokerStars Hand #179793360000001: Hold'em No Limit ($10/$20 USD) - ") +
            "2026/12/22 10:00:00 UTC",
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
    EXPECT_EQ(
        history_of({1000, 1000, 1000, 1000, 1000, 1000}, 0,
                   {"9c 8c", "9d 8d", "Jh Tc", "3h 4h", "Ah Kd", "6c 6d"}, "2s 2c 5s Qh 7d",
                   "3:f 4:r60 5:c 0:f 1:f 2:c 2:k 4:r100 5:c 2:f 4:k 5:r300 4:f", 179793360000001),
        expected);
}

TEST(History, NamesThatFit) {
    EXPECT_TRUE(fits_history("Tester"));
    EXPECT_TRUE(fits_history("Mr.Smith-2"));
    EXPECT_FALSE(fits_history("a:b"));
    EXPECT_FALSE(fits_history("[x]"));
}

}  // namespace
}  // namespace korvane::standard
