// The text of korvane-hand range.
#include "range_text.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "korvane/answers/answers.h"
#include "korvane/engine/range.h"
#include "text.h"

namespace korvane::cli {
namespace {

// The 256-colour numbers of the steps of equityColor, from red through yellow to green.
constexpr int kEquityColors[] = {196, 202, 208, 214, 220, 226, 190, 154, 118, 82, 46};

// Returns a cell: "1" for a full weight, "." for none, else two decimals at most without the
// leading zero (".5", ".25", and ".01" for the smallest), right-aligned in 5 columns.
std::string weightCell(const RangeCell& c) {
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

// Returns a cell of equities: the percentage with one decimal ("100" when it rounds to that,
// which five columns would not hold beside a blank), "." for none, right-aligned in 5 columns,
// its text coloured when color is set.
std::string equityCell(const std::optional<double>& equity, bool color) {
    if (!equity) return formatted("%5s", ".");
    const double percent = *equity * 100;
    const std::string text = percent >= 99.95 ? "100" : formatted("%.1f", percent);
    const std::string blanks(5 - text.size(), ' ');
    return color ? blanks + equityColor(*equity) + text + kColorEnd : blanks + text;
}

// Returns the lines of the range and its holdings.
std::string heading(const Range& range, const RangeGrid& grid) {
    std::string counted = grouped(grid.holdings) + " of 1,326 (" +
                          percent(grid.holdings / static_cast<double>(kHoldings)) + ")";
    if (count(grid.weight) != grouped(grid.holdings))
        counted += ", weight " + count(grid.weight) + " (" + percent(grid.weight / kHoldings) + ")";
    return line("range", range.to_string()) + line("holdings", counted);
}

// Returns the grid between blank lines, its cells as cell writes them: the ranks over the
// columns, and a row for each rank, both from the ace down.
std::string gridText(const std::function<std::string(int row, int column)>& cell) {
    std::string out = "\n ";
    for (int column = 0; column < 13; ++column) out += formatted("%5c", kRankLetters[12 - column]);
    out += '\n';
    for (int row = 0; row < 13; ++row) {
        out += kRankLetters[12 - row];
        for (int column = 0; column < 13; ++column) out += cell(row, column);
        out += '\n';
    }
    return out + '\n';
}

}  // namespace

std::string rangeText(const Range& range) {
    const RangeGrid grid = range.grid();
    return heading(range, grid) +
           gridText([&grid](int row, int column) { return weightCell(grid.cells[row][column]); }) +
           "pairs on the diagonal, suited above it, offsuit below; each cell the mean weight\n"
           "of its holdings (1 all, . none)\n";
}

std::string rangeEquityText(const RangeAgainst& question, const answers::GridEquities& grid,
                            bool color) {
    std::string out = heading(question.range, question.range.grid());
    for (const Range& r : question.vs) out += line("against", r.to_string());
    if (!question.board.empty()) out += line("board", cardList(question.board));
    if (!question.dead.empty()) out += line("dead", cardList(question.dead));
    out += gridText(
        [&grid, color](int row, int column) { return equityCell(grid.cells[row][column], color); });
    const std::string counted = grid.exact ? "exact enumeration"
                                           : "sampled, standard error at most " +
                                                 percent(grid.largestError) + " for each holding";
    return out + line("equity", percent(grid.equity) + " (" + counted + ")") +
           "each cell the equity (%) of its live holdings against the other ranges (. none)\n";
}

std::string equityColor(double equity) {
    constexpr int kSteps = sizeof kEquityColors / sizeof kEquityColors[0];
    const int step = std::clamp(static_cast<int>(equity * kSteps), 0, kSteps - 1);
    return "\033[38;5;" + std::to_string(kEquityColors[step]) + "m";
}

}  // namespace korvane::cli
