// Benchmarks of the hand-analysis library: the evaluators and the estimators on fixed inputs.
//
// Every input comes from the bench's own seeded generator, and every benchmark reports a
// checksum of its results, which moves only when behaviour does.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <vector>

#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"
#include "korvane/analysis/eval7.h"
#include "korvane/analysis/potential.h"
#include "korvane/analysis/strength.h"
#include "korvane/analysis/tables.h"
#include "stdout_to_null.h"
#include "support/random.h"
#include "support/three_way_search.h"

namespace korvane {
namespace {

// Returns a number 0..n-1 from the top 32 bits of the next word, scaled: the reduction these
// samples were first drawn with, which their checksums record.
int scaled_below(SplitMix64& rng, int n) {
    return static_cast<int>((rng() >> 32) * static_cast<std::uint64_t>(n) >> 32);
}

const int* filled_deck() {
    static const std::array<int, 52> codes = [] {
        std::array<int, 52> d{};
        init_deck(d.data());
        return d;
    }();
    return codes.data();
}

// Returns `size` distinct deck indexes 0..51.
std::vector<int> random_cards(SplitMix64& rng, int size) {
    return testing::deal(size, [&rng](int m) { return scaled_below(rng, m); });
}

enum class Path { kFlush, kDistinctRanks, kRepeatedRank };

// Returns the path eval_5cards takes for five card codes.
Path path_of(const int* codes) {
    if (suit_bits_of(codes[0] & codes[1] & codes[2] & codes[3] & codes[4])) return Path::kFlush;
    const int pattern = rank_pattern_of(codes[0] | codes[1] | codes[2] | codes[3] | codes[4]);
    return unique5[pattern] ? Path::kDistinctRanks : Path::kRepeatedRank;
}

// Returns n random five-card hands that all take one path, as 5 * n card codes.
std::vector<int> hands_of_path(Path path, int n, std::uint64_t seed) {
    SplitMix64 rng(seed);
    std::vector<int> codes;
    while (static_cast<int>(codes.size()) < 5 * n) {
        std::vector<int> cards = random_cards(rng, 5);
        if (path == Path::kFlush) {  // five ranks of one suit: a flush is too rare to wait for
            const int suit = scaled_below(rng, 4);
            for (int& c : cards) c = suit * 13 + c % 13;
            if (std::popcount(unsigned((1 << cards[0] % 13) | (1 << cards[1] % 13) |
                                       (1 << cards[2] % 13) | (1 << cards[3] % 13) |
                                       (1 << cards[4] % 13))) != 5)
                continue;
        }
        int hand[5];
        for (int i = 0; i < 5; ++i) hand[i] = filled_deck()[cards[i]];
        if (path_of(hand) != path) continue;
        codes.insert(codes.end(), hand, hand + 5);
    }
    return codes;
}

// Returns n random seven-card hands as 7 * n card codes.
std::vector<int> random_7card_hands(int n, std::uint64_t seed) {
    SplitMix64 rng(seed);
    std::vector<int> codes;
    for (int h = 0; h < n; ++h)
        for (int c : random_cards(rng, 7)) codes.push_back(filled_deck()[c]);
    return codes;
}

// Reports the time per item (hand) as a counter, in seconds, next to the time per iteration.
void per_item(benchmark::State& state, const char* name, double items) {
    state.counters[name] = benchmark::Counter(
        items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A reference for eval_5cards in the same run: the same evaluation with the three-way binary
// search (low = 0, high = 4887, mid = (low + high) / 2), which branches on every comparison.
short eval_5cards_three_way_search(int c1, int c2, int c3, int c4, int c5) {
    const int pattern = rank_pattern_of(c1 | c2 | c3 | c4 | c5);
    if (suit_bits_of(c1 & c2 & c3 & c4 & c5)) return flushes[pattern];
    if (const short s = unique5[pattern]) return s;
    const int key = prime_of(c1) * prime_of(c2) * prime_of(c3) * prime_of(c4) * prime_of(c5);
    const int i = testing::three_way_search(key);
    return i < 0 ? kNoHandValue : values[i];
}

// Returns the sum of an evaluator's values over all 2,598,960 five-card hands. The outer cards
// are held in locals: findit's failure message is a call, after which the compiler would reload
// them from an array on every hand.
template <short (*Evaluate)(int, int, int, int, int)>
std::int64_t sum_of_all_hands(const int* d) {
    std::int64_t sum = 0;
    for (int a = 0; a < 48; ++a) {
        const int ca = d[a];
        for (int b = a + 1; b < 49; ++b) {
            const int cb = d[b];
            for (int c = b + 1; c < 50; ++c) {
                const int cc = d[c];
                for (int e = c + 1; e < 51; ++e) {
                    const int ce = d[e];
                    for (int f = e + 1; f < 52; ++f) sum += Evaluate(ca, cb, cc, ce, d[f]);
                }
            }
        }
    }
    return sum;
}

// An evaluator over all 2,598,960 five-card hands.
template <short (*Evaluate)(int, int, int, int, int)>
void BM_all_hands(benchmark::State& state) {
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum = sum_of_all_hands<Evaluate>(filled_deck());
        benchmark::DoNotOptimize(sum);
    }
    state.counters["checksum"] = static_cast<double>(sum);
    per_item(state, "s_per_hand", 2598960);
}
BENCHMARK(BM_all_hands<eval_5cards>)
    ->Name("BM_eval_5cards_all_hands")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_all_hands<eval_5cards_three_way_search>)
    ->Name("BM_reference_three_way_search_all_hands")
    ->Unit(benchmark::kMillisecond);

// eval_5hand over 4096 random hands of one path.
void BM_eval_5hand_path(benchmark::State& state, Path path) {
    constexpr int kHands = 4096;
    const std::vector<int> codes = hands_of_path(path, kHands, /*seed=*/1);
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (int h = 0; h < kHands; ++h) sum += eval_5hand(&codes[h * std::size_t{5}]);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["checksum"] = static_cast<double>(sum);
    per_item(state, "s_per_hand", kHands);
}
BENCHMARK_CAPTURE(BM_eval_5hand_path, flush, Path::kFlush);
BENCHMARK_CAPTURE(BM_eval_5hand_path, distinct_ranks, Path::kDistinctRanks);
BENCHMARK_CAPTURE(BM_eval_5hand_path, repeated_rank, Path::kRepeatedRank);

constexpr int kSevenCardHands = 100000;

// eval_7hand over fixed random seven-card hands.
void BM_eval_7hand(benchmark::State& state) {
    const std::vector<int> codes = random_7card_hands(kSevenCardHands, /*seed=*/1);
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (int h = 0; h < kSevenCardHands; ++h) sum += eval_7hand(&codes[h * std::size_t{7}]);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["checksum"] = static_cast<double>(sum);
    per_item(state, "s_per_hand", kSevenCardHands);
}
BENCHMARK(BM_eval_7hand);

// The 21 five-card evaluations that eval_7hand makes, on the same hands, summed: the yardstick
// of eval_7hand's own overhead. The rows are unrolled as in eval_7hand.
void BM_21_eval_5hand(benchmark::State& state) {
    const std::vector<int> codes = random_7card_hands(kSevenCardHands, /*seed=*/1);
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (int h = 0; h < kSevenCardHands; ++h) {
            const int* hand = &codes[h * std::size_t{7}];
#pragma GCC unroll 21
            for (const auto& row : perm7) {
                const int subhand[5] = {hand[row[0]], hand[row[1]], hand[row[2]], hand[row[3]],
                                        hand[row[4]]};
                sum += eval_5hand(subhand);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["checksum"] = static_cast<double>(sum);
    per_item(state, "s_per_hand", kSevenCardHands);
}
BENCHMARK(BM_21_eval_5hand);

// The three examples: two hole cards, then the three board cards, as deck indexes.
struct Example {
    int cards[5];
};
Example example(char r1, char s1, char r2, char s2, char r3, char s3, char r4, char s4, char r5,
                char s5) {
    return {{finddeckindex(s1, r1), finddeckindex(s2, r2), finddeckindex(s3, r3),
             finddeckindex(s4, r4), finddeckindex(s5, r5)}};
}
const Example kFlushDraw = example('5', 'c', '6', 'c', '7', 'c', '8', 'c', 'A', 'h');
const Example kKings = example('K', 'c', 'K', 'd', '2', 'h', '7', 's', '9', 'c');
const Example kFourAces = example('A', 'c', 'A', 'd', 'A', 'h', 'A', 's', 'K', 'c');

float hand_strength_of(const int* cards) {
    return handStrength(cards[0], cards[1], cards[2], cards[3], cards[4]);
}

// One estimator on one example, printing to a null stream; the checksum is its result * 1e6.
void BM_estimator(benchmark::State& state, float (*estimator)(const int*), const Example& e) {
    init_deck(deck);
    float result = 0;
    {
        StdoutToNull quiet;
        for (auto _ : state) {
            result = estimator(e.cards);
            benchmark::DoNotOptimize(result);
        }
    }
    state.counters["checksum"] = static_cast<double>(result) * 1e6;
}
// clang-format off
BENCHMARK_CAPTURE(BM_estimator, handStrength_flush_draw, hand_strength_of, kFlushDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_estimator, handStrength_kings, hand_strength_of, kKings)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_estimator, handStrength_four_aces, hand_strength_of, kFourAces)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_estimator, Ppot_flush_draw, Ppot, kFlushDraw)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_estimator, Ppot_kings, Ppot, kKings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_estimator, Ppot_four_aces, Ppot, kFourAces)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_estimator, Npot_flush_draw, Npot, kFlushDraw)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_estimator, Npot_kings, Npot, kKings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_estimator, Npot_four_aces, Npot, kFourAces)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_estimator, EHS_flush_draw, EHS, kFlushDraw)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_estimator, EHS_kings, EHS, kKings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_estimator, EHS_four_aces, EHS, kFourAces)->Unit(benchmark::kMillisecond);
// clang-format on

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
