// The text of korvane-hand's hand report: the summary of a hand against a range, and the
// literal library's four values on a flop.
#ifndef KORVANE_CLI_REPORT_TEXT_H_
#define KORVANE_CLI_REPORT_TEXT_H_

#include <string>

#include "korvane/answers/answers.h"
#include "korvane/engine/analyse.h"

namespace korvane {
struct FlopAnalysis;
}

namespace korvane::cli {

using answers::HandQuestion;

// Returns the summary: the cards, the range and its holdings, the hand's value and category,
// hand strength with its weights ahead, tied and behind; before the river also both
// potentials, effective strength, E[HS^2] and the table of how the standing moves to the
// river; against several opponents m, the approximated strength (and effective strength before
// the river). Every line ends in a newline and fits in 80 columns (but for a long range).
std::string summaryText(const HandQuestion& q, const Analysis& a, const MultiwayEstimate& m);

// Returns the four values the literal library computes on a flop against a random holding
// (single precision, in its own formulas), one labelled line each.
std::string literalValues(const FlopAnalysis& a);

}  // namespace korvane::cli

#endif  // KORVANE_CLI_REPORT_TEXT_H_
