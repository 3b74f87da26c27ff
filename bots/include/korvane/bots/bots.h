// The computer players of the standard game. Before the flop they play the ranges that the
// engine derives by position, action and stack (preflop.h), and call an all in when their equity
// against the shover's likely range meets the real price (price.h). After the flop a hand's
// strength is its equity against the ranges that the opponents' moves suggest (hand strength
// now, with both potentials): value bets from a threshold, bluffs at the share that the bet size
// makes sound, raises with strong hands and some draws, calls that the equity pays for. Every
// choice is drawn from the given draws, so that the same seed makes the same choices. Three
// levels:
// - easy is loose and passive: limps and calls wide, bets seldom, measures against one random
//   hand with a drawn error, and calls off a third of its stack only with a pair or a draw;
// - normal plays the ranges as pure choices, reads ranges at face value and bluffs less;
// - hard mixes as the ranges do, trusts each opponent's bets by how often it has bet after the
//   flop, and heads-up on the river plays the solver's strategy, solved in play.
// The classic game's coin rule, played in no-limit, is there to measure the levels against.
#ifndef KORVANE_BOTS_BOTS_H_
#define KORVANE_BOTS_BOTS_H_

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "korvane/bots/numbers.h"
#include "korvane/engine/range.h"
#include "korvane/solver/solver.h"
#include "korvane/standard/cards.h"
#include "korvane/standard/table.h"

namespace korvane::standard {

enum class Level {
    kEasy,
    kNormal,
    kHard,
    kCoin,  // the classic game's rule: a coin between a rule on the hole cards and chance
};

// Returns the level named "easy", "normal", "hard" or "coin"; false for any other word.
bool parse_level(const std::string& word, Level& level);

// The tree that the hard level solves for a decision and how: from the start of the street, the
// opponent's range as read from its moves and ours as it would read them, two thirds of the pot
// and all in on every street, the bet faced at its own size, a fixed number of iterations.
struct SolvedTree {
    solver::SolveConfig config;
    solver::SolveOptions options;
};

// A computer player for one seat. It remembers, across hands, how often each other seat bets
// or raises (hard uses it); a decision itself reads only the table.
class Bot {
public:
    Bot(Level level, int seat) : level_(level), seat_(seat) {}

    // Returns the bot's move. A decision takes well under 10 ms.
    // REQUIRES: it is this bot's seat's turn (t.to_act).
    Action decide(const Table& t, Draws& draws) const;

    // Returns the tree that decide solves and plays at this decision: hard only, heads-up on the
    // river with nobody all in and at most a check and a bet on the street so far;
    // nothing where the rules play.
    // REQUIRES: it is this bot's seat's turn (t.to_act).
    std::optional<SolvedTree> solved_tree(const Table& t) const;

    // Learns from a hand that is over: the other seats' bets and raises against their other moves.
    void hand_over(const Table& t);

    Level level() const { return level_; }

private:
    // The range of each other seat in the hand, as the level reads it.
    std::vector<Range> read_ranges(const Table& t) const;

    Level level_;
    int seat_;
    std::array<int, kSeats> aggressive_{};  // bets and raises seen, by seat
    std::array<int, kSeats> passive_{};     // checks and calls seen, by seat
};

// Builds the bots' own table (the rank of each pre-flop class) before the first decision, so that
// none waits for it.
void prepare_bots();

// Returns the range that the hard level gives an opponent, seen from the seat `viewer` (whose
// hole cards and the board rule holdings out): every holding at weight 1, narrowed by each of
// the opponent's moves in the hand so far, by its pre-flop rank before the flop and by its rank
// on the board after; `trust` (0.2 .. 1.2) says how strongly.
Range opponent_range(const Table& t, int opponent, int viewer, double trust);

}  // namespace korvane::standard

#endif  // KORVANE_BOTS_BOTS_H_
