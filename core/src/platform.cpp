// The shipped platform: the C library's rand and time, the steady clock, a blocking nap, the
// terminal and the system's file calls.
#include "korvane/core/platform.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace korvane {

namespace {

int c_rand() { return std::rand(); }
void c_srand(unsigned seed) { std::srand(seed); }

std::time_t c_time() { return std::time(nullptr); }

std::chrono::steady_clock::time_point steady_now() { return std::chrono::steady_clock::now(); }

// The clock counts whole seconds, so polling it a hundred times a second keeps
// a pause within 10 ms of its end while the processor stays idle.
void short_nap() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

bool real_is_terminal(int fd) {
    const int saved = errno;
    const bool terminal = ::isatty(fd) == 1;
    errno = saved;
    return terminal;
}

void real_drop_input(int fd) {
    const int saved = errno;
    ::tcflush(fd, TCIFLUSH);
    errno = saved;
}

int real_open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t real_write(int fd, const void* bytes, std::size_t count) {
    return ::write(fd, bytes, count);
}
ssize_t real_pread(int fd, void* bytes, std::size_t count, off_t offset) {
    return ::pread(fd, bytes, count, offset);
}
int real_ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int real_fstat(int fd, struct stat* status) { return ::fstat(fd, status); }
int real_fcntl(int fd, int command, int argument) { return ::fcntl(fd, command, argument); }
int real_close(int fd) { return ::close(fd); }

}  // namespace

Platform real_platform() {
    Platform p{c_rand, c_srand, c_time, steady_now, short_nap, nullptr};
    p.is_terminal = real_is_terminal;
    p.drop_input = real_drop_input;
    p.files = FileCalls{real_open,  real_write, real_pread, real_ftruncate,
                        real_fstat, real_fcntl, real_close};
    return p;
}

void seed_draws(std::optional<unsigned> seed) {
    const Platform& p = platform();
    p.seed(seed ? *seed : static_cast<unsigned>(p.now()));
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
