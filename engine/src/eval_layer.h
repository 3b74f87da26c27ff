// The engine's one door to the seven-card evaluator (fast_eval.h) and the five-card one
// (eval5.h): card codes by deck index, hand states, values of five, six and seven cards.
// Everything the engine asks of an evaluator goes through here, so that a faster evaluator
// behind the same names is one edit.
#ifndef KORVANE_ENGINE_EVAL_LAYER_H_
#define KORVANE_ENGINE_EVAL_LAYER_H_

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

#include "korvane/analysis/eval5.h"
#include "korvane/analysis/tables.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/fast_eval.h"

namespace korvane::eval_layer {

// The library's card code of every deck index, as init_deck makes them.
inline constexpr std::array<int, kDeckCards> kCodes = [] {
    std::array<int, kDeckCards> t{};
    for (int s = 0; s < 4; ++s)
        for (int r = 0; r < 13; ++r)
            t[s * 13 + r] = primes[r] | (r << 8) | (0x8000 >> s) | (1 << (16 + r));
    return t;
}();

using Hand = FastHand;

// Returns the state with one more card. REQUIRES: index 0..51, not in h.
inline Hand add(Hand h, int index) {
    assert(index >= 0 && index < kDeckCards);
    return fast_add(h, kCodes[index]);
}

// Returns the state of the cards of a set.
inline Hand hand_of(CardSet cards) {
    Hand h;
    for (std::uint64_t m = cards.mask(); m != 0; m &= m - 1) h = add(h, std::countr_zero(m));
    return h;
}

// Returns the value of a state of seven distinct cards.
inline short value7(const Hand& h) { return fast_value(h); }

// Returns the value of the best five of five, six or seven cards.
// REQUIRES: 5 <= cards.size() <= 7.
inline short best_value(CardSet cards) {
    assert(cards.size() >= 5 && cards.size() <= 7);
    if (cards.size() == 7) return value7(hand_of(cards));
    int c[7];
    int n = 0;
    for (std::uint64_t m = cards.mask(); m != 0; m &= m - 1) c[n++] = kCodes[std::countr_zero(m)];
    if (n == 5) return eval_5cards(c[0], c[1], c[2], c[3], c[4]);
    short best = kWorstHandValue;
    for (int skip = 0; skip < 6; ++skip) {
        int five[5];
        for (int i = 0, k = 0; i < 6; ++i)
            if (i != skip) five[k++] = c[i];
        best = std::min(best, eval_5hand(five));
    }
    return best;
}

}  // namespace korvane::eval_layer

#endif  // KORVANE_ENGINE_EVAL_LAYER_H_
