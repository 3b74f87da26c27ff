// Cards by deck index, the numbering that the analysis library, the engine, the standard game,
// korvane-hand and the Python module share: suit * 13 + rank, the suits clubs, diamonds, hearts,
// spades = 0..3 and the ranks deuce .. ace = 0..12; and the letters through which every card
// prints, a rank letter then a suit letter ("Ah", "Tc", "2s").
#ifndef KORVANE_CORE_DECK_INDEX_H_
#define KORVANE_CORE_DECK_INDEX_H_

#include <cassert>
#include <string>

namespace korvane {

// The cards of the deck: deck indexes are 0 .. kDeckCards - 1.
inline constexpr int kDeckCards = 52;

// The rank letters by rank, 0 a deuce .. 12 an ace: the classic game's card values and the
// library's rank indexes alike.
inline constexpr char kRankLetters[] = "23456789TJQKA";
// The suit letters by suit: 0 clubs, 1 diamonds, 2 hearts, 3 spades.
inline constexpr char kSuitLetters[] = "cdhs";

// Returns the rank 0..12 and the suit 0..3 of a deck index.
constexpr int card_rank(int index) { return index % 13; }
constexpr int card_suit(int index) { return index / 13; }

// Returns the deck index of a rank 0..12 and a suit 0..3.
constexpr int deck_index(int rank, int suit) { return suit * 13 + rank; }

// Returns whether index is a deck index, 0..51.
constexpr bool is_deck_index(int index) { return index >= 0 && index < kDeckCards; }

namespace deck_index_detail {
// Returns an ASCII capital letter in lower case and any other character as it is.
constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace deck_index_detail

// Returns the rank of a rank letter and the suit of a suit letter, each in either case ('a' and
// 'A' are the ace, 'S' and 's' spades); -1 for any other character.
constexpr int letter_rank(char c) {
    for (int rank = 0; rank < 13; ++rank)
        if (deck_index_detail::lower(c) == deck_index_detail::lower(kRankLetters[rank]))
            return rank;
    return -1;
}
constexpr int letter_suit(char c) {
    for (int suit = 0; suit < 4; ++suit)
        if (deck_index_detail::lower(c) == kSuitLetters[suit]) return suit;
    return -1;
}

// Returns the name of a deck index: its rank letter, then its suit letter ("Ah", "Tc", "2s").
// REQUIRES: 0 <= index < 52.
inline std::string card_name(int index) {
    assert(is_deck_index(index));
    return {kRankLetters[card_rank(index)], kSuitLetters[card_suit(index)]};
}

}  // namespace korvane

#endif  // KORVANE_CORE_DECK_INDEX_H_
