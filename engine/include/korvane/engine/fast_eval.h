// Seven-card evaluation by table lookup: eval_7hand's values in a handful of operations.
//
// Every card adds two words to a running state (FastHand). The key is a sum: a pseudo-random
// word per rank in its top 48 bits (so the top bits hash the multiset of ranks, with no
// multiplication) and one 4-bit count per suit in its low 16 bits; the other word holds the
// rank pattern of each suit. Seven cards of which five or more share a suit are valued by that
// suit's pattern in a table of 8192 flush values (the best five of the pattern's ranks); any
// other seven cards depend only on their ranks, valued through a perfect hash of the 49,205
// multisets of seven ranks (at most four of each). A hand with a flush has no four of a kind or
// full house (either would need three cards outside the suit), so the flush is its best five.
//
// The tables are built once, on first use, from eval_5cards (see build_tables): 16 KB of
// displacements, 128 KB of values of rank multisets and 16 KB of flush values, beside two
// compile-time tables of 2 KB each for the cards.
#ifndef KORVANE_ENGINE_FAST_EVAL_H_
#define KORVANE_ENGINE_FAST_EVAL_H_

#include <array>
#include <bit>  // for std::countr_zero
#include <cstdint>

namespace korvane {

namespace fast_detail {

// Every suit count starts at 3, so that a count's top bit is set exactly when 5 or more cards
// share the suit; counts stay below 16, so the low 16 bits never carry into the rank part.
inline constexpr std::uint64_t kFlushBias = 0x3333;
inline constexpr std::uint64_t kFlushBits = 0x8888;

// Table sizes: the rank multisets of seven cards hash to kSlots slots through kBuckets
// displacements; a 13-bit pattern indexes the flush values.
inline constexpr int kBucketBits = 13;
inline constexpr int kSlotBits = 16;
inline constexpr int kBuckets = 1 << kBucketBits;
inline constexpr int kSlots = 1 << kSlotBits;
inline constexpr int kPatterns = 1 << 13;
// The value of a flush-table pattern with fewer than five ranks: worse than every hand value,
// so that the smaller of it and a hand's other value is that other value.
inline constexpr std::int16_t kNoFlush = 0x7FFF;

// The seed of the rank words: one for which every multiset gets a slot of its own (a seed
// fails when two multisets share bucket and base; build_tables checks it).
inline constexpr std::uint64_t kRankSeed = 2;

// rank_words[r]: a pseudo-random word (splitmix64 of kRankSeed and r) with the low 16 bits
// clear. The sum of a multiset's words is its hash.
inline constexpr std::array<std::uint64_t, 13> rank_words = [] {
    std::array<std::uint64_t, 13> w{};
    for (int r = 0; r < 13; ++r) {
        std::uint64_t z = kRankSeed * 0x9E3779B97F4A7C15ull +
                          static_cast<std::uint64_t>(r + 1) * 0xD1B54A32D192ED03ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        w[r] = (z ^ (z >> 31)) & ~std::uint64_t{0xFFFF};
    }
    return w;
}();

// The two words of each card, indexed by bits 8..15 of its code (suit bit and rank index; suit
// s is the suit bit 1 << (12 + s)); entries that no card code reaches stay zero. Two arrays of
// words rather than one of FastHand, so that summing seven keys is seven byte loads and adds.
inline constexpr std::array<std::uint64_t, 256> card_keys = [] {
    std::array<std::uint64_t, 256> t{};
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank)
            t[((1 << suit) << 4) | rank] = rank_words[rank] + (std::uint64_t{1} << (4 * suit));
    return t;
}();
inline constexpr std::array<std::uint64_t, 256> card_suits = [] {
    std::array<std::uint64_t, 256> t{};
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank)
            t[((1 << suit) << 4) | rank] = (std::uint64_t{1} << rank) << (16 * suit);
    return t;
}();

// Returns the index of a card code in card_keys and card_suits.
inline std::uint8_t card_entry(int code) { return static_cast<std::uint8_t>(code >> 8); }

