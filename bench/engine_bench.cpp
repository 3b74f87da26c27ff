// Google Benchmark of the engine: analyse on a flop, a turn and a river against random and a
// 10 % range (and a plain loop over a river's holdings beside it), and exact equity of holdings
// and ranges on one thread and on all.
//
// Run: build/bench/engine_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "korvane/engine/analyse.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/fast_eval.h"
#include "support/random.h"

namespace korvane {
namespace {

// About 10 % of all holdings (140 of 1326).
constexpr char kTenPercent[] = "77+, A9s+, KTs+, QTs+, JTs, AJo+, KQo";

template <class T>
void keep(const T& value) {
    benchmark::DoNotOptimize(value);
}

// analyse of fixed cards; the checksum is EHS * 1e6 + E[HS^2] * 1e3.
void BM_analyse(benchmark::State& state, const char* ours, const char* board, const char* range) {
    const CardSet o = CardSet::parse(ours), b = CardSet::parse(board);
    const Range r = Range::parse(range);
    Analysis a{};
    for (auto _ : state) {
        a = analyse(o, b, r);
        keep(a);
    }
    state.SetLabel(std::string(ours) + " / " + board + " vs " + range);
    state.counters["checksum"] = a.ehs * 1e6 + a.ehs2 * 1e3;
}
BENCHMARK_CAPTURE(BM_analyse, flop_random, "AdQc", "3h 4c Jh", "random")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_analyse, flop_random_two_tone, "8d7d", "9d 6c 2d", "random")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_analyse, flop_random_one_suit, "Ah5c", "Kh 9h 2h", "random")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_analyse, flop_ten_percent, "AdQc", "3h 4c Jh", kTenPercent)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_analyse, turn_random, "AdQc", "3h 4c Jh 9s", "random")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_analyse, turn_random_two_tone, "8d7d", "9d 6c 2d Kc", "random")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_analyse, river_random, "AdQc", "3h 4c Jh 9s Qd", "random")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_analyse, river_random_flush, "8d7d", "9d 6c 2d Kd 3s", "random")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_analyse, river_ten_percent, "AdQc", "3h 4c Jh 9s Qd", kTenPercent)
    ->Unit(benchmark::kMicrosecond);

// A reference for analyse on a river against random, in the same run: a plain loop over the
// holdings of the unseen cards, each valued by the fast evaluator from the board's state and
// counted at its standing. The checksum is analyse's (EHS * 1e6 + E[HS^2] * 1e3).
void BM_river_plain_loop(benchmark::State& state, const char* ours, const char* board) {
    const CardSet o = CardSet::parse(ours), b = CardSet::parse(board);
    FastHand on_board;
    for (const int c : b.indexes()) on_board = fast_add_id(on_board, c);
    FastHand all = on_board;
    for (const int c : o.indexes()) all = fast_add_id(all, c);
    const short mine = fast_value(all);
    const std::vector<int> unseen = (CardSet::from_mask(kFullDeck) - o - b).indexes();
    double sums[3] = {};
    for (auto _ : state) {
        sums[0] = sums[1] = sums[2] = 0;
        for (std::size_t i = 0; i < unseen.size(); ++i) {
            const FastHand with_one = fast_add_id(on_board, unseen[i]);
            for (std::size_t j = i + 1; j < unseen.size(); ++j) {
                const short theirs = fast_value(fast_add_id(with_one, unseen[j]));
                sums[theirs < mine ? kBehind : theirs == mine ? kTied : kAhead] += 1;
            }
        }
        keep(sums);
    }
    const double all_sums = sums[kAhead] + sums[kTied] + sums[kBehind];
    const double hs = (sums[kAhead] + sums[kTied] / 2) / all_sums;
    state.SetLabel(std::string(ours) + " / " + board + " vs random");
    state.counters["checksum"] = hs * 1e6 + hs * hs * 1e3;
}
BENCHMARK_CAPTURE(BM_river_plain_loop, river_random, "AdQc", "3h 4c Jh 9s Qd")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_river_plain_loop, river_random_flush, "8d7d", "9d 6c 2d Kd 3s")
    ->Unit(benchmark::kMicrosecond);

