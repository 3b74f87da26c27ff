// Five-card evaluator: five card codes in, a hand value 1 (best) .. 7462 (worst) out.
//
// A flush is one load from flushes, five distinct ranks one load from unique5; a hand with a
// repeated rank is found by the product of its rank primes in products (a binary search) and
// valued from values. The functions are inline: the seven-card evaluator and the potentials call
// them tens of millions of times per query.
#ifndef KORVANE_ANALYSIS_EVAL5_H_
#define KORVANE_ANALYSIS_EVAL5_H_

#include <array>
#include <cassert>
#include <cstddef>  // for std::ptrdiff_t
#include <cstdint>

#include "korvane/analysis/card_code.h"
#include "korvane/analysis/tables.h"

namespace korvane {

// The value eval_5cards returns for five codes that are no hand (findit found no match): 0,
// outside 1..7462. hand_rank counts it as category 1, so a caller that may pass such codes tests
// for it first.
inline constexpr short kNoHandValue = 0;

namespace detail {

// findit halves a range of products 13 times, from 4888 entries to one: the halves in order.
inline constexpr std::array<int, 13> kSearchHalves = [] {
    std::array<int, 13> h{};
    int n = kRepeatedRankClasses;
    for (int& half : h) {
        half = n / 2;
        n -= half;
    }
    return h;
}();
static_assert([] {
    int left = kRepeatedRankClasses;
    for (int half : kSearchHalves) left -= half;
    return left;
}() == 1);

// Prints findit's failure message with the key to standard error.
void report_no_match(int key);

}  // namespace detail

// Returns the position of key in products, or -1 after printing
// "ERROR:  no match found; key = <key>\n" to standard error.
// A binary search without branches on its comparisons: each of 13 steps moves to the upper part
// of the range when that part's first entry is <= key, so the range ends at the one entry that
// can equal key. The products are distinct: the position is the one a three-way search finds.
inline int findit(int key) {
    const std::int32_t* low = products.data();  // *low <= key, if any entry is
#pragma GCC unroll 16
    for (int half : detail::kSearchHalves)
        low += static_cast<std::ptrdiff_t>(low[half] <= key) * half;  // not a branch
    if (*low == key) return static_cast<int>(low - products.data());
    detail::report_no_match(key);
    return -1;
}

namespace detail {

// eval_5cards without the checks of its precondition, for a caller that has checked the codes
// itself (eval_7hand checks its seven once instead of 21 times five).
inline short eval_5cards_checked_before(int c1, int c2, int c3, int c4, int c5) {
    const int pattern = rank_pattern_of(c1 | c2 | c3 | c4 | c5);
    if (suit_bits_of(c1 & c2 & c3 & c4 & c5)) return flushes[pattern];
    const short s = unique5[pattern];
    if (s) return s;
    // The product of five prime bytes fits a signed 32-bit int (at most 41^4 * 37 for a hand);
    // unsigned arithmetic only keeps bad codes from overflowing.
    const auto prime = [](int code) { return static_cast<unsigned>(prime_of(code)); };
    const unsigned key = prime(c1) * prime(c2) * prime(c3) * prime(c4) * prime(c5);
    const int i = findit(static_cast<int>(key));
    return i < 0 ? kNoHandValue : values[i];
}

}  // namespace detail

// Returns the hand value of five card codes; their order does not matter.
// Codes that are not five distinct cards give no meaningful value. When their rank primes make a
// key that no hand has (five zero codes, as read from deck before init_deck, make the key 0),
// findit prints its message and the result is kNoHandValue (0); nothing outside values is read.
// REQUIRES: every code is a card code or 0 (the rank pattern indexes flushes and unique5). A card
// given twice is allowed and gives no meaningful value.
inline short eval_5cards(int c1, int c2, int c3, int c4, int c5) {
    assert(c1 == 0 || is_card_code(c1));
    assert(c2 == 0 || is_card_code(c2));
    assert(c3 == 0 || is_card_code(c3));
    assert(c4 == 0 || is_card_code(c4));
    assert(c5 == 0 || is_card_code(c5));
    return detail::eval_5cards_checked_before(c1, c2, c3, c4, c5);
}

// Returns eval_5cards of hand[0..4], in array order.
// REQUIRES: as for eval_5cards, of hand[0..4].
inline short eval_5hand(const int* hand) {
    return eval_5cards(hand[0], hand[1], hand[2], hand[3], hand[4]);
}

}  // namespace korvane

#endif  // KORVANE_ANALYSIS_EVAL5_H_
