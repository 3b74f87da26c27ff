// The study's solves: each a job on threads of its own, started by POST /api/solve, followed and
// browsed by GET /api/solve/ID (its progress, then the answer at any node of its tree), stopped
// or forgotten by DELETE /api/solve/ID.
//
// Bounds: at most one job per core is kept at once, and the trees of the jobs kept hold at most
// a share of the machine's memory (the solver's own figure for a tree, known before it is
// built); more is refused with status 503 and what to do. A job runs within its "seconds" (120
// by default, at most 600) and stops once nobody has asked for it for a while (the page asks
// several times a second); a finished job nobody asks for is forgotten after a while too.
#ifndef KORVANE_SERVE_SOLVE_JOBS_H_
#define KORVANE_SERVE_SOLVE_JOBS_H_

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "korvane/serve/serve.h"

namespace korvane::serve {

struct JobLimits {
    int jobs;                   // kept at once, running or finished
    std::uint64_t memoryBytes;  // of the trees of the jobs kept
    double idleSeconds;         // a job nobody asked for this long is stopped, then forgotten
};

// One per core, half of the machine's memory, a minute.
JobLimits defaultJobLimits();

class SolveJobs {
public:
    explicit SolveJobs(const JobLimits& limits = defaultJobLimits());
    // Stops every job and waits for them.
    ~SolveJobs();
    SolveJobs(const SolveJobs&) = delete;
    SolveJobs& operator=(const SolveJobs&) = delete;

    // POST /api/solve: the spot of body (the options of korvane-hand solve by their long names),
    // its job started. 202 with {"id", "state", "tree"}; 400 for a bad spot (the solver's
    // message); 503 when the bounds above leave no room.
    Reply start(std::string_view body);
    // GET /api/solve/ID: the job's state ("running", "done", "stopped" or "failed", with its
    // "error"), iterations, exploitability and seconds so far; with a line (the query's
    // ?line=, "" for the root) once the job has ended, the answer at that node in the keys of
    // korvane-hand solve --json. 404 for no such job, 409 for a line while it runs, 400 for a
    // line the tree does not have.
    Reply get(std::string_view id, const std::string* line);
    // DELETE /api/solve/ID: stops a running job, keeping what it found; forgets an ended one.
    Reply remove(std::string_view id);
    // Stops every job (the server is stopping).
    void stopAll();

private:
    struct Job;
    // Forgets the ended jobs nobody asked for within the idle time. REQUIRES: mutex_ held.
    void forgetIdle();

    JobLimits limits_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Job>> jobs_;
    std::uint64_t next_ = 1;
};

}  // namespace korvane::serve

#endif  // KORVANE_SERVE_SOLVE_JOBS_H_
