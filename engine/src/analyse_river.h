// A river against a range whose holdings all weigh the same (random is one), counted without
// visiting a holding: the holdings of each rank pair are as many as the unseen cards of its
// ranks allow, and those that make a flush are counted apart, by their cards of the suit.
#ifndef KORVANE_ENGINE_ANALYSE_RIVER_H_
#define KORVANE_ENGINE_ANALYSE_RIVER_H_

#include "korvane/engine/analyse.h"
#include "korvane/engine/card_set.h"

namespace korvane::river_counts {

// The holdings of the cards that neither we, the board nor the dead cards hold, by their
// standing against ours: behind, tied, ahead (indexed by Standing).
struct Counts {
    int n[3] = {};
};

// Returns the counts of every holding of the unseen cards on a five-card board against our
// value `ours` (the best five of our cards and the board).
// REQUIRES: ours 2 cards, the board 5, all three sets disjoint.
Counts count(CardSet ours, CardSet board, CardSet dead, short ours_value);

// Returns whether adding up w once per holding, in any order, gives k * w exactly for every
// number k of holdings up to 1,326: w is positive and normal, and its significand without its
// trailing zeros times 1,326 fits in 53 bits (random's 1, 0.5, 0.25, ...).
bool sums_exactly(double w);

}  // namespace korvane::river_counts

#endif  // KORVANE_ENGINE_ANALYSE_RIVER_H_
