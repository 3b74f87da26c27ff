// The hints of the standard game: before each of the human's moves, the price of a call with what
// it can win, and the human's equity against the players still in, from the engine through the
// computer players' numbers and their reading of ranges.
#ifndef KORVANE_SESSION_HINTS_H_
#define KORVANE_SESSION_HINTS_H_

#include <string>

#include "korvane/standard/table.h"

namespace korvane::standard {

// Returns the hint line for the human's decision: the share of the pot that a call must win (of
// what it can win: each seat's chips up to the human's), then the human's equity, sampled,
// against the range of each opponent still in (every holding alike until it makes a move).
std::string hints_text(const Table& t, int human);

}  // namespace korvane::standard

#endif  // KORVANE_SESSION_HINTS_H_
