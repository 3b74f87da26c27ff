// The study's solve jobs.
#include "korvane/serve/solve_jobs.h"

#include <unistd.h>  // for sysconf

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "fields.h"
#include "korvane/answers/answers.h"
#include "korvane/answers/solve.h"
#include "korvane/engine/error.h"
#include "korvane/solver/solver.h"

namespace korvane::serve {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kDefaultSeconds = 120;
// Both the largest "seconds" a request may give and what a 0 is turned into.
constexpr double kMaxSeconds = 600;

Reply error(int status, const std::string& message) {
    return {status, answers::jsonText({{"error", message}})};
}

// Rounds to the nearest million bytes, halves upwards: 1,499,999 gives "1 MB" and 1,500,000 gives
// "2 MB".
std::string megabytes(std::uint64_t bytes) {
    return std::to_string((bytes + 500'000) / 1'000'000) + " MB";
}

// The spot and run of a request body, read and checked.
struct Spot {
    solver::SolveConfig config;
    solver::SolveOptions options;
    solver::TreeSize tree;
};

// Turns a body into a checked spot without touching any job, so start can call it before taking
// the lock. BadRequest and EngineError pass through to start, which answers both with 400.
Spot readSpot(std::string_view body) {
    std::vector<const char*> keys;
    for (const std::string& name : answers::solveSettingNames()) keys.push_back(name.c_str());
    keys.push_back("seconds");
    const Fields f(body, "/api/solve", keys);
    answers::SolveSettings settings =
        answers::settingsOfJson(f.object(), answers::SettingNames::kKeys);
    // "seconds" is this endpoint's own key, read below with its own range, so it is taken out
    // before the settings are turned into a config and options.
    settings.erase("seconds");
    Spot spot;
    spot.config = answers::solveConfig(settings, answers::SettingNames::kKeys);
    spot.options = answers::solveOptions(settings, answers::SettingNames::kKeys);
    spot.options.seconds = f.number("seconds", 0, kMaxSeconds).value_or(kDefaultSeconds);
    // A 0 asks for the longest run allowed, not for no run: no field gives 120 seconds, 0 gives
    // 600 and 30 stays 30.
    if (spot.options.seconds == 0) spot.options.seconds = kMaxSeconds;
    // The size is worked out before anything is solved, so that start can refuse a tree that does
    // not fit.
    spot.tree = solver::tree_size(spot.config, spot.options);
    return spot;
}

}  // namespace

JobLimits defaultJobLimits() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 for a value it cannot tell; 4 GiB is then assumed, of which the solves
    // get half, 2 GiB.
    const std::uint64_t memory =
        pages > 0 && page > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page)
                              : std::uint64_t{4} << 30;
    // hardware_concurrency may return 0, which would refuse every solve, hence at least one job.
    return {static_cast<int>(std::max(1U, std::thread::hardware_concurrency())), memory / 2, 60};
}

// Owned by both the map and its worker's closure, so a worker can finish even after the map has
// dropped the job. The id, memory and tree are set before the worker starts and not changed after;
// stop is atomic because it is read and set across threads.
struct SolveJobs::Job {
    std::string id;
    std::uint64_t memoryBytes = 0;
    solver::TreeSize tree;
    std::atomic<bool> stop{false};
    std::thread worker;

    // Guarded by SolveJobs::mutex_.
    std::string state = "running";
    std::string failure;
    // The exploitability reads -1 until the solver first reports.
    solver::SolveProgress progress{0, -1, 0, false};
    std::optional<solver::SolvedGame> game;
    Clock::time_point asked = Clock::now();  // when someone last asked for it
};

SolveJobs::SolveJobs(const JobLimits& limits) : limits_(limits) {}

// The workers use this object, so it must outlive them. They are joined without the lock, since
// each needs it to report progress and store its result: joining under it would deadlock.
SolveJobs::~SolveJobs() {
    stopAll();
    std::map<std::string, std::shared_ptr<Job>> jobs;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        jobs.swap(jobs_);
    }
    for (auto& [id, job] : jobs)
        if (job->worker.joinable()) job->worker.join();
}

// Only raises the flags and returns at once; the destructor does the waiting.
void SolveJobs::stopAll() {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [id, job] : jobs_) job->stop = true;
}

