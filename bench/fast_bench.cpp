// Google Benchmark of the fast path: the seven- and five-card evaluators over every hand (walks
// with partial states, as any enumeration runs them) and over random hands, analyse_flop (and
// its plain code) on the examples and on random flops beside the literal EHS, the floors of the
// walks (the same loops with one L1 load per hand instead of an evaluation), and the seven-card
// walk's lookups with the tables whole and folded into L1.
//
// Run: build/bench/fast_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"
#include "korvane/analysis/eval7.h"
#include "korvane/analysis/potential.h"
#include "korvane/core/random.h"
#include "korvane/engine/fast_eval.h"
#include "korvane/engine/fast_flop.h"
#include "stdout_to_null.h"

namespace korvane {
namespace {

constexpr std::int64_t kAllHands7 = 133784560;  // 52 choose 7
constexpr std::int64_t kAllHands5 = 2598960;    // 52 choose 5

// Returns n sets of k distinct card ids, k bytes each.
std::vector<std::uint8_t> random_sets(std::size_t n, int k, std::uint64_t seed) {
    SplitMix64 draws(seed);
    std::vector<std::uint8_t> out(n * k);
    std::uint8_t cards[52];
    for (int i = 0; i < 52; ++i) cards[i] = static_cast<std::uint8_t>(i);
    for (std::size_t h = 0; h < n; ++h)
        for (int i = 0; i < k; ++i) {
            std::swap(cards[i], cards[i + draws.below(52 - i)]);
            out[h * k + i] = cards[i];
        }
    return out;
}

// Makes the compiler compute value. (Through DoNotOptimize's read-only form: GCC 12 loses the
// store to a float local kept by the read-write form after a call that returns a struct.)
template <class T>
void keep(const T& value) {
    benchmark::DoNotOptimize(value);
}

// Counters: the time per hand (or flop), as s_per_<item>, and a checksum that moves only with
// the results.
void report(benchmark::State& state, const char* item, std::int64_t per_iteration,
            double checksum) {
    state.counters[std::string("s_per_") + item] = benchmark::Counter(
        static_cast<double>(per_iteration),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["checksum"] = checksum;
}

// Every seven-card hand in order (card ids a < b < ... < g), each through eval_7fast's seven
// codes: the walk of a caller that keeps an array of codes.
void BM_eval_7fast_all_hands(benchmark::State& state) {
    const int* d = kCardCodes.data();
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        int h[7];
        for (int a = 0; a < 52; ++a) {
            h[0] = d[a];
            for (int b = a + 1; b < 52; ++b) {
                h[1] = d[b];
                for (int c = b + 1; c < 52; ++c) {
                    h[2] = d[c];
                    for (int e = c + 1; e < 52; ++e) {
                        h[3] = d[e];
                        for (int f = e + 1; f < 52; ++f) {
                            h[4] = d[f];
                            for (int g = f + 1; g < 52; ++g) {
                                h[5] = d[g];
                                std::int64_t last = 0;  // a register of its own
                                for (int i = g + 1; i < 52; ++i) {
                                    h[6] = d[i];
                                    last += eval_7fast(h);
                                }
                                sum += last;
                            }
                        }
                    }
                }
            }
        }
        keep(sum);
    }
    report(state, "hand", kAllHands7, static_cast<double>(sum));
}
BENCHMARK(BM_eval_7fast_all_hands)->Unit(benchmark::kMillisecond);

// The same walk with partial states: each loop adds its card id to the state of the cards
// before, and the last one values each seven-card state.
void BM_fast_value_all_hands(benchmark::State& state) {
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (int a = 0; a < 52; ++a) {
            const FastHand s1 = fast_add_id({}, a);
            for (int b = a + 1; b < 52; ++b) {
                const FastHand s2 = fast_add_id(s1, b);
                for (int c = b + 1; c < 52; ++c) {
                    const FastHand s3 = fast_add_id(s2, c);
                    for (int e = c + 1; e < 52; ++e) {
                        const FastHand s4 = fast_add_id(s3, e);
                        for (int f = e + 1; f < 52; ++f) {
                            const FastHand s5 = fast_add_id(s4, f);
                            for (int g = f + 1; g < 52; ++g) {
                                const FastHand s6 = fast_add_id(s5, g);
                                std::int64_t last = 0;
                                for (int i = g + 1; i < 52; ++i)
                                    last += fast_value(fast_add_id(s6, i));
                                sum += last;
                            }
                        }
                    }
                }
            }
        }
        keep(sum);
    }
    report(state, "hand", kAllHands7, static_cast<double>(sum));
}
BENCHMARK(BM_fast_value_all_hands)->Unit(benchmark::kMillisecond);

// A 4 KB table (in L1) for the floors of the walks.
const std::array<std::int16_t, 4096> kFloorTable = [] {
    std::array<std::int16_t, 4096> t{};
    for (int i = 0; i < 4096; ++i) t[i] = static_cast<std::int16_t>(i & 0x7FF);
    return t;
}();

// The floor of that walk: the same loops and partial sums of the cards' keys, and per hand one
// load from a 4 KB table (in L1) instead of an evaluation. No evaluator walks faster in this
// loop shape; the gap to it is the evaluation's own cost.
void BM_walk_floor(benchmark::State& state) {
    const std::array<std::int16_t, 4096>& kTable = kFloorTable;
    const std::uint64_t* keys = fast_detail::id_keys.data();
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (int a = 0; a < 52; ++a) {
            const std::uint64_t s1 = keys[a];
            for (int b = a + 1; b < 52; ++b) {
                const std::uint64_t s2 = s1 + keys[b];
                for (int c = b + 1; c < 52; ++c) {
                    const std::uint64_t s3 = s2 + keys[c];
                    for (int e = c + 1; e < 52; ++e) {
                        const std::uint64_t s4 = s3 + keys[e];
                        for (int f = e + 1; f < 52; ++f) {
                            const std::uint64_t s5 = s4 + keys[f];
                            for (int g = f + 1; g < 52; ++g) {
                                const std::uint64_t s6 = s5 + keys[g];
                                std::int64_t last = 0;
                                for (int i = g + 1; i < 52; ++i)
                                    last += kTable[(s6 + keys[i]) >> 52];
                                sum += last;
                            }
                        }
                    }
                }
            }
        }
        keep(sum);
    }
    report(state, "hand", kAllHands7, static_cast<double>(sum));
}
BENCHMARK(BM_walk_floor)->Unit(benchmark::kMillisecond);

