// Worker threads over a counter of tasks; the calling thread waits and reports progress.
#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace korvane::parallel {
namespace {

using Clock = std::chrono::steady_clock;
// Used in two ways: the least gap between reports in run_here, and the longest wait of the caller
// in run_tasks before it looks again.
constexpr auto kReportEvery = std::chrono::milliseconds(100);

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// What the workers share: the next task, the tasks finished, a stop flag, the first exception.
struct Shared {
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> finished{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable all_done;
    std::exception_ptr failure;
};

// One worker: takes tasks until none is left or the run stops.
void work_loop(Shared& shared, std::uint64_t tasks,
               const std::function<void(std::uint64_t)>& work) {
    for (;;) {
        if (shared.stop.load(std::memory_order_relaxed)) return;
        // Each fetch_add hands out a different number, so no task runs twice. The counter may pass
        // tasks: with 10 tasks and 4 workers it ends at 14 after a full run.
        const std::uint64_t task = shared.next.fetch_add(1);
        if (task >= tasks) return;
        try {
            work(task);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(shared.mutex);
            // Only the first exception is kept; later ones from tasks already running are dropped.
            if (!shared.failure) shared.failure = std::current_exception();
            shared.stop = true;
        }
        // A task that threw counts as finished too. Exactly one worker sees the total reach tasks,
        // and it wakes the caller.
        if (shared.finished.fetch_add(1) + 1 == tasks) {
            // Without the lock, the notification could fall between the caller's check and its
            // sleep, and be missed until the timeout.
            const std::lock_guard<std::mutex> lock(shared.mutex);
            shared.all_done.notify_all();
        }
    }
}

// The calling thread alone: every task in order, progress between tasks.
bool run_here(std::uint64_t tasks, const std::function<void(std::uint64_t)>& work,
              const Progress& progress) {
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    for (std::uint64_t task = 0; task < tasks; ++task) {
        if (progress && Clock::now() - last >= kReportEvery) {
            last = Clock::now();
            // Tasks 0 .. task - 1 are done here, so the index is also the count done.
            if (!progress(task, tasks, seconds_since(start))) return false;
        }
        work(task);
    }
    return !progress || progress(tasks, tasks, seconds_since(start));
}

}  // namespace

int thread_count(int threads) {
    if (threads > 0) return threads;
    // hardware_concurrency may return 0 when the number is unknown; this makes it 1.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool run_tasks(std::uint64_t tasks, int threads, const std::function<void(std::uint64_t)>& work,
               const Progress& progress) {
    assert(threads >= 1);
    // With 8 threads and 3 tasks this gives 3; with no tasks it gives 0, which run_here handles.
    const auto workers = static_cast<int>(std::min<std::uint64_t>(threads, tasks));
    if (workers <= 1) return run_here(tasks, work, progress);

    const Clock::time_point start = Clock::now();
    Shared shared;
    bool stopped = false;
    {
        std::vector<std::jthread> pool;
        pool.reserve(static_cast<std::size_t>(workers));
        for (int w = 0; w < workers; ++w)
            pool.emplace_back([&shared, tasks, &work] { work_loop(shared, tasks, work); });
        // Declared after pool, so it is released before the workers join; a worker may still need
        // the mutex to finish.
        std::unique_lock<std::mutex> lock(shared.mutex);
        while (!shared.all_done.wait_for(lock, kReportEvery, [&] {
            return shared.finished.load() == tasks || shared.stop.load();
        })) {
            // Progress runs unlocked, so a slow callback does not hold up workers that need the
            // mutex.
            lock.unlock();
            if (progress && !progress(shared.finished.load(), tasks, seconds_since(start))) {
                shared.stop = true;
                stopped = true;
            }
            lock.lock();
        }
    }  // the workers join here
    // Read without the lock, since the joins above have ended every writer.
    if (shared.failure) std::rethrow_exception(shared.failure);
    if (stopped) return false;
    return !progress || progress(tasks, tasks, seconds_since(start));
}

}  // namespace korvane::parallel
