// The drawing of the five cards that won the showdown, lowest value first.
#include <cstdlib>
#include <iostream>

#include "korvane/core/platform.h"
#include "korvane/game/poker_game.h"

namespace korvane {

void PokerGame::printWinningHand(int seat) {
    Card hand[5] = {tableCards[bestHand[seat][0]], tableCards[bestHand[seat][1]],
                    tableCards[bestHand[seat][2]], players[seat].cards[0], players[seat].cards[1]};
    std::qsort(hand, 5, sizeof(Card), compareCards);

    std::ostream& out = std::cout;
    out << "   The winning hand:" << std::endl;
    out << "   ___   ___   ___   ___   ___" << std::endl;
    out << "  | " << ranks[hand[0].value];
    for (int i = 1; i < 5; ++i) out << " | | " << ranks[hand[i].value];
    out << " |" << std::endl;
    out << "  | " << suits[hand[0].suit];
    for (int i = 1; i < 5; ++i) out << " | | " << suits[hand[i].suit];
    out << " |" << std::endl;
    out << "  |___| |___| |___| |___| |___|" << std::endl;
    out << std::endl;
    out << std::endl;
    sleep(3);
}

}  // namespace korvane
