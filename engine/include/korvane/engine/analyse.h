// Hand strength, both potentials, effective strength and E[HS^2] of two hole cards on a flop, a
// turn or a river against a weighted range of one opponent's holdings, with the 3 x 3 table of
// how the standing moves to the river; and the usual estimate for several such opponents.
#ifndef KORVANE_ENGINE_ANALYSE_H_
#define KORVANE_ENGINE_ANALYSE_H_

#include "korvane/engine/card_set.h"
#include "korvane/engine/range.h"

namespace korvane {

// Standings, seen from our side (as in the literal Ppot and Npot): behind (the opponent's best
// five is better), tied, ahead.
enum Standing : int { kBehind = 0, kTied = 1, kAhead = 2 };

// Everything analyse computes. The live holdings are those of the range with a positive weight
// that share no card with our cards, the board or the dead cards; w(h) is a holding's weight.
struct Analysis {
    short value;   // the value of the best five of our cards and the board, 1 (best) .. 7462
    int holdings;  // live holdings
    // The weighted sums of the live holdings that we are ahead of, tied with and behind now,
    // comparing the best five of our cards and the board with the best five of each holding's.
    double ahead, tied, behind;
    double strength;  // HS = (ahead + tied / 2) / (ahead + tied + behind), 0 without a holding
    // hp[now][river]: for every live holding h and every completion of the board to five cards
    // from the cards that neither we, the board, the dead cards nor h hold (990 on the flop, 44
    // on the turn without dead cards; on the river the board itself, so that hp is diagonal),
    // w(h) added at the standing now and at the river.
    double hp[3][3];
    // Ppot = (hp[b][a] + hp[b][t] / 2 + hp[t][a] / 2) / (hp[b][*] + hp[t][*] / 2) and
    // Npot = (hp[a][b] + hp[t][b] / 2 + hp[a][t] / 2) / (hp[a][*] + hp[t][*] / 2), [*] the sum
    // of a row, each 0 when its denominator is; both 0 on the river.
    double ppot, npot;
    double ehs;  // EHS = HS (1 - Npot) + (1 - HS) Ppot; HS on the river
    // E[HS^2]: the mean, over every completion of the board to five cards from the cards we
    // cannot see (not ours, the board's nor dead; 1081 on a flop without dead cards, 46 on a
    // turn, the board itself on the river), each equally likely, of HS squared on the completed
    // board against the live holdings that share no card with the completion.
    double ehs2;
};

// Returns the analysis of our two cards on a board of 3, 4 or 5 cards against range, leaving out
// the dead cards (known not to be in the opponent's hand nor to come). Exact: every holding and
// every completion is counted. Against Range::random() on a flop without dead cards, hp holds
// the counts of analyse_flop (fast_flop.h) and ahead, tied and behind handStrength's.
// Throws EngineError unless ours has 2 cards, the board 3, 4 or 5, and ours, the board and the
// dead cards are disjoint (the message names the cards that meet). A range without live
// holdings is no error: every number but value is then 0.
Analysis analyse(CardSet ours, CardSet board, const Range& range, CardSet dead = {});

// The usual approximation for several opponents that hold the same range, treating their
// standings as independent (which they are not: they share the deck): HS_N = HS^N and
// EHS_N = HS_N (1 - Npot) + (1 - HS_N) Ppot.
struct MultiwayEstimate {
    double strength;  // HS_N
    double ehs;       // EHS_N
};

// Returns the estimate of a for N opponents; N = 1 gives HS and EHS again.
// Throws EngineError unless 1 <= opponents <= 9.
MultiwayEstimate multiway_estimate(const Analysis& a, int opponents);

// For tests and benchmarks only: the ways analyse counts. kClasses, classes of holdings (on a
// river the holdings one by one), takes every input (and is the only way on a flop);
// kTurnCounts and kTurnCountsAvx2 count a turn against a range whose 1,326 holdings all weigh
// the same (random is one), with a weight that classes scale to a whole number, in plain code
// and in AVX2 code (on a processor that has it); kRiverCounts counts a river against such a
// range with a weight whose sums are exact in any order (1, 0.5, 0.25...). Every way gives the
// same numbers, bit for bit.
namespace analyse_detail {
enum class Way { kClasses, kTurnCounts, kTurnCountsAvx2, kRiverCounts };
// Returns whether way counts this board and range on this processor.
bool takes(Way way, CardSet board, const Range& range);
// Returns the way analyse takes: the counts of a turn or a river where they apply (a turn's in
// AVX2 code where the processor has it), classes otherwise.
Way chosen_way(CardSet board, const Range& range);
// Returns analyse's result, counted by way. Throws as analyse does.
// REQUIRES: takes(way, board, range).
Analysis analyse_by(Way way, CardSet ours, CardSet board, const Range& range, CardSet dead = {});
}  // namespace analyse_detail

}  // namespace korvane

#endif  // KORVANE_ENGINE_ANALYSE_H_
