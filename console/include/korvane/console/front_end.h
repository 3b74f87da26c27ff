// The classic front end of the game: the pictures of render/ and the answers read from standard
// input.
#ifndef KORVANE_CONSOLE_FRONT_END_H_
#define KORVANE_CONSOLE_FRONT_END_H_

#include "korvane/game/poker_game.h"

namespace korvane {

// Returns the front end the program plugs into its game: drawTable, drawWinningHand and
// readNumber.
FrontEnd classicFrontEnd();

}  // namespace korvane

#endif  // KORVANE_CONSOLE_FRONT_END_H_
