// Writes the fast evaluator's generated tables (displace, ranked, displace5, ranked5, flushed)
// as a C++ source: the build runs it once and compiles what it writes into korvane_engine.
//
// Usage: fast_tables_gen <output.cpp>. Every value comes from eval_5hand: a pattern of five
// ranks or a multiset of five ranks is one five-card hand, and six or seven cards are the best
// of their choices of one card fewer.
#include <algorithm>
#include <array>
#include <bit>  // for std::popcount
#include <cstdint>
#include <cstdio>
#include <vector>

#include "korvane/analysis/eval5.h"
#include "korvane/engine/fast_eval.h"

namespace korvane::fast_detail {
namespace {

constexpr int kRanks = 13;

// 5^rank: the weight of a rank in the keys of the maps below.
constexpr std::array<std::uint32_t, kRanks> kBase5 = [] {
    std::array<std::uint32_t, kRanks> w{};
    std::uint32_t x = 1;
    for (auto& v : w) v = x, x *= 5;
    return w;
}();

// A multiset of ranks: its key (the sum of its rank words, with the suit counts' bias) and its
// value.
struct Multiset {
    std::uint64_t key;
    std::int16_t value;
};

// The five tables, as the generated source defines them.
struct Tables {
    std::array<std::int32_t, kBuckets> displace{};
    std::array<std::int16_t, kSlots> ranked{};
    std::array<std::int32_t, kFiveBuckets> displace5{};
    std::array<std::int16_t, kFiveSlots> ranked5{};
    std::array<std::int16_t, kPatterns> flushed{};
};

// Calls visit(counts) for every choice of counts[0..12] in 0..4 that adds up to n.
template <typename Visit>
void for_each_multiset(int n, Visit&& visit) {
    int counts[kRanks] = {};
    auto place = [&](auto&& self, int rank, int left) -> void {
        if (rank == kRanks - 1) {
            if (left > 4) return;
            counts[rank] = left;
            visit(counts);
            return;
        }
        for (int c = 0; c <= std::min(4, left); ++c) {
            counts[rank] = c;
            self(self, rank + 1, left - c);
        }
    };
    place(place, 0, n);
}

// Returns the key of a multiset of at most seven ranks in the maps below: its counts as the
// digits of a number in base 5.
std::uint32_t key_of(const int* counts) {
    std::uint32_t key = 0;
    for (int r = 0; r < kRanks; ++r) key += static_cast<std::uint32_t>(counts[r]) * kBase5[r];
    return key;
}

// Returns the key of cards of a multiset of ranks without a flush: the sum of its rank words,
// whatever the suits, and the suit counts' bias (the counts themselves stay clear of the bits
// that pick slots).
std::uint64_t hash_of(const int* counts) {
    std::uint64_t hash = kFlushBias;
    for (int r = 0; r < kRanks; ++r) hash += static_cast<std::uint64_t>(counts[r]) * rank_words[r];
    return hash;
}

// A map from the keys of five- and six-card multisets to their values, for the step from n to
// n + 1 cards: open addressing over a power of two of slots.
class ValueMap {
public:
    explicit ValueMap(int bits)
        : bits_(bits), keys_(std::size_t{1} << bits, kEmpty), values_(std::size_t{1} << bits) {}

