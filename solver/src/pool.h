// Fork and join over worker threads: a loop whose steps may run at once, called from anywhere,
// its steps' own loops included. Idle workers take steps of the shallowest open loop (the
// larger pieces of work); a thread that waits for the last steps of its loop helps with loops
// nested deeper, so that nested loops keep every thread busy. Steps are claimed without locks.
#ifndef KORVANE_SOLVER_POOL_H_
#define KORVANE_SOLVER_POOL_H_

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace korvane::solver {

class Pool {
public:
    // A pool of threads - 1 workers beside the calling thread, started by the first loop of
    // more than one step (a game too small to fork any loop starts none). REQUIRES: threads >= 1.
    explicit Pool(int threads);
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    int threads() const { return threads_; }

    // Runs step(i) once for every i in 0 .. count - 1, on any threads, and returns when all
    // have run. step may call for_each itself. A step must not throw.
    void for_each(int count, const std::function<void(int)>& step);

private:
    static constexpr int kSlots = 64;
    // An open loop. word holds its generation (high 32 bits) and its next step (low 32), so
    // that a step is claimed by one compare-and-swap that fails if the slot was reused.
    struct alignas(64) Slot {
        std::atomic<std::uint64_t> word{0};
        std::atomic<int> done{0};
        std::atomic<int> count{0};
        std::atomic<int> depth{0};
        std::atomic<const std::function<void(int)>*> step{nullptr};
        std::atomic<bool> taken{false};
    };
    // Runs one step of an open loop at depth min_depth or deeper; returns whether it found one.
    bool help(int min_depth);
    void run_step(Slot& slot, int index, int depth);
    void work();
    // Tells the workers that a loop was published, waking those that sleep.
    void publish();

    std::array<Slot, kSlots> slots_;
    std::atomic<unsigned> published_{0};  // loops published, for the workers' sleep
    std::atomic<int> sleepers_{0};
    std::atomic<bool> quit_{false};
    int threads_;
    std::once_flag started_;
    std::vector<std::thread> workers_;
};

}  // namespace korvane::solver

#endif  // KORVANE_SOLVER_POOL_H_
