// The deck: its fresh order, the exchange shuffle and the deal from the top.
#include "korvane/core/deck.h"

#include "korvane/core/platform.h"

namespace korvane {

namespace {

// Position 13 * s + v holds the card of suit s and value v.
void fresh_order(Card (&cards)[52]) {
    for (int i = 0; i < 52; ++i) cards[i] = Card{i / 13, i % 13};
}

}  // namespace

Deck::Deck() {
    fresh_order(cards);
    for (int s = 0; s < 4; ++s) suits[s] = std::string(1, kGameSuitLetters[s]);
    for (int v = 0; v < 13; ++v) ranks[v] = std::string(1, kRankLetters[v]);
}

void Deck::shuffle() {
    top = 51;
    fresh_order(cards);
    // The plain exchange shuffle: every position swaps with any position,
    // itself and those already visited included.
    for (int i = 0; i < 52; ++i) {
        const int r = platform().draw() % 52;
        const Card held = cards[i];
        cards[i] = cards[r];
        cards[r] = held;
    }
}

Card Deck::hitme() { return cards[top--]; }

}  // namespace korvane
