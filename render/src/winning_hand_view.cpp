// The drawing of the five cards that won the showdown, lowest value first.
#include "korvane/render/winning_hand_view.h"

#include <cstdlib>
#include <sstream>

namespace korvane {

// Needs a seat whose bestHand entry is filled and whose cards are all dealt: values and suits
// index ranks and suits directly, with no blank for an undealt card.
std::string drawWinningHand(const PokerGame& game, int seat) {
    const int(&best)[3] = game.bestHand[seat];
    const Player& p = game.players[seat];
    // best holds positions in tableCards, not cards. Sorting these copies leaves the game's own
    // card order alone.
    Card hand[5] = {game.tableCards[best[0]], game.tableCards[best[1]], game.tableCards[best[2]],
                    p.cards[0], p.cards[1]};
    std::qsort(hand, 5, sizeof(Card), compareCards);

    std::ostringstream out;
    out << "   The winning hand:\n";
    out << "   ___   ___   ___   ___   ___\n";
    // The first card stands outside the loop because each later one begins by closing its
    // neighbour's box.
    out << "  | " << ranks[hand[0].value];
    for (int i = 1; i < 5; ++i) out << " | | " << ranks[hand[i].value];
    out << " |\n";
    out << "  | " << suits[hand[0].suit];
    for (int i = 1; i < 5; ++i) out << " | | " << suits[hand[i].suit];
    out << " |\n";
    out << "  |___| |___| |___| |___| |___|\n";
    out << "\n";
    out << "\n";
    return out.str();
}

}  // namespace korvane
