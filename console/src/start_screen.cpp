// The start screen and the run of one game.
#include "korvane/console/start_screen.h"

#include <iostream>
#include <string>

#include "korvane/console/console_input.h"
#include "korvane/console/front_end.h"
#include "korvane/core/platform.h"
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

int runKorvane() {
    std::string name;
    PokerGame game;
    game.frontEnd = classicFrontEnd();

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