// Expects the caller to hold mutex_. A running job is kept however long it has been idle: its own
// progress callback stops it, and a later call here drops it.
void SolveJobs::forgetIdle() {
    const Clock::time_point now = Clock::now();
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        Job& job = *it->second;
        const double idle = std::chrono::duration<double>(now - job.asked).count();
        if (job.state != "running" && idle > limits_.idleSeconds) {
            // Its worker has let go of the lock for the last time: it ends at once.
            if (job.worker.joinable()) job.worker.join();
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads the spot, admits the job under the lock, then launches the worker outside it. The job is
// in the map before its thread exists, so its place and memory are already counted when another
// request is weighed.
Reply SolveJobs::start(std::string_view body) {
    Spot spot;
    try {
        spot = readSpot(body);
    } catch (const BadRequest& e) {
        return error(400, e.what());
    } catch (const EngineError& e) {
        return error(400, e.what());
    }
    auto job = std::make_shared<Job>();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Goes before the sums below, so that abandoned results do not count against the new
        // solve.
        forgetIdle();
        std::uint64_t kept = 0;
        // Finished jobs count in full too, because their games stay in memory until forgotten.
        for (const auto& [id, j] : jobs_) kept += j->memoryBytes;
        if (static_cast<int>(jobs_.size()) >= limits_.jobs)
            return error(503, "refused: " + std::to_string(jobs_.size()) +
                                  " solves are kept already, one per core: stop or forget one "
                                  "first (DELETE /api/solve/ID)");
        // With a limit of 8000 MB and 5000 MB kept, a solve of 3000 MB just fits and one of 3500
        // MB is refused.
        if (kept + spot.tree.memory_bytes > limits_.memoryBytes)
            return error(503, "refused: this solve needs " + megabytes(spot.tree.memory_bytes) +
                                  " and the solves kept hold " + megabytes(kept) + " of the " +
                                  megabytes(limits_.memoryBytes) +
                                  " the study gives them: forget one (DELETE /api/solve/ID) "
                                  "or make the tree smaller (fewer sizes, a later street)");
        job->id = std::to_string(next_++);
        job->memoryBytes = spot.tree.memory_bytes;
        job->tree = spot.tree;
        jobs_[job->id] = job;
    }
    spot.options.stop = &job->stop;
    // A plain pointer to the job is enough here: the worker that runs the solve holds a shared one
    // for as long as this can be called.
    spot.options.progress = [this, job = job.get()](const solver::SolveProgress& p) {
        const std::lock_guard<std::mutex> lock(mutex_);
        job->progress = p;
        // Nobody follows it any more: the page went away.
        const double idle = std::chrono::duration<double>(Clock::now() - job->asked).count();
        // The flag is not cleared again, so a page that comes back after the limit finds the solve
        // stopping.
        if (idle > limits_.idleSeconds) job->stop = true;
        return !job->stop;
    };
    job->worker = std::thread([this, job, spot = std::move(spot)] {
        // The solve runs without the lock, so other requests are answered meanwhile; the lock is
        // taken only to publish the outcome.
        std::optional<solver::SolvedGame> game;
        std::string failure;
        try {
            game.emplace(solver::solve(spot.config, spot.options));
        } catch (const std::exception& e) {
            // An exception that left the thread's function would end the whole process, so it
            // becomes the job's failure text.
            failure = e.what();
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        if (game) {
            job->progress = {game->iterations(), game->exploitability(), game->seconds(), true};
            // A stopped solve that returned a game keeps it, and its lines can be browsed like
            // those of a finished one.
            job->state = job->stop ? "stopped" : "done";
            job->game = std::move(game);
        } else {
            job->state = "failed";
            job->failure = failure;
        }
    });
    return {202,
            answers::jsonText(
                {{"id", job->id}, {"state", "running"}, {"tree", answers::treeJson(job->tree)}})};
}

// Each call for a known id renews asked, which is what keeps a followed solve running. The lock is
// held to the end, so the state, progress and game in one answer belong together.
Reply SolveJobs::get(std::string_view id, const std::string* line) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = jobs_.find(std::string(id));
    if (found == jobs_.end()) return error(404, "no solve " + std::string(id));
    Job& job = *found->second;
    job.asked = Clock::now();
    answers::Json j = {{"id", job.id},
                       {"state", job.state},
                       {"iterations", job.progress.iterations},
                       {"exploitability", job.progress.exploitability},
                       {"seconds", job.progress.seconds},
                       {"memory_bytes", job.memoryBytes}};
    if (job.state == "failed") j["error"] = job.failure;
    if (line != nullptr) {
        // A null line asks for progress only; an empty one is still a query and needs a game,
        // which a running or failed job lacks.
        if (!job.game) return error(409, "solve " + job.id + " has no answers: it is " + job.state);
        try {
            const answers::Json answer = answers::solveJson(*job.game, job.game->node(*line));
            // Merged into the same object, so a key of the solver's answer replaces one of the
            // same name above.
            for (const auto& item : answer.items()) j[item.key()] = item.value();
        } catch (const EngineError& e) {
            return error(400, e.what());
        }
    }
    return {200, answers::jsonText(j)};
}

// Removing a running solve takes two calls: the first flags it and answers 202 with the job still
// kept, and one made after it has ended forgets it with 200.
Reply SolveJobs::remove(std::string_view id) {
    std::shared_ptr<Job> job;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = jobs_.find(std::string(id));
        if (found == jobs_.end()) return error(404, "no solve " + std::string(id));
        job = found->second;
        if (job->state == "running") {
            job->stop = true;
            // Gives the stopped result a fresh idle period before forgetIdle may drop it.
            job->asked = Clock::now();
            return {202, answers::jsonText({{"id", job->id}, {"state", "stopping"}})};
        }
        jobs_.erase(found);
    }
    // Destroying a joinable thread ends the process, so it is joined first. The local shared
    // pointer keeps the job alive after the erase.
    if (job->worker.joinable()) job->worker.join();
    return {200, answers::jsonText({{"id", job->id}, {"state", "forgotten"}})};
}

}  // namespace korvane::serve
