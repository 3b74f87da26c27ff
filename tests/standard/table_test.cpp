// The rules of the standard game, hand by hand: blinds, the order of play, raises, all-ins and
// side pots, split pots and the seats that leave, with chips counted after every move.
#include "korvane/standard/table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/scripted_table.h"

namespace korvane::standard {
namespace {

using testing::action_of;
using testing::button_next_at;
using testing::pots_text;
using testing::refusal_of;
using testing::run_on;
using testing::stack_deck;

const std::array<std::string, kSeats> kNames = {"S0", "S1", "S2", "S3", "S4", "S5"};

// One scripted hand. A move is "seat:word": the seat whose turn it must be, then f (fold), k
// (check), c (call), a (all in) or rN (bet or raise to N), with "!why" when it must be refused
// (call, nothing, closed, min, above); "seat:x" says that the seat has no move left.
struct HandCase {
    const char* name;
    std::array<int, kSeats> stacks;  // 0: not in the game
    int button;
    std::array<std::string, kSeats> holes;
    const char* board;
    const char* moves;
    std::array<int, kSeats> after;  // the stacks once the hand is over
    const char* pots;               // as pots_text writes them
};

// clang-format off
const HandCase kHands[] = {
    // Three all-ins of different sizes: a main pot and two side pots, each to the best hand that
    // may win it; the largest stack gets back what nobody could match.
    {"three all-ins", {100, 300, 500, 1000, 0, 0}, 3,
     {"As Ah", "Ks Kh", "Qs Qh", "Js Jh", "", ""}, "2c 7d 9h 3s 4c",
     "2:a 3:a 0:a 1:a",
     {400, 600, 400, 500, 0, 0}, "400: 0=400 | 600: 1=600 | 400: 2=400"},
    // The short stack has the worst hand: the main pot and the side pot both go to the best.
    {"short all-in loses", {1000, 60, 1000, 0, 0, 0}, 0,
     {"Ah Kd", "7c 2d", "Qs Jh", "", "", ""}, "Ac 9s 5h 3d Td",
     "0:r100 1:a 2:c 1:x 2:k 0:k 2:k 0:k 2:k 0:k",
     {1160, 0, 900, 0, 0, 0}, "180: 0=180 | 80: 0=80"},
    // Two equal hands split 135; the odd dollar goes to the first of them after the button
    // (seat 5), not to the lower seat number.
    {"split pot, odd dollar", {0, 1000, 0, 1000, 0, 1000}, 3,
     {"", "Ad 2d", "", "Kh Qc", "", "Ah 2c"}, "As 7c 8d 9s 4h",
     "3:r45 5:c 1:c 5:k 1:k 3:k 5:k 1:k 3:k 5:k 1:k 3:k",
     {0, 1022, 0, 955, 0, 1023}, "135: 5=68 1=67"},
    // Three equal hands (the board's straight) split $695: an odd dollar each to the first two
    // after the button.
    {"three-way split", {1000, 1000, 1000, 1000, 0, 0}, 0,
     {"Kd Qd", "Kh Qh", "Ks Qs", "Jd Td", "", ""}, "2c 3d 4h 5s 6c",
     "3:r225 0:c 1:c 2:f 1:k 3:k 0:k 1:k 3:k 0:k 1:k 3:k 0:k",
     {1006, 1007, 980, 1007, 0, 0}, "695: 1=232 3=232 0=231"},
    // Four equal hands split $475: three odd dollars, to the first three after the button.
    {"four-way split", {1000, 1000, 1000, 1000, 1000, 1000}, 0,
     {"Kd Qd", "Kh Qh", "Ks Qs", "Jd Td", "Jh Th", "Js Ts"}, "2c 3d 4h 5s 6c",
     "3:r55 4:r100 5:c 0:c 1:c 2:f 3:f "
     "1:k 4:k 5:k 0:k 1:k 4:k 5:k 0:k 1:k 4:k 5:k 0:k",
     {1018, 1019, 980, 945, 1019, 1019}, "475: 1=119 4=119 5=119 0=118"},
    // Heads-up the button posts the small blind and acts first before the flop, last after it.
    {"heads-up blinds", {1000, 0, 0, 0, 1000, 0}, 4,
     {"9c 9d", "", "", "", "8h 2s", ""}, "Ks Qd 3c 5h 6s",
     "4:c 0:k 0:r40 4:f",
     {1020, 0, 0, 0, 980, 0}, "40: 0=40"},
    // Both blinds are short: each posts all it has. The button need only match the larger one.
    {"short blinds", {5, 15, 1000, 0, 0, 0}, 2,
     {"Ah Ad", "Kh Kd", "2c 7d", "", "", ""}, "3s 8h 9c Jd 4s",
     "2:c",
     {15, 20, 985, 0, 0, 0}, "15: 0=15 | 20: 1=20"},
    // A raise must be at least the last raise (40 here); more than the stack is refused too.
    {"raise below the minimum", {1000, 1000, 1000, 1000, 1000, 1000}, 0,
     {"2c 3c", "2d 3d", "2h 3h", "2s 3s", "4c 5c", "4d 5d"}, "",
     "3:r60 4:r90!min 4:r2000!above 4:r100 5:f 0:f 1:f 2:f 3:f",
     {1000, 990, 980, 940, 1090, 1000}, "150: 4=150"},
    // A bet below the big blind is refused; a bet nobody calls comes back.
    {"uncalled bet", {1000, 1000, 1000, 0, 0, 0}, 0,
     {"2c 3c", "2d 3d", "2h 3h", "", "", ""}, "Kc 8d 4s",
     "0:c 1:c 2:k 1:r15!min 1:r100 2:f 0:f",
     {980, 1040, 980, 0, 0, 0}, "60: 1=60"},
    // The big blind may raise when everyone has only called; checks with a bet standing, or
    // calls with nothing to call, are refused.
    {"big blind's option", {1000, 1000, 1000, 0, 0, 0}, 0,
     {"2c 3c", "2d 3d", "2h 3h", "", "", ""}, "Kc 8d 4s 7h Jd",
     "0:c 1:c 2:c!nothing 2:r60 0:k!call 0:c 1:f "
     "2:k 0:k 2:k 0:k 2:r100 0:f",
     {940, 980, 1080, 0, 0, 0}, "140: 2=140"},
    // A fold is open even when checking is free: the big blind folds its option, and the two
    // others split the pot on the board.
    {"fold with a free check", {1000, 1000, 1000, 0, 0, 0}, 0,
     {"2c 3c", "2d 3d", "2h 3h", "", "", ""}, "Kc 8d 4s 7h Jd",
     "0:c 1:c 2:f 1:k 0:k 1:k 0:k 1:k 0:k",
     {1010, 1010, 980, 0, 0, 0}, "60: 1=30 0=30"},
    // Everyone folds to the big blind: the small blind's 10 is all it wins.
    {"a walk", {1000, 1000, 1000, 1000, 1000, 1000}, 0,
     {"2c 3c", "2d 3d", "2h 3h", "2s 3s", "4c 5c", "4d 5d"}, "",
     "3:f 4:f 5:f 0:f 1:f",
     {1000, 990, 1010, 1000, 1000, 1000}, "20: 2=20"},
    // An all-in below a full raise does not reopen the betting for the seats that have acted:
    // they may only call it.
    {"short all-in raise", {1000, 1000, 130, 1000, 0, 0}, 0,
     {"Ah Ad", "2c 3d", "Kh Kd", "Qh Qd", "", ""}, "7s 8c 9d 2h 4s",
     "3:r100 0:c 1:f 2:a 3:r300!closed 3:a!closed 3:c 0:r300!closed 0:c "
     "3:k 0:k 3:k 0:k 3:k 0:k",
     {1270, 990, 0, 870, 0, 0}, "400: 0=400"},
    // A call for more than the stack puts in the stack; the rest of the raise comes back.
    {"call all in", {1000, 50, 0, 0, 0, 0}, 0,
     {"Kc Qd", "Ah As", "", "", "", ""}, "2c 7d 9h 3s 4c",
     "0:r200 1:c",
     {950, 100, 0, 0, 0, 0}, "100: 1=100"},
    // A seat that loses every chip leaves the game.
    {"bust", {50, 1000, 0, 0, 0, 0}, 0,
     {"7c 2d", "Ah Ad", "", "", "", ""}, "Kh Qs 9c 5d 3h",
     "0:a 1:c",
     {0, 1050, 0, 0, 0, 0}, "100: 1=100"},
};
// clang-format on

int total(const std::array<int, kSeats>& stacks) {
    int sum = 0;
    for (int s : stacks) sum += s;
    return sum;
}

TEST(Table, ScriptedHands) {
    for (const HandCase& c : kHands) {
        SCOPED_TRACE(c.name);
        Table t = new_table(kNames, c.stacks);
        button_next_at(t, c.button);
        start_hand(t, stack_deck(t, c.holes, c.board));
        run_on(t);
        ASSERT_EQ(t.button, c.button);
        const int chips = total(c.stacks);
        EXPECT_EQ(chips_on_table(t), chips);

        std::istringstream moves(c.moves);
        for (std::string move; moves >> move;) {
            SCOPED_TRACE(move);
            const int seat = std::stoi(move);
            const std::string word = move.substr(move.find(':') + 1);
            const Refusal expected = refusal_of(word);
            if (word == "x") {  // the seat has no move left: it is all in or out of the hand
                EXPECT_NE(t.to_act, seat);
                continue;
            }
            ASSERT_EQ(t.to_act, seat);
            const Table before = t;
            EXPECT_EQ(apply(t, action_of(word)), expected);
            run_on(t);
            if (expected != Refusal::kNone) {
                EXPECT_EQ(t.events.size(), before.events.size());
                EXPECT_EQ(t.to_act, before.to_act);
            }
            EXPECT_EQ(chips_on_table(t), chips);
        }
        ASSERT_FALSE(t.in_play) << "the hand is not over";
        std::array<int, kSeats> after{};
        for (int s = 0; s < kSeats; ++s) after[s] = t.seats[s].stack;
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(pots_text(t), c.pots);
        EXPECT_EQ(total(after), chips);
        for (int s = 0; s < kSeats; ++s) EXPECT_EQ(t.seats[s].in_game, c.after[s] > 0);
    }
}

// Seats leave in one hand; the next two hands' button and blinds. Going heads-up, the seat that
// posted the big blind last takes the button, so that nobody posts the big blind twice in a row;
// otherwise the button moves to the next seat in the game.
struct TransitionCase {
    const char* name;
    std::array<int, kSeats> stacks;
    int button;
    std::array<std::string, kSeats> holes;
    const char* moves;                 // of the first hand, in which the short stacks lose
    std::array<int, 3> second, third;  // button, small blind, big blind
};

// clang-format off
const TransitionCase kTransitions[] = {
    // Three-handed, the button leaves: the big blind would post it again heads-up.
    {"the button leaves", {50, 1000, 1000, 0, 0, 0}, 0,
     {"7c 2d", "Ah Ad", "Kh Kd", "", "", ""}, "0:a 1:c 2:c 1:k 2:k 1:k 2:k 1:k 2:k",
     {2, 2, 1}, {1, 1, 2}},
    // The small blind leaves: the button moves on to the last big blind, which posts the small.
    {"the small blind leaves", {1000, 50, 1000, 0, 0, 0}, 0,
     {"Ah Ad", "7c 2d", "Kh Kd", "", "", ""}, "0:r50 1:a 2:c 2:k 0:k 2:k 0:k 2:k 0:k",
     {2, 2, 0}, {0, 0, 2}},
    // The big blind leaves: the small blind takes the button.
    {"the big blind leaves", {1000, 1000, 50, 0, 0, 0}, 0,
     {"Ah Ad", "Kh Kd", "7c 2d", "", "", ""}, "0:r50 1:c 2:a 1:k 0:k 1:k 0:k 1:k 0:k",
     {1, 1, 0}, {0, 0, 1}},
    // Four-handed, the button and the seat after the big blind leave together: the big blind
    // takes the button.
    {"two leave, the big blind stays", {50, 1000, 1000, 50, 0, 0}, 0,
     {"7c 2d", "Ah Ad", "Kh Kd", "7h 2s", "", ""},
     "3:a 0:a 1:c 2:c 1:k 2:k 1:k 2:k 1:k 2:k",
     {2, 2, 1}, {1, 1, 2}},
    // Four-handed, both blinds leave: the seat after them has the button, the old button the
    // big blind.
    {"both blinds leave", {1000, 50, 50, 1000, 0, 0}, 0,
     {"Kh Kd", "7c 2d", "7h 2s", "Ah Ad", "", ""},
     "3:r50 0:c 1:a 2:a 3:k 0:k 3:k 0:k 3:k 0:k",
     {3, 3, 0}, {0, 0, 3}},
    // Four-handed, the small blind leaves and three stay: the button moves to the next seat in
    // the game (the last big blind) and the seat after it posts the small blind.
    {"four-handed to three", {1000, 50, 1000, 1000, 0, 0}, 0,
     {"Ah Ad", "7c 2d", "Kh Kd", "Qh Qd", "", ""},
     "3:f 0:r50 1:a 2:f",
     {2, 3, 0}, {3, 0, 2}},
};
// clang-format on

TEST(Table, ButtonAndBlindsAsSeatsLeave) {
    for (const TransitionCase& c : kTransitions) {
        SCOPED_TRACE(c.name);
        Table t = new_table(kNames, c.stacks);
        button_next_at(t, c.button);
        start_hand(t, stack_deck(t, c.holes, "Jc 8d 9h 3s 4c"));
        std::istringstream moves(c.moves);
        for (std::string move; moves >> move;) {
            ASSERT_EQ(t.to_act, std::stoi(move)) << move;
            ASSERT_EQ(apply(t, action_of(move.substr(move.find(':') + 1))), Refusal::kNone) << move;
            run_on(t);
        }
        ASSERT_FALSE(t.in_play);
        for (const std::array<int, 3>& want : {c.second, c.third}) {
            const int last_big = t.big_blind;
            start_hand(t, fresh_deck());
            EXPECT_EQ((std::array<int, 3>{t.button, t.small_blind, t.big_blind}), want);
            EXPECT_NE(t.big_blind, last_big);
            // Everyone folds to the big blind.
            while (t.in_play) ASSERT_EQ(apply(t, {Move::kFold, 0}), Refusal::kNone);
        }
    }
}

}  // namespace
}  // namespace korvane::standard
