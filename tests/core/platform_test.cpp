// The pause: its contract on the clock, and that it blocks between polls.
#include "korvane/core/platform.h"

#include <gtest/gtest.h>

#include <ctime>

#include "support/scripted_platform.h"

namespace korvane {
namespace {

// A clock that stands still for a number of polls, then moves one second.
struct SteppingClock {
    static inline std::time_t t = 0;
    static inline int polls = 0;
    static inline int naps = 0;
    static inline int polls_per_second = 1;
    static std::time_t now() {
        ++polls;
        if (polls % polls_per_second == 0) ++t;
        return t;
    }
    static void nap() { ++naps; }
};

class SleepTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = platform();
        SteppingClock::t = 100;
        SteppingClock::polls = 0;
        SteppingClock::naps = 0;
        platform() = Platform{nullptr, SteppingClock::now, SteppingClock::nap, nullptr};
    }
    void TearDown() override { platform() = saved_; }
    Platform saved_;
};

TEST_F(SleepTest, ZeroAndNegativePollOnceAfterTheStartValue) {
    for (int seconds : {0, -1, -100}) {
        SteppingClock::polls = 0;
        SteppingClock::naps = 0;
        sleep(seconds);
        EXPECT_EQ(SteppingClock::polls, 2) << seconds;  // the start value and one poll
        EXPECT_EQ(SteppingClock::naps, 0) << seconds;
    }
}

TEST_F(SleepTest, ReturnsAtTheFirstPollThatHasMovedFarEnough) {
    // The clock moves one second every fifth poll: sleep(2) must see it move
    // twice and nap between every two polls that did not end the pause.
    SteppingClock::polls_per_second = 5;
    const std::time_t before = SteppingClock::t;
    sleep(2);
    EXPECT_EQ(SteppingClock::t - before, 2);
    EXPECT_EQ(SteppingClock::polls, 10);
    EXPECT_EQ(SteppingClock::naps, 8);  // between the nine polls after the start value
    SteppingClock::polls_per_second = 1;
}

TEST(ScriptedPlatformTest, PausesCostNoTimeAndAreLogged) {
    testing::ScriptedPlatform scripted({7, 8});
    sleep(3);
    sleep(0);
    EXPECT_EQ(scripted.pauses(), (std::vector<int>{3, 0}));
    EXPECT_EQ(platform().draw(), 7);
    EXPECT_EQ(platform().draw(), 8);
}

}  // namespace
}  // namespace korvane
