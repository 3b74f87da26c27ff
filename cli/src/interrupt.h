// Ctrl-C during a long run: SIGINT sets a flag that the run's progress reads, instead of ending
// the program with its progress line half drawn.
#ifndef KORVANE_CLI_INTERRUPT_H_
#define KORVANE_CLI_INTERRUPT_H_

#include <atomic>

namespace korvane::cli {

// While one lives, SIGINT sets interrupted() (cleared at its start); the handler before comes
// back at its end.
class InterruptScope {
public:
    InterruptScope();
    ~InterruptScope();
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

private:
    void (*previous_)(int);
};

// The flag that SIGINT sets inside an InterruptScope.
const std::atomic<bool>& interrupted();

}  // namespace korvane::cli

#endif  // KORVANE_CLI_INTERRUPT_H_
