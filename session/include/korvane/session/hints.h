// The hints of the standard game: the human's numbers before each move, from the engine through
// the computer players' numbers, and the pot odds of a call.
#ifndef KORVANE_SESSION_HINTS_H_
#define KORVANE_SESSION_HINTS_H_

#include <string>

#include "korvane/standard/table.h"

namespace korvane::standard {

// Returns the hint line for the human's decision: HS, Ppot, Npot and EHS against a random hand
// (pre-flop its equity), then the pot odds of a call.
std::string hints_text(const Table& t, int human);

}  // namespace korvane::standard

#endif  // KORVANE_SESSION_HINTS_H_
