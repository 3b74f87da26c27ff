// The solve: the game, its storage, iterations of discounted CFR and the measures of
// exploitability between them, with the stopping rules.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "korvane/solver/solver.h"
#include "solution.h"

namespace korvane::solver {
namespace {

using Clock = std::chrono::steady_clock;

// A count of 0 asks for every hardware thread. hardware_concurrency may return 0 when it cannot
// tell, hence the floor of 1.
int worker_count(int threads) {
    if (threads < 0) throw SolverError("the thread count must not be negative");
    if (threads > kMaxThreads)
        throw SolverError("the thread count must be at most " + std::to_string(kMaxThreads));
    if (threads > 0) return threads;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Returns the iteration of the next measure after one at t: the run is expected to reach the
// target at about t * measure / target (the error falls at least as 1/t), and measures again
// halfway there, every 25 iterations at most.
int next_measure(int t, double measured, double target, int check_every) {
    // A positive check_every sets a fixed interval and bypasses the estimate.
    if (check_every > 0) return t + check_every;
    // A target of 0 cannot be divided by, so it measures after every iteration.
    if (target <= 0 || measured <= target) return t + 1;
    // At t = 40 with 0.01 measured and a target of 0.005, the target is expected at 80, so the
    // next measure is at 60. The lower bound of 1 makes sure that the next measure lies ahead.
    const double expected = t * measured / target;
    return t + std::clamp(static_cast<int>((expected - t) / 2), 1, 25);
}

}  // namespace

// Members are built in the order of their declaration, and storage_ is built from game_, so game_
// has to stay declared before it.
Solution::Solution(const SolveConfig& config, bool iso, bool compress, int threads)
    : isomorphism(iso), game_(config, iso), storage_(game_, compress, threads) {}

void Solution::iterate(Pool& pool, int t) {
    Walker walker(game_, storage_, pool);
    // Iterations count from 1 but the discount counts from 0, hence t - 1.
    const Discount discount = Discount::of_iteration(t - 1);
    for (int p = 0; p < 2; ++p) {
        std::vector<float> out(game_.holdings(p).size());
        // The walk takes the other player's reach and writes one value for each of p's holdings.
        // Those root values are not used here.
        walker.walk(WalkKind::kCfr, p, 0, root_reach(1 - p).data(), out.data(), discount);
    }
    iterations = t;
}

double Solution::root_value(Pool& pool, WalkKind kind, int player) {
    Walker walker(game_, storage_, pool);
    std::vector<float> out(game_.holdings(player).size());
    walker.walk(kind, player, 0, root_reach(1 - player).data(), out.data());
    double sum = 0;
    // Weights each holding's value by the player's own reach, then divides by the pair weight to
    // get one value in chips. The sum runs in double to limit rounding over many floats.
    for (std::size_t i = 0; i < out.size(); ++i) sum += double{out[i]} * root_reach(player)[i];
    return sum / game_.pair_weight();
}

Solution::RootValues Solution::root_values(Pool& pool, bool with_strategy) {
    // The strategy values stay 0 when they are not asked for, which saves measure two walks.
    RootValues v{};
    for (int p = 0; p < 2; ++p) {
        v.best_response[p] = root_value(pool, WalkKind::kBestResponse, p);
        if (with_strategy) v.strategy[p] = root_value(pool, WalkKind::kAverage, p);
    }
    return v;
}

double Solution::measure(Pool& pool) {
    const RootValues v = root_values(pool, false);
    const double pot = game_.config().pot;
    // The average strategies' values add up to the pot, so the excess over it is what both players
    // gain by best responses. With pot 100 and values 60 and 45, the excess is 5, or 2.5 a player,
    // and the result is 0.025.
    exploitability = (v.best_response[0] + v.best_response[1] - pot) / 2 / pot;
    return exploitability;
}

// Builds the tree but no storage, so the memory of a solve can be learned without allocating its
// arrays.
TreeSize tree_size(const SolveConfig& config, const SolveOptions& options) {
    const Game game(config, options.isomorphism);
    TreeSize size = game.size();
    const std::uint64_t per_element = options.compress ? 4 : 8;
    size.memory_bytes = size.elements * per_element + game.tree_bytes();
    return size;
}

SolvedGame solve(const SolveConfig& config, const SolveOptions& options) {
    const int threads = worker_count(options.threads);
    if (options.max_iterations < 0) throw SolverError("the iteration cap must not be negative");
    auto solution =
        std::make_unique<Solution>(config, options.isomorphism, options.compress, threads);
    solution->threads = threads;
    Pool pool(threads);
    const Clock::time_point start = Clock::now();
    // A cap of 0 still runs one iteration.
    const int cap = std::max(1, options.max_iterations);
    // The first measure comes after check_every iterations if that is set, otherwise after the
    // first one.
    int next = next_measure(0, 1, options.accuracy, options.check_every);
    bool measured = false;
    double last = -1;
    for (int t = 1; t <= cap; ++t) {
        solution->iterate(pool, t);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // The stop flag and the time limit are looked at between iterations, so neither cuts one
        // short, and either forces a last measure.
        const bool stopped = (options.stop != nullptr && options.stop->load()) ||
                             (options.seconds > 0 && seconds >= options.seconds);
        measured = t >= next || t == cap || stopped;
        if (measured) {
            last = solution->measure(pool);
            next = next_measure(t, last, options.accuracy, options.check_every);
        }
        // An iteration without a measure reports the last one known, or -1 before the first. A
        // callback that returns false ends the run.
        if (options.progress && !options.progress(SolveProgress{t, last, seconds, measured})) break;
        if (stopped || (measured && last <= options.accuracy)) break;
    }
    // Only a callback that ends the run can leave the last iteration unmeasured, since the cap and
    // a stop both force a measure.
    if (!measured) solution->measure(pool);
    solution->seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return SolvedGame(std::move(solution));
}

}  // namespace korvane::solver
