// What korvane-hand's report is asked: our cards, the board, the dead cards, the opponents'
// range and how many hold it.
#ifndef KORVANE_CLI_HAND_QUESTION_H_
#define KORVANE_CLI_HAND_QUESTION_H_

#include <string>
#include <vector>

#include "korvane/engine/range.h"

namespace korvane::cli {

struct HandQuestion {
    std::vector<int> hole;   // two deck indexes, in the order given
    std::vector<int> board;  // 3, 4 or 5 deck indexes, in the order given
    std::vector<int> dead;   // deck indexes that nobody holds and that do not come
    Range range;             // the opponents' holdings
    int opponents = 1;       // how many opponents hold the range
    bool opponentsGiven = false;
};

}  // namespace korvane::cli

#endif  // KORVANE_CLI_HAND_QUESTION_H_
