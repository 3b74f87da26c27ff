// The standard game's deck: deck indexes (korvane/core/deck_index.h) in the order they are dealt,
// shuffled with draws from the platform (in the game) or from the seeded generator (in the
// simulations), and cards written as the engine writes them, a rank and a suit ("Ah Kd").
#ifndef KORVANE_STANDARD_CARDS_H_
#define KORVANE_STANDARD_CARDS_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "korvane/core/deck_index.h"
#include "korvane/core/random.h"

namespace korvane::standard {

// Returns the names of cards, separated by blanks: "Ah Kd".
std::string cards_text(const std::vector<int>& cards);

// A deck in some order: the cards are dealt from position 0 on.
using DeckOrder = std::array<int, kDeckCards>;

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

// The seeded generator's draws: the same on every machine.
class SeededDraws final : public Draws {
public:
    explicit SeededDraws(std::uint64_t seed) : generator_(seed) {}
    int below(int n) override { return generator_.below(n); }

private:
    SplitMix64 generator_;
};

// Returns the fresh deck shuffled with the draws (Fisher-Yates: each position from the last down
// exchanged with a drawn position at or below it, 51 draws).
DeckOrder shuffled_deck(Draws& draws);

}  // namespace korvane::standard

#endif  // KORVANE_STANDARD_CARDS_H_
