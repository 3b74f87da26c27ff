// The numbers the computer players and the hints use, each against an independent count: the
// pre-flop table recounted by the engine in other suits (and by a plain enumeration in a run by
// hand), the turn and river from counts by the literal evaluators, the flop from the counts of
// the fast flop walk, ranges from a few holdings whose standings are plain.
#include "korvane/bots/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "korvane/analysis/eval5.h"
#include "korvane/analysis/eval7.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/fast_eval.h"
#include "korvane/engine/fast_flop.h"
#include "korvane/standard/hand_value.h"
#include "support/scripted_table.h"

namespace korvane::standard {
namespace {

using testing::cards_of;

// Every pair of two classes' holdings meets every board from both sides, and the points of the
// two sides of one deal add up to 2: over all 1326 holdings, the points are half of the most.
TEST(PreflopTable, PointsOfAllHoldingsAreHalfOfEverything) {
    std::array<int, 169> holdings{};
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b) ++holdings[preflop_class(a, b)];
    std::uint64_t points = 0;
    for (int c = 0; c < 169; ++c) {
        const int row = c / 13;
        const int column = c % 13;
        EXPECT_EQ(holdings[c], row == column ? 6 : row > column ? 4 : 12) << c;
        points += static_cast<std::uint64_t>(holdings[c]) * detail::kPreflopPoints[c];
    }
    EXPECT_EQ(points, std::uint64_t{1326} * detail::kPreflopTotal / 2);
}

TEST(PreflopTable, ClassesAndKnownEquities) {
    const auto equity = [](const char* hole) {
        const std::vector<int> c = cards_of(hole);
        return preflop_equity(c[0], c[1]);
    };
    // The order of the cards and the suits of the class do not matter.
    EXPECT_EQ(equity("Ah Kh"), equity("Ks As"));
    EXPECT_EQ(equity("7c 2d"), equity("2s 7h"));
    EXPECT_NE(equity("Ah Kh"), equity("Ah Kd"));
    // The best and the worst hand against one random hand (three-deuce offsuit, not seven-deuce),
    // and the order of a few others.
    EXPECT_NEAR(equity("As Ad"), 0.852, 0.001);
    EXPECT_NEAR(equity("3c 2d"), 0.323, 0.001);
    EXPECT_NEAR(equity("7c 2d"), 0.346, 0.001);
    EXPECT_GT(equity("Ah Kh"), equity("Ah Kd"));
    EXPECT_GT(equity("2c 2d"), 0.5);
    for (int c = 0; c < 169; ++c) {
        EXPECT_LE(detail::kPreflopPoints[c], detail::kPreflopPoints[12 * 13 + 12]);
        EXPECT_GE(detail::kPreflopPoints[c], detail::kPreflopPoints[0 * 13 + 1]);
    }
}

// Each class's representative, from which the generator counts it, is of that class.
TEST(PreflopTable, RepresentativesAreOfTheirClass) {
    for (int c = 0; c < 169; ++c) {
        const std::array<int, 2> cards = detail::preflop_representative(c);
        EXPECT_NE(cards[0], cards[1]) << c;
        EXPECT_EQ(preflop_class(cards[0], cards[1]), c) << c;
    }
}

// Three classes recounted by the engine's exact equity, in other suits than the generator's
// representatives: a pair, a suited and an offsuit hand (a tenth of a second each).
TEST(PreflopTable, RecountedByTheEngine) {
    for (const char* hole : {"7s 2h", "Jh Js", "Qs 9s"}) {
        const std::vector<int> c = cards_of(hole);
        EXPECT_EQ(detail::preflop_points(c[0], c[1], 1),
                  detail::kPreflopPoints[preflop_class(c[0], c[1])])
            << hole;
    }
}

// Returns the points of two hole cards against every opponent holding and every board, counted
// holding by holding with the fast seven-card evaluator (the engine counts otherwise), on up
// to eight threads.
std::uint64_t points_by_holding(int a, int b) {
    std::vector<std::array<int, 2>> holdings;
    for (int x = 0; x < 52; ++x)
        for (int y = x + 1; y < 52; ++y)
            if (x != a && x != b && y != a && y != b) holdings.push_back({x, y});
    std::atomic<std::size_t> next{0};
    std::atomic<std::uint64_t> total{0};
    const auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < holdings.size();) {
            const int x = holdings[i][0];
            const int y = holdings[i][1];
            std::vector<int> rest;
            for (int c = 0; c < 52; ++c)
                if (c != a && c != b && c != x && c != y) rest.push_back(c);
            const FastHand ours = fast_add_id(fast_add_id(FastHand{}, a), b);
            const FastHand theirs = fast_add_id(fast_add_id(FastHand{}, x), y);
            std::uint64_t points = 0;
            const int n = static_cast<int>(rest.size());
            for (int i1 = 0; i1 < n; ++i1)
                for (int i2 = i1 + 1; i2 < n; ++i2)
                    for (int i3 = i2 + 1; i3 < n; ++i3)
                        for (int i4 = i3 + 1; i4 < n; ++i4) {
                            FastHand o = ours;
                            FastHand t = theirs;
                            for (int c : {rest[i1], rest[i2], rest[i3], rest[i4]}) {
                                o = fast_add_id(o, c);
                                t = fast_add_id(t, c);
                            }
                            for (int i5 = i4 + 1; i5 < n; ++i5) {
                                const short v = fast_value(fast_add_id(o, rest[i5]));
                                const short w = fast_value(fast_add_id(t, rest[i5]));
                                points += v < w ? 2 : v == w ? 1 : 0;
                            }
                        }
            total += points;
        }
    };
    std::vector<std::thread> threads;
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    return total;
}

