// The 52-card deck from which every hand is dealt.
#ifndef KORVANE_GAME_DECK_H_
#define KORVANE_GAME_DECK_H_

#include "korvane/core/card.h"

namespace korvane {

class Deck {
public:
    // Puts the cards in the fresh order and assigns the label texts to suits
    // and ranks. top gets no value: a deck is shuffled before it is dealt.
    Deck();

    // Rebuilds the fresh order, sets top to 51, tells the player, pauses two
    // seconds and exchanges each position 0..51 in turn with rand() % 52.
    void shuffle();

    // Returns the card at top and lowers top by one.
    Card hitme();

    int top;         // index of the next card to deal; 51 right after a shuffle
    Card cards[52];  // fresh order: position 13 * s + v holds suit s, value v
};

}  // namespace korvane

#endif  // KORVANE_GAME_DECK_H_
