// The text of korvane-hand range: the 13 x 13 grid of a range and its holdings.
#ifndef KORVANE_CLI_RANGE_TEXT_H_
#define KORVANE_CLI_RANGE_TEXT_H_

#include <array>
#include <string>

namespace korvane::cli {

// The weight of every holding of a range, by the deck indexes of its two cards:
// weights[a][b] == weights[b][a], 0 for a holding that the range leaves out.
using HoldingWeights = std::array<std::array<double, 52>, 52>;

// Returns the range's text and the grid: its line, the holdings it counts (and their weight
// when some holding weighs less than 1) with their share of all 1,326, then a row for each
// rank from the ace down, whose cells hold the mean weight of the cell's holdings: the pair on
// the diagonal, the suited holdings of the row's and the column's ranks above it, the offsuit
// ones below.
std::string rangeText(const std::string& range, const HoldingWeights& weights);

}  // namespace korvane::cli

#endif  // KORVANE_CLI_RANGE_TEXT_H_