// The same three by a plain enumeration, for a run by hand (some 25 s of processor time).
TEST(PreflopTable, DISABLED_RecountedPlainly) {
    for (const char* hole : {"7s 2h", "Jh Js", "Qs 9s"}) {
        const std::vector<int> c = cards_of(hole);
        EXPECT_EQ(points_by_holding(c[0], c[1]), detail::kPreflopPoints[preflop_class(c[0], c[1])])
            << hole;
    }
}

// The counts of a flop, turn or river, made again: on the turn and the river with the literal
// evaluators (the seven-card one, and the best five of six by eval_5hand), on the flop by the
// fast flop walk (which gives the literal library's counts).
struct Counts {
    double ahead = 0, tied = 0, behind = 0;
    double hp[3][3] = {};
};

short literal_value(const std::vector<int>& cards) {
    std::vector<int> codes;
    for (int c : cards) codes.push_back(kCardCodes[c]);
    if (codes.size() == 7) return eval_7hand(codes.data());
    if (codes.size() == 5) return eval_5hand(codes.data());
    short best = 0x7FFF;
    for (std::size_t out = 0; out < codes.size(); ++out) {
        std::vector<int> five;
        for (std::size_t i = 0; i < codes.size(); ++i)
            if (i != out) five.push_back(codes[i]);
        best = std::min(best, eval_5hand(five.data()));
    }
    return best;
}

int standing(short ours, short theirs) { return theirs < ours ? 0 : theirs == ours ? 1 : 2; }

Counts literal_counts(const std::vector<int>& hole, const std::vector<int>& board) {
    Counts c;
    if (board.size() == 3) {
        const int indexes[5] = {hole[0], hole[1], board[0], board[1], board[2]};
        const FlopAnalysis f = analyse_flop(indexes);
        c.ahead = f.ahead, c.tied = f.tied, c.behind = f.behind;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) c.hp[i][j] = f.hp[i][j];
        return c;
    }
    std::vector<bool> used(52);
    for (int x : hole) used[x] = true;
    for (int x : board) used[x] = true;
    std::vector<int> ours = hole;
    ours.insert(ours.end(), board.begin(), board.end());
    const short ours_now = literal_value(ours);
    for (int i = 0; i < 52; ++i)
        for (int j = i + 1; j < 52; ++j) {
            if (used[i] || used[j]) continue;
            std::vector<int> theirs = {i, j};
            theirs.insert(theirs.end(), board.begin(), board.end());
            const int now = standing(ours_now, literal_value(theirs));
            (now == 2 ? c.ahead : now == 1 ? c.tied : c.behind) += 1;
            if (board.size() == 5) {
                c.hp[now][now] += 1;
                continue;
            }
            for (int r = 0; r < 52; ++r) {
                if (used[r] || r == i || r == j) continue;
                std::vector<int> o = ours;
                std::vector<int> t = theirs;
                o.push_back(r);
                t.push_back(r);
                c.hp[now][standing(literal_value(o), literal_value(t))] += 1;
            }
        }
    return c;
}

// The share of a row's move to the other side (ties half), the row of ties half: Ppot from
// behind to ahead, Npot from ahead to behind; 0 with nothing in the rows.
double potential(const Counts& c, int from, int to) {
    const double row_from = c.hp[from][0] + c.hp[from][1] + c.hp[from][2];
    const double row_tied = c.hp[1][0] + c.hp[1][1] + c.hp[1][2];
    const double moved = c.hp[from][to] + c.hp[from][1] / 2 + c.hp[1][to] / 2;
    const double rows = row_from + row_tied / 2;
    return rows > 0 ? moved / rows : 0;
}