// The perfect hash and the two value tables.
struct FastTables {
    std::array<std::uint16_t, kBuckets> displace;  // per bucket (the key's top bits)
    std::array<std::int16_t, kSlots> ranked;       // value of a rank multiset (no flush)
    std::array<std::int16_t, kPatterns> flushed;   // best flush of a suit's pattern, or kNoFlush
};

// Returns fresh tables: every multiset of seven ranks valued from the five-card values of its
// five-rank sub-multisets, every pattern from its five-rank subsets, and the displacements that
// give every multiset a slot of its own.
FastTables build_tables();

// Returns the tables of this process, built by the first call.
inline const FastTables& tables() {
    static const FastTables built = build_tables();
    return built;
}

// Returns the slot of a key's multiset of ranks: its top 13 bits pick a bucket, the next 16 a
// base slot, moved by the bucket's displacement.
inline std::uint32_t slot_of(const FastTables& t, std::uint64_t key) {
    const auto bucket = static_cast<std::uint32_t>(key >> (64 - kBucketBits));
    const auto base = static_cast<std::uint32_t>(key >> (64 - kBucketBits - kSlotBits));
    return (base + t.displace[bucket]) & (kSlots - 1);
}

// Returns the suit 0..3 with five or more cards of a key that has one.
inline int flush_suit(std::uint64_t key) { return std::countr_zero(key & kFlushBits) / 4; }

}  // namespace fast_detail

// What the seven-card tables need to know of a set of cards, added up card by card. The state
// of a fixed board takes two more cards in four operations.
struct FastHand {
    // Top 48 bits: the sum of the cards' rank words. Low 16 bits: four 4-bit suit counts, each
    // 3 more than the number of cards of the suit.
    std::uint64_t key = fast_detail::kFlushBias;
    // 16 bits per suit, in the same order: the rank pattern of the suit's cards.
    std::uint64_t suits = 0;
};

namespace fast_detail {
// Returns the value of a seven-card state with the given tables.
inline short value_of(const FastTables& t, const FastHand& h) {
    if ((h.key & kFlushBits) == 0) [[likely]]
        return t.ranked[slot_of(t, h.key)];
    return t.flushed[(h.suits >> (16 * flush_suit(h.key))) & (kPatterns - 1)];
}
}  // namespace fast_detail

// Returns the state with one more card.
// REQUIRES: code is a card code (as init_deck makes them) not yet in the state.
inline FastHand fast_add(FastHand h, int code) {
    const std::uint8_t c = fast_detail::card_entry(code);
    return {h.key + fast_detail::card_keys[c], h.suits | fast_detail::card_suits[c]};
}

// Returns the state of the n card codes at codes[0..n-1].
inline FastHand fast_hand(const int* codes, int n) {
    FastHand h;
    for (int i = 0; i < n; ++i) h = fast_add(h, codes[i]);
    return h;
}

// Returns the hand value of a state of seven distinct cards: the value eval_7hand gives them.
inline short fast_value(const FastHand& h) {
    return fast_detail::value_of(fast_detail::tables(), h);
}

// Returns the hand value of the seven card codes at codes[0..6], exactly as eval_7hand does.
// REQUIRES: seven distinct card codes.
inline short eval_7fast(const int* codes) {
    auto key_of = [codes](int i) {
        return fast_detail::card_keys[fast_detail::card_entry(codes[i])];
    };
    // The last card is added last, so that a loop over it adds once to the sum of the others.
    const std::uint64_t key = ((fast_detail::kFlushBias + (key_of(0) + key_of(1))) +
                               ((key_of(2) + key_of(3)) + (key_of(4) + key_of(5)))) +
                              key_of(6);
    const fast_detail::FastTables& t = fast_detail::tables();
    if ((key & fast_detail::kFlushBits) == 0) [[likely]]
        return t.ranked[fast_detail::slot_of(t, key)];
    std::uint64_t suits = 0;  // only a flush needs the suits' patterns
    for (int i = 0; i < 7; ++i) suits |= fast_detail::card_suits[fast_detail::card_entry(codes[i])];
    return fast_detail::value_of(t, {key, suits});
}

}  // namespace korvane

#endif  // KORVANE_ENGINE_FAST_EVAL_H_