    void insert(std::uint32_t key, std::int16_t value) {
        std::size_t i = home(key);
        while (keys_[i] != kEmpty) i = (i + 1) & mask();
        keys_[i] = key;
        values_[i] = value;
    }
    std::int16_t find(std::uint32_t key) const {
        std::size_t i = home(key);
        while (keys_[i] != key) i = (i + 1) & mask();
        return values_[i];
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;  // no multiset has this key
    std::size_t mask() const { return keys_.size() - 1; }
    std::size_t home(std::uint32_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
    }
    int bits_;
    std::vector<std::uint32_t> keys_;
    std::vector<std::int16_t> values_;
};

// Returns the value of the multiset with one card fewer that is best: the best five of n cards
// are the best five of some n - 1 of them.
std::int16_t best_without_one(const int* counts, std::uint32_t key, const ValueMap& smaller) {
    std::int16_t best = kNoFlush;
    for (int r = 0; r < kRanks; ++r)
        if (counts[r] > 0) best = std::min(best, smaller.find(key - kBase5[r]));
    return best;
}

// The multisets of seven ranks and of five ranks with their values.
struct Multisets {
    std::vector<Multiset> seven, five;
};

// Every multiset of seven ranks and of five ranks with its value. Five cards are valued by
// eval_5hand, suited so that no five share a suit: the k-th card in rank order gets suit k % 4,
// which also gives the copies of one rank (neighbours in that order) distinct suits.
Multisets rank_multisets() {
    Multisets all;
    ValueMap five(14);
    for_each_multiset(5, [&](const int* counts) {
        int hand[5];
        int n = 0;
        for (int r = 0; r < kRanks; ++r)
            for (int c = 0; c < counts[r]; ++c, ++n) hand[n] = card_code((n % 4) * kRanks + r);
        const std::int16_t value = eval_5hand(hand);
        five.insert(key_of(counts), value);
        all.five.push_back({hash_of(counts), value});
    });
    ValueMap six(16);
    for_each_multiset(6, [&](const int* counts) {
        const std::uint32_t key = key_of(counts);
        six.insert(key, best_without_one(counts, key, five));
    });
    for_each_multiset(7, [&](const int* counts) {
        all.seven.push_back({hash_of(counts), best_without_one(counts, key_of(counts), six)});
    });
    return all;
}

// flushed[pattern]: eval_5hand of five cards of one suit for a pattern of five ranks, the best
// of its five-rank subsets for more ranks, kNoFlush for fewer than five.
void fill_flushes(Tables& tables) {
    for (int p = 0; p < kPatterns; ++p) {
        const int bits = std::popcount(static_cast<unsigned>(p));
        if (bits < 5) {
            tables.flushed[p] = kNoFlush;
        } else if (bits == 5) {
            int hand[5];
            int n = 0;
            for (int r = 0; r < kRanks; ++r)
                if (p & (1 << r)) hand[n++] = card_code(r);  // all clubs
            tables.flushed[p] = eval_5hand(hand);
        } else {  // every pattern with one rank fewer is smaller, so already filled
            std::int16_t best = kNoFlush;
            for (int r = 0; r < kRanks; ++r)
                if (p & (1 << r)) best = std::min(best, tables.flushed[p & ~(1 << r)]);
            tables.flushed[p] = best;
        }
    }
}

// How a perfect hash picks a key's bucket and base slot, out of how many of each.
struct Geometry {
    int buckets;
    int slots;
    std::uint32_t (*bucket)(std::uint64_t key);
    std::uint32_t (*base)(std::uint64_t key);
};

// Returns the indexes of the multisets grouped by bucket: members[start[b] .. start[b + 1]).
std::vector<std::uint32_t> by_bucket(const std::vector<Multiset>& keys, const Geometry& g,
                                     std::vector<std::uint32_t>& start) {
    start.assign(static_cast<std::size_t>(g.buckets) + 1, 0);
    for (const Multiset& m : keys) ++start[g.bucket(m.key) + 1];
    for (int b = 0; b < g.buckets; ++b) start[b + 1] += start[b];
    std::vector<std::uint32_t> members(keys.size());
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < keys.size(); ++i)
        members[next[g.bucket(keys[i].key)]++] = static_cast<std::uint32_t>(i);
    return members;
}

// Places every multiset: buckets, largest first, each get the smallest displacement d below
// g.slots that puts all their multisets on free slots (base XOR d); an empty bucket keeps d = 0.
// Writes the values to ranked[0 .. g.slots) and returns the displacements, or an empty vector
// when some bucket has two multisets on the same base slot, or no displacement fits.
std::vector<std::uint32_t> place_all(const std::vector<Multiset>& keys, const Geometry& g,
                                     std::int16_t* ranked) {
    std::vector<std::uint32_t> start;
    const std::vector<std::uint32_t> members = by_bucket(keys, g, start);
    std::vector<std::uint32_t> order(static_cast<std::size_t>(g.buckets));
    for (int b = 0; b < g.buckets; ++b) order[b] = static_cast<std::uint32_t>(b);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return start[a + 1] - start[a] > start[b + 1] - start[b];
    });
    std::vector<std::uint8_t> taken(static_cast<std::size_t>(g.slots), 0);
    std::vector<std::uint32_t> displacement(static_cast<std::size_t>(g.buckets), 0);
    const std::uint32_t slots = static_cast<std::uint32_t>(g.slots);
    for (const std::uint32_t b : order) {
        const std::uint32_t* first = members.data() + start[b];
        const std::uint32_t* last = members.data() + start[b + 1];
        if (first == last) break;  // the rest are empty
        for (const std::uint32_t* x = first; x != last; ++x)
            for (const std::uint32_t* y = first; y != x; ++y)
                if (g.base(keys[*x].key) == g.base(keys[*y].key)) return {};
        std::uint32_t d = 0;
        for (; d < slots; ++d) {
            bool fits = true;
            for (const std::uint32_t* x = first; x != last && fits; ++x)
                fits = !taken[g.base(keys[*x].key) ^ d];
            if (fits) break;
        }
        if (d == slots) return {};
        displacement[b] = d;
        for (const std::uint32_t* x = first; x != last; ++x) {
            const std::uint32_t s = g.base(keys[*x].key) ^ d;
            taken[s] = 1;
            ranked[s] = keys[*x].value;
        }
    }
    return displacement;
}

