// The one seam between the programs and the machine: the random draws, the calendar clock, a
// monotonic clock and the whole-second pause that paces the games, the terminal (whether a
// descriptor is one, and what was typed at it ahead of a prompt), and the files that the games
// write (the hand history). The console streams are not in it: the programs write std::cout and
// std::cerr and read std::cin, whose buffers tests swap for their own (support/console.h). Nor
// are korvane-hand's own files (a solve saved and loaded, a file of options), which it opens
// with the standard file streams, nor the signal masks around a history hand's write.
#ifndef KORVANE_CORE_PLATFORM_H_
#define KORVANE_CORE_PLATFORM_H_

#include <sys/stat.h>   // for struct stat
#include <sys/types.h>  // for mode_t, off_t, ssize_t

#include <chrono>
#include <cstddef>
#include <ctime>
#include <optional>

namespace korvane {

// The POSIX calls through which the games reach the files they write, each with the meaning and
// the failures (-1 with errno set) of the call of its name.
struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* bytes, std::size_t count);
    ssize_t (*pread)(int fd, void* bytes, std::size_t count, off_t offset);
    int (*ftruncate)(int fd, off_t length);
    int (*fstat)(int fd, struct stat* status);
    int (*fcntl)(int fd, int command, int argument);  // F_GETFL and F_SETFL
    int (*close)(int fd);
};

// What the programs ask of the machine. The shipped program uses the C library, std::chrono and
// the system: draw = rand, seed = srand, now = time(nullptr), steady =
// std::chrono::steady_clock::now, nap = a short blocking wait between two polls of the clock,
// is_terminal = isatty, drop_input = tcflush of the input queue, files = the system's calls. Tests
// install their own functions to script the draws, the clocks, the terminal and the files, and to
// run pauses without real waiting.
struct Platform {
    int (*draw)();           // one pseudo-random number, as rand() gives it
    void (*seed)(unsigned);  // seeds the draws, as srand does
    std::time_t (*now)();    // the calendar time in whole seconds
    // A monotonic clock, never set back: it bounds a pause that the calendar clock would stretch.
    std::chrono::steady_clock::time_point (*steady)();
    void (*nap)();          // blocks the thread briefly between two clock polls
    void (*on_pause)(int);  // called with the length of every pause; may be null
    // When 0 or more, every pause lasts this many milliseconds on the steady clock instead of
    // its own length (--pace); -1 keeps each pause's own length.
    int pace_ms = -1;
    // Whether the descriptor is a terminal; and, at a terminal, throws away what was typed at
    // it but not yet read. Neither changes errno, so that a failed write's reason survives them.
    bool (*is_terminal)(int fd) = nullptr;
    void (*drop_input)(int fd) = nullptr;
    FileCalls files{};
};

// Returns the platform in force; tests may assign to it.
Platform& platform();

// Returns the platform of the shipped program (rand and srand, time, the steady clock, a real
// nap, the real terminal and files).
Platform real_platform();

// Seeds the platform's draws once at the start of a game, before its first line: with the given
// number (--seed: the same game again), or without one with the calendar clock read now.
void seed_draws(std::optional<unsigned> seed);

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
