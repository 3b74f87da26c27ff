// Exact equity of players whose holdings are all known: the completions of the board are not
// visited one by one but counted by what decides every player's value.
//
// With no suit at a flush threshold (five less the most cards of the suit any player holds),
// nobody has a flush and every value depends on the ranks alone: the completions are walked as
// multisets of ranks, each counted with its suit assignments, less those that put a suit at its
// threshold (counted by a polynomial in the cards of the suit). A completion that does put a
// suit s at its threshold (at most one suit can: it has three or more of five) is walked as its
// ranks in s and the multiset of its other ranks; the players' values then depend on those and
// on their own cards of s. Suits in one orbit of a symmetry of the setting count the same, so
// one of them is walked for all.
#ifndef KORVANE_ENGINE_COMPLETIONS_H_
#define KORVANE_ENGINE_COMPLETIONS_H_

#include <cstdint>
#include <vector>

#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "symmetry.h"

namespace korvane::completions {

// A k-way tie gives each of its players 1/k of the outcome; in units of 1/2520 (the least
// common multiple of 1 .. 10) every share is whole.
inline constexpr std::uint64_t kShareUnits = 2520;

// The completions of one setting, each player's counted.
struct Counts {
    std::uint64_t win[kMaxPlayers] = {};    // won alone
    std::uint64_t tie[kMaxPlayers] = {};    // tied for the best
    std::uint64_t share[kMaxPlayers] = {};  // equity, in kShareUnits per completion
    std::uint64_t total = 0;                // every completion
};

// Returns the counts of every completion of the board to five cards from the cards that no
// holding, the board nor the dead cards hold. orbits: of the suits under a group of suit
// permutations that maps every holding, the board and the dead cards to themselves.
// REQUIRES: 1 to 10 disjoint holdings of two cards; board of 0, 3, 4 or 5 cards; all disjoint.
Counts count_completions(const std::vector<CardSet>& holdings, CardSet board, CardSet dead,
                         const symmetry::SuitOrbits& orbits);

// Returns an estimate of count_completions's work for n players with k cards to come, in
// nanoseconds on this machine (for the choice between enumerating and sampling).
double work_estimate(int players, int k);

}  // namespace korvane::completions

#endif  // KORVANE_ENGINE_COMPLETIONS_H_
