// The figures of one hand against a range, as korvane-hand's report shows them, and the facts
// of the command line they answer.
#ifndef KORVANE_CLI_HAND_FIGURES_H_
#define KORVANE_CLI_HAND_FIGURES_H_

#include <string>
#include <vector>

namespace korvane::cli {

// States seen from our side: behind the opponent's holding, tied with it, ahead of it.
enum Standing { kBehind = 0, kTied = 1, kAhead = 2 };

// What was asked: our cards, the board, the dead cards, the range and the opponents.
struct HandQuestion {
    std::vector<int> hole;   // two deck indexes
    std::vector<int> board;  // 3, 4 or 5 deck indexes
    std::vector<int> dead;   // deck indexes that nobody holds
    std::string vs;          // the range, as the engine writes it
    int opponents = 1;       // how many opponents hold the range
    bool opponentsGiven = false;
};

// The answer. Weights are sums of the weights of the range's holdings; a fraction with a zero
// denominator is 0.
struct HandFigures {
    short value = 0;   // the best five of our cards and the board, 1 .. 7462
    int holdings = 0;  // holdings of the range that meet none of the known cards
    double ahead = 0, tied = 0, behind = 0;
    double strength = 0;  // (ahead + tied / 2) / (ahead + tied + behind)
    double ppot = 0, npot = 0, ehs = 0;
    double ehs2 = 0;                // the mean square of the strength on the river boards
    double transitions[3][3] = {};  // weight of runouts [standing now][standing at the river]
};

// Returns the strength against n opponents, strength^n (the usual approximation).
double strengthAgainst(const HandFigures& f, int opponents);

// Returns the effective strength from strengthAgainst: HS_n (1 - Npot) + (1 - HS_n) Ppot.
double effectiveAgainst(const HandFigures& f, int opponents);

}  // namespace korvane::cli

#endif  // KORVANE_CLI_HAND_FIGURES_H_
