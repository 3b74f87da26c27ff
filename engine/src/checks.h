// The checks of the engine's entry points on their input, with the messages they throw.
#ifndef KORVANE_ENGINE_CHECKS_H_
#define KORVANE_ENGINE_CHECKS_H_

#include <string>

#include "korvane/engine/card_set.h"
#include "korvane/engine/error.h"

namespace korvane::checks {

// Throws EngineError when the two sets share a card, naming the first such card and the sets
// ("Ah is both a hole card and a board card").
inline void disjoint(CardSet a, const char* a_name, CardSet b, const char* b_name) {
    if (a.intersects(b))
        throw EngineError(card_name((a & b).first()) + " is both " + a_name + " and " + b_name);
}

// Throws EngineError unless the board has 3, 4 or 5 cards, or also 0 when none is allowed.
inline void board_size(CardSet board, bool none_allowed) {
    const int n = board.size();
    if (n == 3 || n == 4 || n == 5 || (n == 0 && none_allowed)) return;
    throw EngineError(std::string("a board has ") + (none_allowed ? "0, " : "") +
                      "3, 4 or 5 cards, not " + std::to_string(n));
}

}  // namespace korvane::checks

#endif  // KORVANE_ENGINE_CHECKS_H_
