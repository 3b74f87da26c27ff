// Card texts, the deck and the draws that shuffle it.
#include "korvane/standard/cards.h"

#include <cctype>
#include <cstring>

#include "korvane/core/platform.h"

namespace korvane::standard {

// Turns two-letter card texts into card numbers and back, and shuffles decks with numbers from a
// Draws source. A card's number is its suit's place times 13 plus its rank's place. A shuffle
// takes its chance only from Draws, so equal SeededDraws states give equal decks.
int parse_card(const std::string& text) {
    if (text.size() != 2) return -1;
    const char rank = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    const char suit = static_cast<char>(std::tolower(static_cast<unsigned char>(text[1])));
    const char* r = std::strchr(kRankLetters, rank);
    const char* s = std::strchr(kSuitLetters, suit);
    // strchr also finds the string's closing zero, so a zero byte needs its own test.
    if (rank == '\0' || suit == '\0' || r == nullptr || s == nullptr) return -1;
    return static_cast<int>(s - kSuitLetters) * 13 + static_cast<int>(r - kRankLetters);
}

std::string cards_text(const std::vector<int>& cards) {
    std::string text;
    for (int c : cards) {
        if (!text.empty()) text += ' ';
        text += card_text(c);
    }
    return text;
}

DeckOrder fresh_deck() {
    DeckOrder d{};
    for (int i = 0; i < kDeckSize; ++i) d[i] = i;
    return d;
}

int PlatformDraws::below(int n) { return platform().draw() % n; }

int SeededDraws::below(int n) {
    unsigned long long z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<int>((z ^ (z >> 31)) % static_cast<unsigned long long>(n));
}

DeckOrder shuffled_deck(Draws& draws) {
    DeckOrder d = fresh_deck();
    for (int i = kDeckSize - 1; i > 0; --i) {
        // The range includes i itself, so a card may stay where it is; cards above i are settled.
        const int j = draws.below(i + 1);
        const int held = d[i];
        d[i] = d[j];
        d[j] = held;
    }
    return d;
}

}  // namespace korvane::standard
