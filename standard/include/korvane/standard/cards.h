// Cards of the standard game: deck indexes 0..51 (suit * 13 + rank; suits c d h s, ranks 2..A as
// 0..12), the engine's card ids, written with the library's letters as a rank and a suit ("Ah",
// "Td").
#ifndef KORVANE_STANDARD_CARDS_H_
#define KORVANE_STANDARD_CARDS_H_

#include <array>
#include <string>
#include <vector>

#include "korvane/analysis/card_code.h"  // for kSuitLetters
#include "korvane/core/card.h"           // for kRankLetters

namespace korvane::standard {

inline constexpr int kDeckSize = 52;

// Returns the rank 0 (deuce) .. 12 (ace) of a deck index.
constexpr int rank_of(int card) { return card % 13; }
// Returns the suit 0 (clubs) .. 3 (spades) of a deck index.
constexpr int suit_of(int card) { return card / 13; }

// Returns the text of a deck index: "Ah", "2c".
inline std::string card_text(int card) {
    return {kRankLetters[rank_of(card)], kSuitLetters[suit_of(card)]};
}

// Returns the texts of cards, separated by blanks: "Ah Kd".
std::string cards_text(const std::vector<int>& cards);

// Returns the deck index of a card's text ("Ah", either case), or -1 when it is no card.
int parse_card(const std::string& text);

// A deck in some order: the cards are dealt from position 0 on.
using DeckOrder = std::array<int, kDeckSize>;

// Returns the deck in the fresh order 0..51.
DeckOrder fresh_deck();

// A source of random draws: the platform's in the game, a seeded generator in simulations.
class Draws {
public:
    virtual ~Draws() = default;
    // Returns a number 0 .. n-1.
    // REQUIRES: n > 0.
    virtual int below(int n) = 0;
};

// The platform's draws (korvane::platform().draw() modulo n), which --seed makes repeatable.
class PlatformDraws final : public Draws {
public:
    int below(int n) override;
};

// A seeded generator of the standard game's own (splitmix64): the same draws on every machine.
class SeededDraws final : public Draws {
public:
    explicit SeededDraws(unsigned long long seed) : state_(seed) {}
    int below(int n) override;

private:
    unsigned long long state_;
};

// Returns the fresh deck shuffled with the draws (Fisher-Yates: each position from the last down
// exchanged with a drawn position at or below it, 51 draws).
DeckOrder shuffled_deck(Draws& draws);

}  // namespace korvane::standard

#endif  // KORVANE_STANDARD_CARDS_H_
