// Google Benchmark of equity through its public call alone, so that the same file builds
// against an older engine for a comparison in one run: the cost of a Monte Carlo sample, the
// time to a standard error, the range case of five players on a turn, and the automatic
// choice on three players before the flop.
//
// Run: build/bench/equity_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/range.h"

namespace korvane {
namespace {

std::vector<Range> ranges_of(const std::vector<const char*>& players) {
    std::vector<Range> ranges;
    ranges.reserve(players.size());
    for (const char* p : players) ranges.push_back(Range::parse(p));
    return ranges;
}

const std::vector<const char*> kSixRandom = {"random", "random", "random",
                                             "random", "random", "random"};

// Monte Carlo: range(0) samples of the players (no board) on range(1) threads (0: all), seed 1;
// s_per_sample is the time of one sample (on one thread: its cost; on all: the run's rate).
void BM_sample(benchmark::State& state, const std::vector<const char*>& players) {
    const std::vector<Range> ranges = ranges_of(players);
    EquityOptions options;
    options.method = EquityOptions::Method::kSample;
    options.samples = static_cast<std::uint64_t>(state.range(0));
    options.threads = static_cast<int>(state.range(1));
    EquityResult r{};
    for (auto _ : state) {
        r = equity(ranges, {}, {}, options);
        benchmark::DoNotOptimize(r);
    }
    state.counters["s_per_sample"] = benchmark::Counter(
        static_cast<double>(options.samples),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["checksum"] = r.players[0].equity * 1e6;
}
BENCHMARK_CAPTURE(BM_sample, six_random, kSixRandom)
    ->Args({2'000'000, 1})
    ->Unit(benchmark::kMillisecond);

// Monte Carlo to a standard error of range(0) millionths on every player's equity, on range(1)
// threads (0: all), seed 1: the time to an answer of that precision. An engine without a
// precision draws a fixed count instead: range(2) samples, what a standard error of 0.01 % on
// six random hands takes (samples is how many were drawn, stderr the error reached).
void BM_sample_to(benchmark::State& state, const std::vector<const char*>& players) {
    const std::vector<Range> ranges = ranges_of(players);
    EquityOptions options;
    options.method = EquityOptions::Method::kSample;
    options.threads = static_cast<int>(state.range(1));
#ifndef KORVANE_BENCH_FIXED_SAMPLES
    options.precision = static_cast<double>(state.range(0)) * 1e-6;
#else
    options.samples = static_cast<std::uint64_t>(state.range(2));
#endif
    EquityResult r{};
    for (auto _ : state) {
        r = equity(ranges, {}, {}, options);
        benchmark::DoNotOptimize(r);
    }
    state.counters["samples"] = static_cast<double>(r.outcomes);
    state.counters["stderr"] = r.standard_error;
    state.counters["checksum"] = r.players[0].equity * 1e6;
}
BENCHMARK_CAPTURE(BM_sample_to, six_random, kSixRandom)
    ->Args({100, 1, 13'500'000})
    ->Args({100, 0, 13'500'000})
    ->Unit(benchmark::kMillisecond);

// Exact equity of players on a board, on all threads; the checksum is the first player's
// equity * 1e6.
void BM_exact_on(benchmark::State& state, const std::vector<const char*>& players,
                 const char* board) {
    const std::vector<Range> ranges = ranges_of(players);
    const CardSet b = CardSet::parse(board);
    EquityOptions options;
    options.method = EquityOptions::Method::kExact;
    EquityResult r{};
    for (auto _ : state) {
        r = equity(ranges, b, {}, options);
        benchmark::DoNotOptimize(r);
    }
    state.counters["checksum"] = r.players[0].equity * 1e6;
}
BENCHMARK_CAPTURE(BM_exact_on, five_ranges_turn,
                  std::vector<const char*>{"AK", "ATo+, KJo+", "QJs, JTs, T9s", "QJs, JTs, T9s",
                                           "99, 88, 77"},
                  "7d Qh 5s 6d")
    ->Unit(benchmark::kMillisecond);

// The automatic choice, as korvane-hand equity makes it by default, on all threads: exact is
// 1 when it counted. (An engine that counts these for a minute is measured once, by hand.)
void BM_auto(benchmark::State& state, const std::vector<const char*>& players) {
    const std::vector<Range> ranges = ranges_of(players);
    EquityResult r{};
    for (auto _ : state) {
        r = equity(ranges, {}, {}, {});
        benchmark::DoNotOptimize(r);
    }
    state.counters["exact"] = r.exact ? 1 : 0;
    state.counters["stderr"] = r.standard_error;
}
BENCHMARK_CAPTURE(BM_auto, AA_two_random, std::vector<const char*>{"AA", "random", "random"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_auto, AKo_two_random, std::vector<const char*>{"AKo", "random", "random"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
