// Equity of 2 to 10 players, each a holding or a range, on a board of 0, 3, 4 or 5 cards with
// dead cards: exact enumeration when it fits about a second on the threads at hand, Monte Carlo
// to a standard error past that, on every thread asked for, with progress and a stop.
#ifndef KORVANE_ENGINE_EQUITY_H_
#define KORVANE_ENGINE_EQUITY_H_

#include <cstdint>
#include <functional>
#include <stop_token>
#include <vector>

#include "korvane/engine/card_set.h"
#include "korvane/engine/range.h"

namespace korvane {

inline constexpr int kMinPlayers = 2;
inline constexpr int kMaxPlayers = 10;
// The most samples a Monte Carlo run may be asked for (about an hour of fifteen cores).
inline constexpr std::uint64_t kMaxSamples = 1'000'000'000'000;
// The standard error on every player's equity that a Monte Carlo run samples to unless
// EquityOptions says otherwise (0.05 %), and the range of the ones it may be asked for (0.0001 %
// to 10 %).
inline constexpr double kDefaultPrecision = 0.0005;
inline constexpr double kMinPrecision = 0.000001;
inline constexpr double kMaxPrecision = 0.1;
// The wall time that the automatic choice allows the exact count, in seconds.
inline constexpr double kExactSeconds = 1.0;

// How far a run has come, given to the progress callback.
struct EquityProgress {
    // Units of work done (outcomes or choices of holdings of the enumeration, or samples) of
    // about this many: done <= total, and done == total at the end. total is an estimate while
    // the run goes on (a Monte Carlo run to a precision learns how many samples it needs as it
    // goes, and an enumeration's is corrected by the work of its parts already done), so
    // done / total is the share done and seconds * (total - done) / done the time left.
    std::uint64_t done;
    std::uint64_t total;
    double seconds;  // since the run began
};

struct EquityOptions {
    enum class Method {
        // Exact while the count fits kExactSeconds on the threads of the run, judged from the
        // input's work and the speed of its first moments (so an input near that line may go
        // either way on a busy machine); else Monte Carlo.
        kAuto,
        kExact,   // exact, however long it takes
        kSample,  // Monte Carlo
    };
    Method method = Method::kAuto;
    // Monte Carlo: this many samples, 1 .. kMaxSamples; 0 samples until the standard error of
    // every player's equity is at most `precision` (or kMaxSamples are drawn). Setting it with
    // kAuto samples.
    std::uint64_t samples = 0;
    // Monte Carlo with samples 0: the standard error to reach, kMinPrecision .. kMaxPrecision;
    // 0 means kDefaultPrecision. Setting it with kAuto and samples 0 means nothing more: the
    // automatic choice is the same, and a sampled run samples to it.
    double precision = 0;
    // The seed of a Monte Carlo run: the same seed, input, samples and precision give the same
    // result, whatever the thread count.
    std::uint64_t seed = 1;
    // Worker threads; 0 means one for each processor this process may run on.
    int threads = 0;
    // If set, called on the calling thread about ten times a second while the run goes on, and
    // once at its end; returning false stops the run. It must not call equity itself.
    std::function<bool(const EquityProgress&)> progress;
    // A stop request (from any thread) stops the run, as the callback's false does.
    std::stop_token stop;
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
// total weight.
//
// A sample is an outcome drawn with the probability of its weight (players whose ranges can
// share cards drawn one after the other from the cards left, each sample then weighted by how
// likely its holdings were to be dealt together); its standard errors are those of the
// estimates. Exact results do not depend on the thread count; neither do sampled ones. Memory
// does not grow with the samples. A run stops within a fraction of a second of the progress
// callback's false or of a stop request.
//
// Throws EngineError for fewer than 2 or more than 10 players, a board of 1, 2 or more than 5
// cards, a board and dead cards that meet, a negative thread count, samples above kMaxSamples,
// a precision outside kMinPrecision .. kMaxPrecision (or not a number), a player without a live
// holding (naming the player by its number from 1), players that leave no outcome at all (whose
// holdings always meet), a Monte Carlo run whose samples find no deal, and a stopped run
// ("equity: stopped").
EquityResult equity(const std::vector<Range>& players, CardSet board, CardSet dead = {},
                    const EquityOptions& options = {});

// Returns whether equity with these options would count every outcome (true) or sample. With
// Method::kAuto it measures, as equity does, the first moments of the exact count on the run's
// threads (a few hundredths of a second at most) and judges from them; it throws EngineError as
// equity does for bad input.
bool equity_is_exact(const std::vector<Range>& players, CardSet board, CardSet dead = {},
                     const EquityOptions& options = {});

}  // namespace korvane

#endif  // KORVANE_ENGINE_EQUITY_H_
