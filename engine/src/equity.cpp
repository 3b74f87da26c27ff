// Equity: the checks of the input and the options, and the choice between the exact count and
// the Monte Carlo run.
#include "korvane/engine/equity.h"

#include <cmath>
#include <string>
#include <vector>

#include "checks.h"
#include "equity_exact.h"
#include "equity_field.h"
#include "equity_sample.h"
#include "korvane/engine/error.h"
#include "parallel.h"

namespace korvane {
namespace {

using equity_detail::Field;

// Throws EngineError at the first rule broken, so the steps after it can rely on 2 to 10 players
// and options in range. Both entry points call it before they build the field.
void check_input(const std::vector<Range>& players, CardSet board, CardSet dead,
                 const EquityOptions& options) {
    const auto n = static_cast<int>(players.size());
    if (n < kMinPlayers || n > kMaxPlayers)
        throw EngineError("equity needs 2 to 10 players, not " + std::to_string(n));
    checks::board_size(board, true);
    checks::disjoint(board, "a board card", dead, "a dead card");
    if (options.threads < 0)
        throw EngineError("equity: threads is 0 (one per core) or more, not " +
                          std::to_string(options.threads));
    if (options.samples > kMaxSamples)
        throw EngineError("equity: samples is at most " + std::to_string(kMaxSamples) + ", not " +
                          std::to_string(options.samples));
    const double p = options.precision;
    // Written as a negated range test so that NaN, which fails every comparison, is refused too; p
    // < min || p > max would let it through.
    if (p != 0 && !(p >= kMinPrecision && p <= kMaxPrecision))
        throw EngineError("equity: precision is 0 (the default) or 0.000001 to 0.1, not " +
                          (std::isnan(p) ? std::string("NaN") : std::to_string(p)));
}

// Whether a run counts or samples, and whether its count is to be judged on its budget.
enum class Plan { kCount, kSample, kJudge };

// An explicit method wins over samples: kExact counts even when samples is set. Under kAuto,
// samples = 50000 gives kSample and samples = 0 gives kJudge.
Plan plan_of(const EquityOptions& options) {
    switch (options.method) {
        case EquityOptions::Method::kExact:
            return Plan::kCount;
        case EquityOptions::Method::kSample:
            return Plan::kSample;
        case EquityOptions::Method::kAuto:
            break;
    }
    return options.samples > 0 ? Plan::kSample : Plan::kJudge;
}

}  // namespace

EquityResult equity(const std::vector<Range>& players, CardSet board, CardSet dead,
                    const EquityOptions& options) {
    check_input(players, board, dead, options);
    const Field field = equity_detail::field_of(players, board, dead);
    const int threads = parallel::thread_count(options.threads);
    equity_detail::Control control(options);
    const Plan plan = plan_of(options);
    if (plan != Plan::kSample) {
        const auto budget =
            plan == Plan::kJudge ? equity_detail::Budget::kJudge : equity_detail::Budget::kNone;
        // Under kNone the speed is never judged. Under kJudge the count comes back empty once its
        // projected time exceeds kExactSeconds, its partial sums are dropped and control passes to
        // sampling. A stop requested through control throws instead of falling through.
        if (auto counted = equity_detail::count_exactly(field, players, threads, budget, control))
            return *counted;
    }
    return equity_detail::sample(field, options, threads, control);
}

bool equity_is_exact(const std::vector<Range>& players, CardSet board, CardSet dead,
                     const EquityOptions& options) {
    check_input(players, board, dead, options);
    const Field field = equity_detail::field_of(players, board, dead);
    const Plan plan = plan_of(options);
    // A forced method or a positive sample count settles the answer without a trial run.
    if (plan != Plan::kJudge) return plan == Plan::kCount;
    EquityOptions quiet = options;  // the judge's run reports no progress
    quiet.progress = nullptr;
    equity_detail::Control control(quiet);
    // This runs the real walk until its speed can be judged or it ends, so the answer depends on
    // the machine, its load and the thread count. With a tenth of the units done after 0.05 s, the
    // projection is 0.5 s, which is compared with kExactSeconds.
    return equity_detail::exact_fits(field, players, parallel::thread_count(options.threads),
                                     control);
}

}  // namespace korvane
