// What the exact count and the Monte Carlo run of equity share: the players as both need them
// (holdings that cannot be dealt left out, players with one holding fixed), the players that
// share a range, and the control of a run (its stop, its progress, its clock).
#ifndef KORVANE_ENGINE_EQUITY_FIELD_H_
#define KORVANE_ENGINE_EQUITY_FIELD_H_

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/range.h"
#include "tally.h"

namespace korvane::equity_detail {

// A live holding of a player: a positive weight, no card of the board, the dead cards or a
// fixed player's holding.
struct Live {
    CardSet cards;
    double weight;
    int number;  // the holding's
};

// The players of a question: those with one live holding are fixed (their cards are then dead
// to the others, which may fix more), the others are ranged.
struct Field {
    int players = 0;
    CardSet board, dead;
    std::vector<CardSet> fixed;           // by player; empty for a ranged player
    CardSet fixed_cards;                  // of all fixed players
    std::vector<int> ranged;              // the ranged players, in order
    std::vector<std::vector<Live>> live;  // by player, by holding number
    // By place in `ranged`: the place of the previous ranged player with the same range, or
    // -1. Players of one range are twins: their holdings may be walked in increasing order
    // only, the other orders following by symmetry.
    std::vector<int> twin;
    // The ranged players (by player number) of each range that two or more of them share.
    std::vector<std::vector<int>> families;

    // Returns the cards of the board, the dead cards and the fixed players.
    CardSet gone() const { return board | dead | fixed_cards; }
};

// Returns the field of a question. Throws EngineError for a player without a live holding, or
// players whose holdings always share a card.
Field field_of(const std::vector<Range>& players, CardSet board, CardSet dead);

// Returns the shares of a tally summed over every order of the twins' holdings, for a tally
// that dealt them in increasing order only: each member of a family of k gets (k-1)! times the
// family's sum, every other player k! times its own.
tally::Shares every_order(const tally::Shares& s, const Field& f);

// The result of shares counted exactly, or sampled with their standard errors.
EquityResult result_of(const tally::Shares& s, int players, std::uint64_t outcomes, bool exact,
                       const std::vector<double>& errors = {});

// The control of one run: its stop flag (set by a stop request, by the progress callback's
// false, or by the run itself), its clock, and the progress callback, called at most ten times
// a second.
class Control {
public:
    explicit Control(const EquityOptions& options);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Returns whether a stop was asked for (a stop request, or the callback's false).
    bool stopped() const { return stop_.load(); }
    // Returns whether a run has anything to watch: a callback or a stop that may come.
    bool watched() const { return progress_ != nullptr || may_stop_; }
    double seconds() const;
    // Reports done of total units to the callback if a tenth of a second has passed since the
    // last report (or `last` is set); returns false when the callback or a stop request asked
    // to stop.
    bool report(std::uint64_t done, std::uint64_t total, bool last = false);

private:
    struct SetFlag {
        std::atomic<bool>* flag;
        void operator()() const { flag->store(true); }
    };
    using Clock = std::chrono::steady_clock;
    std::atomic<bool> stop_{false};
    const std::function<bool(const EquityProgress&)>* progress_;
    bool may_stop_;
    std::optional<std::stop_callback<SetFlag>> on_stop_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point reported_ = start_;
};

// Throws EngineError("equity: stopped").
[[noreturn]] void throw_stopped();

}  // namespace korvane::equity_detail

#endif  // KORVANE_ENGINE_EQUITY_FIELD_H_
