// The text of korvane-hand equity: the players' table and how the outcomes were counted.
#ifndef KORVANE_CLI_EQUITY_TEXT_H_
#define KORVANE_CLI_EQUITY_TEXT_H_

#include <cstdint>
#include <string>
#include <vector>

namespace korvane::cli {

// One player's share of the outcomes.
struct EquityPlayer {
    std::string range;  // as the engine writes it
    double win = 0;     // the share of the weight it wins alone
    double tie = 0;     // the share it ties for the best
    double equity = 0;  // win plus each k-way tie counted as 1/k
};

// The answer of an equity run and the facts of its question.
struct EquityFigures {
    std::vector<int> board;  // 0, 3, 4 or 5 deck indexes
    std::vector<int> dead;
    bool exact = false;
    std::uint64_t outcomes = 0;  // outcomes counted (samples when not exact)
    std::uint64_t seed = 0;      // of the samples
    double standardError = 0;    // the largest of the players' equities' (0 when exact)
    std::vector<EquityPlayer> players;
};

// Returns the board, the dead cards, the outcomes and how they were counted, then the table: a
// row per player with its win, tie and equity as percentages, and its range last (cut to fit
// 80 columns).
std::string equityText(const EquityFigures& e);

}  // namespace korvane::cli

#endif  // KORVANE_CLI_EQUITY_TEXT_H_
