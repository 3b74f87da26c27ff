// What makes an int a card code or a deck index, and the other tests of the library's
// preconditions.
//
// The REQUIRES lines of the library's headers are checked with assert, before any table or
// array is read with the argument: in builds without NDEBUG (Debug, and the sanitizer build),
// a broken precondition aborts with the check's text, which names the argument. Release builds
// define NDEBUG and pay nothing.
#ifndef KORVANE_ANALYSIS_CARD_CODE_H_
#define KORVANE_ANALYSIS_CARD_CODE_H_

#include "korvane/analysis/tables.h"  // for primes

namespace korvane {

// Returns whether code is one of the 52 card codes that init_deck writes: a rank index 0..12
// with that rank's prime and rank bit, exactly one suit bit, and no other bit.
constexpr bool is_card_code(int code) {
    const int rank = (code >> 8) & 0xF;
    const int suit = code & 0xF000;
    return rank <= 12 && (suit == 0x8000 || suit == 0x4000 || suit == 0x2000 || suit == 0x1000) &&
           code == (primes[rank] | (rank << 8) | suit | (1 << (16 + rank)));
}

// Returns whether index is a deck index, 0..51.
constexpr bool is_deck_index(int index) { return index >= 0 && index < 52; }

// Returns whether the n ints at v differ from each other (n * (n - 1) / 2 comparisons).
constexpr bool all_distinct(const int* v, int n) {
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (v[i] == v[j]) return false;
    return true;
}

}  // namespace korvane

#endif  // KORVANE_ANALYSIS_CARD_CODE_H_
