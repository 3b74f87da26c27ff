// Seven-card evaluator: 21 five-card evaluations over perm7.
#include "korvane/analysis/eval7.h"

#include <cassert>

#include "korvane/analysis/card_code.h"
#include "korvane/analysis/eval5.h"
#include "korvane/analysis/tables.h"

namespace korvane {

short eval_7hand(const int* hand) {
    for (int i = 0; i < 7; ++i) assert(is_card_code(hand[i]));
    assert(all_distinct(hand, 7));
    // A local copy: the compiler then keeps the codes in registers across the evaluations, which
    // it could not for the caller's array (findit's failure message is a call that might write it).
    int codes[7];
    for (int i = 0; i < 7; ++i) codes[i] = hand[i];
    int best = kAboveEveryHandValue;  // the first row always replaces it
    // Unrolled, the rows' positions become constants.
#pragma GCC unroll 21
    for (const auto& row : perm7) {
        int subhand[5];
        for (int j = 0; j < 5; ++j) subhand[j] = codes[row[j]];
        // eval_5hand of subhand; the seven codes were checked above.
        const int v = detail::eval_5cards_checked_before(subhand[0], subhand[1], subhand[2],
                                                         subhand[3], subhand[4]);
        if (v < best) best = v;
    }
    return static_cast<short>(best);
}

}  // namespace korvane
