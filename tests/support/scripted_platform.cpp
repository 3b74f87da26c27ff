/*
 * Static functions stand in for entries of the global platform and act on the one active instance,
 * so a game runs on state the test set and leaves logs behind. A draw takes the queue first, then
 * the fallback generator, and otherwise fails. The two clocks are independent: reading the
 * calendar moves it, while the steady clock moves only with naps.
 */
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace korvane::testing {

namespace {
ScriptedPlatform* active = nullptr;
}  // namespace

ScriptedPlatform::ScriptedPlatform(std::initializer_list<int> draws)
    : draws_(draws), saved_(platform()) {
    active = this;
    Platform scripted = real_platform();  // the real files, unless a test installs its own
    scripted.draw = &ScriptedPlatform::draw;
    scripted.seed = &ScriptedPlatform::seed;
    scripted.now = &ScriptedPlatform::now;
    scripted.steady = &ScriptedPlatform::steady;
    scripted.nap = &ScriptedPlatform::nap;
    scripted.on_pause = &ScriptedPlatform::on_pause;
    scripted.is_terminal = &ScriptedPlatform::is_terminal;
    scripted.drop_input = &ScriptedPlatform::drop_input;
    // This overwrites the whole platform, file calls included, so a test's own files must be
    // installed after this object and removed before it.
    platform() = scripted;
}

ScriptedPlatform::~ScriptedPlatform() {
    platform() = saved_;
    active = nullptr;
}

void ScriptedPlatform::script(std::initializer_list<int> draws) {
    draws_.insert(draws_.end(), draws.begin(), draws.end());
}

void ScriptedPlatform::script(const std::vector<int>& draws) {
    draws_.insert(draws_.end(), draws.begin(), draws.end());
}

void ScriptedPlatform::fallback_seed(std::uint32_t seed) { fallback_ = RandDraws(seed); }

int ScriptedPlatform::draw() {
    ScriptedPlatform& self = *active;
    // Counted before a source is chosen, so after three scripted draws a missing fourth is
    // reported as number 4.
    ++self.taken_;
    if (!self.draws_.empty()) {
        const int r = self.draws_.front();
        self.draws_.pop_front();
        return r;
    }
    if (self.fallback_) return (*self.fallback_)();
    // Fail the test and unwind out of the game, which would otherwise play on
    // for ever on draws that nobody chose.
    ADD_FAILURE() << "draw number " << self.taken_ << " was not scripted";
    throw std::logic_error("unscripted draw");
}

void ScriptedPlatform::seed(unsigned seed) {
    ScriptedPlatform& self = *active;
    self.seeds_.push_back(seed);
    if (self.mark_seeds_) std::cout << "{seed " << seed << "}";
}

std::time_t ScriptedPlatform::now() {
    ScriptedPlatform& self = *active;
    ++self.polls_;
    // The reading is taken before the step, so the first poll shows the starting value.
    const std::time_t shown = self.clock_;
    self.clock_ += self.step_;
    return shown;
}

std::chrono::steady_clock::time_point ScriptedPlatform::steady() {
    // Only differences between readings matter: three naps put them 30 ms apart.
    return std::chrono::steady_clock::time_point(active->waited_);
}

void ScriptedPlatform::nap() { active->waited_ += std::chrono::milliseconds(10); }

bool ScriptedPlatform::is_terminal(int fd) { return active->terminals_.count(fd) > 0; }

void ScriptedPlatform::drop_input(int fd) { active->drops_.push_back(fd); }

void ScriptedPlatform::on_pause(int seconds) {
    ScriptedPlatform& self = *active;
    // Logging a pause moves neither clock.
    self.pauses_.push_back(seconds);
    if (self.mark_pauses_) std::cout << "{sleep " << seconds << "}";
}

}  // namespace korvane::testing
