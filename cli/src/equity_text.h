// The text of korvane-hand equity: the players' table and how the outcomes were counted.
#ifndef KORVANE_CLI_EQUITY_TEXT_H_
#define KORVANE_CLI_EQUITY_TEXT_H_

#include <string>

#include "korvane/answers/answers.h"

namespace korvane::cli {

using answers::EquityFigures;
using answers::EquityPlayer;

// Returns the board, the dead cards, the outcomes and how they were counted, then the table: a
// row per player with its win, tie and equity as percentages, and its range last (cut to fit
// 80 columns).
std::string equityText(const EquityFigures& e);

}  // namespace korvane::cli

#endif  // KORVANE_CLI_EQUITY_TEXT_H_
