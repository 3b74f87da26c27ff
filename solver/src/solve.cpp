// The solve: the game, its storage, iterations of discounted CFR and the measures of
// exploitability between them, with the stopping rules.
#include "korvane/solver/solver.h"

#include "game.h"

namespace korvane::solver {

TreeSize tree_size(const SolveConfig& config, const SolveOptions& options) {
    const Game game(config, options.isomorphism);
    TreeSize size = game.size();
    const std::uint64_t per_element = options.compress ? 4 : 8;
    size.memory_bytes = size.elements * per_element + game.tree_bytes();
    return size;
}

}  // namespace korvane::solver
