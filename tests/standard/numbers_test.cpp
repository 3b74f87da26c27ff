// The numbers the computer players and the hints use, each against an independent count: the
// pre-flop table recounted in another order, the turn and river by the literal evaluators, the
// flop by the library's own EHS.
#include "korvane/standard/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"
#include "korvane/analysis/eval7.h"
#include "korvane/analysis/potential.h"
#include "korvane/analysis/strength.h"
#include "korvane/engine/fast_eval.h"
#include "korvane/standard/hand_value.h"
#include "scripted_table.h"
#include "support/captured.h"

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

// Returns the points of two hole cards against every opponent holding and every board, counted
// holding by holding (the generator counts board by board), on up to eight threads.
std::uint64_t points_by_holding(int a, int b) {
    ensure_card_codes();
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
                if (c != a && c != b && c != x && c != y) rest.push_back(card_code(c));
            const FastHand ours = fast_add(fast_add(FastHand{}, card_code(a)), card_code(b));
            const FastHand theirs = fast_add(fast_add(FastHand{}, card_code(x)), card_code(y));
            std::uint64_t points = 0;
            const int n = static_cast<int>(rest.size());
            for (int i1 = 0; i1 < n; ++i1)
                for (int i2 = i1 + 1; i2 < n; ++i2)
                    for (int i3 = i2 + 1; i3 < n; ++i3)
                        for (int i4 = i3 + 1; i4 < n; ++i4) {
                            FastHand o = ours;
                            FastHand t = theirs;
                            for (int c : {rest[i1], rest[i2], rest[i3], rest[i4]}) {
                                o = fast_add(o, c);
                                t = fast_add(t, c);
                            }
                            for (int i5 = i4 + 1; i5 < n; ++i5) {
                                const short v = fast_value(fast_add(o, rest[i5]));
                                const short w = fast_value(fast_add(t, rest[i5]));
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

// One class recounted in other suits than the generator's (about 8 s of processor time).
TEST(PreflopTable, RecomputedExactly) {
    const std::vector<int> c = cards_of("7s 2h");
    EXPECT_EQ(points_by_holding(c[0], c[1]), detail::kPreflopPoints[preflop_class(c[0], c[1])]);
}

// Two more, a pair and a suited hand, for a run by hand.
TEST(PreflopTable, DISABLED_MoreRecomputedExactly) {
    for (const char* hole : {"Jh Js", "Qs 9s"}) {
        const std::vector<int> c = cards_of(hole);
        EXPECT_EQ(points_by_holding(c[0], c[1]), detail::kPreflopPoints[preflop_class(c[0], c[1])])
            << hole;
    }
}

// The counts of the turn and the river, made again with the literal seven-card evaluator and
// the best five of six by eval_5hand.
struct Counts {
    int ahead = 0, tied = 0, behind = 0;
    int hp[3][3] = {};
};

short literal_value(const std::vector<int>& cards) {
    std::vector<int> codes;
    for (int c : cards) codes.push_back(card_code(c));
    if (codes.size() == 7) return eval_7hand(codes.data());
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
            if (board.size() == 5) continue;
            for (int r = 0; r < 52; ++r) {
                if (used[r] || r == i || r == j) continue;
                std::vector<int> o = ours;
                std::vector<int> t = theirs;
                o.push_back(r);
                t.push_back(r);
                ++c.hp[now][standing(literal_value(o), literal_value(t))];
            }
        }
    return c;
}

TEST(StreetStrength, TurnAndRiverAgreeWithLiteralCounts) {
    const struct {
        const char* hole;
        const char* board;
    } kCases[] = {
        {"Ah Kh", "Qh 7h 2c 9d"},  // a flush draw
        {"5c 5d", "5h Ks Kd 2c"},  // a full house
        {"9s 8s", "Td Jc 2h Qd"},  // a straight on the turn
        {"Ah Kh", "Qh 7h 2c 9d 3s"},
        {"4c 4d", "Ac Kc Qc Jc Tc"},  // the board plays: every hand ties
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(std::string(k.hole) + " / " + k.board);
        const std::vector<int> hole = cards_of(k.hole);
        const std::vector<int> board = cards_of(k.board);
        const Strength s = street_strength({hole[0], hole[1]}, board);
        const Counts c = literal_counts(hole, board);
        EXPECT_EQ(s.hs, korvane::detail::strength_of(c.ahead, c.tied, c.behind));
        float terms[9];
        korvane::detail::potential_terms(c.hp, true, terms);
        EXPECT_EQ(s.ppot, board.size() == 5 ? 0.0f : terms[8]);
        korvane::detail::potential_terms(c.hp, false, terms);
        EXPECT_EQ(s.npot, board.size() == 5 ? 0.0f : terms[8]);
        if (board.size() == 4) {
            EXPECT_EQ(s.ehs, korvane::detail::effective_strength(s.hs, s.ppot, s.npot));
        } else {
            EXPECT_EQ(s.ehs, s.hs);
        }
    }
}

TEST(StreetStrength, FlopIsTheLibrarysEhs) {
    const std::vector<int> hole = cards_of("Kc Kd");
    const std::vector<int> board = cards_of("2h 7s 9c");
    const int cards[5] = {hole[0], hole[1], board[0], board[1], board[2]};
    init_deck(deck);
    float hs = 0, pp = 0, np = 0;
    korvane::testing::captured_stdout([&] {
        hs = handStrength(cards[0], cards[1], cards[2], cards[3], cards[4]);
        pp = Ppot(cards);
        np = Npot(cards);
    });
    const Strength s = street_strength({hole[0], hole[1]}, board);
    EXPECT_EQ(s.hs, hs);
    EXPECT_EQ(s.ppot, pp);
    EXPECT_EQ(s.npot, np);
    EXPECT_EQ(s.ehs, korvane::detail::effective_strength(hs, pp, np));
}

TEST(Ranges, HoldingIndexes) {
    std::vector<bool> seen(kHoldings);
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b) {
            const int h = holding_index(a, b);
            ASSERT_GE(h, 0);
            ASSERT_LT(h, kHoldings);
            EXPECT_FALSE(seen[h]);
            seen[h] = true;
            EXPECT_EQ(holding_index(b, a), h);
            EXPECT_EQ(holding_cards(h), (std::array<int, 2>{a, b}));
        }
}

TEST(Ranges, StrengthAgainstWeightedHoldings) {
    const std::vector<int> hole = cards_of("Ah Ad");
    const std::vector<int> board = cards_of("Kc 8d 4s 7h 2c");
    const std::vector<int> kings = cards_of("Kh Ks");
    const std::vector<int> queens = cards_of("Qh Qs");
    const std::vector<int> tens = cards_of("Tc Td");  // aces beat a pair of tens
    Range r{};
    r[holding_index(kings[0], kings[1])] = 1;  // three kings beat us
    EXPECT_EQ(range_strength({hole[0], hole[1]}, board, r), 0.0f);
    r[holding_index(queens[0], queens[1])] = 3;
    EXPECT_FLOAT_EQ(range_strength({hole[0], hole[1]}, board, r), 0.75f);
    r[holding_index(hole[0], kings[0])] = 100;  // shares our ace: not there
    r[holding_index(tens[0], tens[1])] = 0;
    EXPECT_FLOAT_EQ(range_strength({hole[0], hole[1]}, board, r), 0.75f);
    EXPECT_EQ(range_strength({hole[0], hole[1]}, board, Range{}), 0.5f);

    // A range of every holding gives the hand strength against a random hand (which counts half
    // of the one tie here, Ac As, as nothing: its halving of the ties drops the remainder).
    Range all;
    all.fill(1);
    const std::vector<int> pair = cards_of("4c 4d");
    const std::vector<int> royal = cards_of("Ac Kc Qc Jc Tc");
    EXPECT_FLOAT_EQ(range_strength({pair[0], pair[1]}, royal, all), 0.5f);
    EXPECT_NEAR(range_strength({hole[0], hole[1]}, board, all),
                street_strength({hole[0], hole[1]}, board).hs, 0.5 / 990 + 1e-6);
}

}  // namespace
}  // namespace korvane::standard
