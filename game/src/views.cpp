// The views as operations of the game: the front end's pictures, printed, then the pause that
// gives the player time to read them.
#include <iostream>

#include "korvane/core/platform.h"
#include "korvane/game/poker_game.h"

namespace korvane {

void PokerGame::printTable() {
    if (frontEnd.table != nullptr) std::cout << frontEnd.table(*this) << std::flush;
    sleep(3);
}

void PokerGame::printWinningHand(int seat) {
    if (frontEnd.winningHand != nullptr)
        std::cout << frontEnd.winningHand(*this, seat) << std::flush;
    sleep(3);
}

}  // namespace korvane
