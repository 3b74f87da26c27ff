// Seating: every seat gets its money and its name before the first hand.
#include "korvane/game/poker_game.h"

#include <utility>

namespace korvane {

void PokerGame::start(std::string name) {
    for (Player& p : players) {
        p.money = STARTING_MONEY;
        p.playing = 1;
    }
    players[0].name = "Gorvik";
    players[1].name = "Yaxel";
    players[2].name = "qelmin";
    players[3].name = "ruvo";
    players[HUMAN_SEAT].name = std::move(name);
    players[5].name = "Pelzar";
    startGame();
}

}  // namespace korvane
