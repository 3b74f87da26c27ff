// The progress line of a long run.
#include "progress.h"

#include <unistd.h>  // for STDERR_FILENO

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

#include "korvane/core/platform.h"
#include "text.h"

namespace korvane::cli {

// The line goes to the C stream stderr, not std::cerr: it belongs to the terminal alone, and a
// program that captures std::cerr (the fuzz harness) keeps only the messages.
ProgressLine::ProgressLine(std::string label)
    : label_(std::move(label)),
      terminal_(platform().is_terminal(STDERR_FILENO)),
      start_(Clock::now()) {}

ProgressLine::~ProgressLine() {
    if (!shown_) return;
    std::fprintf(stderr, "\r%*s\r", 60, "");
    std::fflush(stderr);
}

void ProgressLine::update(double done) {
    if (!terminal_) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    const Clock::time_point now = Clock::now();
    if (now - start_ < std::chrono::seconds(1)) return;
    if (shown_ && now - drawn_ < std::chrono::milliseconds(100)) return;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    done = done < 0 ? 0 : done > 1 ? 1 : done;
    std::string text = formatted("%s: %5.1f%% done in %.0f s", label_.c_str(), done * 100, seconds);
    if (done > 0.01) text += formatted(", about %.0f s to go", seconds * (1 - done) / done);
    std::fprintf(stderr, "\r%-60s", text.c_str());
    std::fflush(stderr);
    drawn_ = now;
    shown_ = true;
}

}  // namespace korvane::cli
