// Worker threads over a counter of tasks; the calling thread watches until they are done.
#include "parallel.h"

#include <sched.h>  // for sched_getaffinity

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace korvane::parallel {
namespace {

constexpr auto kWatchEvery = std::chrono::milliseconds(10);

// What the workers share: the next task, the tasks finished, the first exception.
struct Shared {
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> finished{0};
    std::atomic<int> running{0};  // workers that have not ended
    std::mutex mutex;
    std::condition_variable ended;
    std::exception_ptr failure;
};

// One worker: takes tasks until none is left or the run stops.
void work_loop(Shared& shared, std::uint64_t tasks,
               const std::function<void(std::uint64_t, Worker&)>& work, std::atomic<bool>& stop,
               Worker& worker) {
    for (;;) {
        if (stop.load(std::memory_order_relaxed)) break;
        const std::uint64_t task = shared.next.fetch_add(1);
        if (task >= tasks) break;
        try {
            work(task, worker);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(shared.mutex);
            if (!shared.failure) shared.failure = std::current_exception();
            stop = true;
        }
        shared.finished.fetch_add(1);
    }
    const std::lock_guard<std::mutex> lock(shared.mutex);
    if (--shared.running == 0) shared.ended.notify_all();
}

// Returns the units done by all workers.
std::uint64_t units_of(const std::deque<Worker>& workers) {
    std::uint64_t units = 0;
    for (const Worker& w : workers) units += w.done();
    return units;
}

}  // namespace

int available_threads() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int thread_count(int threads) { return threads > 0 ? threads : available_threads(); }

bool run_tasks(std::uint64_t tasks, int threads,
               const std::function<void(std::uint64_t, Worker&)>& work, std::atomic<bool>& stop,
               const Watch& watch) {
    const auto count = static_cast<int>(std::min<std::uint64_t>(std::max(threads, 1), tasks));
    std::deque<Worker> workers;  // a deque: a Worker is neither copied nor moved
    for (int w = 0; w < std::max(count, 1); ++w) workers.emplace_back(w, stop);
    if (count <= 1 && !watch) {
        for (std::uint64_t task = 0; task < tasks && !stop.load(); ++task) work(task, workers[0]);
        return !stop.load();
    }
    Shared shared;
    shared.running = count;
    {
        std::vector<std::jthread> pool;
        pool.reserve(static_cast<std::size_t>(count));
        for (int w = 0; w < count; ++w)
            pool.emplace_back([&, w] { work_loop(shared, tasks, work, stop, workers[w]); });
        std::unique_lock<std::mutex> lock(shared.mutex);
        while (!shared.ended.wait_for(lock, kWatchEvery, [&] { return shared.running == 0; })) {
            lock.unlock();
            if (watch && !watch(units_of(workers), shared.finished.load())) stop = true;
            lock.lock();
        }
    }  // the workers join here
    if (shared.failure) std::rethrow_exception(shared.failure);
    return shared.finished.load() == tasks && !stop.load();
}

}  // namespace korvane::parallel
