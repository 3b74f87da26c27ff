// The pause: its contract on the calendar clock, its bound on the steady clock
// when the calendar stops or goes back, and that it blocks between polls.
#include "korvane/core/platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "support/scripted_platform.h"

namespace korvane {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

// A machine on which time passes only while the pause naps, 10 ms a nap. The
// steady clock shows that time. The calendar clock shows it in whole seconds
// from 100, moved by `shift` seconds from poll number `shift_from` on (0: never);
// a stopped calendar shows 100 whatever the time.
struct Machine {
    static inline std::int64_t ms = 0;
    static inline int polls = 0;
    static inline int naps = 0;
    static inline bool stopped = false;
    static inline int shift_from = 0;
    static inline std::time_t shift = 0;

    static std::time_t now() {
        ++polls;
        const std::time_t shown = stopped ? 100 : 100 + ms / 1000;
        return shown + (shift_from != 0 && polls >= shift_from ? shift : 0);
    }
    static steady_clock::time_point steady() { return steady_clock::time_point(milliseconds(ms)); }
    static void nap() {
        ++naps;
        ms += 10;
    }
};

class SleepTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = platform();
        platform().draw = nullptr;
        platform().now = Machine::now;
        platform().steady = Machine::steady;
        platform().nap = Machine::nap;
        platform().on_pause = nullptr;
    }
    void TearDown() override { platform() = saved_; }
    Platform saved_;
};

// Poll 1 is the start value; the pause naps once between every two polls that
// do not end it, so a pause that takes k naps polls the calendar k + 2 times.
TEST_F(SleepTest, EndsOnTheCalendarClockOrAfterOneSecondMoreOnTheSteadyClock) {
    const struct {
        const char* clock;
        int seconds;
        int startMs;    // how far into a second of the calendar the pause begins
        bool stopped;   // the calendar clock stands still
        int shiftFrom;  // the calendar clock is moved from this poll on (0: never)
        std::time_t shift;
        int naps;  // 10 ms each
    } kCases[] = {
        // A running clock ends a pause of n after more than n - 1 and at most n seconds.
        {"running, late in a second", 2, 950, false, 0, 0, 105},
        {"running, at the turn of a second", 2, 0, false, 0, 0, 200},
        // A stopped clock, or one set back an hour, would hold the pause; the steady clock
        // ends it n + 1 seconds after it began.
        {"stopped", 3, 500, true, 0, 0, 400},
        {"set back an hour", 3, 500, false, 2, -3600, 400},
        // Set back one second, the calendar reaches n seconds after 3.5 s of real time, before
        // the steady clock's bound.
        {"set back one second", 3, 500, false, 2, -1, 350},
        {"set forward an hour", 3, 500, false, 2, 3600, 0},
        // No seconds, or fewer: a single poll, whatever the calendar clock does.
        {"running, no seconds", 0, 500, false, 0, 0, 0},
        {"running, -1 second", -1, 500, false, 0, 0, 0},
        {"running, -100 seconds", -100, 500, false, 0, 0, 0},
        {"set back, no seconds", 0, 500, false, 2, -3600, 0},
        {"stopped, -5 seconds", -5, 500, true, 0, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.clock) + ", sleep(" + std::to_string(c.seconds) + ")");
        Machine::ms = c.startMs;
        Machine::polls = 0;
        Machine::naps = 0;
        Machine::stopped = c.stopped;
        Machine::shift_from = c.shiftFrom;
        Machine::shift = c.shift;
        sleep(c.seconds);
        EXPECT_EQ(Machine::naps, c.naps);
        EXPECT_EQ(Machine::polls, c.naps + 2);
    }
}

// With a pace, every pause lasts the pace on the steady clock whatever its own length, and the
// pause hook is told its own length.
TEST_F(SleepTest, APaceSetsTheLengthOfEveryPause) {
    static std::vector<int> told;
    platform().on_pause = [](int seconds) { told.push_back(seconds); };
    const struct {
        int pace_ms;
        int seconds;
        int naps;  // 10 ms each
    } kCases[] = {{0, 3, 0}, {1500, 1, 150}, {1500, 0, 150}, {250, 5, 25}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("pace " + std::to_string(c.pace_ms) + " ms, sleep(" +
                     std::to_string(c.seconds) + ")");
        platform().pace_ms = c.pace_ms;
        Machine::ms = 500;
        Machine::naps = 0;
        Machine::stopped = false;
        Machine::shift_from = 0;
        told.clear();
        sleep(c.seconds);
        EXPECT_EQ(Machine::naps, c.naps);
        EXPECT_EQ(told, std::vector<int>{c.seconds});
    }
}

// The shipped draws seeded with a number repeat for the same number (--seed).
TEST(SeedDrawsTest, TheSameSeedGivesTheSameDraws) {
    const Platform saved = platform();
    platform() = real_platform();
    const auto draws = [](unsigned seed) {
        seed_draws(seed);
        std::vector<int> d;
        for (int i = 0; i < 8; ++i) d.push_back(platform().draw());
        return d;
    };
    const std::vector<int> first = draws(42);
    EXPECT_EQ(draws(42), first);
    EXPECT_NE(draws(43), first);
    platform() = saved;
}

TEST(ScriptedPlatformTest, PausesCostNoTimeAndAreLogged) {
    testing::ScriptedPlatform scripted({7, 8});
    sleep(3);
    sleep(0);
    EXPECT_EQ(scripted.pauses(), (std::vector<int>{3, 0}));
    EXPECT_EQ(scripted.polls(), 4 + 2);  // each with its start value
    EXPECT_EQ(platform().draw(), 7);
    EXPECT_EQ(platform().draw(), 8);
}

// Through the seam that the game tests use: with the calendar clock stopped or
// going back, each pause of n seconds ends after n + 1 seconds of naps.
TEST(ScriptedPlatformTest, StoppedOrBackwardCalendarEndsPausesOnTheSteadyClock) {
    for (int step : {0, -1}) {
        SCOPED_TRACE("calendar step " + std::to_string(step));
        testing::ScriptedPlatform scripted;
        scripted.calendar_step(step);
        sleep(3);
        sleep(1);
        sleep(0);
        EXPECT_EQ(scripted.pauses(), (std::vector<int>{3, 1, 0}));
        EXPECT_EQ(scripted.waited(), seconds(4) + seconds(2));
    }
}

}  // namespace
}  // namespace korvane