// analyse on 50 random deals (two hole cards and range(0) board cards, seed 3) against random,
// per iteration: the mean over boards of every suit pattern, as s_per_board.
void BM_analyse_random_boards(benchmark::State& state) {
    constexpr int kBoards = 50;
    SplitMix64 g(3);
    std::vector<std::pair<CardSet, CardSet>> deals;
    for (int n = 0; n < kBoards; ++n) {
        const std::vector<int> cards = testing::deal(g, 2 + static_cast<int>(state.range(0)));
        CardSet ours, board;
        for (std::size_t i = 0; i < cards.size(); ++i)
            (i < 2 ? ours : board) = (i < 2 ? ours : board) | CardSet::of(cards[i]);
        deals.emplace_back(ours, board);
    }
    const Range random = Range::random();
    double sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (const auto& [ours, board] : deals) sum += analyse(ours, board, random).ehs;
        keep(sum);
    }
    state.counters["s_per_board"] = benchmark::Counter(
        kBoards, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["checksum"] = sum * 1e3;
}
BENCHMARK(BM_analyse_random_boards)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

// The same 50 turns (board_cards 4) or rivers (5) by each way of analyse (range(0):
// analyse_detail::Way), as s_per_board; a way the processor lacks is skipped.
template <int board_cards>
void BM_analyse_way(benchmark::State& state) {
    constexpr int kBoards = 50;
    const auto way = static_cast<analyse_detail::Way>(state.range(0));
    const Range random = Range::random();
    const CardSet any_board = CardSet::parse(board_cards == 4 ? "2c 3d 4h 5s" : "2c 3d 4h 5s 6c");
    if (!analyse_detail::takes(way, any_board, random)) {
        state.SkipWithError("this processor lacks the way");
        return;
    }
    SplitMix64 g(3);
    std::vector<std::pair<CardSet, CardSet>> deals;
    for (int n = 0; n < kBoards; ++n) {
        const std::vector<int> cards = testing::deal(g, 2 + board_cards);
        CardSet ours, board;
        for (std::size_t i = 0; i < cards.size(); ++i)
            (i < 2 ? ours : board) = (i < 2 ? ours : board) | CardSet::of(cards[i]);
        deals.emplace_back(ours, board);
    }
    double sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (const auto& [ours, board] : deals)
            sum += analyse_detail::analyse_by(way, ours, board, random).ehs;
        keep(sum);
    }
    state.counters["s_per_board"] = benchmark::Counter(
        kBoards, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["checksum"] = sum * 1e3;
}
BENCHMARK(BM_analyse_way<4>)
    ->Name("BM_analyse_turn_way")
    ->Arg(static_cast<int>(analyse_detail::Way::kClasses))
    ->Arg(static_cast<int>(analyse_detail::Way::kTurnCounts))
    ->Arg(static_cast<int>(analyse_detail::Way::kTurnCountsAvx2))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_analyse_way<5>)
    ->Name("BM_analyse_river_way")
    ->Arg(static_cast<int>(analyse_detail::Way::kClasses))
    ->Arg(static_cast<int>(analyse_detail::Way::kRiverCounts))
    ->Unit(benchmark::kMillisecond);

// Exact equity; range(0) threads (0: all). The checksum is the first player's equity * 1e6.
void BM_equity(benchmark::State& state, const std::vector<const char*>& players) {
    std::vector<Range> ranges;
    std::string label;
    for (const char* p : players)
        ranges.push_back(Range::parse(p)), label += (label.empty() ? "" : " vs ") + std::string(p);
    EquityOptions options;
    options.method = EquityOptions::Method::kExact;
    options.threads = static_cast<int>(state.range(0));
    EquityResult r{};
    for (auto _ : state) {
        r = equity(ranges, {}, {}, options);
        keep(r);
    }
    state.SetLabel(label);
    state.counters["checksum"] = r.players[0].equity * 1e6;
    state.counters["outcomes"] = static_cast<double>(r.outcomes);
}
BENCHMARK_CAPTURE(BM_equity, AhAs_KdKc, std::vector<const char*>{"AhAs", "KdKc"})
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
// One choice of three holdings: the unit of work of AhAs against two random hands.
BENCHMARK_CAPTURE(BM_equity, AhAs_KdQc_8s7s, std::vector<const char*>{"AhAs", "KdQc", "8s7s"})
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_equity, AsKs_random, std::vector<const char*>{"AsKs", "random"})
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_equity, ranges, std::vector<const char*>{"QQ+,AKs", "22+,AQs+,AKo"})
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_equity, AhAs_two_random, std::vector<const char*>{"AhAs", "random", "random"})
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
