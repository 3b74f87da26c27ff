// What the computer players and the hints know of a hand: the analysis engine's numbers on each
// street, against one random hand (pre-flop equity from a table; hand strength, both potentials
// and effective hand strength on the flop and the turn; hand strength on the river), the usual
// estimate of them against several random hands, hand strength against a weighted range of
// holdings, and pre-flop equity against such ranges. The one place where the standard game asks
// the engine for numbers.
#ifndef KORVANE_BOTS_NUMBERS_H_
#define KORVANE_BOTS_NUMBERS_H_

#include <array>
#include <cstdint>
#include <vector>

#include "korvane/engine/preflop_order.h"
#include "korvane/engine/range.h"

namespace korvane::standard {

// The class 0..168 of two hole cards, as the engine numbers them (korvane/engine/preflop_order.h).
using korvane::preflop_class;

// Returns the exact pre-flop equity of two hole cards against one random hand: the share of wins
// plus half the ties over every opponent holding and every board.
double preflop_equity(int a, int b);

// The numbers of a hand after the flop, the engine's analyse against one random hand. HS counts a
// tie as half a win. Ppot is the chance that ours, behind now (or tied, which counts half), is
// ahead at the river (or tied, half); Npot the chance that ours, ahead now (or tied, half), is
// behind at the river (or tied, half); both 0..1, and 0 on the river. EHS is
// HS (1 - Npot) + (1 - HS) Ppot, the HS on the river.
struct Strength {
    double hs = 0;
    double ppot = 0;
    double npot = 0;
    double ehs = 0;
};

// Returns the numbers of our hole cards on a board of 3 (flop), 4 (turn) or 5 (river) cards
// against `opponents` random hands: for one, analyse's own; for more, the usual estimate that
// takes their standings as independent (HS to the power of their number, and the EHS of that HS
// with the potentials against one).
// REQUIRES: distinct deck indexes; 1 <= opponents <= 9.
Strength street_strength(const std::array<int, 2>& hole, const std::vector<int>& board,
                         int opponents = 1);

// Returns the hand strength of our hole cards on a board of 3 to 5 cards against a weighted
// range of holdings, those that share no card with ours or the board (analyse against the
// range); 0.5 when the range leaves no holding. On the flop each weight is first rounded, on a
// scale of twos, to the nearest power of two of the heaviest weight, from 1 down to 1/128 of it
// (lighter holdings are left out): with eight such weights the engine counts in whole numbers,
// some four times faster than with a weight of its own for every holding.
// REQUIRES: distinct deck indexes.
double range_strength(const std::array<int, 2>& hole, const std::vector<int>& board,
                      const Range& range);

// Returns the equity of our hole cards before the flop against one holding of each range (at
// most 9): wins and shares of split pots over `samples` deals that the engine draws with the
// seed, the holdings by their weights among those that miss each other and ours.
// REQUIRES: distinct deck indexes; every range has a holding that misses ours.
double range_equity(const std::array<int, 2>& hole, const std::vector<Range>& ranges,
                    std::uint64_t seed, int samples);
// The same on a board of 0, 3, 4 or 5 cards, the cards to come dealt with the holdings.
double range_equity(const std::array<int, 2>& hole, const std::vector<int>& board,
                    const std::vector<Range>& ranges, std::uint64_t seed, int samples);

// Returns the value 1 (best) .. 7462 of the best five of two hole cards and a board of 3 to 5
// cards, by the fast evaluator.
// REQUIRES: distinct deck indexes.
short holding_value(int a, int b, const std::vector<int>& board);

namespace detail {
// The table behind preflop_equity, the engine's (korvane/engine/preflop_order.h): the points of
// each class against one random hand, 2 for a win and 1 for a tie, out of kPreflopTotal.
using korvane::kPreflopPoints;
using korvane::kPreflopTotal;

// Returns a representative holding of a class (deck indexes): a pair in clubs and diamonds, a
// suited hand in clubs, an offsuit hand with the higher rank in clubs.
std::array<int, 2> preflop_representative(int preflop_class);

// Returns the points of two hole cards against one random hand, counted by the engine's exact
// equity on `threads` threads (0: one per core): 2 for each win and 1 for each tie over every
// opponent holding and every board.
// REQUIRES: two distinct deck indexes.
std::uint64_t preflop_points(int a, int b, int threads);
}  // namespace detail

}  // namespace korvane::standard

#endif  // KORVANE_BOTS_NUMBERS_H_
