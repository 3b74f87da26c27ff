// The picture of the five cards that won the showdown.
#ifndef KORVANE_RENDER_WINNING_HAND_VIEW_H_
#define KORVANE_RENDER_WINNING_HAND_VIEW_H_

#include <string>

#include "korvane/game/poker_game.h"

namespace korvane {

// Returns the seat's best hand, the three community cards of bestHand[seat] and its two hole
// cards, lowest value first, as the console shows it, every line ended. Prints nothing and does
// not pause.
std::string drawWinningHand(const PokerGame& game, int seat);

}  // namespace korvane

#endif  // KORVANE_RENDER_WINNING_HAND_VIEW_H_
