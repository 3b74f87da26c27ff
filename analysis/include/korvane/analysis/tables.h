// The evaluator's six constant tables, each built at compile time from the order of hand values.
#ifndef KORVANE_ANALYSIS_TABLES_H_
#define KORVANE_ANALYSIS_TABLES_H_

#include <algorithm>  // for std::sort
#include <array>
#include <bit>  // for std::popcount
#include <cstdint>

namespace korvane {

// Sizes: a rank pattern indexes 0..7936 (0x1F00, ace to ten, is the largest with five bits);
// 4888 classes of hands have a repeated rank.
inline constexpr int kPatternEntries = 0x1F00 + 1;
inline constexpr int kRepeatedRankClasses = 4888;

// First hand value of each category, 1 (straight flush) .. 9 (high card).
inline constexpr int kStraightFlushFrom = 1;
inline constexpr int kFourOfAKindFrom = 11;
inline constexpr int kFullHouseFrom = 167;
inline constexpr int kFlushFrom = 323;
inline constexpr int kStraightFrom = 1600;
inline constexpr int kThreeOfAKindFrom = 1610;
inline constexpr int kTwoPairFrom = 2468;
inline constexpr int kOnePairFrom = 3326;
inline constexpr int kHighCardFrom = 6186;
inline constexpr int kWorstHandValue = 7462;
// A number above every hand value: where a search for the best (lowest) value starts.
inline constexpr int kAboveEveryHandValue = 9999;

namespace detail {

// Returns whether n is a prime.
constexpr bool is_prime(int n) {
    if (n < 2) return false;
    for (int d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

// Returns the place 0..9 of a straight among the ten (ace-high first, five-high last), or -1.
constexpr int straight_place(int pattern) {
    for (int top = 12; top >= 4; --top)  // ace-high .. six-high: five ranks below and at top
        if (pattern == 0x1F << (top - 4)) return 12 - top;
    return pattern == (0x1000 | 0xF) ? 9 : -1;  // ace, five, four, three, deuce
}

// The table of all patterns of five distinct ranks: the ten straights get straights_from upward,
// best first, and the other 1277 get others_from upward in the order of the patterns as numbers,
// the larger first (highest rank first, then the next ...). Patterns without five bits hold 0.
constexpr std::array<std::int16_t, kPatternEntries> five_rank_table(int straights_from,
                                                                    int others_from) {
    std::array<std::int16_t, kPatternEntries> t{};
    int next = others_from;
    for (int pattern = kPatternEntries - 1; pattern >= 0; --pattern) {
        if (std::popcount(static_cast<unsigned>(pattern)) != 5) continue;
        const int place = straight_place(pattern);
        t[pattern] = static_cast<std::int16_t>(place >= 0 ? straights_from + place : next++);
    }
    return t;
}

// A hand class with a repeated rank: the product of its five rank primes and its hand value.
struct KeyedClass {
    std::int32_t product;
    std::int16_t value;
};

}  // namespace detail

// primes[r]: the (r + 1)-th prime, the key of rank r (2 for the deuce .. 41 for the ace).
inline constexpr std::array<int, 13> primes = [] {
    std::array<int, 13> p{};
    int n = 1;
    for (int& q : p) {
        do ++n;
        while (!detail::is_prime(n));
        q = n;
    }
    return p;
}();

// flushes[pattern]: the value of the straight flush (1..10) or flush (323..1599) of these ranks.
inline constexpr std::array<std::int16_t, kPatternEntries> flushes =
    detail::five_rank_table(kStraightFlushFrom, kFlushFrom);

// unique5[pattern]: the value of the unsuited straight (1600..1609) or high card (6186..7462).
inline constexpr std::array<std::int16_t, kPatternEntries> unique5 =
    detail::five_rank_table(kStraightFrom, kHighCardFrom);

namespace detail {

// Every class of four of a kind, full house, three of a kind, two pair and one pair, valued in
// the order of hand values, then sorted by prime product.
inline constexpr std::array<KeyedClass, kRepeatedRankClasses> repeated_rank_classes = [] {
    std::array<KeyedClass, kRepeatedRankClasses> c{};
    int n = 0;
    int value = 0;
    auto add = [&](int a, int b, int c3, int d, int e) {
        c[n++] = {primes[a] * primes[b] * primes[c3] * primes[d] * primes[e],
                  static_cast<std::int16_t>(value++)};
    };
    // Ranks run from the ace (12) down; "other" ranks skip the ones already used.
    value = kFourOfAKindFrom;  // the four, then the kicker
    for (int q = 12; q >= 0; --q)
        for (int k = 12; k >= 0; --k)
            if (k != q) add(q, q, q, q, k);
    value = kFullHouseFrom;  // the three, then the pair
    for (int t = 12; t >= 0; --t)
        for (int p = 12; p >= 0; --p)
            if (p != t) add(t, t, t, p, p);
    value = kThreeOfAKindFrom;  // the three, then two kickers, highest first
    for (int t = 12; t >= 0; --t)
        for (int k1 = 12; k1 >= 0; --k1)
            for (int k2 = k1 - 1; k2 >= 0; --k2)
                if (k1 != t && k2 != t) add(t, t, t, k1, k2);
    value = kTwoPairFrom;  // the higher pair, the lower pair, the kicker
    for (int hi = 12; hi >= 1; --hi)
        for (int lo = hi - 1; lo >= 0; --lo)
            for (int k = 12; k >= 0; --k)
                if (k != hi && k != lo) add(hi, hi, lo, lo, k);
    value = kOnePairFrom;  // the pair, then three kickers, highest first
    for (int p = 12; p >= 0; --p)
        for (int k1 = 12; k1 >= 0; --k1)
            for (int k2 = k1 - 1; k2 >= 0; --k2)
                for (int k3 = k2 - 1; k3 >= 0; --k3)
                    if (k1 != p && k2 != p && k3 != p) add(p, p, k1, k2, k3);
    std::sort(c.begin(), c.end(),
              [](const KeyedClass& x, const KeyedClass& y) { return x.product < y.product; });
    return c;
}();

}  // namespace detail

// products[i]: the prime products of all hands with a repeated rank, ascending.
inline constexpr std::array<std::int32_t, kRepeatedRankClasses> products = [] {
    std::array<std::int32_t, kRepeatedRankClasses> t{};
    for (int i = 0; i < kRepeatedRankClasses; ++i) t[i] = detail::repeated_rank_classes[i].product;
    return t;
}();

// values[i]: the hand value of the hand whose prime product is products[i].
inline constexpr std::array<std::int16_t, kRepeatedRankClasses> values = [] {
    std::array<std::int16_t, kRepeatedRankClasses> t{};
    for (int i = 0; i < kRepeatedRankClasses; ++i) t[i] = detail::repeated_rank_classes[i].value;
    return t;
}();

// perm7[row]: the 21 choices of five of the positions 0..6, each row ascending, the rows in
// lexicographic order.
inline constexpr std::array<std::array<int, 5>, 21> perm7 = [] {
    std::array<std::array<int, 5>, 21> t{};
    int row = 0;
    for (int a = 0; a < 7; ++a)
        for (int b = a + 1; b < 7; ++b)
            for (int c = b + 1; c < 7; ++c)
                for (int d = c + 1; d < 7; ++d)
                    for (int e = d + 1; e < 7; ++e) t[row++] = {a, b, c, d, e};
    return t;
}();

}  // namespace korvane

#endif  // KORVANE_ANALYSIS_TABLES_H_
