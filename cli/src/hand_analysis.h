// The analysis behind korvane-hand's report: the range of --vs read for a question, and the
// figures of the hand against it.
#ifndef KORVANE_CLI_HAND_ANALYSIS_H_
#define KORVANE_CLI_HAND_ANALYSIS_H_

#include <string>

#include "hand_figures.h"

namespace korvane::cli {

// A range read from the command line.
struct HandRange {
    std::string text;       // as the engine writes it
    bool isRandom = false;  // every holding, each with weight 1
};

// Returns the range written in text. Throws BadInput naming a bad term.
HandRange rangeOf(const std::string& text, const HandQuestion& q);

// Returns the figures of the question's hand against the range. Throws BadInput when no
// holding of the range is left beside the known cards.
HandFigures analyseHand(const HandQuestion& q, const HandRange& range);

}  // namespace korvane::cli

#endif  // KORVANE_CLI_HAND_ANALYSIS_H_
