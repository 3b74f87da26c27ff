// The analysis behind korvane-hand's report.
// For now on the flop against random only, through analyse_flop, until the engine's general
// analysis is there.
#include "hand_analysis.h"

#include <cmath>
#include <string>

#include "command_line.h"
#include "hand_figures.h"
#include "korvane/analysis/cards.h"
#include "korvane/engine/fast_flop.h"

namespace korvane::cli {

// Works out a hand's strength and potential on the flop against a random holding. analyseHand
// takes the counts and transitions from analyse_flop and derives the ratios from them;
// strengthAgainst and effectiveAgainst then extend those figures to several opponents, so a
// strength of 0.8 becomes 0.64 against two.
double strengthAgainst(const HandFigures& f, int opponents) {
    return std::pow(f.strength, opponents);
}

// Only the strength is scaled, not the potentials: from 0.64, with npot 0.1 and ppot 0.2, it is
// 0.64 * 0.9 + 0.36 * 0.2 = 0.648.
double effectiveAgainst(const HandFigures& f, int opponents) {
    const double hs = strengthAgainst(f, opponents);
    return hs * (1 - f.npot) + (1 - hs) * f.ppot;
}

HandRange rangeOf(const std::string& text, const HandQuestion& /*q*/) {
    if (text != "random" && text != "any") throw BadInput("only random ranges for now");
    return {"random", true};
}

HandFigures analyseHand(const HandQuestion& q, const HandRange& /*range*/) {
    // Also guards the fixed array below, which reads exactly three board cards.
    if (q.board.size() != 3 || !q.dead.empty()) throw BadInput("only flops for now");
    init_deck(deck);
    const int indexes[5] = {q.hole[0], q.hole[1], q.board[0], q.board[1], q.board[2]};
    const FlopAnalysis a = analyse_flop(indexes);
    HandFigures f;
    f.value = a.ourValue;
    f.holdings = a.holdings;
    f.ahead = a.ahead;
    f.tied = a.tied;
    f.behind = a.behind;
    // With 600 ahead, 50 tied and 431 behind this is 625 / 1081, about 0.578.
    f.strength = (f.ahead + f.tied / 2) / (f.ahead + f.tied + f.behind);
    for (int now = 0; now < 3; ++now)
        for (int end = 0; end < 3; ++end) f.transitions[now][end] = a.hp[now][end];
    const auto& hp = f.transitions;
    const double rowB = hp[kBehind][0] + hp[kBehind][1] + hp[kBehind][2];
    const double rowT = hp[kTied][0] + hp[kTied][1] + hp[kTied][2];
    const double rowA = hp[kAhead][0] + hp[kAhead][1] + hp[kAhead][2];
    // Tied holdings can go either way, so half their weight counts in each denominator.
    const double pden = rowB + rowT / 2;
    const double nden = rowA + rowT / 2;
    // A hand that is never behind or tied has nothing to gain, so 0 replaces 0/0.
    f.ppot = pden == 0
                 ? 0
                 : (hp[kBehind][kAhead] + hp[kBehind][kTied] / 2 + hp[kTied][kAhead] / 2) / pden;
    f.npot = nden == 0
                 ? 0
                 : (hp[kAhead][kBehind] + hp[kTied][kBehind] / 2 + hp[kAhead][kTied] / 2) / nden;
    f.ehs = f.strength * (1 - f.npot) + (1 - f.strength) * f.ppot;
    f.ehs2 = 0;  // needs the engine
    return f;
}

}  // namespace korvane::cli
