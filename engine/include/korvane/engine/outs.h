// Outs: on a flop or a turn, the next cards that take two hole cards from behind or tied to
// ahead against an opponent's weighted range, and how many they are.
//
// Against one holding, an out is a card after which we are ahead of it while we are behind or
// tied now. Against a range the same holds for the weight: for a card c, only the holdings
// that do not hold c can face it, and c is an out when we are ahead of more of their weight
// after c than now, that is when the weight c takes from behind or tied to ahead (its gain)
// exceeds the weight it takes from ahead to tied or behind (its loss). Against one holding
// that is the definition above. Only the next card counts: the turn on a flop, the river on a
// turn (two cards that help only together are no outs).
#ifndef KORVANE_ENGINE_OUTS_H_
#define KORVANE_ENGINE_OUTS_H_

#include <vector>

#include "korvane/engine/card_set.h"
#include "korvane/engine/range.h"

namespace korvane {

// What one card that may come next does against the live holdings that do not hold it.
struct NextCard {
    int card;     // its deck index
    double gain;  // the weight it takes from behind or tied to ahead
    double loss;  // the weight it takes from ahead to tied or behind
    bool out;     // gain > loss
};

// The outs of a hand. The live holdings are those of the range with a positive weight that
// share no card with our cards, the board or the dead cards.
struct Outs {
    short value;                 // ours now, 1 (best) .. 7462
    int holdings;                // live holdings
    double ahead, tied, behind;  // their weight that we are ahead of, tied with, behind now
    // Every card that may come next (not ours, the board's nor dead), by deck index.
    std::vector<NextCard> cards;
    std::vector<int> outs;  // the cards that are outs, by deck index
    // The chance that the next card is an out: over the live holdings by weight, each leaving
    // the cards that may come next but its own two equally likely; 0 without a live holding.
    double chance;
};

// Returns the outs of our two cards on a board of 3 or 4 cards against range, leaving out the
// dead cards. Throws EngineError unless ours has 2 cards and the board 3 or 4, and ours, the
// board and the dead cards are disjoint (the message names the cards that meet, as analyse's
// does). A range without live holdings is no error: there are no outs.
Outs outs(CardSet ours, CardSet board, const Range& range, CardSet dead = {});

}  // namespace korvane

#endif  // KORVANE_ENGINE_OUTS_H_
