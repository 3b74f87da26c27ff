// The fields of a card code, the card code of each deck index, what makes an int a card code,
// and the other tests of the library's preconditions.
//
// The REQUIRES lines of the library's headers are checked with assert, before any table or
// array is read with the argument: in builds without NDEBUG (Debug, and the sanitizer build),
// a broken precondition aborts with the check's text, which names the argument. Release builds
// define NDEBUG and pay nothing.
#ifndef KORVANE_ANALYSIS_CARD_CODE_H_
#define KORVANE_ANALYSIS_CARD_CODE_H_

#include <array>

#include "korvane/analysis/tables.h"  // for primes
#include "korvane/core/deck_index.h"  // for kDeckCards, card_rank, card_suit, is_deck_index

namespace korvane {

// The fields of a card code, and the suit bit of a suit number.
constexpr int prime_of(int code) { return code & 0xFF; }
constexpr int rank_of(int code) { return (code >> 8) & 0xF; }
constexpr int suit_bits_of(int code) { return code & 0xF000; }
constexpr int rank_pattern_of(int code) { return code >> 16; }  // one bit per rank: 1 << rank
constexpr int suit_bit(int suit_number) { return 0x8000 >> suit_number; }

// Returns the card code of a deck index: what init_deck puts at that index.
// REQUIRES: 0 <= index < 52.
constexpr int card_code(int index) {
    const int rank = card_rank(index);
    return primes[rank] | (rank << 8) | suit_bit(card_suit(index)) | (1 << (16 + rank));
}

// The card codes of all deck indexes, in deck order: init_deck's deck, as a constant.
inline constexpr std::array<int, kDeckCards> kCardCodes = [] {
    std::array<int, kDeckCards> t{};
    for (int index = 0; index < kDeckCards; ++index) t[index] = card_code(index);
    return t;
}();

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
           code == card_code(deck_index(rank, suit_number_of(code)));
}

// Returns whether the n ints at v differ from each other (n * (n - 1) / 2 comparisons).
constexpr bool all_distinct(const int* v, int n) {
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (v[i] == v[j]) return false;
    return true;
}

}  // namespace korvane

#endif  // KORVANE_ANALYSIS_CARD_CODE_H_
