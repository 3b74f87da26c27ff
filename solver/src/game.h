// The game of a configuration: each player's live holdings, the boards that the tree reaches
// (with the suit symmetry of their cards to come, and on the river the holdings by strength),
// and the whole tree, every dealt card a subtree of its own.
//
// Suit symmetry. A permutation of the suits that maps the board, the dead cards and both ranges
// onto themselves maps the game onto itself, so of the cards that may come next, those that one
// such permutation maps onto another (Qc and Qs on Td9d6h) lead to the same subtree with the
// holdings renamed. The tree keeps one card of each such orbit; a chance node adds the other
// cards' values by renaming the holdings of the kept card's (Board::Orbit).
#ifndef KORVANE_SOLVER_GAME_H_
#define KORVANE_SOLVER_GAME_H_

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "korvane/solver/solver.h"
#include "tree.h"

namespace korvane::solver {

// One player's live holdings (a positive weight, no card on the board or dead), in the engine's
// order of holding numbers.
struct Holdings {
    std::vector<int> number;    // the engine's holding number
    std::vector<float> weight;  // in (0, 1]
    std::vector<std::array<std::uint8_t, 2>> cards;
    std::array<int, kHoldings> index;  // by holding number, -1 when not live
    std::array<std::vector<std::uint32_t>, kDeckCards> with_card;  // the indexes holding a card
    int size() const { return static_cast<int>(number.size()); }
};

// One player's live holdings that miss a river board, weakest first, with where each falls
// among the other player's: lo of those are weaker, hi are not stronger.
struct Ranking {
    std::vector<std::uint16_t> index;
    std::vector<std::array<std::uint8_t, 2>> cards;
    std::vector<std::uint16_t> lo, hi;
};

struct Board {
    CardSet cards;
    // The cards that may come: one per orbit, the permutations that give the orbit's others.
    struct Orbit {
        int card;
        std::uint32_t board;                // the board with card
        std::vector<std::uint8_t> renames;  // Game::renames numbers, one per other card
    };
    std::vector<Orbit> orbits;
    int deals = 0;  // the cards that may come for a given pair of holdings
    // On the river, each player's live holdings that miss the board, by strength.
    std::array<Ranking, 2> ranked;
};

class Game {
public:
    // Builds the deal and the tree. Throws SolverError for bad input (solve's list).
    Game(const SolveConfig& config, bool isomorphism);

    const SolveConfig& config() const { return config_; }
    const Holdings& holdings(int player) const { return holdings_[player]; }
    const std::vector<Node>& nodes() const { return nodes_; }
    const Node& node(std::uint32_t id) const { return nodes_[id]; }
    const Board& board(std::uint32_t id) const { return boards_[id]; }
    // For each holding of player's, the index of the same holding among the other's, or -1.
    const std::vector<int>& same(int player) const { return same_[player]; }
    // renames_[r][player][i]: the index of the holding that i is renamed from by rename r.
    const std::vector<std::uint32_t>& rename(int r, int player) const {
        return renames_[r][player];
    }
    // The sum over pairs of live holdings that share no card of the product of their weights.
    double pair_weight() const { return pair_weight_; }
    std::uint64_t elements() const { return elements_; }
    TreeSize size() const { return size_; }
    // The bytes of the nodes and the boards.
    std::uint64_t tree_bytes() const;
    std::size_t board_count() const { return boards_.size(); }
    // Returns the board reached from board by a card (any card, kept or not), with the rename
    // that takes the holdings of the real board to those of the kept one's subtree; -1 when the
    // card cannot come.
    struct Dealt {
        int orbit;
        int rename;  // -1: none
    };
    Dealt deal(std::uint32_t board, int card) const;
    // Returns the suit permutation of a rename: suit s becomes perm[s].
    const std::array<int, 4>& rename_suits(int r) const { return rename_suits_[r]; }
    int inverse_rename(int r) const { return inverse_[r]; }

private:
    void add_holdings();
    void find_symmetry(bool isomorphism);
    std::uint32_t board_of(CardSet cards);
    void set_node(std::uint32_t id, NodeKind kind, const BetState& s, std::uint32_t board);
    std::uint32_t add_children(std::uint32_t id, std::size_t count);
    void build_action(std::uint32_t id, const BetState& s, std::uint32_t board);
    void build_street_end(std::uint32_t id, const BetState& s, std::uint32_t board);
    void build_runout(std::uint32_t id, const BetState& s, std::uint32_t board);
    void fill_orbits(std::uint32_t id);
    void rank_river_boards();
    void rank_river_board(Board& b) const;
    void count();

    SolveConfig config_;
    std::array<Holdings, 2> holdings_;
    std::array<std::vector<int>, 2> same_;
    std::vector<std::array<int, 4>> symmetry_;  // suit permutations that keep the input
    std::vector<std::array<int, 4>> rename_suits_;
    std::vector<std::array<std::vector<std::uint32_t>, 2>> renames_;
    std::vector<int> inverse_;
    std::vector<Board> boards_;
    std::unordered_map<std::uint64_t, std::uint32_t> board_ids_;
    std::vector<Node> nodes_;
    double pair_weight_ = 0;
    std::uint64_t elements_ = 0;
    TreeSize size_;
};

}  // namespace korvane::solver

#endif  // KORVANE_SOLVER_GAME_H_
