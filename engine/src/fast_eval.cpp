// Builds the seven-card tables from the five-card evaluator.
#include "korvane/engine/fast_eval.h"

#include <algorithm>
#include <bit>  // for std::popcount
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"

namespace korvane::fast_detail {
namespace {

constexpr int kRanks = 13;

// 5^rank: the weight of a rank in the keys of the build's maps.
constexpr std::array<std::uint32_t, kRanks> kBase5 = [] {
    std::array<std::uint32_t, kRanks> w{};
    std::uint32_t x = 1;
    for (auto& v : w) v = x, x *= 5;
    return w;
}();

// A multiset of seven ranks: its hash (the sum of its rank words) and its best five-card value
// without a flush.
struct Multiset {
    std::uint64_t hash;
    std::int16_t value;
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

// Returns the key of a multiset of at most seven ranks in the maps of the build: its counts as
// the digits of a number in base 5.
std::uint32_t key_of(const int* counts) {
    std::uint32_t key = 0;
    for (int r = 0; r < kRanks; ++r) key += static_cast<std::uint32_t>(counts[r]) * kBase5[r];
    return key;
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

// Every multiset of seven ranks with its value. Five cards are valued by eval_5cards, suited so
// that no five share a suit: the k-th card in rank order gets suit k % 4, which also gives the
// copies of one rank (neighbours in that order) distinct suits.
std::vector<Multiset> seven_rank_multisets(const int* codes) {
    ValueMap five(14);
    for_each_multiset(5, [&](const int* counts) {
        int hand[5];
        int n = 0;
        for (int r = 0; r < kRanks; ++r)
            for (int c = 0; c < counts[r]; ++c, ++n) hand[n] = codes[(n % 4) * kRanks + r];
        five.insert(key_of(counts), eval_5hand(hand));
    });
    ValueMap six(16);
    for_each_multiset(6, [&](const int* counts) {
        const std::uint32_t key = key_of(counts);
        six.insert(key, best_without_one(counts, key, five));
    });
    std::vector<Multiset> seven;
    for_each_multiset(7, [&](const int* counts) {
        std::uint64_t hash = 0;
        for (int r = 0; r < kRanks; ++r)
            hash += static_cast<std::uint64_t>(counts[r]) * rank_words[r];
        seven.push_back({hash, best_without_one(counts, key_of(counts), six)});
    });
    return seven;
}

// flushed[pattern]: eval_5cards of five cards of one suit for a pattern of five ranks, the best
// of its five-rank subsets for six or seven (or more) ranks, kNoFlush for fewer than five.
void fill_flushes(const int* codes, FastTables& t) {
    for (int p = 0; p < kPatterns; ++p) {
        const int bits = std::popcount(static_cast<unsigned>(p));
        if (bits < 5) {
            t.flushed[p] = kNoFlush;
        } else if (bits == 5) {
            int hand[5];
            int n = 0;
            for (int r = 0; r < kRanks; ++r)
                if (p & (1 << r)) hand[n++] = codes[r];  // all clubs
            t.flushed[p] = eval_5hand(hand);
        } else {  // every pattern with one rank fewer is smaller, so already filled
            std::int16_t best = kNoFlush;
            for (int r = 0; r < kRanks; ++r)
                if (p & (1 << r)) best = std::min(best, t.flushed[p & ~(1 << r)]);
            t.flushed[p] = best;
        }
    }
}

// Places every multiset: buckets, largest first, each get the smallest displacement that puts
// all their multisets on free slots. Returns false when some bucket has two multisets on the
// same base slot, or no displacement fits.
bool place_all(const std::vector<Multiset>& keys, FastTables& t) {
    std::vector<std::uint32_t> bucket(keys.size());
    std::vector<std::uint32_t> base(keys.size());
    std::vector<std::uint32_t> start(kBuckets + 1, 0);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::uint64_t h = keys[i].hash;
        bucket[i] = static_cast<std::uint32_t>(h >> (64 - kBucketBits));
        base[i] = static_cast<std::uint32_t>(h >> (64 - kBucketBits - kSlotBits)) & (kSlots - 1);
        ++start[bucket[i] + 1];
    }
    for (int b = 0; b < kBuckets; ++b) start[b + 1] += start[b];
    std::vector<std::uint32_t> members(keys.size());  // key indexes grouped by bucket
    {
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < keys.size(); ++i)
            members[next[bucket[i]]++] = static_cast<std::uint32_t>(i);
    }
    std::vector<std::uint32_t> order(kBuckets);
    for (int b = 0; b < kBuckets; ++b) order[b] = static_cast<std::uint32_t>(b);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return start[a + 1] - start[a] > start[b + 1] - start[b];
    });

    std::vector<std::uint8_t> taken(kSlots, 0);
    t.displace.fill(0);
    t.ranked.fill(0);
    for (const std::uint32_t b : order) {
        const std::uint32_t* first = members.data() + start[b];
        const std::uint32_t* last = members.data() + start[b + 1];
        if (first == last) break;  // the rest are empty
        for (const std::uint32_t* x = first; x != last; ++x)
            for (const std::uint32_t* y = first; y != x; ++y)
                if (base[*x] == base[*y]) return false;
        std::uint32_t d = 0;
        for (; d < kSlots; ++d) {
            bool fits = true;
            for (const std::uint32_t* x = first; x != last && fits; ++x)
                fits = !taken[(base[*x] + d) & (kSlots - 1)];
            if (fits) break;
        }
        if (d == kSlots) return false;
        t.displace[b] = static_cast<std::uint16_t>(d);
        for (const std::uint32_t* x = first; x != last; ++x) {
            const std::uint32_t s = (base[*x] + d) & (kSlots - 1);
            taken[s] = 1;
            t.ranked[s] = keys[*x].value;
        }
    }
    return true;
}

}  // namespace

FastTables build_tables() {
    int codes[52];
    init_deck(codes);
    FastTables t;
    fill_flushes(codes, t);
    if (!place_all(seven_rank_multisets(codes), t)) {
        // Only another kRankSeed can get here; the tests build the tables.
        std::fputs("build_tables: kRankSeed puts two rank multisets on one slot\n", stderr);
        std::abort();
    }
    return t;
}

}  // namespace korvane::fast_detail
