// The fields of a card code and the letters of its suits, what makes an int a card code or a
// deck index, and the other tests of the library's preconditions.
//
// The REQUIRES lines of the library's headers are checked with assert, before any table or
// array is read with the argument: in builds without NDEBUG (Debug, and the sanitizer build),
// a broken precondition aborts with the check's text, which names the argument. Release builds
// define NDEBUG and pay nothing.
#ifndef KORVANE_ANALYSIS_CARD_CODE_H_
#define KORVANE_ANALYSIS_CARD_CODE_H_

#include "korvane/analysis/tables.h"  // for primes

namespace korvane {

// The suit letters by suit number of a deck index: 0 clubs, 1 diamonds, 2 hearts, 3 spades. The
// rank letters are kRankLetters (core/card.h), by rank index.
inline constexpr char kSuitLetters[] = "cdhs";

// The fields of a card code, and the suit bit of a suit number.
constexpr int prime_of(int code) { return code & 0xFF; }
constexpr int rank_of(int code) { return (code >> 8) & 0xF; }
constexpr int suit_bits_of(int code) { return code & 0xF000; }
constexpr int rank_pattern_of(int code) { return code >> 16; }  // one bit per rank: 1 << rank
constexpr int suit_bit(int suit_number) { return 0x8000 >> suit_number; }

// Returns the card code of a rank index 0..12 and a suit number 0..3.
constexpr int card_code(int rank, int suit_number) {
    return primes[rank] | (rank << 8) | suit_bit(suit_number) | (1 << (16 + rank));
}

// Returns the suit number 0..3 of a card code's suit bit (clubs, diamonds, hearts, and spades for
// any other bits).
constexpr int suit_number_of(int code) {
    for (int s = 0; s < 3; ++s)
        if (code & suit_bit(s)) return s;
    return 3;
}

// Returns whether code is one of the 52 card codes that init_deck writes: a rank index 0..12
// with that rank's prime and rank bit, exactly one suit bit, and no other bit.
constexpr bool is_card_code(int code) {
    const int rank = rank_of(code);
    const int suit = suit_bits_of(code);
    return rank <= 12 && (suit == 0x8000 || suit == 0x4000 || suit == 0x2000 || suit == 0x1000) &&
           code == card_code(rank, suit_number_of(code));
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
