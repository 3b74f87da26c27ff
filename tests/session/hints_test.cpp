// The hint line before the human's move.
#include "korvane/session/hints.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "korvane/bots/numbers.h"
#include "support/scripted_table.h"

namespace korvane::standard {
namespace {

using testing::cards_of;
using testing::kHoles;
using testing::kNames;
using testing::played;

// The price of a call with what it can win, and the equity against the players still in; in
// spots whose equity is known without a count, the whole line.
TEST(Screen, HintsTellThePriceAndTheEquityAgainstThePlayersIn) {
    const std::array<int, kSeats> full = {1000, 1000, 1000, 1000, 1000, 1000};
    const struct {
        const char* spot;
        const char* hole;
        const char* board;
        const char* moves;
        const char* hints;
    } kCases[] = {
        // Nothing can catch a royal flush, nor tie it: $130 in, and our $40.
        {"the nuts on the flop", "Ah Kh", "Qh Jh Th", "3:c 4:c 5:c 0:f 1:f 2:k 2:k 3:r40",
         "Hints: a call of $40 needs 23.5% (it can win $170); you have 100.0% against 3 players "
         "(the hands their moves suggest)."},
        // The board's royal flush plays for every hand: four ways split.
        {"a board that ties everyone", "4h 4s", "Ac Kc Qc Jc Tc",
         "3:c 4:c 5:c 0:f 1:f 2:k 2:k 3:k 4:k 5:k 2:k 3:k 4:k 5:k 2:k 3:k",
         "Hints: nothing to call; you have 25.0% against 3 players (the hands their moves "
         "suggest)."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.spot);
        std::array<std::string, kSeats> holes = kHoles;
        holes[kHumanSeat] = c.hole;
        const Table t = played(kNames, full, 0, holes, c.board, c.moves);
        ASSERT_EQ(t.to_act, kHumanSeat);
        EXPECT_EQ(hints_text(t, kHumanSeat), c.hints);
    }
}

// Returns the equity that a hint line gives, 0..1.
double equity_of(const std::string& hints) {
    const std::size_t at = hints.find("you have ");
    EXPECT_NE(at, std::string::npos) << hints;
    return std::stod(hints.substr(at + 9)) / 100;
}

// Before anyone acts the equity is against random hands, as many as there are players in:
// aces against one, the exact table's 85.2 %; against four, the published 55.9 %.
TEST(Screen, HintsBeforeTheFlopCountEveryPlayerIn) {
    std::array<std::string, kSeats> holes = kHoles;
    holes[kHumanSeat] = "Ah Ad";
    // Heads-up, the human on the button acts first.
    const Table alone =
        played(kNames, {0, 0, 0, 1000, 1000, 0}, 4, {"", "", "", "Kc Qd", "Ah Ad", ""}, "", "");
    ASSERT_EQ(alone.to_act, kHumanSeat);
    const std::string one = hints_text(alone, kHumanSeat);
    EXPECT_EQ(one.substr(0, 50), "Hints: a call of $10 needs 25.0% (it can win $40);");
    EXPECT_NE(one.find("against 1 player (any hands)."), std::string::npos) << one;
    const std::vector<int> aces = cards_of("Ah Ad");
    EXPECT_NEAR(equity_of(one), preflop_equity(aces[0], aces[1]), 0.01);

    // Seat 3 folds; four players are in, none has acted.
    const std::array<int, kSeats> full = {1000, 1000, 1000, 1000, 1000, 1000};
    const std::string four = hints_text(played(kNames, full, 0, holes, "", "3:f"), kHumanSeat);
    EXPECT_NE(four.find("against 4 players (any hands)."), std::string::npos) << four;
    EXPECT_NEAR(equity_of(four), 0.559, 0.01);

    // After a raise the raiser's range is read: aces against it have less than against any
    // hands, and a small pair much less.
    holes[kHumanSeat] = "5h 5d";
    const std::string pair = hints_text(played(kNames, full, 0, holes, "", "3:r100"), kHumanSeat);
    EXPECT_NE(pair.find("against 5 players (the hands their moves suggest)."), std::string::npos)
        << pair;
    EXPECT_LT(equity_of(pair), 0.2);
}

}  // namespace
}  // namespace korvane::standard
