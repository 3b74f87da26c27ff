// The nodes of the game tree and the betting rules of one street: which moves are open, in
// which sizes, and where each leads.
#ifndef KORVANE_SOLVER_TREE_H_
#define KORVANE_SOLVER_TREE_H_

#include <cstdint>
#include <vector>

#include "korvane/solver/solver.h"

namespace korvane::solver {

enum class NodeKind : std::uint8_t { kAction, kChance, kFold, kShowdown };

// One node. Its children are nodes [first, first + count) of the tree; a chance node's children
// are its cards' (the deal numbers them), a terminal node has none.
struct Node {
    NodeKind kind;
    std::uint8_t player;     // who acts (action), who folded (fold)
    std::uint8_t street;     // of the board at the node
    Move move;               // the move that led here (a chance child: Kind::kCheck, unused)
    int pot;                 // every chip in: the starting pot and both players' chips since
    std::array<int, 2> put;  // each player's chips since the root
    int before = 0;          // each player's chips since the root on earlier streets
    std::uint32_t parent = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::uint32_t end = 0;     // one past the last node of the subtree below (first.. end)
    std::uint32_t board = 0;   // the deal's number of the board at the node
    int card = -1;             // the card dealt, at a chance node's child
    std::uint64_t offset = 0;  // of an action node's regrets and strategy sums in the storage
};

// The betting of one street, from a standing state, for the builder.
struct BetState {
    int street;
    int pot;                 // at the start of the street
    int stack;               // behind at the start of the street, both players
    std::array<int, 2> put;  // on this street
    int to_act;
    int last_raise = 0;       // the last bet or raise increment on this street
    bool opened = false;      // someone has acted on this street
    int aggressor = -1;       // who bet or raised last on this street, -1 if none
    int prev_aggressor = -1;  // the same of the street before
};

// Returns the moves open in a state, in order: fold, check or call, bets or raises from the
// smallest, all-in last.
std::vector<Move> open_moves(const SolveConfig& config, const BetState& state);

// Returns the state after a move that keeps the street going (a check that is not the second,
// a bet, a raise). REQUIRES: the move is open in the state and does not close the street.
BetState after(const BetState& state, const Move& move);

// Returns whether a move closes the street (a call, or a check by the second to act).
bool closes_street(const BetState& state, const Move& move);

// Returns the sizes in chips of a player's bets or raises in a state, after the thresholds and
// merging: street totals, ascending, distinct, the all-in (the state's stack) last when open.
std::vector<int> bet_amounts(const SolveConfig& config, const BetState& state);

}  // namespace korvane::solver

#endif  // KORVANE_SOLVER_TREE_H_
