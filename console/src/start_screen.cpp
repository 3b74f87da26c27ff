// The start screen and the run of one game.
#include "korvane/console/start_screen.h"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

#include "korvane/core/platform.h"
#include "korvane/game/console_input.h"
#include "korvane/game/poker_game.h"

namespace korvane {

// clang-format off
const char* const kBanner[7] = {
    "  ##    ##",
    "  ##   ##    #####   ## ###   ##   ##   #####   ## ###    #####",
    "  ##  ##    ##   ##  ###  ##  ##   ##       ##  ###  ##  ##   ##",
    "  #####     ##   ##  ##       ##   ##   ######  ##   ##  #######",
    "  ##  ##    ##   ##  ##        ## ##   ##   ##  ##   ##  ##",
    "  ##   ##   ##   ##  ##         ###    ##   ##  ##   ##  ##   ##",
    "  ##    ##   #####   ##          #      ######  ##   ##   #####",
};
// clang-format on

void seedFromClock() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

int runKorvane(void (*seed)()) {
    std::string name;
    PokerGame game;
    seed();

    std::cout << "Welcome to..." << std::endl << std::endl;
    sleep(0);
    for (const char* row : kBanner) std::cout << row << std::endl;
    std::cout << std::endl;

    std::cout << "Please type your name: ";
    // One word; at the end of input the name stays empty.
    if (!readName(name)) return kOutputFailed;
    std::cout << "OK " << name << " let's play some poker!" << std::endl << std::endl;
    sleep(2);

    game.start(name);
    return outputWritten() ? 0 : kOutputFailed;
}

}  // namespace korvane
