// The 52-card deck from which every hand is dealt, shared by the games.
#ifndef KORVANE_CORE_DECK_H_
#define KORVANE_CORE_DECK_H_

#include "korvane/core/card.h"

namespace korvane {

class Deck {
public:
    // Puts the cards in the fresh order and assigns the label texts to suits
    // and ranks. top gets no value: a deck is shuffled before it is dealt.
    Deck();

    // Rebuilds the fresh order, sets top to 51 and exchanges each position
    // 0..51 in turn with platform().draw() % 52. Prints nothing and does not
    // pause: telling the player is the game's part.
    void shuffle();

    // Returns the card at top and lowers top by one.
    Card hitme();

    int top;         // index of the next card to deal; 51 right after a shuffle
    Card cards[52];  // fresh order: position 13 * s + v holds suit s, value v
};

}  // namespace korvane

#endif  // KORVANE_CORE_DECK_H_
