// Seven-card evaluator: 21 five-card evaluations over perm7.
#include "korvane/analysis/eval7.h"

#include "korvane/analysis/eval5.h"
#include "korvane/analysis/tables.h"

namespace korvane {

short eval_7hand(const int* hand) {
    // A local copy: the compiler then keeps the codes in registers across the evaluations, which
    // it could not for the caller's array (findit's failure message is a call that might write it).
    int codes[7];
    for (int i = 0; i < 7; ++i) codes[i] = hand[i];
    int best = 9999;  // larger than every hand value; the first row always replaces it
    // Unrolled, the rows' positions become constants.
#pragma GCC unroll 21
    for (const auto& row : perm7) {
        int subhand[5];
        for (int j = 0; j < 5; ++j) subhand[j] = codes[row[j]];
        const int v = eval_5hand(subhand);
        if (v < best) best = v;
    }
    return static_cast<short>(best);
}

}  // namespace korvane
