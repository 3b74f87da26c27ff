// A solve's state: the game, its storage, the iterations done and the last measure, with the
// walks that iterate and measure.
#ifndef KORVANE_SOLVER_SOLUTION_H_
#define KORVANE_SOLVER_SOLUTION_H_

#include <array>
#include <vector>

#include "cfr.h"
#include "game.h"
#include "korvane/solver/solver.h"

namespace korvane::solver {

class Solution {
public:
    // The game of config and its zeroed storage, set up on up to threads threads.
    Solution(const SolveConfig& config, bool isomorphism, bool compress, int threads = 1);

    const Game& game() const { return game_; }
    Storage& storage() { return storage_; }
    const Storage& storage() const { return storage_; }

    // One iteration of discounted CFR (t from 1): OOP's update, then IP's.
    void iterate(Pool& pool, int t);

    // The root values of each player: of a best response to the other's average strategy, and
    // of the average strategies themselves (chips; the latter add up to the pot).
    using RootValues = SolvedGame::RootValues;
    RootValues root_values(Pool& pool, bool with_strategy);
    // Returns the exploitability of the average strategy, as a share of the pot.
    double measure(Pool& pool);

    // The players' range weights at the root, as reach.
    const std::vector<float>& root_reach(int player) const { return game_.holdings(player).weight; }

    int iterations = 0;
    double exploitability = -1;
    double seconds = 0;
    bool isomorphism = true;
    // The threads that the walks of the answers take: the solve's (a loaded game's, every core).
    // Their values do not depend on it.
    int threads = 1;

private:
    double root_value(Pool& pool, WalkKind kind, int player);
    Game game_;
    Storage storage_;
};

}  // namespace korvane::solver

#endif  // KORVANE_SOLVER_SOLUTION_H_
