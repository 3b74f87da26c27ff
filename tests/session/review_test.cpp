// The coach's reckoning against the engine: a river decision whose equity is counted again by
// a plain walk over the read range, its price and each move's chips by the rule, and the lines.
#include "korvane/session/review.h"

#include <gtest/gtest.h>

#include "korvane/bots/bots.h"
#include "korvane/standard/hand_value.h"
#include "support/scripted_table.h"

namespace korvane::standard {
namespace {

using testing::kNames;
using testing::played;

// Heads-up, checked to the river, where seat 3 bets $40 into $40: we (Ah Kd, a pair of kings)
// face $40 to call into $120. A pot raise is to $40 + $80 + $40 = $160, $120 beyond the call.
TEST(Review, RiverDecisionByTheRule) {
    const Table t = played(kNames, {0, 0, 0, 1000, 1000, 0}, 3, {"", "", "", "7c 2d", "Ah Kd", ""},
                           "Ks 8c 4d 9h 2s", "3:c 4:k 4:k 3:k 4:k 3:k 4:k 3:r40");
    ASSERT_EQ(t.to_act, kHumanSeat);

    // The equity: every holding of the range read for seat 3 that misses our cards and the
    // board, by its weight, a win 1 and a tie a half.
    const Range range = opponent_range(t, 3, kHumanSeat, 1.0);
    const std::array<int, 2> ours = t.seats[kHumanSeat].hole;
    const short our_value = hand_value(ours, t.board);
    double won = 0;
    double all = 0;
    for (int h = 0; h < kHoldings; ++h) {
        const HoldingCards c = holding_cards(h);
        bool clash = c.low == ours[0] || c.low == ours[1] || c.high == ours[0] || c.high == ours[1];
        for (int b : t.board) clash = clash || c.low == b || c.high == b;
        if (clash || range.weight(h) == 0) continue;
        const short theirs = hand_value({c.low, c.high}, t.board);
        all += range.weight(h);
        won += range.weight(h) * (our_value < theirs ? 1 : our_value == theirs ? 0.5 : 0);
    }
    ASSERT_GT(all, 0);
    const double e = won / all;

    const double call = 120 * e - 40;
    const double raise = e * (120 + 2 * 120) - (40 + 120);
    const double best = std::max({0.0, call, raise});
    const struct {
        Action move;
        const char* taken;
        double chips;
    } kMoves[] = {
        {{Move::kFold, 0}, "fold", 0},
        {{Move::kCall, 0}, "call", call},
        {{Move::kRaise, 160}, "raise", raise},
        {{Move::kRaise, 400}, "raise", e * (120 + 2 * 360) - (40 + 360)},
    };
    for (const auto& m : kMoves) {
        SCOPED_TRACE(m.taken);
        const Decision d = weigh_decision(t, m.move);
        EXPECT_NEAR(d.equity, e, 1e-9);
        EXPECT_EQ(d.street, Street::kRiver);
        EXPECT_EQ(d.to_call, 40);
        EXPECT_EQ(d.can_win, 120);
        EXPECT_EQ(d.taken, m.taken);
        EXPECT_NEAR(d.taken_chips, m.chips, 1e-9);
        EXPECT_NEAR(d.best_chips, std::max(best, m.chips), 1e-9);
        EXPECT_GE(d.cost(), 0);
    }
}

TEST(Review, Lines) {
    Decision called;
    called.hand = 3;
    called.street = Street::kFlop;
    called.taken = "call";
    called.best = "raise";
    called.equity = 0.55;
    called.to_call = 40;
    called.can_win = 130;
    called.taken_chips = 31.5;
    called.best_chips = 63;
    EXPECT_EQ(decision_line(called),
              "  Flop, call: equity 55.0%, price 30.8% ($40 into $130); -$31.50 vs raise");
    Decision checked = called;
    checked.hand = 5;
    checked.street = Street::kRiver;
    checked.taken = checked.best = "check";
    checked.to_call = 0;
    checked.taken_chips = checked.best_chips = 12;
    EXPECT_EQ(decision_line(checked), "  River, check: equity 55.0%, nothing to call; best");
    Decision folded = called;
    folded.hand = 7;
    folded.street = Street::kPreflop;
    folded.taken = "fold";
    folded.best = "call";
    folded.taken_chips = 0;
    folded.best_chips = 5.25;
    Decision small = folded;
    small.hand = 8;
    small.best_chips = 1;
    Decision big = called;
    big.hand = 9;
    big.best_chips = 131.5;  // costs $100
    EXPECT_EQ(review_summary({called, checked, folded, small, big}),
              (std::vector<std::string>{
                  "Review: your decisions cost $137.75 against the best moves.",
                  "  By street: Pre-flop $6.25, Flop $131.50, Turn $0.00, River $0.00.",
                  "  The costliest:",
                  "    hand 9, Flop, call: -$100.00 against raise.",
                  "    hand 3, Flop, call: -$31.50 against raise.",
                  "    hand 7, Pre-flop, fold: -$5.25 against call.",
              }));
    EXPECT_TRUE(review_summary({}).empty());
}

}  // namespace
}  // namespace korvane::standard
