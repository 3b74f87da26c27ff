// SolvedGame: what a solve returns, over the Solution that holds the tree and its storage.
#include "korvane/solver/solver.h"
#include "pool.h"
#include "solution.h"

namespace korvane::solver {

// Takes over the Solution, which lives as long as this object or the one it is moved to.
SolvedGame::SolvedGame(std::unique_ptr<Solution> solution) : solution_(std::move(solution)) {}
SolvedGame::SolvedGame(SolvedGame&&) noexcept = default;
SolvedGame& SolvedGame::operator=(SolvedGame&&) noexcept = default;
// Destroying the unique_ptr needs the complete Solution type, which solution.h supplies here.
SolvedGame::~SolvedGame() = default;

const SolveConfig& SolvedGame::config() const { return solution_->game().config(); }
double SolvedGame::exploitability() const { return solution_->exploitability; }
int SolvedGame::iterations() const { return solution_->iterations; }
double SolvedGame::seconds() const { return solution_->seconds; }
bool SolvedGame::compressed() const { return solution_->storage().compressed(); }
// Each call has a pool of its own, whose threads are joined on return. The solution can be walked
// from a const method because a const unique_ptr still gives access to a mutable object.
SolvedGame::RootValues SolvedGame::root_values() const {
    Pool pool(solution_->threads);
    return solution_->root_values(pool, true);
}

std::uint64_t SolvedGame::memory_bytes() const {
    return solution_->storage().bytes() + solution_->game().tree_bytes();
}

}  // namespace korvane::solver
