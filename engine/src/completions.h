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
#include <span>

#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "symmetry.h"

namespace korvane::completions {

// The completions of one setting by the set of players that share the best hand (bit p for
// player p).
struct ByWinners {
    std::uint64_t count[1 << kMaxPlayers];
};

// Writes to out.count[0 .. 2^n) the completions of the board to five cards from the cards that
// no holding, the board nor the dead cards hold, by the set of the n players with the best
// hand. orbits: of the suits under a group of suit permutations that maps every holding, the
// board and the dead cards to themselves.
// REQUIRES: 1 to 10 disjoint holdings of two cards; board of 0, 3, 4 or 5 cards; all disjoint.
void count_completions(std::span<const CardSet> holdings, CardSet board, CardSet dead,
                       const symmetry::SuitOrbits& orbits, ByWinners& out);

}  // namespace korvane::completions

#endif  // KORVANE_ENGINE_COMPLETIONS_H_
