// The program itself: the start screen, the name prompt and the one game.
#ifndef KORVANE_CONSOLE_START_SCREEN_H_
#define KORVANE_CONSOLE_START_SCREEN_H_

#include <optional>

#include "korvane/core/output.h"  // for kOutputFailed

namespace korvane {

// The seven rows of the title banner, each without its line end.
extern const char* const kBanner[7];

// Creates the name and the game with the classic front end, seeds the
// platform's draws once (with seed, or the calendar clock without one), writes
// the start screen, reads the human's name as one word and plays the game
// until it is over.
// Returns the exit status: 0, or kOutputFailed once a write to standard
// output has failed; the run then ends before its next read of standard input
// or its next pause, whichever comes first. (For the run, platform().on_pause
// first checks standard output, then calls the hook that was there.)
int runKorvane(std::optional<unsigned> seed = std::nullopt);

}  // namespace korvane

#endif  // KORVANE_CONSOLE_START_SCREEN_H_
