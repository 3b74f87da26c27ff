// A platform for tests: scripted random draws and clocks that need no waiting.
#ifndef KORVANE_TESTS_SUPPORT_SCRIPTED_PLATFORM_H_
#define KORVANE_TESTS_SUPPORT_SCRIPTED_PLATFORM_H_

#include <chrono>
#include <cstdint>
#include <ctime>
#include <deque>
#include <initializer_list>
#include <optional>
#include <set>
#include <vector>

#include "korvane/core/platform.h"
#include "support/random.h"

namespace korvane::testing {

// Installed for its lifetime in place of the real platform (one at a time).
// - Draws come from the script, in order. Once the script is used up, a draw
//   fails the test and throws std::logic_error out of the game, unless a
//   fallback seed was given: then further draws come from a fixed-seed
//   RandDraws (support/random.h), so long games stay repeatable.
// - The calendar clock reads 1700000000 at its first poll and moves one second
//   at every poll (calendar_step changes
//   the step: 0 stops the clock, a negative step sets it back at every poll).
//   The steady clock moves 10 ms with every nap, as if the nap had waited,
//   and the nap itself returns at once, so sleep(n) runs its real loop and
//   returns at once: on the calendar clock after n polls, or, with the
//   calendar stopped or going back, on the steady clock after n + 1 seconds.
// - Every pause is logged; with mark_pauses(true) it is also written to
//   std::cout as "{sleep N}", so a transcript shows where each pause falls.
// - Every seed given to the draws is logged (the script goes on as it is); with
//   mark_seeds(true) it is also written to std::cout as "{seed N}".
// - No descriptor is a terminal unless a test says so (terminal); input dropped at a terminal is
//   logged. Files are the real ones unless a test installs its own (support/memory_files.h).
class ScriptedPlatform {
public:
    explicit ScriptedPlatform(std::initializer_list<int> draws = {});
    ~ScriptedPlatform();
    ScriptedPlatform(const ScriptedPlatform&) = delete;
    ScriptedPlatform& operator=(const ScriptedPlatform&) = delete;

    // Appends draws to the script.
    void script(std::initializer_list<int> draws);
    void script(const std::vector<int>& draws);
    // Draws past the end of the script come from a generator with this seed.
    void fallback_seed(std::uint32_t seed);
    void mark_pauses(bool on) { mark_pauses_ = on; }
    void mark_seeds(bool on) { mark_seeds_ = on; }
    // Seconds the calendar clock moves at every poll from now on.
    void calendar_step(int seconds) { step_ = seconds; }
    // Makes the descriptor a terminal (or none again).
    void terminal(int fd, bool is_one = true) {
        if (is_one)
            terminals_.insert(fd);
        else
            terminals_.erase(fd);
    }
    // The descriptors whose typed input was dropped, one entry per drop.
    const std::vector<int>& drops() const { return drops_; }

    // Draws scripted but not yet taken.
    std::size_t draws_left() const { return draws_.size(); }
    // Number of draws taken so far.
    std::size_t draws_taken() const { return taken_; }
    // The seeds given to the draws so far, in order.
    const std::vector<unsigned>& seeds() const { return seeds_; }
    // The lengths of all pauses so far, in order.
    const std::vector<int>& pauses() const { return pauses_; }
    // Number of times the calendar clock was read.
    std::int64_t polls() const { return polls_; }
    // The time the steady clock has moved so far, 10 ms for every nap.
    std::chrono::milliseconds waited() const { return waited_; }

private:
    static int draw();
    static void seed(unsigned seed);
    static std::time_t now();
    static std::chrono::steady_clock::time_point steady();
    static void nap();
    static void on_pause(int seconds);
    static bool is_terminal(int fd);
    static void drop_input(int fd);

    std::deque<int> draws_;
    std::size_t taken_ = 0;
    std::optional<RandDraws> fallback_;
    bool mark_pauses_ = false;
    bool mark_seeds_ = false;
    std::vector<unsigned> seeds_;
    std::vector<int> pauses_;
    std::int64_t polls_ = 0;
    std::time_t clock_ = 1'700'000'000;
    int step_ = 1;
    std::chrono::milliseconds waited_{0};
    std::set<int> terminals_;
    std::vector<int> drops_;
    Platform saved_;
};

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_SCRIPTED_PLATFORM_H_
