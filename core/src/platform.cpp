// The shipped platform: the C library's rand and time, and a blocking nap.
#include "korvane/core/platform.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace korvane {

namespace {

int c_rand() { return std::rand(); }

std::time_t c_time() { return std::time(nullptr); }

// The clock counts whole seconds, so polling it a hundred times a second keeps
// a pause within 10 ms of its end while the processor stays idle.
void short_nap() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

}  // namespace

Platform real_platform() { return Platform{c_rand, c_time, short_nap, nullptr}; }

Platform& platform() {
    static Platform current = real_platform();
    return current;
}

void sleep(int seconds) {
    const Platform& p = platform();
    if (p.on_pause != nullptr) p.on_pause(seconds);
    const std::time_t start = p.now();
    for (;;) {
        const std::time_t current = p.now();
        // The difference is taken as a signed 32-bit number of seconds.
        if (static_cast<std::int32_t>(current - start) >= seconds) return;
        p.nap();
    }
}

}  // namespace korvane
