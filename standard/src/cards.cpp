// Card texts, the deck and the draws that shuffle it.
#include "korvane/standard/cards.h"

#include "korvane/core/platform.h"

namespace korvane::standard {

std::string cards_text(const std::vector<int>& cards) {
    std::string text;
    for (int c : cards) {
        // The blank goes before each card but the first, so no blank trails.
        if (!text.empty()) text += ' ';
        text += card_name(c);
    }
    return text;
}

DeckOrder fresh_deck() {
    DeckOrder d{};
    for (int i = 0; i < kDeckCards; ++i) d[i] = i;
    return d;
}

int PlatformDraws::below(int n) { return platform().draw() % n; }

DeckOrder shuffled_deck(Draws& draws) {
    DeckOrder d = fresh_deck();
    // Stops at 1, since position 0 has nothing left to exchange with; i + 1 choices let a card
    // stay where it is.
    for (int i = kDeckCards - 1; i > 0; --i) {
        const int j = draws.below(i + 1);
        const int held = d[i];
        d[i] = d[j];
        d[j] = held;
    }
    return d;
}

}  // namespace korvane::standard