// The walk with fast_value's operations on the seven-rank tables (the flush test, the bucket's
// displacement, the slot) and a mask on the bucket and on the slot: with the full masks the
// loads of fast_value, with small ones both tables folded into their first 2 KB and 4 KB, so
// that every load hits L1. The gap between the two is what any layout of the same two loads
// could save on misses. (The folded walk's sum is no hand values'.)
template <std::uint32_t kBucketMask, std::uint32_t kSlotMask>
void BM_walk_lookups(benchmark::State& state) {
    const std::uint64_t* keys = fast_detail::id_keys.data();
    const std::int32_t* displace = fast_detail::displace;
    const std::int16_t* ranked = fast_detail::ranked;
    auto lookup = [&](std::uint64_t key) -> std::int64_t {
        if ((key & fast_detail::kFlushBits) != 0) return 0;
        const std::uint32_t bucket = fast_detail::bucket_of(key) & kBucketMask;
        const std::uint32_t slot =
            (static_cast<std::uint32_t>(key >> 35) ^ static_cast<std::uint32_t>(displace[bucket])) &
            kSlotMask;
        return ranked[slot];
    };
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (int a = 0; a < 52; ++a) {
            const std::uint64_t s1 = keys[a];
            for (int b = a + 1; b < 52; ++b) {
                const std::uint64_t s2 = s1 + keys[b];
                for (int c = b + 1; c < 52; ++c) {
                    const std::uint64_t s3 = s2 + keys[c];
                    for (int e = c + 1; e < 52; ++e) {
                        const std::uint64_t s4 = s3 + keys[e];
                        for (int f = e + 1; f < 52; ++f) {
                            const std::uint64_t s5 = s4 + keys[f];
                            for (int g = f + 1; g < 52; ++g) {
                                const std::uint64_t s6 = s5 + keys[g];
                                std::int64_t last = 0;
                                for (int i = g + 1; i < 52; ++i) last += lookup(s6 + keys[i]);
                                sum += last;
                            }
                        }
                    }
                }
            }
        }
        keep(sum);
    }
    report(state, "hand", kAllHands7, static_cast<double>(sum));
}
BENCHMARK(BM_walk_lookups<fast_detail::kBuckets - 1, fast_detail::kSlots - 1>)
    ->Name("BM_walk_lookups_whole_tables")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_walk_lookups<511, 2047>)->Name("BM_walk_lookups_in_l1")->Unit(benchmark::kMillisecond);

