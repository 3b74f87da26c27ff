// A turn against a range whose holdings all weigh the same (random is one), counted without
// visiting a holding: the holdings of each rank pair are as many as the unseen cards of its
// ranks allow, and those that make a flush are counted apart, by their cards of the suit.
#ifndef KORVANE_ENGINE_ANALYSE_TURN_H_
#define KORVANE_ENGINE_ANALYSE_TURN_H_

#include "korvane/engine/analyse.h"
#include "korvane/engine/card_set.h"

namespace korvane::turn_counts {

// Returns the counts of the analysis of our two cards on a four-card board against every
// holding of the cards that neither we, the board nor the dead cards hold, each of weight
// `weight` / `scale`: value, holdings, ahead, tied, behind, hp and ehs2 exactly as analyse's
// classes give them for such a range (weights scaled to the whole number `weight`), the
// fractions that follow from them left at 0. The second runs AVX2 code.
// REQUIRES: ours 2 cards, the board 4, all three sets disjoint; 1 <= weight <= scale <= 2047.
Analysis counts_plain(CardSet ours, CardSet board, CardSet dead, int weight, int scale);
Analysis counts_avx2(CardSet ours, CardSet board, CardSet dead, int weight, int scale);

// Returns whether the processor runs counts_avx2.
bool have_avx2();

}  // namespace korvane::turn_counts

#endif  // KORVANE_ENGINE_ANALYSE_TURN_H_
