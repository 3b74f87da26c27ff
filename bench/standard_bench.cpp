// The standard game's computer players: how long one decision takes on each street, and
// 10,000-hand matches of one level against another.
//
//   ./build/bench/standard_bench --benchmark_filter=Match
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "korvane/standard/bots.h"
#include "korvane/standard/simulation.h"
#include "korvane/standard/table.h"

namespace korvane::standard {
namespace {

// Three seats of each level, alternating, so that each sits as often before the other as after.
void run_match(benchmark::State& state, Level first, Level second) {
    const int hands = static_cast<int>(state.range(0));
    const std::array<Level, kSeats> levels = {first, second, first, second, first, second};
    MatchResult r;
    for (auto _ : state) r = play_match(levels, hands, /*seed=*/20261222);
    // Big blinds won per 100 hands by the first level's three seats together, and the half-width
    // of the 95% interval around it.
    state.counters["bb_per_100"] = r.first_mean / kBigBlind * 100;
    state.counters["margin_95"] = 1.96 * r.first_error / kBigBlind * 100;
    state.counters["hands"] = r.hands;
}

void BM_Match_hard_vs_easy(benchmark::State& state) {
    run_match(state, Level::kHard, Level::kEasy);
}
void BM_Match_hard_vs_coin(benchmark::State& state) {
    run_match(state, Level::kHard, Level::kCoin);
}
void BM_Match_hard_vs_normal(benchmark::State& state) {
    run_match(state, Level::kHard, Level::kNormal);
}
void BM_Match_normal_vs_easy(benchmark::State& state) {
    run_match(state, Level::kNormal, Level::kEasy);
}
BENCHMARK(BM_Match_hard_vs_easy)->Arg(10000)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Match_hard_vs_coin)->Arg(10000)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Match_hard_vs_normal)->Arg(10000)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Match_normal_vs_easy)->Arg(10000)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace korvane::standard

BENCHMARK_MAIN();