// Every five-card hand with partial states, valued by fast_value5.
void BM_fast_value5_all_hands(benchmark::State& state) {
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (int a = 0; a < 52; ++a) {
            const FastHand s1 = fast_add_id({}, a);
            for (int b = a + 1; b < 52; ++b) {
                const FastHand s2 = fast_add_id(s1, b);
                for (int c = b + 1; c < 52; ++c) {
                    const FastHand s3 = fast_add_id(s2, c);
                    for (int e = c + 1; e < 52; ++e) {
                        const FastHand s4 = fast_add_id(s3, e);
                        std::int64_t last = 0;
                        for (int f = e + 1; f < 52; ++f) last += fast_value5(fast_add_id(s4, f));
                        sum += last;
                    }
                }
            }
        }
        keep(sum);
    }
    report(state, "hand", kAllHands5, static_cast<double>(sum));
}
BENCHMARK(BM_fast_value5_all_hands)->Unit(benchmark::kMillisecond);

// The floor of the five-card walk, as BM_walk_floor is that of the seven-card one.
void BM_walk5_floor(benchmark::State& state) {
    const std::uint64_t* keys = fast_detail::id_keys.data();
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (int a = 0; a < 52; ++a) {
            const std::uint64_t s1 = keys[a];
            for (int b = a + 1; b < 52; ++b) {
                const std::uint64_t s2 = s1 + keys[b];
                for (int c = b + 1; c < 52; ++c) {
                    const std::uint64_t s3 = s2 + keys[c];
                    for (int e = c + 1; e < 52; ++e) {
                        const std::uint64_t s4 = s3 + keys[e];
                        std::int64_t last = 0;
                        for (int f = e + 1; f < 52; ++f) last += kFloorTable[(s4 + keys[f]) >> 52];
                        sum += last;
                    }
                }
            }
        }
        keep(sum);
    }
    report(state, "hand", kAllHands5, static_cast<double>(sum));
}
BENCHMARK(BM_walk5_floor)->Unit(benchmark::kMillisecond);

// Every five-card hand through a five-code evaluator (eval_5fast, or the literal eval_5hand).
template <short (*Eval)(const int*)>
void BM_five_codes_all_hands(benchmark::State& state) {
    const int* d = kCardCodes.data();
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        int h[5];
        for (int a = 0; a < 52; ++a) {
            h[0] = d[a];
            for (int b = a + 1; b < 52; ++b) {
                h[1] = d[b];
                for (int c = b + 1; c < 52; ++c) {
                    h[2] = d[c];
                    for (int e = c + 1; e < 52; ++e) {
                        h[3] = d[e];
                        std::int64_t last = 0;
                        for (int f = e + 1; f < 52; ++f) {
                            h[4] = d[f];
                            last += Eval(h);
                        }
                        sum += last;
                    }
                }
            }
        }
        keep(sum);
    }
    report(state, "hand", kAllHands5, static_cast<double>(sum));
}
BENCHMARK(BM_five_codes_all_hands<eval_5fast>)
    ->Name("BM_eval_5fast_all_hands")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_five_codes_all_hands<eval_5hand>)
    ->Name("BM_eval_5hand_all_hands")
    ->Unit(benchmark::kMillisecond);

// Random hands of card ids, pre-generated (7 or 5 bytes a hand, read in order).
template <int k, short (*Eval)(const std::uint8_t*)>
void BM_random_ids(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<std::uint8_t> ids = random_sets(n, k, 7);
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (std::size_t x = 0; x < n; ++x) sum += Eval(&ids[x * k]);
        keep(sum);
    }
    report(state, "hand", static_cast<std::int64_t>(n), static_cast<double>(sum));
}
BENCHMARK(BM_random_ids<7, eval_7ids>)
    ->Name("BM_eval_7ids_random")
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_random_ids<5, eval_5ids>)
    ->Name("BM_eval_5ids_random")
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);

