// The text of korvane-hand range.
#include "range_text.h"

#include <string>

#include "text.h"

namespace korvane::cli {
namespace {

constexpr char kRanksHighFirst[] = "AKQJT98765432";
constexpr int kAllHoldings = 1326;

// Returns the mean weight of the holdings of the cell of the grid's row and column (0 for the
// ace): pairs when they are the same, suited when the row is the higher rank, else offsuit.
double cellWeight(const HoldingWeights& weights, int row, int column) {
    const int high = 12 - (row < column ? row : column);
    const int low = 12 - (row < column ? column : row);
    double sum = 0;
    int holdings = 0;
    for (int s1 = 0; s1 < 4; ++s1) {
        for (int s2 = 0; s2 < 4; ++s2) {
            const bool suited = s1 == s2;
            if (row == column ? s2 <= s1 : suited != (row < column)) continue;
            sum += weights[s1 * 13 + high][s2 * 13 + low];
            ++holdings;
        }
    }
    return sum / holdings;
}

// Returns a cell: "1" for a full weight, "." for none, else two decimals at most without the
// leading zero (".5", ".25", and ".01" for the smallest), right-aligned in 5 columns.
std::string cell(double weight) {
    std::string text;
    if (weight >= 1) {
        text = "1";
    } else if (weight <= 0) {
        text = ".";
    } else {
        text = formatted("%.2f", weight < 0.01 ? 0.01 : weight > 0.99 ? 0.99 : weight).substr(1);
        if (text.back() == '0') text.pop_back();
    }
    return formatted("%5s", text.c_str());
}

}  // namespace

std::string rangeText(const std::string& range, const HoldingWeights& weights) {
    int holdings = 0;
    double total = 0;
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            holdings += weights[a][b] > 0;
            total += weights[a][b];
        }
    }
    std::string counted = grouped(holdings) + " of 1,326 (" +
                          percent(static_cast<double>(holdings) / kAllHoldings) + ")";
    if (count(total) != grouped(holdings))
        counted += ", weight " + count(total) + " (" + percent(total / kAllHoldings) + ")";
    std::string out = line("range", range) + line("holdings", counted) + "\n ";
    for (int column = 0; column < 13; ++column) out += formatted("%5c", kRanksHighFirst[column]);
    out += '\n';
    for (int row = 0; row < 13; ++row) {
        out += kRanksHighFirst[row];
        for (int column = 0; column < 13; ++column) out += cell(cellWeight(weights, row, column));
        out += '\n';
    }
    return out +
           "\npairs on the diagonal, suited above it, offsuit below; a cell is the mean weight\n"
           "of its holdings (1 all, . none)\n";
}

}  // namespace korvane::cli
