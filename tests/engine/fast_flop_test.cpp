// analyse_flop against the literal operations: every field and the printed report, on the
// examples and a few more flops; and against a literal walk of holdings and runouts on hundreds
// of random flops.
#include "korvane/engine/fast_flop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"
#include "korvane/analysis/potential.h"
#include "korvane/analysis/strength.h"
#include "korvane/core/random.h"
#include "support/assertions.h"
#include "support/captured.h"
#include "support/hands.h"

namespace korvane {
namespace {

using Flop = std::array<int, 5>;

// Returns five distinct random deck indexes; with one_suit, the three board cards share a suit
// (so that turn and river give boards of three, four and five cards of it).
Flop random_flop(SplitMix64& draws, bool one_suit) {
    for (;;) {
        Flop f;
        std::vector<int> left(52);
        for (int i = 0; i < 52; ++i) left[i] = i;
        for (int n = 0; n < 5; ++n) {
            const int x = n + draws.below(52 - n);
            std::swap(left[n], left[x]);
            f[n] = left[n];
        }
        if (!one_suit) return f;
        const int suit = f[2] / 13;
        f[3] = suit * 13 + (f[2] % 13 + 1 + draws.below(12)) % 13;
        f[4] = suit * 13 + (f[2] % 13 + 1 + draws.below(12)) % 13;
        if (std::count(f.begin(), f.end(), f[3]) == 1 && std::count(f.begin(), f.end(), f[4]) == 1)
            return f;
    }
}

// Returns the cards of a flop as text ("5c 6c 7c 8c Ah").
std::string named(const Flop& f) {
    std::string text;
    for (const int x : f) text += card_name(x) + ' ';
    return text;
}

Flop parsed(const char* cards) {
    const std::vector<int> v = testing::parse_indexes(cards);
    return {v[0], v[1], v[2], v[3], v[4]};
}

// Expects every field of two analyses to be the same, bit for bit.
void expect_same(const FlopAnalysis& a, const FlopAnalysis& b) {
    EXPECT_EQ(a.ourValue, b.ourValue);
    EXPECT_EQ(a.ahead, b.ahead);
    EXPECT_EQ(a.tied, b.tied);
    EXPECT_EQ(a.behind, b.behind);
    EXPECT_EQ(a.holdings, b.holdings);
    for (int now = 0; now < 3; ++now)
        for (int end = 0; end < 3; ++end) EXPECT_EQ(a.hp[now][end], b.hp[now][end]);
    for (int t = 0; t < 9; ++t) {
        EXPECT_EQ(a.ppotTerms[t], b.ppotTerms[t]);
        EXPECT_EQ(a.npotTerms[t], b.npotTerms[t]);
    }
    EXPECT_EQ(a.strength, b.strength);
    EXPECT_EQ(a.ppot, b.ppot);
    EXPECT_EQ(a.npot, b.npot);
    EXPECT_EQ(a.ehs, b.ehs);
}

class FastFlop : public ::testing::Test {
protected:
    void SetUp() override { init_deck(deck); }
};

// The literal operations: every result field; on the examples also EHS's whole output against
// print_flop_report's; and nothing printed by analyse_flop.
TEST_F(FastFlop, EqualsTheLiteralOperations) {
    constexpr std::size_t kExamples = 3;
    std::vector<Flop> flops = {
        parsed("5c 6c 7c 8c Ah"),  // the examples
        parsed("Kc Kd 2h 7s 9c"), parsed("Ac Ad Ah As Kc"),
        parsed("Ah 2h 7h 8h Kh"),  // a flush now, flushes to come for many holdings
    };
    SplitMix64 draws(4);
    flops.push_back(random_flop(draws, false));
    flops.push_back(random_flop(draws, false));

    // Every literal call on a thread of its own; what they print, interleaved, is dropped.
    struct Literal {
        float hs, pp, np, ehs;
    };
    std::vector<Literal> literal(flops.size());
    testing::captured_stdout([&] {
        std::vector<std::thread> threads;
        for (std::size_t n = 0; n < flops.size(); ++n) {
            const int* f = flops[n].data();
            Literal* out = &literal[n];
            threads.emplace_back([=] { out->hs = handStrength(f[0], f[1], f[2], f[3], f[4]); });
            threads.emplace_back([=] { out->pp = Ppot(f); });
            threads.emplace_back([=] { out->np = Npot(f); });
            if (n >= kExamples) threads.emplace_back([=] { out->ehs = EHS(f); });
        }
        for (auto& t : threads) t.join();
    });
    // EHS alone, for its output.
    std::vector<std::string> printed(kExamples);
    for (std::size_t n = 0; n < kExamples; ++n)
        printed[n] = testing::captured_stdout([&] { literal[n].ehs = EHS(flops[n].data()); });

    for (std::size_t n = 0; n < flops.size(); ++n) {
        const Flop& f = flops[n];
        SCOPED_TRACE(named(f));
        FlopAnalysis a;
        EXPECT_EQ(testing::captured_stdout([&] { a = analyse_flop(f.data()); }), "");
        if (n < kExamples) {
            EXPECT_EQ(testing::captured_stdout([&] { print_flop_report(a); }), printed[n]);
        }
        EXPECT_EQ(a.strength, literal[n].hs);
        EXPECT_EQ(a.ppot, literal[n].pp);
        EXPECT_EQ(a.npot, literal[n].np);
        EXPECT_EQ(a.ehs, literal[n].ehs);
        EXPECT_EQ(a.ppotTerms[8], literal[n].pp);
        EXPECT_EQ(a.npotTerms[8], literal[n].np);
    }
}

// What the literal walk counts: holdings outer, turn and river inner, skipping the five input
// cards and the holding's, the state now by eval_5cards and the state at the end by the
// seven-card values of both sides (eval_7fast, which equals eval_7hand on every hand).
struct Walk {
    short ours;
    int ahead = 0, tied = 0, behind = 0, holdings = 0;
    int hp[3][3] = {};
};

Walk literal_walk(const Flop& f) {
    Walk w;
    bool used[52] = {};
    for (const int x : f) used[x] = true;
    int ours[7] = {deck[f[0]], deck[f[1]], deck[f[2]], deck[f[3]], deck[f[4]]};
    int theirs[7] = {0, 0, ours[2], ours[3], ours[4]};
    w.ours = eval_5hand(ours);
    for (int i = 0; i < 52; ++i) {
        if (used[i]) continue;
        for (int j = i + 1; j < 52; ++j) {
            if (used[j]) continue;
            ++w.holdings;
            theirs[0] = deck[i];
            theirs[1] = deck[j];
            const short now = eval_5hand(theirs);
            const int state = now < w.ours ? 0 : now == w.ours ? 1 : 2;
            ++(state == 0 ? w.behind : state == 1 ? w.tied : w.ahead);
            for (int k = 0; k < 52; ++k) {
                if (used[k] || k == i || k == j) continue;
                ours[5] = theirs[5] = deck[k];
                for (int l = k + 1; l < 52; ++l) {
                    if (used[l] || l == i || l == j) continue;
                    ours[6] = theirs[6] = deck[l];
                    const short mine = eval_7fast(ours), other = eval_7fast(theirs);
                    ++w.hp[state][other < mine ? 0 : other == mine ? 1 : 2];
                }
            }
        }
    }
    return w;
}

// Hundreds of random flops, a quarter of them with three board cards of one suit, against the
// literal walk (spread over the machine's threads), handStrength itself and its printed lines,
// and the literal steps from a transition table to the terms and results. The plain code and
// the AVX2 code (where the processor has it) give what analyse_flop gives.
TEST_F(FastFlop, HundredsOfRandomFlopsEqualTheLiteralWalk) {
    constexpr int kFlops = 300;
    SplitMix64 draws(1);
    std::vector<Flop> flops;
    for (int n = 0; n < kFlops; ++n) flops.push_back(random_flop(draws, n % 4 == 0));

    std::vector<Walk> walks(kFlops);
    {
        std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
        for (std::size_t t = 0; t < threads.size(); ++t)
            threads[t] = std::thread([&, t] {
                for (std::size_t n = t; n < flops.size(); n += threads.size())
                    walks[n] = literal_walk(flops[n]);
            });
        for (auto& t : threads) t.join();
    }

    for (int n = 0; n < kFlops; ++n) {
        const Flop& f = flops[n];
        SCOPED_TRACE(named(f));
        const FlopAnalysis a = analyse_flop(f.data());
        expect_same(fast_detail::analyse_flop_plain(f.data()), a);
        if (fast_detail::have_avx2()) expect_same(fast_detail::analyse_flop_avx2(f.data()), a);
        const Walk& w = walks[n];
        EXPECT_EQ(a.ourValue, w.ours);
        EXPECT_EQ(a.holdings, w.holdings);
        EXPECT_EQ(a.ahead, w.ahead);
        EXPECT_EQ(a.tied, w.tied);
        EXPECT_EQ(a.behind, w.behind);
        for (int now = 0; now < 3; ++now)
            for (int end = 0; end < 3; ++end) EXPECT_EQ(a.hp[now][end], w.hp[now][end]);

        // handStrength itself, on every flop: its lines open the report.
        float hs = -1;
        const std::string lines =
            testing::captured_stdout([&] { hs = handStrength(f[0], f[1], f[2], f[3], f[4]); });
        EXPECT_EQ(a.strength, hs);
        const std::string report = testing::captured_stdout([&] { print_flop_report(a); });
        EXPECT_EQ(report.substr(0, lines.size()), lines);

        // The steps of Ppot, Npot and EHS after their enumeration, on the walk's table.
        float pp[9], np[9];
        detail::potential_terms(w.hp, true, pp);
        detail::potential_terms(w.hp, false, np);
        for (int t = 0; t < 9; ++t) {
            EXPECT_EQ(a.ppotTerms[t], pp[t]) << "p" << t + 1;
            EXPECT_EQ(a.npotTerms[t], np[t]) << "p" << t + 1;
        }
        EXPECT_EQ(a.ppot, pp[8]);
        EXPECT_EQ(a.npot, np[8]);
        EXPECT_EQ(a.ehs, detail::effective_strength(hs, pp[8], np[8]));
    }
}

// analyse_flop keeps nothing between calls: threads that analyse the same flops at once, each
// in an order of its own, get what one thread gets, which is what the plain code gets.
TEST(FastFlopThreads, ManyAtOnceGetWhatOneGets) {
    SplitMix64 draws(7);
    std::vector<Flop> flops;
    for (int n = 0; n < 24; ++n) flops.push_back(random_flop(draws, n % 3 == 0));
    std::vector<FlopAnalysis> alone;
    for (const Flop& f : flops) {
        alone.push_back(analyse_flop(f.data()));
        SCOPED_TRACE(named(f));
        expect_same(fast_detail::analyse_flop_plain(f.data()), alone.back());
    }

    constexpr int kThreads = 8;
    std::vector<std::vector<FlopAnalysis>> together(kThreads, alone);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (std::size_t n = 0; n < flops.size(); ++n) {
                const std::size_t x = (n * 5 + static_cast<std::size_t>(t)) % flops.size();
                together[t][x] = analyse_flop(flops[x].data());
            }
        });
    for (auto& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t)
        for (std::size_t n = 0; n < flops.size(); ++n) {
            SCOPED_TRACE(named(flops[n]));
            expect_same(together[t][n], alone[n]);
        }
}

// An index that is no deck index would shift a bit mask by 64 or by a negative amount, and a
// repeated one would count a holding that cannot be dealt: the check runs first.
TEST(FastFlopDeathTest, IndexesAreFiveDistinctDeckIndexes) {
    if (!testing::kAssertionsOn) GTEST_SKIP() << "assert is off in this build";
    const Flop kCases[] = {{0, 1, 2, 3, 64}, {-1, 1, 2, 3, 4}, {5, 6, 7, 8, 5}};
    for (const Flop& f : kCases)
        EXPECT_DEATH(analyse_flop(f.data()),
                     testing::failed_assertion("fast_detail::distinct_indexes(indexes)"));
}

}  // namespace
}  // namespace korvane