// Random hands of card codes, pre-generated (28 bytes a hand): the same hands as above.
template <short (*Eval)(const int*)>
void BM_random_codes(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<std::uint8_t> ids = random_sets(n, 7, 7);
    std::vector<int> codes(ids.size());
    for (std::size_t x = 0; x < ids.size(); ++x) codes[x] = kCardCodes[ids[x]];
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (std::size_t x = 0; x < n; ++x) sum += Eval(&codes[x * 7]);
        keep(sum);
    }
    report(state, "hand", static_cast<std::int64_t>(n), static_cast<double>(sum));
}
BENCHMARK(BM_random_codes<eval_7fast>)
    ->Name("BM_eval_7fast_random")
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);
// eval_7hand on the first million of the same hands, for the ratio.
BENCHMARK(BM_random_codes<eval_7hand>)
    ->Name("BM_eval_7hand_random")
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The flops: the three examples, then random ones.
constexpr int kExampleFlops = 3;
constexpr int kRandomFlops = 3;
const std::vector<std::array<int, 5>>& flops() {
    static const std::vector<std::array<int, 5>> all = [] {
        std::vector<std::array<int, 5>> f = {
            {finddeckindex('c', '5'), finddeckindex('c', '6'), finddeckindex('c', '7'),
             finddeckindex('c', '8'), finddeckindex('h', 'A')},
            {finddeckindex('c', 'K'), finddeckindex('d', 'K'), finddeckindex('h', '2'),
             finddeckindex('s', '7'), finddeckindex('c', '9')},
            {finddeckindex('c', 'A'), finddeckindex('d', 'A'), finddeckindex('h', 'A'),
             finddeckindex('s', 'A'), finddeckindex('c', 'K')},
        };
        const std::vector<std::uint8_t> r = random_sets(kRandomFlops, 5, 11);
        for (int n = 0; n < kRandomFlops; ++n) {
            const std::uint8_t* s = &r[static_cast<std::size_t>(n) * 5];
            f.push_back({s[0], s[1], s[2], s[3], s[4]});
        }
        return f;
    }();
    return all;
}

// Names a flop's cards ("5c 6c / 7c 8c Ah").
std::string flop_label(const std::array<int, 5>& f) {
    std::string s;
    for (int n = 0; n < 5; ++n) {
        s += card_name(f[n]);
        s += n == 1 ? " / " : n < 4 ? " " : "";
    }
    return s;
}

// analyse_flop on one flop; the checksum is its EHS * 1e6.
void BM_analyse_flop(benchmark::State& state) {
    const std::array<int, 5>& f = flops()[state.range(0)];
    FlopAnalysis a{};
    for (auto _ : state) {
        a = analyse_flop(f.data());
        keep(a);
    }
    state.SetLabel(flop_label(f));
    state.counters["checksum"] = a.ehs * 1e6;
}
BENCHMARK(BM_analyse_flop)
    ->DenseRange(0, kExampleFlops + kRandomFlops - 1)
    ->Unit(benchmark::kMillisecond);

// An analysis (analyse_flop, or its plain code) on 200 random flops per iteration, for a mean
// over many boards.
template <FlopAnalysis (*Analyse)(const int*)>
void BM_flops_random(benchmark::State& state) {
    constexpr int kFlops = 200;
    const std::vector<std::uint8_t> r = random_sets(kFlops, 5, 13);
    double sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (int n = 0; n < kFlops; ++n) {
            const std::uint8_t* s = &r[static_cast<std::size_t>(n) * 5];
            const int f[5] = {s[0], s[1], s[2], s[3], s[4]};
            sum += Analyse(f).ehs;
        }
        keep(sum);
    }
    report(state, "flop", kFlops, sum);
}
BENCHMARK(BM_flops_random<analyse_flop>)
    ->Name("BM_analyse_flop_random")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_flops_random<fast_detail::analyse_flop_plain>)
    ->Name("BM_analyse_flop_plain_random")
    ->Unit(benchmark::kMillisecond);

// The literal EHS on the same flops, printing to a null stream.
void BM_EHS(benchmark::State& state) {
    init_deck(deck);
    const std::array<int, 5>& f = flops()[state.range(0)];
    float ehs = 0;
    {
        StdoutToNull quiet;
        for (auto _ : state) {
            ehs = EHS(f.data());
            keep(ehs);
        }
    }
    state.SetLabel(flop_label(f));
    state.counters["checksum"] = ehs * 1e6;
}
BENCHMARK(BM_EHS)->DenseRange(0, kExampleFlops + kRandomFlops - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
