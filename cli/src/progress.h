// A progress line on standard error for a long run: shown only when standard error is a
// terminal (as the platform tells, korvane/core/platform.h) and only once the run has gone on for
// a second, redrawn in place, and erased when the run ends.
#ifndef KORVANE_CLI_PROGRESS_H_
#define KORVANE_CLI_PROGRESS_H_

#include <chrono>
#include <mutex>
#include <string>

namespace korvane::cli {

class ProgressLine {
public:
    // Starts the clock of a run whose line begins with label ("equity").
    explicit ProgressLine(std::string label);
    // Erases the line when it was shown.
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Notes that the share done (0..1) of the run is done; redraws the line at most ten times a
    // second. Safe to call from several threads at once.
    void update(double done);

private:
    using Clock = std::chrono::steady_clock;
    const std::string label_;
    const bool terminal_;
    const Clock::time_point start_;
    Clock::time_point drawn_{};
    bool shown_ = false;
    std::mutex mutex_;
};

}  // namespace korvane::cli

#endif  // KORVANE_CLI_PROGRESS_H_
