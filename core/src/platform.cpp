// The shipped platform: the C library's rand and time, the steady clock, and a blocking nap.
#include "korvane/core/platform.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace korvane {

namespace {

// Whether the C library's generator has been seeded in this process.
bool seeded = false;

// The C library's generator, seeded from the calendar clock at the first draw of the process
// unless seed_draws came first.
int c_rand() {
    if (!seeded) seed_draws(static_cast<unsigned>(std::time(nullptr)));
    return std::rand();
}

std::time_t c_time() { return std::time(nullptr); }

std::chrono::steady_clock::time_point steady_now() { return std::chrono::steady_clock::now(); }

// The clock counts whole seconds, so polling it a hundred times a second keeps
// a pause within 10 ms of its end while the processor stays idle.
void short_nap() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

}  // namespace

Platform real_platform() { return Platform{c_rand, c_time, steady_now, short_nap, nullptr}; }

void seed_draws(unsigned seed) {
    std::srand(seed);
    seeded = true;
}

Platform& platform() {
    static Platform current = real_platform();
    return current;
}

void sleep(int seconds) {
    const Platform& p = platform();
    if (p.on_pause != nullptr) p.on_pause(seconds);
    if (p.pace_ms >= 0) {
        const std::chrono::steady_clock::time_point began = p.steady();
        while (p.steady() - began < std::chrono::milliseconds(p.pace_ms)) p.nap();
        return;
    }
    const std::time_t start = p.now();
    const std::chrono::steady_clock::time_point began = p.steady();
    const std::chrono::seconds bound(std::int64_t{seconds} + 1);
    for (;;) {
        const std::time_t current = p.now();
        // The difference is taken as a signed 32-bit number of seconds. A pause
        // of no seconds is one poll, whatever the calendar clock does.
        if (seconds <= 0 || static_cast<std::int32_t>(current - start) >= seconds) return;
        // On a running calendar clock a pause of n seconds lasts at most n
        // seconds, so only a stopped or set-back clock reaches this bound.
        if (p.steady() - began >= bound) return;
        p.nap();
    }
}

}  // namespace korvane
