// The classic game's playing card, its suit labels, and the two label tables of its cards (the
// rank letters are those of every card, korvane/core/deck_index.h).
#ifndef KORVANE_CORE_CARD_H_
#define KORVANE_CORE_CARD_H_

#include <string>

#include "korvane/core/deck_index.h"  // for kRankLetters

namespace korvane {

// The game's suit labels by Card::suit.
inline constexpr char kGameSuitLetters[] = "DSHC";

// A playing card. value 0 is a two ... 12 an ace (the ace counts only high);
// -1 marks a community card that is not dealt yet, whose suit means nothing.
struct Card {
    int suit;   // 0..3, index into suits
    int value;  // 0..12, index into ranks, or -1
};

// Labels of the suits ("D", "S", "H", "C") and of the ranks ("2" .. "A").
// They are empty until a Deck is constructed, which assigns them.
inline std::string suits[4];
inline std::string ranks[13];

// qsort comparator over Cards: the first card's value minus the second's.
// Sorting with it orders cards by ascending value; suits play no part.
inline int compareCards(const void* a, const void* b) {
    return static_cast<const Card*>(a)->value - static_cast<const Card*>(b)->value;
}

}  // namespace korvane

#endif  // KORVANE_CORE_CARD_H_
