// Equity of 2 to 10 players, each a holding or a range, on a board of 0, 3, 4 or 5 cards with
// dead cards: exact enumeration when the work is small enough, Monte Carlo with a seed past
// that, on all cores.
#ifndef KORVANE_ENGINE_EQUITY_H_
#define KORVANE_ENGINE_EQUITY_H_

#include <cstdint>
#include <functional>
#include <vector>

#include "korvane/engine/card_set.h"
#include "korvane/engine/range.h"

namespace korvane {

inline constexpr int kMinPlayers = 2;
inline constexpr int kMaxPlayers = 10;
// The samples of a Monte Carlo run unless EquityOptions::samples says otherwise.
inline constexpr std::uint64_t kDefaultSamples = 10'000'000;

// How far a run has come, given to the progress callback.
struct EquityProgress {
    std::uint64_t done;   // units of work done (tasks of the enumeration, or samples) ...
    std::uint64_t total;  // ... of this many
    double seconds;       // since the run began
};

struct EquityOptions {
    enum class Method {
        kAuto,    // exact while the work is small enough to finish in about a minute, else sample
        kExact,   // exact, however long it takes
        kSample,  // Monte Carlo
    };
    Method method = Method::kAuto;
    // The samples of a Monte Carlo run; 0 means kDefaultSamples. Setting it with kAuto samples.
    std::uint64_t samples = 0;
    // The seed of a Monte Carlo run: the same seed, input and samples give the same result,
    // whatever the thread count.
    std::uint64_t seed = 1;
    // Worker threads; 0 means one per core (std::thread::hardware_concurrency()).
    int threads = 0;
    // If set, called on the calling thread about ten times a second while the run goes on, and
    // once at its end; returning false stops the run, which then throws EngineError("equity:
    // stopped"). It must not call equity itself.
    std::function<bool(const EquityProgress&)> progress;
};

// One player's shares of the outcomes' weight, each in [0, 1].
struct PlayerEquity {
    double win;             // of the outcomes it wins alone
    double tie;             // of those it ties for the best hand with others
    double equity;          // win plus, for each tie of k players, 1/k of that outcome
    double standard_error;  // of equity when sampled; 0 when exact
};

struct EquityResult {
    std::vector<PlayerEquity> players;  // in the order of the players given
    bool exact;                         // every outcome counted, or sampled
    // Exact: the outcomes counted (each choice of one live holding per player, no two sharing a
    // card, with each completion of the board). Sampled: the samples.
    std::uint64_t outcomes;
    double standard_error;  // the largest of the players' standard errors; 0 when exact
};

// Returns the equity of the players. The outcomes are every choice of one holding per player
// (a positive weight in its range; no two sharing a card nor any card of the board or the dead
// cards), weighted by the product of the weights, each with every completion of the board to
// five cards from the other cards. Each outcome goes to the players with the best five of their
// holding and the board: to win when one has it alone, to tie when several share it (and 1/k of
// it to the equity of each of k players). A player's win, tie and equity are its shares of the
// total weight. Exact results do not depend on the thread count; neither do sampled ones.
// Throws EngineError for fewer than 2 or more than 10 players, a board of 1, 2 or more than 5
// cards, a board and dead cards that meet, a negative thread count, a player without a live
// holding (naming the player by its number from 1), players that leave no outcome at all
// (whose holdings always meet), a Monte Carlo run that cannot find a deal, and a stopped run.
EquityResult equity(const std::vector<Range>& players, CardSet board, CardSet dead = {},
                    const EquityOptions& options = {});

// Returns whether equity with these options would count every outcome (true) or sample: with
// Method::kAuto, whether the estimated work of the exact count fits its budget (fifteen minutes
// of one core, about a minute on fifteen; it depends on the input only, never on the machine or
// the thread count).
// Cheap next to either run. Throws EngineError as equity does for bad input.
bool equity_is_exact(const std::vector<Range>& players, CardSet board, CardSet dead = {},
                     const EquityOptions& options = {});

}  // namespace korvane

#endif  // KORVANE_ENGINE_EQUITY_H_
