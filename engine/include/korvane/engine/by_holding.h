// Equity holding by holding: for each player, the equity of each holding of its range against
// the other players as they are, and the holding's share of the player's outcomes, so that the
// shares weigh the holdings' equities into the player's own.
#ifndef KORVANE_ENGINE_BY_HOLDING_H_
#define KORVANE_ENGINE_BY_HOLDING_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/range.h"

namespace korvane {

// One holding of a player's range.
struct HoldingEquity {
    int holding;    // its number
    double weight;  // its weight in the range
    // Its share of the weight of the player's outcomes: its weight times the weight of the
    // choices of the other players' holdings that miss it (and each other, the board and the
    // dead cards), over the sum of that product for every holding listed. The shares sum to 1,
    // and the sum of share times equity is the player's equity (exactly so when every run is
    // exact; within the runs' errors when they sample).
    double share;
    PlayerEquity equity;     // against the other players, as equity gives it
    bool exact;              // its run counted every outcome
    std::uint64_t outcomes;  // outcomes counted, or samples
};

// Returns, for each player in order, the holdings of its range (positive weight, no card of the
// board nor the dead cards, and some choice of the others' holdings that misses it) by number,
// each with its equity: the result of equity() with the player's range replaced by that one
// holding and the other players, board, dead cards and options as given. Holdings that a
// permutation of the suits maps onto each other while it keeps the other players' ranges, the
// board and the dead cards share one run, so that a range before the flop takes at most one
// run per class of each range. The runs share options.threads: with at least as many runs as
// threads each run takes one, and several go at once. options.progress hears of all the runs
// as one, on the calling thread: done and total count the runs in thousandths. Throws
// EngineError as equity does, and when more than a million choices of the other players'
// holdings would have to be visited to weigh one holding (several other players each holding
// a wide range that is not all its live holdings at one weight).
std::vector<std::vector<HoldingEquity>> equity_by_holding(const std::vector<Range>& players,
                                                          CardSet board, CardSet dead = {},
                                                          const EquityOptions& options = {});

// Returns the holdings of one player, players[player], with their equities, as the list above
// gives them for that player: the same runs, and none for the others' holdings. Throws as the
// list above does, and EngineError for a player number past the players.
std::vector<HoldingEquity> equity_by_holding_of(const std::vector<Range>& players,
                                                std::size_t player, CardSet board,
                                                CardSet dead = {},
                                                const EquityOptions& options = {});

}  // namespace korvane

#endif  // KORVANE_ENGINE_BY_HOLDING_H_
