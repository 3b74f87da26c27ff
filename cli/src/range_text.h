// The text of korvane-hand range: the 13 x 13 grid of a range and its holdings, and the grid of
// its holdings' equities against other ranges.
#ifndef KORVANE_CLI_RANGE_TEXT_H_
#define KORVANE_CLI_RANGE_TEXT_H_

#include <string>
#include <vector>

#include "korvane/answers/answers.h"
#include "korvane/engine/range.h"

namespace korvane::cli {

// Returns the range as the engine writes it, the holdings it counts (and their weight when some
// holding weighs less than 1) with their share of all 1,326, then its grid: a row for each rank
// from the ace down, each cell the mean weight of its holdings (the pair on the diagonal, the
// suited holdings of the row's and the column's ranks above it, the offsuit ones below), and a
// line that says so.
std::string rangeText(const Range& range);

// A range against other players on a board.
struct RangeAgainst {
    Range range;
    std::vector<Range> vs;
    std::vector<int> board;  // deck indexes, 0, 3, 4 or 5
    std::vector<int> dead;
};

// Returns the lines of rangeText above the grid, a line for each range of vs ("against"), the
// board and the dead cards when there are some, then the grid with each cell the equity in
// percent of the cell's holdings (one decimal, "100" for all; "." for a cell without a holding
// that was run), each cell coloured by equityColor when color is set, and below it the range's
// equity (how it was counted: exactly, or sampled with the largest standard error of a holding)
// and a line that says what the cells are.
std::string rangeEquityText(const RangeAgainst& question, const answers::GridEquities& grid,
                            bool color);

// Returns the ANSI escape that colours the text of an equity 0..1 (from the 256 colours of a
// terminal): red for the least, through orange and yellow near a half, to green for the most,
// in eleven steps of about 9 %. kColorEnd ends it.
std::string equityColor(double equity);
inline constexpr char kColorEnd[] = "\033[0m";

}  // namespace korvane::cli

#endif  // KORVANE_CLI_RANGE_TEXT_H_
