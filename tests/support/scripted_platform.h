// A platform for tests: scripted random draws and a clock that needs no waiting.
#ifndef KORVANE_TESTS_SUPPORT_SCRIPTED_PLATFORM_H_
#define KORVANE_TESTS_SUPPORT_SCRIPTED_PLATFORM_H_

#include <cstdint>
#include <ctime>
#include <deque>
#include <initializer_list>
#include <optional>
#include <vector>

#include "korvane/core/platform.h"

namespace korvane::testing {

// Installed for its lifetime in place of the real platform (one at a time).
// - Draws come from the script, in order. Once the script is used up, a draw
//   fails the test and throws std::logic_error out of the game, unless a
//   fallback seed was given: then further draws come from a fixed-seed
//   generator in 0..RAND_MAX, so long games stay repeatable.
// - The clock moves one second at every poll and the nap between polls does
//   nothing, so sleep(n) runs its real loop and returns at once.
// - Every pause is logged; with mark_pauses(true) it is also written to
//   std::cout as "{sleep N}", so a transcript shows where each pause falls.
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

    // Draws scripted but not yet taken.
    std::size_t draws_left() const { return draws_.size(); }
    // Number of draws taken so far.
    std::size_t draws_taken() const { return taken_; }
    // The lengths of all pauses so far, in order.
    const std::vector<int>& pauses() const { return pauses_; }
    // Number of times the clock was read.
    std::int64_t polls() const { return polls_; }

private:
    static int draw();
    static std::time_t now();
    static void nap();
    static void on_pause(int seconds);

    std::deque<int> draws_;
    std::size_t taken_ = 0;
    std::optional<std::uint32_t> fallback_state_;
    bool mark_pauses_ = false;
    std::vector<int> pauses_;
    std::int64_t polls_ = 0;
    std::time_t clock_ = 1'700'000'000;
    Platform saved_;
};

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_SCRIPTED_PLATFORM_H_
