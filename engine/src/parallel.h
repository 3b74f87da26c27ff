// Tasks spread over worker threads (std::jthread), with progress reported on the calling thread.
#ifndef KORVANE_ENGINE_PARALLEL_H_
#define KORVANE_ENGINE_PARALLEL_H_

#include <cstdint>
#include <functional>

namespace korvane::parallel {

// Called on the calling thread with the tasks done, all tasks and the seconds since the start;
// returns false to stop.
using Progress = std::function<bool(std::uint64_t done, std::uint64_t total, double seconds)>;

// Returns the threads to use for a request: threads itself when positive, else one per core.
int thread_count(int threads);

// Runs work(task) once for every task 0 .. tasks - 1, on min(threads, tasks) workers taking the
// next task in order (on the calling thread itself when that is one), and calls progress (if
// set) about ten times a second and once at the end. Returns false when progress asked to stop
// (the tasks not begun by then are never run), true when every task ran. An exception thrown
// by a task is thrown again here, after every worker has stopped.
// REQUIRES: threads >= 1; tasks >= 0; work may be called from several threads at once.
bool run_tasks(std::uint64_t tasks, int threads, const std::function<void(std::uint64_t)>& work,
               const Progress& progress);

}  // namespace korvane::parallel

#endif  // KORVANE_ENGINE_PARALLEL_H_
