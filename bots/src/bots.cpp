// The computer players: a strength from the engine's numbers, the pot odds and the stacks, and a
// drawn choice among the moves that they make sensible.
#include "korvane/bots/bots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "korvane/bots/numbers.h"
#include "korvane/bots/preflop.h"
#include "korvane/bots/price.h"
#include "korvane/solver/solver.h"

namespace korvane::standard {

namespace {

// The share 0..1 of the 1326 holdings whose pre-flop equity against a random hand is below that
// of each class, ties counting half: 1 is the best hand, 0 the worst.
const std::array<float, 169>& preflop_rank() {
    static const std::array<float, 169> rank = [] {
        std::array<int, 169> holdings{};
        for (int a = 0; a < kDeckCards; ++a)
            for (int b = a + 1; b < kDeckCards; ++b) ++holdings[preflop_class(a, b)];
        std::array<float, 169> r{};
        for (int c = 0; c < 169; ++c) {
            int below = 0;
            int same = 0;
            for (int o = 0; o < 169; ++o) {
                if (detail::kPreflopPoints[o] < detail::kPreflopPoints[c]) below += holdings[o];
                if (detail::kPreflopPoints[o] == detail::kPreflopPoints[c]) same += holdings[o];
            }
            r[c] = (static_cast<float>(below) + static_cast<float>(same) / 2) / kHoldings;
        }
        return r;
    }();
    return rank;
}

float rank_of_holding(int h) {
    const HoldingCards c = holding_cards(h);
    return preflop_rank()[preflop_class(c.low, c.high)];
}

// The value of the worst pair: every value above it is no more than a high card.
constexpr short kLastHighCard = 6185;

// Returns a draw in [0, 1).
double uniform(Draws& d) { return d.below(1 << 20) / static_cast<double>(1 << 20); }

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

// Returns 1 / (1 + e^(-x / width)): a soft step at 0.
double soft_step(double x, double width) { return 1.0 / (1.0 + std::exp(-x / width)); }

// How a level turns numbers into moves after the flop. Its strength is the equity of its hand
// against the ranges that it reads (or against random hands), the hand strength now with both
// potentials for the cards to come.
struct Style {
    double value;      // strength from which to bet for value
    double raise;      // strength from which to raise a bet for value
    double margin;     // strength above the price that a call wants
    double noise;      // half-width of the drawn error on every strength
    double value_mix;  // share of its value hands that it bets (the rest check)
    double bluff;      // share of the bluffs that the bet size makes sound
    double semi;       // chance of a bet with a draw (Ppot from 0.15) when checked to
    bool ranges;       // measures against the ranges that the opponents' moves suggest (else
                       // against one random hand, but for a call of a third of its stack)
    bool learns;       // trusts each opponent's moves by how often it has bet or raised
    bool solves;       // heads-up on the turn and river, plays the solver's strategy
};

// clang-format off
constexpr Style kEasy   {0.80, 0.94, -0.04, 0.10, 0.55, 0.10, 0.10, false, false, false};
constexpr Style kNormal {0.62, 0.84,  0.03, 0.00, 0.90, 0.60, 0.35, true,  false, false};
constexpr Style kHard   {0.60, 0.78,  0.08, 0.00, 1.00, 0.60, 0.25, true,  true,  true};
// clang-format on

// What a decision looks at.
struct Spot {
    const Table& t;
    int seat;
    const Seat& me;
    Legal l;
    int opponents;  // other seats in the hand
    int pot;        // every chip in the middle, bets included
};

// Returns a bet or raise to the round total `to`, within the limits; all in instead when it would
// leave less than a third of the pot behind.
Action raise_to(const Spot& s, int to) {
    const int call_to = s.me.bet + s.l.to_call;
    to = std::max(to, s.l.min_to);
    const int pot_after = s.pot + s.l.to_call + 2 * (to - call_to);
    if (!s.l.can_raise || to >= s.l.max_to || 3 * (s.l.max_to - to) < pot_after) {
        if (s.l.can_all_in) return {Move::kAllIn, 0};
        return s.l.can_check ? Action{Move::kCheck, 0} : Action{Move::kCall, 0};
    }
    return {Move::kRaise, to};
}

// Returns a bet of `fraction` of the pot, or a raise by that fraction of the pot after our call.
Action sized(const Spot& s, double fraction) {
    const double base = s.l.is_bet ? 0 : s.t.highest;
    return raise_to(s, static_cast<int>(std::lround(base + fraction * (s.pot + s.l.to_call))));
}

Action check_or_fold(const Spot& s) {
    return s.l.can_check ? Action{Move::kCheck, 0} : Action{Move::kFold, 0};
}

Action check_or_call(const Spot& s) {
    return s.l.can_check ? Action{Move::kCheck, 0} : Action{Move::kCall, 0};
}

// ---- Ranges: what an opponent's moves in this hand suggest it holds ----

// The share of holdings below each holding on a board, by value (ties half), ignoring which
// cards the holdings share: the rank a bet on that board is measured with.
std::array<float, kHoldings> board_ranks(const std::vector<int>& board) {
    std::array<short, kHoldings> value{};
    std::vector<short> sorted;
    bool used[kDeckCards] = {};
    for (int c : board) used[c] = true;
    for (int h = 0; h < kHoldings; ++h) {
        const HoldingCards cards = holding_cards(h);
        if (used[cards.low] || used[cards.high]) continue;
        value[h] = holding_value(cards.low, cards.high, board);
        sorted.push_back(value[h]);
    }
    std::sort(sorted.begin(), sorted.end());
    std::array<float, kHoldings> rank{};
    const auto n = static_cast<float>(sorted.size());
    for (int h = 0; h < kHoldings; ++h) {
        if (value[h] == 0) continue;
        // Values below ours are better hands: the worse ones are those above.
        const auto better = std::lower_bound(sorted.begin(), sorted.end(), value[h]);
        const auto worse = std::upper_bound(sorted.begin(), sorted.end(), value[h]);
        const float same = static_cast<float>(worse - better);
        rank[h] = (static_cast<float>(sorted.end() - worse) + same / 2) / n;
    }
    return rank;
}

// Returns the range of one opponent: every holding that our cards and the board leave, narrowed
// by its moves in this hand. `trust` (0..1.2) says how much its bets mean: less for a seat that
// bets and raises often.
Range model_range(const Table& t, int opponent, const std::array<int, 2>& ours, double trust,
                  const std::array<std::array<float, kHoldings>, 4>& ranks) {
    std::array<double, kHoldings> r{};
    bool used[kDeckCards] = {};
    used[ours[0]] = used[ours[1]] = true;
    for (int c : t.board) used[c] = true;
    for (int h = 0; h < kHoldings; ++h) {
        const HoldingCards cards = holding_cards(h);
        r[h] = used[cards.low] || used[cards.high] ? 0.0 : 1.0;
    }

    // A bet counts only up to what some other seat could match: chips above that are no bet.
    int cap = 0;
    for (int s = 0; s < kSeats; ++s)
        if (s != opponent) cap = std::max(cap, t.seats[s].stack + t.seats[s].committed);
    int put = 0;  // the opponent's chips in before each of its moves
    Street street = Street::kPreflop;
    int pot = 0;
    for (const Event& e : t.events) {
        if (e.kind == EventKind::kBoard) {
            street = e.street;
            continue;
        }
        const std::array<float, kHoldings>& rank = ranks[static_cast<int>(street)];
        if (e.kind == EventKind::kSmallBlind || e.kind == EventKind::kBigBlind) {
            pot += e.amount;
            if (e.seat == opponent) put += e.amount;
        }
        if (e.kind != EventKind::kAction) continue;
        pot += e.amount;
        if (e.seat != opponent) continue;
        const int amount = std::min(e.amount, std::max(0, cap - put));
        put += e.amount;
        const double size = amount / std::max(1.0, static_cast<double>(pot - e.amount));
        for (int h = 0; h < kHoldings; ++h) {
            if (r[h] == 0) continue;
            const double x = rank[h];
            double keep = 1;
            if (street == Street::kPreflop) {
                // The larger the raise, the stronger the range: from the top quarter for a raise
                // to three times the pot, to the top tenth for one of three pots or more.
                if (e.play == Play::kRaise) {
                    keep = soft_step(x - (0.70 + 0.06 * std::min(size, 3.0)), 0.05);
                }
                if (e.play == Play::kCall) keep = soft_step(x - 0.45, 0.08);
            } else {
                if (e.play == Play::kBet || e.play == Play::kRaise)
                    keep = 0.12 + 0.88 * std::pow(x, 1.5 + std::min(size, 2.0));
                if (e.play == Play::kCall) keep = 0.25 + 0.75 * x;
                if (e.play == Play::kCheck) keep = 1 - 0.5 * std::pow(x, 4);
            }
            r[h] *= std::pow(keep, trust);
        }
    }
    Range range;
    for (int h = 0; h < kHoldings; ++h)
        if (r[h] > 0) range.set_weight(h, r[h]);
    return range;
}

// The rank of every holding on each street so far: pre-flop by equity, later by value.
std::array<std::array<float, kHoldings>, 4> street_ranks(const Table& t) {
    std::array<std::array<float, kHoldings>, 4> ranks{};
    for (int h = 0; h < kHoldings; ++h) ranks[0][h] = rank_of_holding(h);
    for (int street = 1; street <= static_cast<int>(t.street); ++street) {
        const std::ptrdiff_t shown = street + 2;
        ranks[street] = board_ranks(std::vector<int>(t.board.begin(), t.board.begin() + shown));
    }
    return ranks;
}

// ---- Heads-up on the turn and the river: the solver's strategy ----

// The bet sizes of the solved trees, on every street: two thirds of the pot, all in; a raise is
// all in.
constexpr double kSolvedBet = 0.66;

// How the river's tree is solved: at most `iterations` (it stops sooner once within `accuracy`
// of the pot of an equilibrium), with the holdings below `prune` of a range's heaviest left
// out; a fixed count, so that the same spot is solved the same way and a seed plays the same
// game. A few ms on one thread, within 0.3 % of the pot. The turn is played by the rules: its
// tree holds a river tree for each card to come, an iteration costs some 5 ms, and the ten that
// fit a tenth of a second left it a tenth of the pot from an equilibrium, which played no better
// than the rules against the scripted players and made every level match twenty times longer.
struct SolvedStreet {
    int iterations;
    double accuracy;
    double prune;
};
constexpr SolvedStreet kSolvedRiver{80, 0.003, 1.0 / 50};

// The solver's street of a board of 4 or 5 cards.
int solver_street(const Table& t) { return static_cast<int>(t.board.size()) - 3; }

// The node of the last decision solved on this thread, by the spot's text: the same decision
// asked again (another draw, a test's loop) is neither solved nor looked up again.
struct CachedNode {
    std::string key;
    std::optional<solver::NodeAnswer> node;  // none where the tree has no node for it
};

std::string spot_key(const solver::SolveConfig& c, const std::string& path) {
    std::string key = std::to_string(c.board.mask()) + " " + std::to_string(c.pot) + " " +
                      std::to_string(c.stack) + " " + path;
    for (const auto& player : c.sizes)
        for (const solver::StreetSizes& street : player)
            for (const solver::BetSize& b : street.bets) key += " " + std::to_string(b.value);
    double sums[2] = {0, 0};
    for (int h = 0; h < kHoldings; ++h) {
        sums[0] += c.oop.weight(h) * (h + 1);
        sums[1] += c.ip.weight(h) * (h + 1);
    }
    return key + " " + std::to_string(sums[0]) + " " + std::to_string(sums[1]);
}

// The street's betting so far, as the solved tree reads it: none (we are first), their check,
// their bet, or our check and their bet.
struct BettingLine {
    bool we_oop = false;
    std::string path;            // the tree's path to the node before the bet we face, if any
    const Event* bet = nullptr;  // the bet we face
};

// Returns false for a street's betting that the solved tree does not hold.
bool read_line(const Spot& s, BettingLine& out) {
    std::vector<const Event*> line;
    for (const Event& e : s.t.events) {
        if (e.kind == EventKind::kBoard) line.clear();
        if (e.kind == EventKind::kAction) line.push_back(&e);
    }
    out.we_oop = line.empty() || line[0]->seat == s.seat;
    if (line.size() == 1 && line[0]->seat != s.seat && line[0]->play == Play::kCheck) {
        out.path = "x";
    } else if (line.size() == 2 && line[0]->seat == s.seat && line[0]->play == Play::kCheck &&
               line[1]->play == Play::kBet) {
        out.path = "x ";
    } else if (!(line.empty() || (line.size() == 1 && line[0]->play == Play::kBet))) {
        return false;
    }
    out.bet = !line.empty() && line.back()->play == Play::kBet ? line.back() : nullptr;
    return true;
}

// Holdings below `share` of a range's heaviest are left out: they change the strategy little
// and cost the solver as much as any other. The holding `keep` stays in.
Range pruned(const Range& r, int keep, double share) {
    const std::array<double, kHoldings>& w = r.weights();
    const double heaviest = *std::max_element(w.begin(), w.end());
    Range p;
    for (int h = 0; h < kHoldings; ++h)
        if (w[h] > 0 && (w[h] >= heaviest * share || h == keep)) p.set_weight(h, w[h]);
    return p;
}

// The tree from the start of the street: the pruned ranges, two thirds of the pot or all in on
// this street and the next, and the bet we face (as a share of the pot) the only bet the
// bettor has on this street.
solver::SolveConfig solved_config(const Spot& s, const BettingLine& line, const Range& theirs,
                                  const Range& ours, int pot, int stack) {
    solver::SolveConfig config;
    for (int c : s.t.board) config.board = config.board | CardSet::of(c);
    const int street = solver_street(s.t);
    const double prune = kSolvedRiver.prune;
    const int h = holding_index(s.me.hole[0], s.me.hole[1]);
    config.oop = line.we_oop ? pruned(ours, h, prune) : pruned(theirs, -1, prune);
    config.ip = line.we_oop ? pruned(theirs, -1, prune) : pruned(ours, h, prune);
    config.pot = pot;
    config.stack = stack;
    const std::vector<solver::BetSize> bets = {{solver::BetSize::Kind::kPot, kSolvedBet}};
    const std::vector<solver::BetSize> raises = {{solver::BetSize::Kind::kAllIn, 0}};
    solver::set_all_sizes(config, bets, raises);
    config.add_allin = 1.5;
    config.force_allin = 0.3;
    config.donk = true;
    if (line.bet != nullptr) {
        const int bettor = line.we_oop ? solver::kIp : solver::kOop;
        config.sizes[bettor][street].bets = {
            {solver::BetSize::Kind::kPot, static_cast<double>(line.bet->to) / pot}};
    }
    return config;
}

solver::SolveOptions solved_options() {
    solver::SolveOptions options;
    options.max_iterations = kSolvedRiver.iterations;
    options.accuracy = kSolvedRiver.accuracy;
    options.threads = 1;
    return options;
}

// Draws our move by our holding's strategy at the node; false when the node has no strategy
// for the holding.
bool draw_solved_move(const Spot& s, const solver::NodeAnswer& node, int ours_player, Draws& draws,
                      Action& out) {
    const int h = holding_index(s.me.hole[0], s.me.hole[1]);
    for (const solver::HoldingAnswer& a : node.players[ours_player].holdings) {
        if (a.holding != h) continue;
        double u = uniform(draws);
        std::size_t pick = 0;
        while (pick + 1 < a.strategy.size() && u >= a.strategy[pick]) u -= a.strategy[pick++];
        const solver::Move& m = node.moves[pick];
        switch (m.kind) {
            case solver::Move::Kind::kFold:
                out = check_or_fold(s);
                break;
            case solver::Move::Kind::kCheck:
            case solver::Move::Kind::kCall:
                out = check_or_call(s);
                break;
            case solver::Move::Kind::kAllIn:
                out = {Move::kAllIn, 0};
                break;
            case solver::Move::Kind::kBet:
            case solver::Move::Kind::kRaise:
                out = raise_to(s, m.amount);
                break;
        }
        return true;
    }
    return false;
}

// Returns the tree that the hard level solves for a decision heads-up on the river,
// with nobody all in, when the street's betting so far is nothing, a check, or one bet (which
// the tree then holds at its size); false for any other spot, where the rules play.
bool solved_tree_at(const Spot& s, const Range& theirs, BettingLine& line, SolvedTree& out) {
    const Table& t = s.t;
    if (t.street != Street::kRiver || s.opponents != 1) return false;
    int other = -1;
    for (int o = 0; o < kSeats; ++o)
        if (o != s.seat && t.seats[o].in_hand) other = o;
    const Seat& them = t.seats[other];
    if (s.me.all_in || them.all_in || !read_line(s, line)) return false;

    int pot = 0;
    for (const Seat& seat : t.seats) pot += seat.committed - seat.bet;
    const int stack = std::min(s.me.stack + s.me.bet, them.stack + them.bet);
    if (pot <= 0 || stack <= 0) return false;
    // Our own range as the opponent reads it: the board alone rules holdings out.
    const std::array<int, 2> board_only = {t.board[0], t.board[1]};
    const Range ours = model_range(t, s.seat, board_only, 1.0, street_ranks(t));
    out.config = solved_config(s, line, theirs, ours, pot, stack);
    out.options = solved_options();
    return true;
}

// Returns the line of the decision's node in the solved game: the line before the bet we face,
// and the bettor's bet in the tree (its one size, or all in where the tree makes it so).
std::string node_line(const solver::SolvedGame& game, const BettingLine& line) {
    if (line.bet == nullptr) return line.path;
    const solver::NodeAnswer before = game.node(line.path.empty() ? "" : "x");
    const solver::Move* nearest = nullptr;
    for (const solver::Move& m : before.moves) {
        if (m.kind != solver::Move::Kind::kBet && m.kind != solver::Move::Kind::kAllIn) continue;
        if (nearest == nullptr ||
            std::abs(m.amount - line.bet->to) < std::abs(nearest->amount - line.bet->to))
            nearest = &m;
    }
    if (nearest == nullptr) throw solver::SolverError("no bet in the solved tree");
    return line.path + nearest->token();
}

// Returns the decision's node in the solved tree, solved only when the spot differs from the
// last one; nullptr where the tree has none. Throws SolverError where the solver refuses.
const solver::NodeAnswer* solved_node(const SolvedTree& tree, const BettingLine& line) {
    thread_local CachedNode last;
    const std::string key = spot_key(tree.config, line.path);
    if (last.key != key) {
        last.key = key;
        last.node.reset();
        const solver::SolvedGame game = solver::solve(tree.config, tree.options);
        last.node.emplace(game.node(node_line(game, line)));
    }
    return last.node ? &*last.node : nullptr;
}

// Returns the move that the solver's strategy draws for our holding at the decision's node of
// the solved tree; false when the tree has no such node or no strategy for the holding.
bool play_solved(const Spot& s, const BettingLine& line, const SolvedTree& tree, Draws& draws,
                 Action& out) {
    try {
        const solver::NodeAnswer* node = solved_node(tree, line);
        const int ours_player = line.we_oop ? solver::kOop : solver::kIp;
        if (node == nullptr || node->kind != solver::NodeAnswer::Kind::kAction ||
            node->player != ours_player)
            return false;
        return draw_solved_move(s, *node, ours_player, draws, out);
    } catch (const solver::SolverError&) {
        return false;
    }
}

// ---- The levels ----

// The classic game's coin: heads its rule on the hole cards (0 fold, 1 check or call, 2 bet or
// call), tails a drawn action; a bet is 10 plus a draw below a third of the stack.
Action coin_rule(const Spot& s, Draws& draws) {
    int action = 0;
    if (draws.below(2) == 1) {
        const int v = card_rank(s.me.hole[0]);
        const int w = card_rank(s.me.hole[1]);
        if (v <= 7 && w <= 7) {
            action = v == w ? 1 : 0;
        } else if (v <= 9 && w <= 9) {
            action = v == w ? 2 : 1;
        } else {
            action = 2;
        }
    } else {
        action = draws.below(3);
    }
    if (action == 0) return check_or_fold(s);
    if (action == 1 || !s.l.can_check) return check_or_call(s);
    const int third = s.me.stack / 3;
    const int amount = 10 + (third > 0 ? draws.below(third) : 0);
    if (!s.l.can_raise) return s.l.can_all_in ? Action{Move::kAllIn, 0} : check_or_call(s);
    return {Move::kRaise, std::clamp(s.me.bet + amount, s.l.min_to, s.l.max_to)};
}

// ---- Before the flop: the derived ranges by position and action ----

// A seat's place in the pre-flop order: the seat after the big blind acts first.
int preflop_order(const Table& t, int s) { return (s - t.big_blind - 1 + 2 * kSeats) % kSeats; }

// What has happened in the pre-flop round so far.
struct Round {
    int dealt = 0;          // seats dealt into the hand
    int raises = 0;         // raises above the big blind
    int opener = -1;        // the seat of the first raise
    int three_bettor = -1;  // the seat of the second
    int last_raiser = -1;
    int limpers = 0;  // calls of the big blind before the first raise
    int callers = 0;  // calls since the last raise
};

Round round_so_far(const Table& t) {
    Round r;
    for (const Seat& s : t.seats)
        if (s.in_game) ++r.dealt;
    for (const Event& e : t.events) {
        if (e.kind == EventKind::kBoard) break;
        if (e.kind != EventKind::kAction) continue;
        if (e.play == Play::kRaise) {
            ++r.raises;
            if (r.raises == 1) r.opener = e.seat;
            if (r.raises == 2) r.three_bettor = e.seat;
            r.last_raiser = e.seat;
            r.callers = 0;
        } else if (e.play == Play::kCall) {
            if (r.raises == 0)
                ++r.limpers;
            else
                ++r.callers;
        }
    }
    return r;
}

// The seating of a pre-flop round whose first seat in is `first`.
Seating seating_of(const Table& t, int first, int dealt) {
    if (dealt == 2) return {Opener::kHeadsUp, 1};
    if (first == t.small_blind) return {Opener::kSmallBlind, 1};
    int behind = 0;
    for (int s = 0; s < kSeats; ++s)
        if (t.seats[s].in_game && preflop_order(t, s) > preflop_order(t, first)) ++behind;
    return {Opener::kPlain, std::clamp(behind, 2, 5)};
}

// Which seat after `first` (1 = the next) `seat` is, in a seating of `behind` seats after it.
int seat_after(const Table& t, int first, int seat, const Seating& s) {
    int j = 1;
    for (int o = 0; o < kSeats; ++o)
        if (t.seats[o].in_game && preflop_order(t, o) > preflop_order(t, first) &&
            preflop_order(t, o) < preflop_order(t, seat))
            ++j;
    // The blinds are the last seats of every seating, whatever the seats between.
    if (seat == t.big_blind) j = s.behind;
    if (seat == t.small_blind && s.opener == Opener::kPlain) j = s.behind - 1;
    return std::clamp(j, 1, s.behind);
}

// A seat's chips at the start of the hand, in big blinds.
double chips_bb(const Table& t, const Seat& s) {
    return (s.stack + s.committed) / static_cast<double>(t.big_blind_size);
}

// The effective stack between us and the deepest other seat still in, in big blinds.
double effective_bb(const Table& t, int seat) {
    double deepest = 0;
    for (int o = 0; o < kSeats; ++o)
        if (o != seat && t.seats[o].in_hand) deepest = std::max(deepest, chips_bb(t, t.seats[o]));
    return std::min(chips_bb(t, t.seats[seat]), deepest);
}

// The weights of the classes from the top of the pre-flop order that make up `share` of every
// holding: the range of an aggressor whom the models do not cover.
ClassShares top_share(double share) {
    ClassShares r{};
    for (int c = 0; c < kClasses; ++c) r[c] = preflop_rank()[c] >= 1 - share ? 1 : 0;
    return r;
}

// The hands that two choices in a row both take.
ClassShares both(const ClassShares& a, const ClassShares& b) {
    ClassShares r{};
    for (int c = 0; c < kClasses; ++c) r[c] = a[c] * b[c];
    return r;
}

Action all_in_or_call(const Spot& s) {
    if (s.l.can_all_in) return {Move::kAllIn, 0};
    return check_or_call(s);
}

// How a level plays the derived ranges.
struct PreflopStyle {
    double error;       // half-width of the drawn error on an equity against a range
    double margin;      // equity above the price that a call of an all in wants
    double three_from;  // the 3-bet share of a class from which it 3-bets (0: mixes as drawn)
    double limp_share;  // share of its opens that it limps instead of raising
    double loose;       // equity against the opener's range from which it calls an open
};

// clang-format off
constexpr PreflopStyle kEasyPreflop   {0.05, -0.02, 0.95, 0.70, 0.38};
constexpr PreflopStyle kNormalPreflop {0.02,  0.01, 0.55, 0.00, 1.00};
constexpr PreflopStyle kHardPreflop   {0.00,  0.00, 0.00, 0.00, 1.00};
// clang-format on

// Calls an all in (or a bet that puts us all in) when our equity against the bettor's range
// meets the price of the call, within the level's error; other seats in the pot and to act
// ask a little more, since a call must beat them too.
Action call_all_in(const Spot& s, const PreflopStyle& ps, const ClassShares& range, int others,
                   Draws& draws) {
    const int c = preflop_class(s.me.hole[0], s.me.hole[1]);
    const double equity = equity_against(c, range) + ps.error * (2 * uniform(draws) - 1);
    const double needed = call_price(s.t, s.seat).needed + ps.margin + 0.04 * others;
    if (equity >= needed) return all_in_or_call(s);
    return check_or_fold(s);
}

// The seats still in and not all in, other than us, the bettor and those that have folded.
int others_in(const Table& t, int seat, int bettor) {
    int n = 0;
    for (int o = 0; o < kSeats; ++o)
        if (o != seat && o != bettor && t.seats[o].in_hand) ++n;
    return n;
}

// A raise (an open or a re-raise) to `to` chips, all in when that would put in more than two
// fifths of the stack.
Action preflop_raise(const Spot& s, int to) {
    const int total = s.me.stack + s.me.bet;
    if (5 * to > 2 * total) return all_in_or_call(s);
    return raise_to(s, to);
}

// What the pre-flop play of one spot reads: the level's style, the betting so far, our class
// and the draw that picks among the mixed moves.
struct PreflopSpot {
    const Spot& s;
    const PreflopStyle& ps;
    Round r;
    int c;       // our hand's class
    double mix;  // in [0, 1)
    bool easy;
    bool shoved;  // the bet we face is all in, or ours would go in with a call
};

// Nobody has raised: open (or push) by the first seat's range; after limpers, raise them
// with the range of a seat with more players behind, call with the rest of ours.
Action preflop_unraised(const PreflopSpot& p, Draws& draws) {
    const Spot& s = p.s;
    const Round& r = p.r;
    const int c = p.c;
    const double mix = p.mix;
    const PreflopStyle& ps = p.ps;
    const bool easy = p.easy;
    const Seating seating = seating_of(s.t, s.seat, r.dealt);
    Seating tighter = seating;
    if (r.limpers > 0 && seating.opener == Opener::kPlain)
        tighter.behind = std::min(5, seating.behind + r.limpers + 1);
    if (s.seat == s.t.big_blind) tighter = {Opener::kPlain, std::clamp(r.limpers + 3, 2, 5)};
    const double eff = effective_bb(s.t, s.seat);
    if (eff <= kPushFoldStacks.back()) {
        const PushFold pf = stored_push_fold(tighter, eff);
        if (mix < pf.push[c]) return all_in_or_call(s);
        return check_or_fold(s);
    }
    const Deep d = stored_deep(tighter, eff);
    const double open_freq = d.open[c];
    const int to = static_cast<int>(std::lround(
        s.t.big_blind_size * ((tighter.opener == Opener::kSmallBlind ? 3.0 : 2.5) + r.limpers)));
    if (mix < open_freq) {
        if (easy && uniform(draws) < ps.limp_share && s.l.to_call > 0) return {Move::kCall, 0};
        return preflop_raise(s, to);
    }
    if (s.l.can_check) return {Move::kCheck, 0};
    if (r.limpers > 0 && mix < stored_deep(seating, eff).open[c]) return {Move::kCall, 0};
    // Easy limps with what the button would open heads-up.
    if (easy && s.l.to_call <= s.t.big_blind_size &&
        mix < stored_deep({Opener::kHeadsUp, 1}, eff).open[c])
        return {Move::kCall, 0};
    return check_or_fold(s);
}

// Facing the open, with no limper before it.
Action preflop_facing_open(const PreflopSpot& p, Draws& draws) {
    const Spot& s = p.s;
    const Round& r = p.r;
    const int c = p.c;
    const double mix = p.mix;
    const PreflopStyle& ps = p.ps;
    const bool easy = p.easy;
    const Seating seating = seating_of(s.t, r.opener, r.dealt);
    const int j = seat_after(s.t, r.opener, s.seat, seating);
    const Seat& opener = s.t.seats[r.opener];
    const double eff = std::min(chips_bb(s.t, s.me), chips_bb(s.t, opener));
    if (p.shoved) {
        // The shover's range at what it can win from us: the effective stack.
        const ClassShares range = eff <= kPushFoldStacks.back()
                                      ? stored_push_fold(seating, eff).push
                                      : stored_deep(seating, eff).four_bet[j - 1];
        return call_all_in(s, ps, range, others_in(s.t, s.seat, r.opener), draws);
    }
    const Deep d = stored_deep(seating, eff);
    const double size = s.t.highest / static_cast<double>(s.t.big_blind_size);
    const double model_size = seating.opener == Opener::kSmallBlind ? 3.0 : 2.5;
    double three = d.three_bet[j - 1][c];
    double call = d.call[j - 1][c];
    if (size > 1.6 * model_size) {
        // A larger open than the model's: re-raise the hands that 4-bet, call by the price.
        three = d.four_bet[j - 1][c];
        const double realise = in_position_after(seating, j) ? 1.0 : 0.82;
        const double equity = equity_against(c, d.open);
        call = realise * equity >= call_price(s.t, s.seat).needed ? 1 : 0;
    }
    if (ps.three_from > 0) {
        // Pure choices: re-raise the hands that the model re-raises most of the time.
        const double both = three + call;
        three = three >= ps.three_from ? 1 : 0;
        call = three > 0 ? 0 : (both >= 0.5 ? 1 : 0);
    }
    if (easy && call == 0 && three == 0 && equity_against(c, d.open) >= ps.loose) call = 1;
    if (mix < three) {
        const double times = in_position_after(seating, j) ? 3 : 4;
        return preflop_raise(s, static_cast<int>(std::lround(s.t.highest * (times + r.callers))));
    }
    if (mix < three + call) return check_or_call(s);
    return check_or_fold(s);
}

// We opened and face a 3-bet, nobody else in.
Action preflop_facing_three_bet(const PreflopSpot& p, Draws& draws) {
    const Spot& s = p.s;
    const Round& r = p.r;
    const int c = p.c;
    const double mix = p.mix;
    const PreflopStyle& ps = p.ps;
    const Seating seating = seating_of(s.t, s.seat, r.dealt);
    const int j = seat_after(s.t, s.seat, r.three_bettor, seating);
    const double eff = std::min(chips_bb(s.t, s.me), chips_bb(s.t, s.t.seats[r.three_bettor]));
    const Deep d = stored_deep(seating, eff);
    if (p.shoved) return call_all_in(s, ps, d.three_bet[j - 1], 0, draws);
    if (mix < d.four_bet[j - 1][c]) return all_in_or_call(s);
    if (mix < d.four_bet[j - 1][c] + d.call_three[j - 1][c]) return check_or_call(s);
    return check_or_fold(s);
}

// We 3-bet the open and the opener 4-bets.
Action preflop_facing_four_bet(const PreflopSpot& p, Draws& draws) {
    const Spot& s = p.s;
    const Round& r = p.r;
    const PreflopStyle& ps = p.ps;
    const Seating seating = seating_of(s.t, r.opener, r.dealt);
    const int j = seat_after(s.t, r.opener, s.seat, seating);
    const double eff = std::min(chips_bb(s.t, s.me), chips_bb(s.t, s.t.seats[r.opener]));
    const Deep d = stored_deep(seating, eff);
    return call_all_in(s, ps, both(d.open, d.four_bet[j - 1]), others_in(s.t, s.seat, r.opener),
                       draws);
}

// Every other spot (raises after limps, cold calls of 3-bets, 5-bets): the last raiser's
// range from the number of raises, our equity against it and the price.
Action preflop_facing_raise(const PreflopSpot& p, Draws& draws) {
    const Spot& s = p.s;
    const Round& r = p.r;
    const int c = p.c;
    const double mix = p.mix;
    const PreflopStyle& ps = p.ps;
    const bool easy = p.easy;
    const double top = r.raises == 1 ? 0.25 : r.raises == 2 ? 0.08 : 0.035;
    const ClassShares range = top_share(top);
    const int others = others_in(s.t, s.seat, r.last_raiser);
    if (preflop_rank()[c] >= 1 - top / (easy ? 5 : 2.5) && mix < 0.9) {
        if (r.raises >= 3) return all_in_or_call(s);
        return preflop_raise(s, 3 * s.t.highest);
    }
    if (p.shoved) return call_all_in(s, ps, range, others, draws);
    const double equity = equity_against(c, range) + ps.error * (2 * uniform(draws) - 1);
    if (0.85 * equity >= call_price(s.t, s.seat).needed + 0.03 * others) return check_or_call(s);
    return check_or_fold(s);
}

Action preflop(const Spot& s, Level level, Draws& draws) {
    const PreflopStyle& ps = level == Level::kEasy     ? kEasyPreflop
                             : level == Level::kNormal ? kNormalPreflop
                                                       : kHardPreflop;
    const Round r = round_so_far(s.t);
    const int c = preflop_class(s.me.hole[0], s.me.hole[1]);
    const double mix = uniform(draws);
    const bool easy = level == Level::kEasy;
    if (r.raises == 0) return preflop_unraised({s, ps, r, c, mix, easy, false}, draws);

    const Seat& last = s.t.seats[r.last_raiser];
    // Whether the bet we face is all in, or so large that ours would go in with a call.
    const bool shoved = last.all_in || 5 * s.t.highest > 2 * (s.me.stack + s.me.bet);
    const PreflopSpot p{s, ps, r, c, mix, easy, shoved};
    if (r.raises == 1 && r.limpers == 0 && s.me.bet <= s.t.big_blind_size)
        return preflop_facing_open(p, draws);
    if (r.raises == 2 && r.opener == s.seat && r.callers == 0 && r.limpers == 0)
        return preflop_facing_three_bet(p, draws);
    if (r.raises == 3 && r.three_bettor == s.seat && r.last_raiser == r.opener)
        return preflop_facing_four_bet(p, draws);
    return preflop_facing_raise(p, draws);
}

Action postflop(const Spot& s, const Style& st, Draws& draws, const std::vector<Range>& ranges) {
    // Against one random hand, or against the ranges read from the opponents' moves (their
    // hand strengths multiplied: ours must beat them all), with the potentials against one
    // random hand; on the river both potentials are 0.
    const Strength numbers = street_strength(s.me.hole, s.t.board, 1);
    const CallPrice price = call_price(s.t, s.seat);
    // A call that puts in a third of what we have or more.
    const bool big = 3 * price.to_call >= s.me.stack + s.me.bet;
    double hs = numbers.hs;
    if (st.ranges || big) {
        hs = 1;
        for (const Range& r : ranges) hs *= range_strength(s.me.hole, s.t.board, r);
    }
    const double ppot = numbers.ppot;
    double strength = hs * (1 - numbers.npot) + (1 - hs) * ppot;
    strength = clamp01(strength + st.noise * (2 * uniform(draws) - 1));
    const bool river = s.t.board.size() == 5;
    const bool draw = !river && ppot >= 0.15;
    const double mix = uniform(draws);
    const double opponents = std::max(1, s.opponents);

    if (s.l.can_check) {
        const double fraction = strength >= 0.85 ? 0.8 : river ? 0.75 : 0.6;
        if (strength >= st.value) {
            if (mix < st.value_mix) return sized(s, fraction);
            return {Move::kCheck, 0};
        }
        // Bluffs as often as the bet size makes sound: a caller risks the bet to win the pot
        // and the bet, so of the hands that bet, a share f / (1 + 2 f) may be bluffs for a bet
        // of f pots. Our value bets are the hands above `value`, our bluffs come from those
        // below 0.4 (draws first, which can still win), fewer the more opponents there are.
        const double f = fraction;
        const double sound = (1 - st.value) / 0.4 * f / (1 + f) / (opponents * opponents);
        if (draw && mix < st.semi / opponents) return sized(s, fraction);
        if (strength < 0.4 && mix < st.bluff * sound) return sized(s, fraction);
        return {Move::kCheck, 0};
    }

    const bool can_raise = s.l.can_raise || s.l.can_all_in;
    if (strength >= st.raise && mix < 0.85 && can_raise) {
        return sized(s, 0.7 + 0.3 * (strength - st.raise) / (1 - st.raise));
    }
    // A raise with a draw, heads-up, now and then: it wins the pot or builds one to hit.
    if (draw && s.opponents == 1 && ppot >= 0.25 && mix < 0.3 * st.semi && can_raise &&
        price.to_call * 3 < s.me.stack)
        return sized(s, 0.8);
    // A big call wants a pair or a draw, whatever the price says: a loose level calls off its
    // stack only with something.
    if (big && ppot < 0.2 && holding_value(s.me.hole[0], s.me.hole[1], s.t.board) > kLastHighCard)
        return {Move::kFold, 0};
    if (strength >= price.needed + st.margin) return {Move::kCall, 0};
    return {Move::kFold, 0};
}

// Returns the spot of the seat's decision.
Spot spot_at(const Table& t, int seat) {
    Spot spot{t, seat, t.seats[seat], legal_actions(t), 0, 0};
    for (int o = 0; o < kSeats; ++o)
        if (o != seat && t.seats[o].in_hand) ++spot.opponents;
    spot.pot = spot.l.pot;
    return spot;
}

}  // namespace

bool parse_level(const std::string& word, Level& level) {
    if (word == "easy") {
        level = Level::kEasy;
    } else if (word == "normal") {
        level = Level::kNormal;
    } else if (word == "hard") {
        level = Level::kHard;
    } else if (word == "coin") {
        level = Level::kCoin;
    } else {
        return false;
    }
    return true;
}

std::vector<Range> Bot::read_ranges(const Table& t) const {
    const Style& st = level_ == Level::kEasy ? kEasy : level_ == Level::kNormal ? kNormal : kHard;
    std::vector<Range> ranges;
    const auto ranks = street_ranks(t);
    for (int o = 0; o < kSeats; ++o) {
        if (o == seat_ || !t.seats[o].in_hand) continue;
        // A seat that bets or raises a quarter of the time is taken at its word.
        const double rate = (aggressive_[o] + 1.0) / (aggressive_[o] + passive_[o] + 4.0);
        const double trust = st.learns ? std::clamp(0.25 / rate, 0.2, 1.2) : 1.0;
        ranges.push_back(model_range(t, o, t.seats[seat_].hole, trust, ranks));
    }
    return ranges;
}

Action Bot::decide(const Table& t, Draws& draws) const {
    const Spot spot = spot_at(t, seat_);
    if (level_ == Level::kCoin) return coin_rule(spot, draws);

    const Style& st = level_ == Level::kEasy ? kEasy : level_ == Level::kNormal ? kNormal : kHard;
    SeededDraws own(static_cast<unsigned long long>(draws.below(1 << 30)));
    if (t.street == Street::kPreflop) return preflop(spot, level_, own);
    const std::vector<Range> ranges = read_ranges(t);
    if (st.solves && ranges.size() == 1) {
        BettingLine line;
        SolvedTree tree;
        Action solved;
        if (solved_tree_at(spot, ranges[0], line, tree) &&
            play_solved(spot, line, tree, own, solved))
            return solved;
    }
    return postflop(spot, st, own, ranges);
}

std::optional<SolvedTree> Bot::solved_tree(const Table& t) const {
    if (level_ != Level::kHard || t.street == Street::kPreflop) return std::nullopt;
    const std::vector<Range> ranges = read_ranges(t);
    BettingLine line;
    SolvedTree tree;
    if (ranges.size() != 1 || !solved_tree_at(spot_at(t, seat_), ranges[0], line, tree))
        return std::nullopt;
    return tree;
}

void Bot::hand_over(const Table& t) {
    bool flop = false;
    for (const Event& e : t.events) {
        flop = flop || e.kind == EventKind::kBoard;
        if (!flop || e.kind != EventKind::kAction || e.seat == seat_) continue;
        if (e.play == Play::kBet || e.play == Play::kRaise) ++aggressive_[e.seat];
        if (e.play == Play::kCheck || e.play == Play::kCall) ++passive_[e.seat];
    }
}

Range opponent_range(const Table& t, int opponent, int viewer, double trust) {
    return model_range(t, opponent, t.seats[viewer].hole, trust, street_ranks(t));
}

void prepare_bots() {
    (void)preflop_rank();
    (void)matchup_equity(0, 0);
}

}  // namespace korvane::standard
