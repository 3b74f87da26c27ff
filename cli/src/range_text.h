// The text of korvane-hand range: the 13 x 13 grid of a range and its holdings.
#ifndef KORVANE_CLI_RANGE_TEXT_H_
#define KORVANE_CLI_RANGE_TEXT_H_

#include <string>

#include "korvane/engine/range.h"

namespace korvane::cli {

// Returns the range as the engine writes it, the holdings it counts (and their weight when some
// holding weighs less than 1) with their share of all 1,326, then its grid: a row for each rank
// from the ace down, each cell the mean weight of its holdings (the pair on the diagonal, the
// suited holdings of the row's and the column's ranks above it, the offsuit ones below), and a
// line that says so.
std::string rangeText(const Range& range);

}  // namespace korvane::cli

#endif  // KORVANE_CLI_RANGE_TEXT_H_
