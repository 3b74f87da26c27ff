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

namespace {

// Thrown at a pause that follows a failed write to standard output: the run ends there.
struct OutputFailed {};

// The pause hook in force when the run began; the check below calls it when output is fine.
void (*outerPauseHook)(int) = nullptr;

// Before every pause: a failed write since the start ends the run, instead of the pause.
void checkOutputBeforePause(int seconds) {
    if (!output_written()) throw OutputFailed{};
    if (outerPauseHook != nullptr) outerPauseHook(seconds);
}

// For its lifetime, every pause first checks that standard output still takes what the game
// writes; the platform's own hook is called after the check and given back at the end.
class PauseCheck {
public:
    PauseCheck() {
        outerPauseHook = platform().on_pause;
        platform().on_pause = &checkOutputBeforePause;
    }
    ~PauseCheck() { platform().on_pause = outerPauseHook; }
    PauseCheck(const PauseCheck&) = delete;
    PauseCheck& operator=(const PauseCheck&) = delete;
};

// The run itself; OutputFailed may end it at any pause.
int play(std::optional<unsigned> seed) {
    std::string name;
    PokerGame game;
    game.frontEnd = classicFrontEnd();
    seed_draws(seed);  // once, before the first line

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
    return output_written() ? 0 : kOutputFailed;
}

}  // namespace

int runKorvane(std::optional<unsigned> seed) {
    const PauseCheck check;
    try {
        return play(seed);
    } catch (const OutputFailed&) {
        return kOutputFailed;
    }
}

}  // namespace korvane
