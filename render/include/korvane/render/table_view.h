// The picture of the classic table: six seats round an oval table with the pot, the five
// community card boxes and, below it, the human's hand.
#ifndef KORVANE_RENDER_TABLE_VIEW_H_
#define KORVANE_RENDER_TABLE_VIEW_H_

#include <string>

#include "korvane/game/poker_game.h"

namespace korvane {

// Returns the table as the console shows it, every line ended: the names and money of seats 0,
// 1, 2 above the table and of 5, 4, 3 below it (a seat out of the game shows a blank name and
// $0), the dealer's '@' on the rim, the community cards dealt so far, the pot, and the human's
// two cards while the human is in the hand. Prints nothing and does not pause.
std::string drawTable(const PokerGame& game);

}  // namespace korvane

#endif  // KORVANE_RENDER_TABLE_VIEW_H_
