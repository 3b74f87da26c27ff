// The text of korvane-hand range.
#include "range_text.h"

#include <string>

#include "korvane/engine/range.h"
#include "text.h"

namespace korvane::cli {
namespace {

// Returns a cell: "1" for a full weight, "." for none, else two decimals at most without the
// leading zero (".5", ".25", and ".01" for the smallest), right-aligned in 5 columns.
std::string cell(const RangeCell& c) {
    const double weight = c.weight / c.size;
    std::string text;
    if (c.holdings == c.size && weight >= 1) {
        text = "1";
    } else if (c.holdings == 0) {
        text = ".";
    } else {
        text = formatted("%.2f", weight < 0.01 ? 0.01 : weight > 0.99 ? 0.99 : weight).substr(1);
        if (text.back() == '0') text.pop_back();
    }
    return formatted("%5s", text.c_str());
}

}  // namespace

std::string rangeText(const Range& range) {
    const RangeGrid grid = range.grid();
    std::string counted = grouped(grid.holdings) + " of 1,326 (" +
                          percent(grid.holdings / static_cast<double>(kHoldings)) + ")";
    if (count(grid.weight) != grouped(grid.holdings))
        counted += ", weight " + count(grid.weight) + " (" + percent(grid.weight / kHoldings) + ")";
    std::string out = line("range", range.to_string()) + line("holdings", counted) + "\n ";
    // The grid's rows and columns run from the ace down.
    for (int column = 0; column < 13; ++column) out += formatted("%5c", kRankLetters[12 - column]);
    out += '\n';
    for (int row = 0; row < 13; ++row) {
        out += kRankLetters[12 - row];
        for (const RangeCell& c : grid.cells[row]) out += cell(c);
        out += '\n';
    }
    return out +
           "\npairs on the diagonal, suited above it, offsuit below; each cell the mean weight\n"
           "of its holdings (1 all, . none)\n";
}

}  // namespace korvane::cli
