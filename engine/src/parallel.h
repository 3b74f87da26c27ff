// Tasks spread over worker threads (std::jthread), watched from the calling thread: progress in
// units of work that the tasks report as they go, and a stop that tasks heed between tasks and
// inside long ones.
#ifndef KORVANE_ENGINE_PARALLEL_H_
#define KORVANE_ENGINE_PARALLEL_H_

#include <atomic>
#include <cstdint>
#include <functional>

namespace korvane::parallel {

// Returns the threads a run can really use: the processors this process may run on (its
// affinity mask, which taskset and container limits narrow), at least 1.
int available_threads();

// Returns the threads to use for a request: threads itself when positive, else
// available_threads().
int thread_count(int threads);

// What a task sees of its run: its worker's number, the run's stop flag and the worker's count
// of units of work done, which the calling thread reads for progress.
class alignas(64) Worker {
public:
    Worker(int index, const std::atomic<bool>& stop) : index_(index), stop_(&stop) {}

    // The worker's number, 0 .. workers - 1: a task may keep per-worker sums by it.
    int index() const { return index_; }
    // Returns whether the run is to stop: a long task looks now and then and returns early.
    bool stopped() const { return stop_->load(std::memory_order_relaxed); }
    // Adds n units of work to what this worker has done.
    void did(std::uint64_t n) {
        done_ += n;
        published_.store(done_, std::memory_order_relaxed);
    }
    std::uint64_t done() const { return published_.load(std::memory_order_relaxed); }

private:
    int index_;
    const std::atomic<bool>* stop_;
    std::uint64_t done_ = 0;  // written by the worker alone
    std::atomic<std::uint64_t> published_{0};
};

// Called on the calling thread about every 10 ms while the tasks run, with the units of work
// done so far (the sum of the workers' Worker::did) and the tasks finished; returns false to
// stop the run.
using Watch = std::function<bool(std::uint64_t units, std::uint64_t finished)>;

// Runs work(task, worker) for every task 0 .. tasks - 1 on min(threads, tasks) worker threads,
// each taking the next task in order, and calls watch (if set) meanwhile; with one worker and no
// watch, the calling thread runs the tasks itself. The run stops when stop becomes
// true (set by anyone, at any time) or watch returns false: no task begins after that, and the
// tasks under way may end early (Worker::stopped). Returns true when every task ran to its end,
// false when the run stopped (stop is then true). An exception thrown by a task is thrown again
// here, after every worker has ended.
// REQUIRES: threads >= 1; work may be called from several threads at once.
bool run_tasks(std::uint64_t tasks, int threads,
               const std::function<void(std::uint64_t task, Worker& worker)>& work,
               std::atomic<bool>& stop, const Watch& watch);

}  // namespace korvane::parallel

#endif  // KORVANE_ENGINE_PARALLEL_H_
