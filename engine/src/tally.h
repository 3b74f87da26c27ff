// The outcomes of an equity run by the set of players that share the best hand: one weight for
// each set (bit p for player p), from which every player's win, tie and equity follow. One add
// per outcome, whatever the number of players, and a sum of such tallies is the tally of all
// their outcomes.
#ifndef KORVANE_ENGINE_TALLY_H_
#define KORVANE_ENGINE_TALLY_H_

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "korvane/engine/equity.h"

namespace korvane::tally {

// Returns the number of sets of n players: 2^n.
constexpr std::size_t masks(int players) { return std::size_t{1} << players; }

// Returns the set of the players whose values are the least (the best hands) of n values.
inline unsigned winners(const short* values, int n) {
    short best = values[0];
    for (int p = 1; p < n; ++p) best = values[p] < best ? values[p] : best;
    unsigned set = 0;
    for (int p = 0; p < n; ++p) set |= static_cast<unsigned>(values[p] == best) << p;
    return set;
}

// Each player's weight won alone, tied, and its equity (a k-way tie gives 1/k), and the total.
struct Shares {
    std::array<double, kMaxPlayers> win{}, tie{}, equity{};
    double total = 0;

    void add(const Shares& o) {
        for (int p = 0; p < kMaxPlayers; ++p)
            win[p] += o.win[p], tie[p] += o.tie[p], equity[p] += o.equity[p];
        total += o.total;
    }
};

// Returns the shares of n players from weights by set of winners (by_set[set], 2^n of them).
template <typename T>
Shares shares_of(int n, const T* by_set) {
    Shares s;
    for (std::size_t set = 1; set < masks(n); ++set) {
        const auto w = static_cast<double>(by_set[set]);
        if (w == 0) continue;
        const int k = std::popcount(set);
        for (int p = 0; p < n; ++p) {
            if (!(set >> p & 1)) continue;
            (k == 1 ? s.win : s.tie)[p] += w;
            s.equity[p] += w / k;
        }
        s.total += w;
    }
    return s;
}

}  // namespace korvane::tally

#endif  // KORVANE_ENGINE_TALLY_H_
