// The text and the JSON of korvane-hand solve: the solve's figures, the node's pot, stacks,
// moves and ranges, the 13 x 13 grid of each move, every holding's strategy, value and equity;
// and the size of a tree.
#ifndef KORVANE_CLI_SOLVE_TEXT_H_
#define KORVANE_CLI_SOLVE_TEXT_H_

#include <string>

#include "korvane/solver/solver.h"

namespace korvane::cli {

// Returns the answer at a node as text, or (json) as the JSON object of answers::solveJson.
std::string answerText(const solver::SolvedGame& game, const solver::NodeAnswer& node, bool json);

// Returns the size of a tree as text or JSON.
std::string treeText(const solver::TreeSize& size, bool json);

}  // namespace korvane::cli

#endif  // KORVANE_CLI_SOLVE_TEXT_H_
