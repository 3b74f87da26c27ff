// The standard game's computer players: how long one decision takes on each street, and
// 10,000-hand matches of one level against another.
//
//   ./build/bench/standard_bench --benchmark_filter=Decide --benchmark_repetitions=3
//       --benchmark_report_aggregates_only=true      (one line; Decide_multiway: six seats
//       in the pot, the slowest spots of the hard level's rules; Decide_heads_up: turns and
//       rivers of two seats, which the hard level solves)
//   ./build/bench/standard_bench --benchmark_filter='Match.*/10000'
//
// A match reports the big blinds per 100 hands that the first level's three seats won
// together from the other level's three, and the half-width of its 95% interval.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "korvane/bots/bots.h"
#include "korvane/bots/simulation.h"
#include "korvane/standard/table.h"

namespace korvane::standard {
namespace {

// The seats still in the hand.
int seats_in(const Table& t) {
    int n = 0;
    for (const Seat& s : t.seats) n += s.in_hand ? 1 : 0;
    return n;
}

// Tables at the moment of a decision, from a seeded game of normal bots: on the given street,
// with the seat to act and its number of opponents as they came (or heads-up only).
std::vector<Table> decision_spots(Street street, int count, bool heads_up = false) {
    prepare_bots();
    std::vector<Table> spots;
    Table t = new_table({"A", "B", "C", "D", "E", "F"});
    std::vector<Bot> bots;
    bots.reserve(kSeats);
    for (int s = 0; s < kSeats; ++s) bots.emplace_back(Level::kNormal, s);
    SeededDraws draws(99);
    while (static_cast<int>(spots.size()) < count) {
        for (Seat& s : t.seats) {
            s.stack = kStartingStack;
            s.in_game = true;
        }
        start_hand(t, shuffled_deck(draws));
        while (t.in_play) {
            if (t.to_act < 0) {
                advance(t);
                continue;
            }
            if (t.street == street && static_cast<int>(spots.size()) < count &&
                (!heads_up || seats_in(t) == 2))
                spots.push_back(t);
            apply(t, bots[t.to_act].decide(t, draws));
        }
    }
    return spots;
}

// Tables of the most opponents: every seat calls or checks to the given street, where the first
// seat to act bets $40 and the others call it; a spot at each of those decisions.
std::vector<Table> multiway_spots(Street street, int count) {
    prepare_bots();
    std::vector<Table> spots;
    SeededDraws draws(77);
    while (static_cast<int>(spots.size()) < count) {
        Table t = new_table({"A", "B", "C", "D", "E", "F"});
        start_hand(t, shuffled_deck(draws));
        bool bet = false;
        while (t.in_play && static_cast<int>(spots.size()) < count) {
            if (t.to_act < 0) {
                if (t.street == street) break;
                advance(t);
                continue;
            }
            const Legal l = legal_actions(t);
            if (t.street == street) spots.push_back(t);
            if (t.street == street && !bet && l.can_raise) {
                apply(t, {Move::kRaise, 40});
                bet = true;
            } else {
                apply(t, l.can_check ? Action{Move::kCheck, 0} : Action{Move::kCall, 0});
            }
        }
    }
    return spots;
}

// One decision of a level over the given spots: per_decision is the mean, max_ms the slowest one
// seen (a decision must take at most 10 ms by the rules, 1 s solved).
void decide_over(benchmark::State& state, Level level, const std::vector<Table>& spots) {
    std::vector<Bot> bots;
    bots.reserve(kSeats);
    for (int s = 0; s < kSeats; ++s) bots.emplace_back(level, s);
    SeededDraws draws(1);
    double slowest = 0;
    for (auto _ : state) {
        for (const Table& t : spots) {
            const auto start = std::chrono::steady_clock::now();
            const Action a = bots[t.to_act].decide(t, draws);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
            benchmark::DoNotOptimize(a);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(spots.size()));
    state.counters["per_decision"] =
        benchmark::Counter(static_cast<double>(state.iterations() * spots.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["max_ms"] = slowest;
}

// Over 200 spots of a street from a seeded game of normal bots.
void BM_Decide(benchmark::State& state) {
    decide_over(state, static_cast<Level>(state.range(0)),
                decision_spots(static_cast<Street>(state.range(1)), 200));
}
// Levels easy, normal, hard by street: pre-flop, flop, turn, river.
BENCHMARK(BM_Decide)->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})->Unit(benchmark::kMicrosecond);

// Over 40 heads-up spots of a turn or river from the same game: the hard level solves most of
// them, the turn's tree with the river's in it.
void BM_Decide_heads_up(benchmark::State& state) {
    decide_over(state, static_cast<Level>(state.range(0)),
                decision_spots(static_cast<Street>(state.range(1)), 40, true));
}
// Levels normal (the rules) and hard on the turn and the river.
BENCHMARK(BM_Decide_heads_up)->ArgsProduct({{1, 2}, {2, 3}})->Unit(benchmark::kMillisecond);

// Over 120 spots of a flop or turn that all six seats see (the hard level reads five ranges).
void BM_Decide_multiway(benchmark::State& state) {
    decide_over(state, static_cast<Level>(state.range(0)),
                multiway_spots(static_cast<Street>(state.range(1)), 120));
}
// Levels easy, normal, hard on the flop and the turn.
BENCHMARK(BM_Decide_multiway)->ArgsProduct({{0, 1, 2}, {1, 2}})->Unit(benchmark::kMicrosecond);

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
