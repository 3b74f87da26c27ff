// Play before the flop: the class matchups against the engine and against the table of equity
// against a random hand, the stored ranges against a fresh solve, and the shape of the solved
// ranges.
#include "korvane/bots/preflop.h"

#include <gtest/gtest.h>

#include "korvane/bots/numbers.h"

namespace korvane::standard {
namespace {

// The class of a hand written as two ranks and 's' or 'o' ("AKs"), or a pair ("QQ").
int class_of(const char* name) {
    const std::string ranks = "23456789TJQKA";
    const int high = static_cast<int>(ranks.find(name[0]));
    const int low = static_cast<int>(ranks.find(name[1]));
    if (high == low) return high * 13 + high;
    return name[2] == 's' ? high * 13 + low : low * 13 + high;
}

// The share of every holding that a range holds.
double share_of_holdings(const ClassShares& r) {
    double sum = 0;
    for (int c = 0; c < kClasses; ++c) {
        const int row = c / 13;
        const int column = c % 13;
        sum += r[c] * (row == column ? 6 : row > column ? 4 : 12);
    }
    return sum / 1326;
}

TEST(Preflop, MatchupsAgreeWithTheEngineAndTheRandomHandTable) {
    // A few entries counted again by the engine.
    for (const auto& [a, b] : {std::pair{"AA", "KK"}, {"AKs", "22"}, {"72o", "32s"}}) {
        SCOPED_TRACE(std::string(a) + " against " + b);
        const double counted = detail::count_matchup(class_of(a), class_of(b), 0);
        EXPECT_NEAR(matchup_equity(class_of(a), class_of(b)), counted, 1.0 / 65535);
        EXPECT_NEAR(matchup_equity(class_of(b), class_of(a)), 1 - counted, 1.0 / 65535);
    }
    // Against every class at once the matchups make a random hand: their mean, weighted by
    // the pairs of holdings, is the equity that the other table holds, counted another way.
    ClassShares every{};
    every.fill(1);
    for (int c = 0; c < kClasses; ++c) {
        const std::array<int, 2> hole = detail::preflop_representative(c);
        EXPECT_NEAR(equity_against(c, every), preflop_equity(hole[0], hole[1]), 2e-5) << c;
        int pairs = 0;
        for (int o = 0; o < kClasses; ++o) pairs += matchup_pairs(c, o);
        const int row = c / 13;
        const int column = c % 13;
        EXPECT_EQ(pairs, (row == column ? 6 : row > column ? 4 : 12) * 1225) << c;
    }
}

// The generated table holds what the solver finds from the same inputs.
TEST(Preflop, StoredRangesAreTheSolvedOnes) {
    const Seating heads_up{Opener::kHeadsUp, 1};
    const PushFold p = solve_push_fold(heads_up, 10, kSolveRounds);
    const PushFold stored_p = stored_push_fold(heads_up, 10);
    EXPECT_EQ(shares_text(p.push), shares_text(stored_p.push));
    EXPECT_EQ(shares_text(p.call[0]), shares_text(stored_p.call[0]));
    const Deep d = solve_deep(heads_up, 50, kSolveRounds);
    const Deep stored_d = stored_deep(heads_up, 50);
    EXPECT_EQ(shares_text(d.open), shares_text(stored_d.open));
    EXPECT_EQ(shares_text(d.three_bet[0]), shares_text(stored_d.three_bet[0]));
    EXPECT_EQ(shares_text(d.call_four[0]), shares_text(stored_d.call_four[0]));
}

TEST(Preflop, RangesHaveTheShapeOfTheGame) {
    // The best hands re-raise an open from every seat, however many seats are still to act.
    for (int i = 0; i < kSeatings; ++i) {
        const Seating s = seating_number(i);
        const Deep d = stored_deep(s, 50);
        for (int j = 0; j < s.behind; ++j)
            for (const char* hand : {"AA", "KK", "QQ", "AKs"}) {
                SCOPED_TRACE(std::string(hand) + " in seating " + std::to_string(i) + ", seat " +
                             std::to_string(j + 1));
                EXPECT_GE(d.three_bet[j][class_of(hand)], 0.9);
                EXPECT_GE(d.call_four[j][class_of(hand)], 0.9);
            }
        // Seven-deuce offsuit never opens from the first seats, nor pushes there.
        if (s.behind >= 3) {
            EXPECT_EQ(d.open[class_of("72o")], 0);
            EXPECT_EQ(stored_push_fold(s, 10).push[class_of("72o")], 0);
        }
    }
    // More seats behind, fewer opens and pushes; a shorter stack pushes more.
    for (int behind = 2; behind < 5; ++behind) {
        SCOPED_TRACE(behind);
        const Seating looser{Opener::kPlain, behind};
        const Seating tighter{Opener::kPlain, behind + 1};
        EXPECT_GT(share_of_holdings(stored_deep(looser, 50).open),
                  share_of_holdings(stored_deep(tighter, 50).open) + 0.02);
        EXPECT_GT(share_of_holdings(stored_push_fold(looser, 10).push),
                  share_of_holdings(stored_push_fold(tighter, 10).push) + 0.02);
    }
    const Seating small_blind{Opener::kSmallBlind, 1};
    EXPECT_GT(share_of_holdings(stored_push_fold(small_blind, 4).push),
              share_of_holdings(stored_push_fold(small_blind, 15).push) + 0.1);
    // The text form keeps twentieths.
    ClassShares x{};
    x[0] = 0.35;
    x[168] = 1;
    EXPECT_EQ(shares_of_text(shares_text(x).c_str()), x);
}

}  // namespace
}  // namespace korvane::standard
