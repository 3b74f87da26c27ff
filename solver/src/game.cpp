// The deal and the tree of a configuration: the live holdings, the suit symmetry that the
// input keeps, the boards the tree reaches, and every node from the root, built depth first
// with each node's children side by side.
#include "game.h"

#include <algorithm>
#include <numeric>

#include "korvane/engine/fast_eval.h"

namespace korvane::solver {
namespace {

// Card numbers run suit by suit, 13 ranks each, so only the suit part changes: under {0, 1, 3, 2},
// the card of suit 2 and rank 1 becomes 3 * 13 + 1 = 40.
int apply_suits(const std::array<int, 4>& perm, int card) {
    return perm[card_suit(card)] * 13 + card_rank(card);
}

CardSet apply_suits(const std::array<int, 4>& perm, CardSet cards) {
    CardSet out;
    for (const int c : cards.indexes()) out = out | CardSet::of(apply_suits(perm, c));
    return out;
}

// The images can come in either order, since a permutation may lift the low card's suit above the
// high one's; this relies on holding_index taking them so.
int apply_suits_holding(const std::array<int, 4>& perm, int holding) {
    const HoldingCards c = holding_cards(holding);
    return holding_index(apply_suits(perm, c.low), apply_suits(perm, c.high));
}

void check_input(const SolveConfig& config) {
    const int cards = config.board.size();
    if (cards < 3 || cards > 5)
        throw SolverError("the board has " + std::to_string(cards) +
                          " cards (a solve starts on the flop, turn or river: 3, 4 or 5)");
    if (config.board.intersects(config.dead))
        throw SolverError("the board and the dead cards meet (" +
                          (config.board & config.dead).to_string() + ")");
    if (config.pot <= 0) throw SolverError("the pot must be positive");
    if (config.stack <= 0) throw SolverError("the stack must be positive");
    // The negated test also rejects NaN, for which every comparison is false; share < 0 would let
    // it through.
    for (const double share : {config.add_allin, config.force_allin, config.merge})
        if (!(share >= 0)) throw SolverError("a threshold must be a share of the pot, 0 or more");
}

}  // namespace

Game::Game(const SolveConfig& config, bool isomorphism) : config_(config) {
    check_input(config_);
    // The order of these steps matters: find_symmetry indexes the live holdings, and board_of
    // needs the symmetry to group the cards to come.
    add_holdings();
    find_symmetry(isomorphism);
    BetState root{};
    root.street = config_.board.size() - 3;
    root.pot = config_.pot;
    root.stack = config_.stack;
    root.put = {0, 0};
    root.to_act = kOop;
    // This one call creates every board the tree can reach, since board_of and fill_orbits call
    // each other down to five cards. So boards_ no longer grows while the nodes are built.
    const std::uint32_t board = board_of(config_.board);
    nodes_.resize(1);
    nodes_[0].parent = 0;
    build_action(0, root, board);
    rank_river_boards();
    count();
}

// Fills both players' live holdings in ascending holding number, then what depends on the pair of
// ranges: the same_ index and the total weight of the possible deals.
void Game::add_holdings() {
    const CardSet out = config_.board | config_.dead;
    const std::array<const Range*, 2> ranges = {&config_.oop, &config_.ip};
    for (int p = 0; p < 2; ++p) {
        Holdings& hs = holdings_[p];
        hs.index.fill(-1);
        for (int h = 0; h < kHoldings; ++h) {
            const double w = ranges[p]->weight(h);
            if (w <= 0 || holding_set(h).intersects(out)) continue;
            const HoldingCards c = holding_cards(h);
            const auto i = static_cast<std::uint32_t>(hs.number.size());
            hs.index[h] = static_cast<int>(i);
            hs.number.push_back(h);
            hs.weight.push_back(static_cast<float>(w));
            hs.cards.push_back(
                {static_cast<std::uint8_t>(c.low), static_cast<std::uint8_t>(c.high)});
            hs.with_card[c.low].push_back(i);
            hs.with_card[c.high].push_back(i);
        }
        if (hs.number.empty())
            throw SolverError(std::string(p == kOop ? "OOP" : "IP") +
                              "'s range has no holding off the board and the dead cards");
        // Ranking keeps indexes and the bounds lo and hi in 16 bits, and a bound can equal the
        // count itself, so 65535 is the largest count that fits.
        if (hs.number.size() > 65535) throw SolverError("too many holdings");
    }
    // A loop of its own, because it reads the other player's index table, which must be complete
    // for both players first.
    for (int p = 0; p < 2; ++p) {
        same_[p].resize(holdings_[p].size());
        for (int i = 0; i < holdings_[p].size(); ++i)
            same_[p][i] = holdings_[1 - p].index[holdings_[p].number[i]];
    }
    for (int i = 0; i < holdings_[0].size(); ++i)
        for (int j = 0; j < holdings_[1].size(); ++j)
            if (!holding_set(holdings_[0].number[i])
                     .intersects(holding_set(holdings_[1].number[j])))
                pair_weight_ += double{holdings_[0].weight[i]} * holdings_[1].weight[j];
    if (pair_weight_ <= 0)
        throw SolverError("the two ranges leave no deal (their holdings always meet)");
}

// Tries all 24 suit permutations and keeps those that leave the dead cards and both ranges'
// weights exactly equal. The board is not tested here: fill_orbits does that for each board, as a
// later card can break a symmetry. The identity comes first and always passes, so symmetry_ is
// never empty and entry 0 is the identity, the only one when isomorphism is off.
void Game::find_symmetry(bool isomorphism) {
    std::array<int, 4> perm = {0, 1, 2, 3};
    do {
        bool keeps = apply_suits(perm, config_.dead) == config_.dead;
        for (int h = 0; keeps && h < kHoldings; ++h) {
            const int g = apply_suits_holding(perm, h);
            keeps = config_.oop.weight(h) == config_.oop.weight(g) &&
                    config_.ip.weight(h) == config_.ip.weight(g);
        }
        const bool identity = perm == std::array<int, 4>{0, 1, 2, 3};
        if (keeps && (isomorphism || identity)) symmetry_.push_back(perm);
    } while (std::next_permutation(perm.begin(), perm.end()));
    for (const auto& sigma : symmetry_) {
        std::array<int, 4> inv{};
        for (int s = 0; s < 4; ++s) inv[sigma[s]] = s;
        // The search always succeeds: if a permutation keeps the input, so does its inverse, and
        // the loop above has tried them all.
        inverse_.push_back(static_cast<int>(std::find(symmetry_.begin(), symmetry_.end(), inv) -
                                            symmetry_.begin()));
        std::array<std::vector<std::uint32_t>, 2> rename;
        for (int p = 0; p < 2; ++p) {
            const Holdings& hs = holdings_[p];
            rename[p].resize(hs.size());
            for (int i = 0; i < hs.size(); ++i) {
                // The holding i of the real board is the kept board's inv(h_i). Off a board that
                // the permutation keeps, it may be no live holding: such renames are never used.
                const int from = hs.index[apply_suits_holding(inv, hs.number[i])];
                // Falling back to i keeps each entry a valid index even where the renamed holding
                // is not live.
                rename[p][i] = static_cast<std::uint32_t>(from < 0 ? i : from);
            }
        }
        renames_.push_back(std::move(rename));
    }
    rename_suits_ = symmetry_;
}

// Returns the id of a set of cards, creating the board on first sight. Keyed by the set, so the
// same turn and river cards dealt in either order share one board, and its ranking is computed
// once.
std::uint32_t Game::board_of(CardSet cards) {
    const auto found = board_ids_.find(cards.mask());
    if (found != board_ids_.end()) return found->second;
    const auto id = static_cast<std::uint32_t>(boards_.size());
    // The board is registered and stored before fill_orbits, which calls back here and may move
    // boards_ as it grows; that is why both functions go by id and hold no reference across the
    // calls.
    board_ids_.emplace(cards.mask(), id);
    boards_.push_back({});
    boards_[id].cards = cards;
    if (cards.size() < 5) fill_orbits(id);
    return id;
}

// Splits the cards that may come into orbits under the permutations that keep this board, then
// creates the board behind each kept card. With nothing dead and ranges that treat all suits
// alike, a flop of one suit has 10 orbits of a single card in that suit and 13 orbits of three
// cards in the others: 23 subtrees in place of 49.
void Game::fill_orbits(std::uint32_t id) {
    const CardSet cards = boards_[id].cards;
    std::vector<int> keeping;  // the renames that keep this board
    for (int r = 0; r < static_cast<int>(symmetry_.size()); ++r)
        if (apply_suits(symmetry_[r], cards) == cards) keeping.push_back(r);
    // Board and dead cards start as covered, so they can neither be dealt nor appear in an orbit.
    // Cards are then scanned upwards, which makes the lowest card of each orbit the kept one.
    CardSet covered = cards | config_.dead;
    std::vector<Board::Orbit> orbits;
    for (int c = 0; c < kDeckCards; ++c) {
        if (covered.contains(c)) continue;
        Board::Orbit orbit{c, 0, {}};
        covered = covered | CardSet::of(c);
        for (const int r : keeping) {
            const int image = apply_suits(symmetry_[r], c);
            // Several permutations can give the same image, and the identity gives the card
            // itself. Taking only the first for a new image leaves exactly one rename per other
            // card, so no card is counted twice.
            if (covered.contains(image)) continue;
            covered = covered | CardSet::of(image);
            orbit.renames.push_back(static_cast<std::uint8_t>(r));
        }
        orbits.push_back(std::move(orbit));
    }
    for (Board::Orbit& orbit : orbits) orbit.board = board_of(cards | CardSet::of(orbit.card));
    boards_[id].orbits = std::move(orbits);
    // The 4 are the cards of the two holdings: on a flop with nothing dead, 52 - 3 - 4 = 45 cards
    // can come for a given pair.
    boards_[id].deals = kDeckCards - cards.size() - config_.dead.size() - 4;
}

// A rename r in the result is the permutation that turns the orbit's kept card into the given one.
// Both fields are -1 for a card on the board or dead, and for any card on a river board, which has
// no orbits.
Game::Dealt Game::deal(std::uint32_t board, int card) const {
    const Board& b = boards_[board];
    for (int o = 0; o < static_cast<int>(b.orbits.size()); ++o) {
        if (b.orbits[o].card == card) return {o, -1};
        for (const std::uint8_t r : b.orbits[o].renames)
            if (apply_suits(symmetry_[r], b.orbits[o].card) == card) return {o, r};
    }
    return {-1, -1};
}

void Game::set_node(std::uint32_t id, NodeKind kind, const BetState& s, std::uint32_t board) {
    Node& n = nodes_[id];
    n.kind = kind;
    n.street = static_cast<std::uint8_t>(s.street);
    n.board = board;
    // The pot in a BetState is the one at the start of its street, and it grows by equal amounts
    // from both players, so the halving is exact. With a starting pot of 100 and 50 each on the
    // flop, the turn has s.pot = 200 and before = 50; a bet of 60 by player 0 then gives put =
    // {110, 50} and pot = 260.
    const int before = (s.pot - config_.pot) / 2;  // each player's chips on earlier streets
    n.before = before;
    n.put = {before + s.put[0], before + s.put[1]};
    n.pot = config_.pot + n.put[0] + n.put[1];
}

// Appends the children as one block before any grandchild exists, so child i is first + i. The
// resize may move nodes_, so callers must go by id and not keep a Node reference across this call.
std::uint32_t Game::add_children(std::uint32_t id, std::size_t count) {
    const auto first = static_cast<std::uint32_t>(nodes_.size());
    nodes_.resize(nodes_.size() + count);
    nodes_[id].first = first;
    nodes_[id].count = static_cast<std::uint32_t>(count);
    for (std::uint32_t c = first; c < first + count; ++c) nodes_[c].parent = id;
    return first;
}

// Builds the subtree of a decision: each move leads to a fold, the end of the street, or the other
// decision that follows it.
void Game::build_action(std::uint32_t id, const BetState& s, std::uint32_t board) {
    set_node(id, NodeKind::kAction, s, board);
    nodes_[id].player = static_cast<std::uint8_t>(s.to_act);
    const std::vector<Move> moves = open_moves(config_, s);
    const std::uint32_t first = add_children(id, moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const std::uint32_t child = first + static_cast<std::uint32_t>(i);
        nodes_[child].move = moves[i];
        if (moves[i].kind == Move::Kind::kFold) {
            // A fold adds no chips, so the state before the move is the final one; player here is
            // the one who folded.
            set_node(child, NodeKind::kFold, s, board);
            nodes_[child].player = static_cast<std::uint8_t>(s.to_act);
        } else if (closes_street(s, moves[i])) {
            // The move is applied first, so that the chips of a closing call count in the showdown
            // or the next street's pot.
            BetState closed = after(s, moves[i]);
            build_street_end(child, closed, board);
        } else {
            build_action(child, after(s, moves[i]), board);
        }
    }
    // All nodes added since add_children belong to this subtree, so the ids from first up to end
    // are exactly its descendants.
    nodes_[id].end = static_cast<std::uint32_t>(nodes_.size());
}

void Game::build_street_end(std::uint32_t id, const BetState& s, std::uint32_t board) {
    // Reading player 0 alone is enough only if both have put in the same amount when a street
    // closes; the new pot below relies on this too.
    const bool all_in = s.put[0] == s.stack;
    if (s.street == kRiver) {
        set_node(id, NodeKind::kShowdown, s, board);
        return;
    }
    if (all_in) {
        build_runout(id, s, board);
        return;
    }
    set_node(id, NodeKind::kChance, s, board);
    BetState next{};
    next.street = s.street + 1;
    next.pot = s.pot + 2 * s.put[0];
    // The stack is what is left at the start of a street, so the all-in test compares it with this
    // street's chips only.
    next.stack = s.stack - s.put[0];
    next.put = {0, 0};
    next.to_act = kOop;
    next.prev_aggressor = s.aggressor;
    const std::vector<Board::Orbit> orbits = boards_[board].orbits;
    const std::uint32_t first = add_children(id, orbits.size());
    for (std::size_t o = 0; o < orbits.size(); ++o) {
        nodes_[first + o].card = orbits[o].card;
        build_action(first + static_cast<std::uint32_t>(o), next, orbits[o].board);
    }
    nodes_[id].end = static_cast<std::uint32_t>(nodes_.size());
}

// Deals the remaining cards with no more betting: an all-in on the flop gives two layers of chance
// nodes and then showdowns.
void Game::build_runout(std::uint32_t id, const BetState& s, std::uint32_t board) {
    if (boards_[board].cards.size() == 5) {
        set_node(id, NodeKind::kShowdown, s, board);
        return;
    }
    set_node(id, NodeKind::kChance, s, board);
    // The chips of the all-in street stay in put and the pot is left as it was, so set_node finds
    // the same totals at each node of the runout. Moving them into the pot as well would count
    // them twice.
    BetState next = s;
    next.street = s.street + 1;
    const std::vector<Board::Orbit> orbits = boards_[board].orbits;
    const std::uint32_t first = add_children(id, orbits.size());
    for (std::size_t o = 0; o < orbits.size(); ++o) {
        nodes_[first + o].card = orbits[o].card;
        build_runout(first + static_cast<std::uint32_t>(o), next, orbits[o].board);
    }
    nodes_[id].end = static_cast<std::uint32_t>(nodes_.size());
}

void Game::rank_river_board(Board& b) const {
    FastHand base;
    for (const int c : b.cards.indexes()) base = fast_add_id(base, c);
    std::array<std::vector<std::pair<int, int>>, 2> by_strength;  // (strength, index)
    for (int p = 0; p < 2; ++p) {
        const Holdings& hs = holdings_[p];
        for (int i = 0; i < hs.size(); ++i) {
            if (holding_set(hs.number[i]).intersects(b.cards)) continue;
            const FastHand hand = fast_add_id(fast_add_id(base, hs.cards[i][0]), hs.cards[i][1]);
            // The subtraction reverses the order of fast_value, so that the ascending sort puts
            // the weakest holding first. Equal strengths fall back to the index, which keeps the
            // order fixed.
            by_strength[p].emplace_back(7463 - fast_value(hand), i);
        }
        std::sort(by_strength[p].begin(), by_strength[p].end());
    }
    // Both lists ascend, so lo and hi only move forward and the pass is linear. If the other
    // player has strengths 10, 20, 20, 30, a holding of 20 gets lo = 1 and hi = 3: it beats one,
    // ties two and loses to one. Holdings that share a card with it are still counted in these
    // bounds.
    for (int p = 0; p < 2; ++p) {
        Ranking& r = b.ranked[p];
        const auto& other = by_strength[1 - p];
        std::size_t lo = 0, hi = 0;
        for (const auto& [strength, i] : by_strength[p]) {
            while (lo < other.size() && other[lo].first < strength) ++lo;
            while (hi < other.size() && other[hi].first <= strength) ++hi;
            r.index.push_back(static_cast<std::uint16_t>(i));
            r.cards.push_back(holdings_[p].cards[i]);
            r.lo.push_back(static_cast<std::uint16_t>(lo));
            r.hi.push_back(static_cast<std::uint16_t>(hi));
        }
    }
}

void Game::rank_river_boards() {
    for (Board& b : boards_)
        if (b.cards.size() == 5) rank_river_board(b);
}

void Game::count() {
    const int first_street = config_.board.size() - 3;
    for (Node& n : nodes_) {
        switch (n.kind) {
            case NodeKind::kAction:
                // Offsets follow node ids without gaps: a first node with 3 moves and 200 holdings
                // takes elements 0 to 599, and the next action node starts at 600. The product is
                // taken in 64 bits.
                n.offset = elements_;
                elements_ += std::uint64_t{n.count} * holdings_[n.player].size();
                ++size_.action_nodes;
                if (n.street == first_street) ++size_.first_street_action_nodes;
                break;
            case NodeKind::kChance:
                ++size_.chance_nodes;
                break;
            default:
                ++size_.terminal_nodes;
                break;
        }
    }
    // The betting tree alone: one card at each chance node.
    std::vector<std::uint32_t> todo = {0};
    while (!todo.empty()) {
        const Node& n = nodes_[todo.back()];
        todo.pop_back();
        if (n.kind == NodeKind::kAction) ++size_.betting_nodes;
        // One card stands for all because the moves depend on the configuration and the betting
        // state, not on the cards, so the subtrees below a chance node have the same betting.
        const std::uint32_t children =
            n.kind == NodeKind::kChance ? std::min(n.count, 1u) : n.count;
        for (std::uint32_t c = 0; c < children; ++c) todo.push_back(n.first + c);
    }
    size_.elements = elements_;
    size_.oop_holdings = holdings_[0].size();
    size_.ip_holdings = holdings_[1].size();
}

// The 8 is the size of one Ranking entry: two bytes each for index, lo and hi, and two for the
// cards. The rename lists inside the orbits and the vectors' spare capacity are not counted.
std::uint64_t Game::tree_bytes() const {
    std::uint64_t bytes = nodes_.size() * sizeof(Node) + boards_.size() * sizeof(Board);
    for (const Board& b : boards_)
        bytes += (b.ranked[0].index.size() + b.ranked[1].index.size()) * 8 +
                 b.orbits.size() * sizeof(Board::Orbit);
    return bytes;
}

}  // namespace korvane::solver