TEST(StreetStrength, AgreesWithCountsMadeAgain) {
    const struct {
        const char* hole;
        const char* board;
    } kCases[] = {
        {"Ah Kh", "Qh 7h 2c"},     // a flush draw on the flop
        {"9s 8s", "Td Jc 2h"},     // a straight draw
        {"Ah Kh", "Qh 7h 2c 9d"},  // the flush draw on the turn
        {"5c 5d", "5h Ks Kd 2c"},  // a full house
        {"9s 8s", "Td Jc 2h Qd"},  // a straight on the turn
        {"Ah 3h", "Qh 7h 2h 9d"},  // a flush on the turn
        {"Ah Kh", "Qh 7h 2c 9d 3s"},
        {"4c 4d", "Ac Kc Qc Jc Tc"},  // the board plays: every hand ties
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(std::string(k.hole) + " / " + k.board);
        const std::vector<int> hole = cards_of(k.hole);
        const std::vector<int> board = cards_of(k.board);
        std::vector<int> seven = hole;
        seven.insert(seven.end(), board.begin(), board.end());
        EXPECT_EQ(holding_value(hole[0], hole[1], board), literal_value(seven));

        const Counts c = literal_counts(hole, board);
        const double hs = (c.ahead + c.tied / 2) / (c.ahead + c.tied + c.behind);
        const double ppot = potential(c, 0, 2);
        const double npot = potential(c, 2, 0);
        const Strength s = street_strength({hole[0], hole[1]}, board);
        EXPECT_NEAR(s.hs, hs, 1e-12);
        EXPECT_NEAR(s.ppot, ppot, 1e-12);
        EXPECT_NEAR(s.npot, npot, 1e-12);
        EXPECT_NEAR(s.ehs, hs * (1 - npot) + (1 - hs) * ppot, 1e-12);
        if (board.size() == 5) {
            EXPECT_EQ(s.ppot, 0.0);
            EXPECT_EQ(s.npot, 0.0);
        }

        // Against three random hands: HS cubed, the same potentials.
        const Strength three = street_strength({hole[0], hole[1]}, board, 3);
        EXPECT_NEAR(three.hs, hs * hs * hs, 1e-12);
        EXPECT_EQ(three.ppot, s.ppot);
        EXPECT_NEAR(three.ehs, three.hs * (1 - npot) + (1 - three.hs) * ppot, 1e-12);
    }
}

Range range_of(const std::vector<std::pair<const char*, double>>& holdings) {
    Range r;
    for (const auto& [holding, weight] : holdings) {
        const std::vector<int> c = cards_of(holding);
        r.set_weight(holding_index(c[0], c[1]), weight);
    }
    return r;
}

TEST(Ranges, StrengthAgainstWeightedHoldings) {
    const std::array<int, 2> aces = {cards_of("Ah")[0], cards_of("Ad")[0]};
    const std::vector<int> board = cards_of("Kc 8d 4s 7h 2c");
    EXPECT_EQ(range_strength(aces, board, range_of({{"Kh Ks", 1}})), 0.0);  // three kings
    // Queens lose to us at three times the weight of the kings.
    EXPECT_DOUBLE_EQ(range_strength(aces, board, range_of({{"Kh Ks", 0.25}, {"Qh Qs", 0.75}})),
                     0.75);
    // A holding with our ace is not there; one that ties counts half.
    EXPECT_DOUBLE_EQ(
        range_strength(aces, board, range_of({{"Kh Ks", 0.25}, {"Qh Qs", 0.75}, {"Ah Kd", 1}})),
        0.75);
    EXPECT_DOUBLE_EQ(range_strength(aces, board, range_of({{"Ac As", 0.5}, {"Qh Qs", 0.5}})), 0.75);
    // Nothing left: even.
    EXPECT_EQ(range_strength(aces, board, Range{}), 0.5);
    EXPECT_EQ(range_strength(aces, board, range_of({{"Ah Kd", 1}})), 0.5);

    // On the flop, against what beats us now and what we beat: as the weights share them.
    const std::vector<int> flop = cards_of("Kc 8d 4s");
    EXPECT_DOUBLE_EQ(
        range_strength(aces, flop, range_of({{"8h 8s", 0.5}, {"Qh Js", 0.25}, {"Kh 4c", 0.25}})),
        0.25);
    // There the weights are rounded to powers of two of the heaviest, down to 1/128 of it: 0.3
    // counts as 0.25, and 0.001 not at all. On the turn they count as they are.
    const Range odd = range_of({{"8h 8s", 1}, {"Qh Js", 0.3}, {"Kh 4c", 0.001}});
    EXPECT_DOUBLE_EQ(range_strength(aces, flop, odd), 0.25 / 1.25);
    EXPECT_DOUBLE_EQ(range_strength(aces, cards_of("Kc 8d 4s 2d"), odd), 0.3 / 1.301);
}

// Before the flop against ranges, sampled: near the exact equity against one holding, the same
// for the same seed, and lower against two.
TEST(Ranges, EquityAgainstRangesBeforeTheFlop) {
    const std::array<int, 2> aces = {cards_of("Ah")[0], cards_of("As")[0]};
    const Range kings = Range::parse("KdKc");
    EquityOptions exact;
    exact.method = EquityOptions::Method::kExact;
    exact.threads = 1;
    const double truth = equity({Range::parse("AhAs"), kings}, {}, {}, exact).players[0].equity;
    const double sampled = range_equity(aces, {kings}, 7, 20000);
    EXPECT_NEAR(sampled, truth, 0.012);  // four standard errors of 20,000 deals
    EXPECT_EQ(range_equity(aces, {kings}, 7, 20000), sampled);
    EXPECT_NE(range_equity(aces, {kings}, 8, 20000), sampled);
    // Two opponents share the pot less often than one.
    EXPECT_LT(range_equity(aces, {kings, Range::parse("QdQc")}, 7, 20000), sampled - 0.05);
}

}  // namespace
}  // namespace korvane::standard
