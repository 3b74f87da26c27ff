// Google Benchmark of the solver: whole solves to a target exploitability. Spot A (a flop,
// every turn and river) on 15, 6 and 1 threads in both storages, spot B (a river) to 0.1 %, a
// turn spot and a flop spot with other sizes; each reports its iterations, the exploitability
// reached (share of the pot) and the memory of its storage and tree.
//
// Run: build/bench/solver_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
// (spot A alone: --benchmark_filter=SpotA; spot B: --benchmark_filter=SpotB)
#include <benchmark/benchmark.h>

#include "korvane/solver/solver.h"

namespace korvane::solver {
namespace {

constexpr char kOop[] =
    "22+,A2s+,A8o+,K7s+,K9o+,Q8s+,Q9o+,J8s+,J9o+,T8+,97+,86+,75+,64s+,65o,54,43s";
constexpr char kIp[] = "22+,A4s+,A9o+,K9s+,KTo+,Q9s+,QTo+,J9+,T9,98s,87s,76s,65s";

SolveConfig spot(const char* board, int pot, int stack, const char* bets, const char* raises,
                 const char* oop = kOop, const char* ip = kIp) {
    SolveConfig c;
    c.board = CardSet::parse(board);
    c.oop = Range::parse(oop);
    c.ip = Range::parse(ip);
    c.pot = pot;
    c.stack = stack;
    set_all_sizes(c, parse_sizes(bets, false), parse_sizes(raises, true));
    c.add_allin = 1.5;
    c.force_allin = 0.15;
    c.merge = 0.10;
    return c;
}

void run(benchmark::State& state, const SolveConfig& config, double accuracy) {
    SolveOptions o;
    o.accuracy = accuracy;
    o.threads = static_cast<int>(state.range(0));
    o.compress = state.range(1) != 0;
    int iterations = 0;
    double exploitability = 0, memory = 0;
    for (auto _ : state) {
        const SolvedGame g = solve(config, o);
        iterations = g.iterations();
        exploitability = g.exploitability();
        memory = static_cast<double>(g.memory_bytes());
    }
    state.counters["iterations"] = iterations;
    state.counters["exploitability"] = exploitability;
    state.counters["memory_MB"] = memory / 1e6;
}

// Spot A: flop Td 9d 6h, pot 60, 370 behind, 60%,e,a and 2.5x on every street, to 0.5 %.
void BM_SpotA(benchmark::State& state) {
    run(state, spot("Td 9d 6h", 60, 370, "60%,e,a", "2.5x"), 0.005);
}
BENCHMARK(BM_SpotA)
    ->ArgNames({"threads", "compress"})
    ->Args({15, 0})
    ->Args({6, 0})
    ->Args({1, 0})
    ->Args({15, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// Spot B: river Td 9d 6h 3c 2s, pot 100, 400 behind, 33%,75%,a and 2.5x, to 0.1 %.
void BM_SpotB(benchmark::State& state) {
    run(state, spot("Td 9d 6h 3c 2s", 100, 400, "33%,75%,a", "2.5x"), 0.001);
}
BENCHMARK(BM_SpotB)
    ->ArgNames({"threads", "compress"})
    ->Args({1, 0})
    ->Args({6, 0})
    ->Args({15, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A turn spot: Kh 8d 5c 2h, pot 80, 240 behind, 50%,100% and 3x,a, to 0.5 %.
void BM_Turn(benchmark::State& state) {
    run(state, spot("Kh 8d 5c 2h", 80, 240, "50%,100%", "3x,a"), 0.005);
}
BENCHMARK(BM_Turn)
    ->ArgNames({"threads", "compress"})
    ->Args({15, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// A flop spot with other sizes and a monotone board (suit symmetry of three suits): Qs 7s 3s,
// pot 50, 200 behind, 33%,75% and 3x, to 0.5 %.
void BM_FlopMonotone(benchmark::State& state) {
    run(state, spot("Qs 7s 3s", 50, 200, "33%,75%", "3x"), 0.005);
}
BENCHMARK(BM_FlopMonotone)
    ->ArgNames({"threads", "compress"})
    ->Args({15, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
}  // namespace korvane::solver

BENCHMARK_MAIN();
