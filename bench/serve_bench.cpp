// Google Benchmark of the study's API: each answer as serve::answer gives it (the request's JSON
// read, the engine's run, the answer's JSON written) beside the engine's own run of the same
// question, the reference, in the same run. The page wants each click's answer within 100 ms:
// heads-up range against range before the flop, and any analysis on a board.
//
// Run: build/bench/serve_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "korvane/engine/analyse.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/outs.h"
#include "korvane/engine/range.h"
#include "korvane/serve/serve.h"

namespace korvane {
namespace {

void BM_api(benchmark::State& state, const char* endpoint, const char* body) {
    serve::Reply r;
    for (auto _ : state) {
        r = serve::answer(endpoint, body);
        benchmark::DoNotOptimize(r);
    }
    if (r.status != 200) state.SkipWithError(r.body.c_str());
    state.SetLabel(body);
}

void BM_equity(benchmark::State& state, const char* a, const char* b, const char* board) {
    const std::vector<Range> players = {Range::parse(a), Range::parse(b)};
    const CardSet on = CardSet::parse(board);
    for (auto _ : state) benchmark::DoNotOptimize(equity(players, on, {}, {}));
}

void BM_analyse(benchmark::State& state, const char* ours, const char* board, const char* vs) {
    const CardSet o = CardSet::parse(ours), b = CardSet::parse(board);
    const Range r = Range::parse(vs);
    for (auto _ : state) benchmark::DoNotOptimize(analyse(o, b, r));
}

void BM_outs(benchmark::State& state, const char* ours, const char* board, const char* vs) {
    const CardSet o = CardSet::parse(ours), b = CardSet::parse(board);
    const Range r = Range::parse(vs);
    for (auto _ : state) benchmark::DoNotOptimize(outs(o, b, r));
}

BENCHMARK_CAPTURE(BM_equity, preflop_ranges_engine, "QQ+, AKs", "JJ-88, AQs+, KQs", "");
BENCHMARK_CAPTURE(BM_api, preflop_ranges_api, "/api/equity",
                  R"({"players": ["QQ+, AKs", "JJ-88, AQs+, KQs"]})");
BENCHMARK_CAPTURE(BM_equity, preflop_15_30_engine, "15%", "30%", "");
BENCHMARK_CAPTURE(BM_api, preflop_15_30_api, "/api/equity", R"({"players": ["15%", "30%"]})");
BENCHMARK_CAPTURE(BM_api, preflop_15_30_sampled_api, "/api/equity",
                  R"({"players": ["15%", "30%"], "samples": 200000})");
BENCHMARK_CAPTURE(BM_equity, aa_random_engine, "AA", "random", "");
BENCHMARK_CAPTURE(BM_api, aa_random_api, "/api/equity", R"({"players": ["AA", "random"]})");
BENCHMARK_CAPTURE(BM_analyse, flop_engine, "AhKh", "Qh7h2c", "random");
BENCHMARK_CAPTURE(BM_api, flop_api, "/api/analyse", R"({"hole": "AhKh", "board": "Qh7h2c"})");
BENCHMARK_CAPTURE(BM_outs, outs_engine, "AhKh", "Qh7h2c", "random");
BENCHMARK_CAPTURE(BM_api, outs_api, "/api/outs", R"({"hole": "AhKh", "board": "Qh7h2c"})");

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
