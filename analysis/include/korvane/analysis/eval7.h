// Seven-card evaluator: the value of the best five of seven card codes.
#ifndef KORVANE_ANALYSIS_EVAL7_H_
#define KORVANE_ANALYSIS_EVAL7_H_

namespace korvane {

// Returns the smallest (best) eval_5hand value over the 21 choices of five in perm7, in row order,
// always all 21 (no early exit).
// REQUIRES: hand[0..6] are seven distinct card codes (a card given twice would give a plausible
// but wrong value).
short eval_7hand(const int* hand);

}  // namespace korvane

#endif  // KORVANE_ANALYSIS_EVAL7_H_
