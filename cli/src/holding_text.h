// The text of korvane-hand equity --by-holding: each holding of each player's range with its
// share of the player's outcomes and its equity against the other players.
#ifndef KORVANE_CLI_HOLDING_TEXT_H_
#define KORVANE_CLI_HOLDING_TEXT_H_

#include <string>
#include <vector>

#include "korvane/engine/by_holding.h"

namespace korvane::cli {

// Returns a blank line, a heading and a table with a row per holding of each player, the best
// equity first: player, holding, share, win, tie and equity. The holdings of one class of
// starting hands ("AKs") that have one equity share a row, named by the class and how many
// they are ("AKs (4)"); the others have a row each ("AhKh").
std::string holdingText(const std::vector<std::vector<HoldingEquity>>& players);

}  // namespace korvane::cli

#endif  // KORVANE_CLI_HOLDING_TEXT_H_
