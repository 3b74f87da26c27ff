// The one seam between the game and the machine: random draws, the calendar
// clock, a monotonic clock and the whole-second pause that paces the console.
#ifndef KORVANE_CORE_PLATFORM_H_
#define KORVANE_CORE_PLATFORM_H_

#include <chrono>
#include <ctime>

namespace korvane {

// What the game asks of the machine. The shipped program uses the C library
// and std::chrono: draw = rand (seeded once, at the first draw, from the
// calendar clock), now = time(nullptr), steady = std::chrono::steady_clock::now,
// nap = a short blocking wait between two polls of the clock. Tests install their own functions to
// script the draws and the clocks and to run pauses without real waiting.
struct Platform {
    int (*draw)();         // one pseudo-random number, as rand() gives it
    std::time_t (*now)();  // the calendar time in whole seconds
    // A monotonic clock, never set back: it bounds a pause that the calendar clock would stretch.
    std::chrono::steady_clock::time_point (*steady)();
    void (*nap)();          // blocks the thread briefly between two clock polls
    void (*on_pause)(int);  // called with the length of every pause; may be null
    // When 0 or more, every pause lasts this many milliseconds on the steady clock instead of
    // its own length (--pace); -1 keeps each pause's own length.
    int pace_ms = -1;
};

// Returns the platform in force; tests may assign to it.
Platform& platform();

// Returns the platform of the shipped program (rand seeded from the clock, time, the steady
// clock, a real nap).
Platform real_platform();

// Seeds the shipped platform's draws with this number instead of the calendar clock (--seed):
// called before the first draw, it makes a game that can be played again.
void seed_draws(unsigned seed);

// Pauses for the given number of whole seconds: reads the calendar clock once
// for a start value, then polls it and returns at the first poll at which it
// has advanced by at least that many seconds; a single poll for seconds <= 0.
// A calendar clock that stops or is set back cannot stretch the pause: it also
// ends at the first poll at which seconds + 1 seconds have passed on the
// steady clock since the pause began. Between two polls the thread blocks
// instead of spinning. With a pace (Platform::pace_ms), the pause lasts that long on the steady
// clock instead, and a pace of 0 returns at once; on_pause is told the pause's own length.
void sleep(int seconds);

}  // namespace korvane

#endif  // KORVANE_CORE_PLATFORM_H_