// Places both perfect hashes. Returns false when either fails.
bool place_both(const Multisets& all, Tables& tables) {
    const std::vector<std::uint32_t> seven =
        place_all(all.seven, {kBuckets, kSlots, bucket_of, base_of}, tables.ranked.data());
    const std::vector<std::uint32_t> five = place_all(
        all.five, {kFiveBuckets, kFiveSlots, five_bucket_of, five_base_of}, tables.ranked5.data());
    if (seven.empty() || five.empty()) return false;
    // What slot_of and five_slot_of XOR into the key's top bits: d, and the bucket's own bits
    // above it, which leave just the base.
    for (int b = 0; b < kBuckets; ++b)
        tables.displace[b] =
            static_cast<std::int32_t>(seven[b] ^ (static_cast<std::uint32_t>(b) << kBaseBits));
    for (int b = 0; b < kFiveBuckets; ++b)
        tables.displace5[b] =
            static_cast<std::int32_t>(five[b] ^ (static_cast<std::uint32_t>(b) << kFiveBaseBits));
    return true;
}

// Writes one table as a C++ definition, 16 numbers to a line.
template <class T, std::size_t n>
void write_table(std::FILE* out, const char* declaration, const std::array<T, n>& table) {
    std::fprintf(out, "alignas(64) const %s = {\n", declaration);
    for (std::size_t i = 0; i < n; ++i)
        std::fprintf(out, "%d,%s", static_cast<int>(table[i]), i % 16 == 15 ? "\n" : "");
    std::fprintf(out, "};\n\n");
}

}  // namespace
}  // namespace korvane::fast_detail

int main(int argc, char** argv) {
    using namespace korvane::fast_detail;
    if (argc != 2) {
        std::fputs("usage: fast_tables_gen <output.cpp>\n", stderr);
        return 2;
    }
    static Tables tables;  // 196 KB: not on the stack
    fill_flushes(tables);
    if (!place_both(rank_multisets(), tables)) {
        std::fputs("fast_tables_gen: kRankSeed leaves two rank multisets without slots\n", stderr);
        return 1;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs(
        "// Generated by engine/gen/fast_tables_gen.cpp during the build: do not edit.\n"
        "#include \"korvane/engine/fast_eval.h\"\n\n"
        "namespace korvane::fast_detail {\n\n",
        out);
    write_table(out, "std::int32_t displace[kBuckets]", tables.displace);
    write_table(out, "std::int16_t ranked[kSlots]", tables.ranked);
    write_table(out, "std::int32_t displace5[kFiveBuckets]", tables.displace5);
    write_table(out, "std::int16_t ranked5[kFiveSlots]", tables.ranked5);
    write_table(out, "std::int16_t flushed[kPatterns]", tables.flushed);
    std::fputs("}  // namespace korvane::fast_detail\n", out);
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
