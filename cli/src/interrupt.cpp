// The SIGINT flag of a long run.
#include "interrupt.h"

#include <atomic>
#include <csignal>

namespace korvane::cli {
namespace {

std::atomic<bool> g_interrupted{false};  // lock-free: a signal handler may store it

extern "C" void onInterrupt(int /*signal*/) { g_interrupted.store(true); }

}  // namespace

InterruptScope::InterruptScope() : previous_(std::signal(SIGINT, onInterrupt)) {
    g_interrupted.store(false);
}

InterruptScope::~InterruptScope() { std::signal(SIGINT, previous_); }

const std::atomic<bool>& interrupted() { return g_interrupted; }

}  // namespace korvane::cli
