// Properties of the library on random distinct cards drawn with a fixed seed: the seven-card
// value is the best of its five-card choices, the counts of a flop add up, and the estimators
// follow their formulas from those counts.
//
// The flops are analysed on the fast path. That analyse_flop gives exactly what handStrength,
// Ppot, Npot and EHS give, field by field and byte by byte, is the subject of
// fast_flop_test.cpp, so what holds here for its results holds for the literal operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"
#include "korvane/analysis/eval7.h"
#include "korvane/analysis/strength.h"
#include "korvane/engine/fast_flop.h"
#include "support/captured.h"

namespace korvane {
namespace {

constexpr int kHoldings = 47 * 46 / 2;  // 1081 opponent holdings of the other 47 cards
constexpr int kRunouts = 45 * 44 / 2;   // 990 turns and rivers of the other 45 cards

// The properties' own generator (xorshift64*), so that the draws are the same everywhere.
class Cards {
public:
    explicit Cards(std::uint64_t seed) : state_(seed) {}

    // Returns n distinct deck indexes, a partial shuffle of the 52.
    std::vector<int> deal(int n) {
        std::array<int, 52> pack;
        for (int i = 0; i < 52; ++i) pack[i] = i;
        for (int i = 0; i < n; ++i) std::swap(pack[i], pack[i + below(52 - i)]);
        return {pack.begin(), pack.begin() + n};
    }

private:
    int below(int n) {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<int>((state_ * 0x2545F4914F6CDD1Dull >> 33) % static_cast<unsigned>(n));
    }
    std::uint64_t state_;
};

std::string named(const std::vector<int>& indexes) {
    std::string text;
    for (const int x : indexes) text += card_name(x) + ' ';
    return text;
}

class Properties : public ::testing::Test {
protected:
    void SetUp() override { init_deck(deck); }
};

// eval_7hand is the smallest of the values of the 21 ways to leave two of the seven cards out,
// each a hand value 1..7462, whatever the order of the seven.
TEST_F(Properties, SevenCardValueIsTheBestOfItsFiveCardChoices) {
    Cards cards(0x5EED7);
    for (int round = 0; round < 20000; ++round) {
        const std::vector<int> dealt = cards.deal(7);
        int codes[7];
        for (int i = 0; i < 7; ++i) codes[i] = deck[dealt[i]];
        short best = 9999;
        int choices = 0;
        for (int out1 = 0; out1 < 7; ++out1) {
            for (int out2 = out1 + 1; out2 < 7; ++out2) {
                int five[5];
                for (int i = 0, n = 0; i < 7; ++i)
                    if (i != out1 && i != out2) five[n++] = codes[i];
                const short v = eval_5hand(five);
                ASSERT_TRUE(v >= 1 && v <= 7462) << named(dealt) << "gives " << v;
                best = std::min(best, v);
                ++choices;
            }
        }
        ASSERT_EQ(choices, 21);
        ASSERT_EQ(eval_7hand(codes), best) << named(dealt);
        std::reverse(codes, codes + 7);
        std::rotate(codes, codes + round % 7, codes + 7);
        ASSERT_EQ(eval_7hand(codes), best) << named(dealt) << "in another order";
    }
}

// Random flops with their analyses, the same for every test.
const std::vector<std::pair<std::vector<int>, FlopAnalysis>>& analysedFlops() {
    static const auto flops = [] {
        init_deck(deck);
        std::vector<std::pair<std::vector<int>, FlopAnalysis>> out;
        Cards cards(0xF10B);
        for (int n = 0; n < 300; ++n) {
            std::vector<int> f = cards.deal(5);
            const FlopAnalysis a = analyse_flop(f.data());
            out.emplace_back(std::move(f), a);
        }
        return out;
    }();
    return flops;
}

// handStrength's three printed counters are analyse_flop's and add up to the 1081 holdings;
// the transition counts add up to 1081 x 990, each row to 990 times the holdings in its state
// now; our value is a hand value.
TEST_F(Properties, CountsOfAFlopAddUp) {
    for (const auto& flop : analysedFlops()) {
        const std::vector<int>& f = flop.first;
        const FlopAnalysis& a = flop.second;
        SCOPED_TRACE(named(f));
        EXPECT_TRUE(a.ourValue >= 1 && a.ourValue <= 7462) << a.ourValue;

        const std::string lines = testing::captured_stdout(
            [&] { EXPECT_EQ(handStrength(f[0], f[1], f[2], f[3], f[4]), a.strength); });
        int ahead = -1, tied = -1, behind = -1;
        ASSERT_EQ(std::sscanf(lines.c_str(), "ahead  is %d  \ntied   is %d  \nbehind is %d  \n",
                              &ahead, &tied, &behind),
                  3)
            << lines;
        EXPECT_EQ(ahead, a.ahead);
        EXPECT_EQ(tied, a.tied);
        EXPECT_EQ(behind, a.behind);
        EXPECT_EQ(ahead + tied + behind, kHoldings);
        EXPECT_EQ(a.holdings, kHoldings);

        const int now[3] = {a.behind, a.tied, a.ahead};
        long long total = 0;
        for (int s = 0; s < 3; ++s) {
            const long long row = 0LL + a.hp[s][0] + a.hp[s][1] + a.hp[s][2];
            EXPECT_EQ(row, 1LL * kRunouts * now[s]) << "row " << s;
            total += row;
        }
        EXPECT_EQ(total, 1LL * kHoldings * kRunouts);
    }
}

// Returns the sum of three terms in double precision, rounded once to single precision.
float roundedOnce(float a, float b, float c) {
    return static_cast<float>(static_cast<double>(a) + static_cast<double>(b) +
                              static_cast<double>(c));
}

// Strength and EHS from the counts by their formulas; the terms of both potentials by their
// invariants. p4 and p5 are the totals of the rows a potential reads (Ppot the row behind, Npot
// the row ahead, both the row tied): 990 runouts for each holding in that state now. The cells
// a term counts (p1..p3, the halves doubled) fit in their rows, a share over a row lies in its
// range and is 0 over an empty row, and p9 is p6 + p7 + p8 rounded once.
TEST_F(Properties, EstimatesFollowTheirFormulas) {
    for (const auto& flop : analysedFlops()) {
        const std::vector<int>& f = flop.first;
        const FlopAnalysis& a = flop.second;
        SCOPED_TRACE(named(f));
        // NOLINTNEXTLINE(bugprone-integer-division): the half of the ties drops its remainder
        const float hs = (static_cast<float>(a.ahead) + static_cast<float>(a.tied / 2)) /
                         static_cast<float>(a.ahead + a.tied + a.behind);
        EXPECT_EQ(a.strength, hs);

        const float(&pp)[9] = a.ppotTerms;
        const float(&np)[9] = a.npotTerms;
        EXPECT_EQ(pp[3], static_cast<float>(kRunouts * a.behind));
        EXPECT_EQ(np[3], static_cast<float>(kRunouts * a.ahead));
        EXPECT_EQ(pp[4], static_cast<float>(kRunouts * a.tied));
        EXPECT_EQ(np[4], pp[4]);
        EXPECT_LE(2 * pp[1] + pp[2], pp[3]);  // behind -> tied, behind -> ahead
        EXPECT_LE(2 * pp[0], pp[4]);          // tied -> ahead
        EXPECT_LE(2 * np[0] + np[2], np[3]);  // ahead -> tied, ahead -> behind
        EXPECT_LE(2 * np[1], np[4]);          // tied -> behind
        for (const float* p : {pp, np}) {
            for (int t = 0; t < 9; ++t) EXPECT_GE(p[t], 0.0f) << "p" << t + 1;
            EXPECT_LE(p[5], 0.5f);  // a half of a share
            // Two shares of one row, each rounded on its own: at most one rounding step over 1.
            EXPECT_LE(static_cast<double>(p[5]) + p[6], 1.0 + 1e-6);
            EXPECT_LE(p[7], 0.5f);
            if (p[3] == 0) {
                EXPECT_EQ(p[5] + p[6], 0.0f);
            }
            if (p[4] == 0) {
                EXPECT_EQ(p[7], 0.0f);
            }
            EXPECT_EQ(p[8], roundedOnce(p[5], p[6], p[7]));
        }
        EXPECT_EQ(a.ppot, pp[8]);
        EXPECT_EQ(a.npot, np[8]);
        // EHS from the three parts, in double precision and rounded once.
        const double hsd = a.strength;
        EXPECT_EQ(a.ehs, static_cast<float>((1.0 - a.npot) * hsd + (1.0 - hsd) * a.ppot));
    }
}

}  // namespace
}  // namespace korvane
