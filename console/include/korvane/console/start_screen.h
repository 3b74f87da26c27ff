// The program itself: the start screen, the name prompt and the one game.
#ifndef KORVANE_CONSOLE_START_SCREEN_H_
#define KORVANE_CONSOLE_START_SCREEN_H_

namespace korvane {

// The seven rows of the title banner, each without its line end.
extern const char* const kBanner[7];

// Seeds the C library's generator once from the calendar clock.
void seedFromClock();

// The exit status of a run whose output could not be written.
inline constexpr int kOutputFailed = 1;

// Creates the name and the game, calls seed, writes the start screen, reads
// the human's name as one word and plays the game until it is over.
// Returns the exit status: 0, or kOutputFailed once a write to standard
// output has failed; the run then ends before its next read of standard input.
int runKorvane(void (*seed)());

}  // namespace korvane

#endif  // KORVANE_CONSOLE_START_SCREEN_H_
