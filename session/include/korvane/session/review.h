// The coach (--review): each decision of the human weighed by the engine's reckoning, the hand's
// review after it, and the session's total by street with its costliest decisions.
//
// The reckoning: the equity of the human's hand against the ranges that the hard computer
// players read for each opponent still in (bots.h, opponent_range): before the flop the
// engine's equity against one holding of each range, after it the hand strength against each
// range, multiplied over the opponents. With that equity E, the pot P before the move and the
// price of a call C (price.h: can_win is P + C, counted up to what the caller can win), each
// move's chips against folding now:
//   fold 0; check E x P; call E x (P + C) - C;
//   raise by X beyond the call (the move taken, or else a raise of the pot, within the stack),
//   every opponent in calling it: E x (P + C + (k + 1) X) - (C + X), k opponents.
// The move taken costs the best of these less its own (0 when it was the best). The model has
// no later streets and no folds of the others: a reckoning, not a solver.
#ifndef KORVANE_SESSION_REVIEW_H_
#define KORVANE_SESSION_REVIEW_H_

#include <string>
#include <vector>

#include "korvane/standard/table.h"

namespace korvane::standard {

// One decision, weighed.
struct Decision {
    int hand = 0;  // the table's hand number
    Street street = Street::kPreflop;
    std::string taken;  // "fold", "check", "call", "bet", "raise"
    std::string best;   // the best of fold, check or call, and bet or raise
    double equity = 0;  // 0 .. 1
    int to_call = 0;    // the price: chips to call, into the pot it can win
    int can_win = 0;
    double taken_chips = 0;  // the move's chips against folding now
    double best_chips = 0;
    double cost() const { return best_chips - taken_chips; }
};

// Returns the decision of the seat whose turn it is, about to make this move.
// REQUIRES: it is the seat's turn, the move is open to it, an opponent is in the hand.
Decision weigh_decision(const Table& t, const Action& a);

// Returns the line of one decision: "  Flop, call: equity 55.0%, price 30.8% ($40 into $130);
// best", or what the move cost against the best one, "...; -$31.50 vs raise".
std::string decision_line(const Decision& d);

// Returns the lines that end a session's review: what the decisions cost in all and by street,
// and the three costliest (fewer when there were fewer that cost anything). Nothing without a
// decision.
std::vector<std::string> review_summary(const std::vector<Decision>& decisions);

}  // namespace korvane::standard

#endif  // KORVANE_SESSION_REVIEW_H_
