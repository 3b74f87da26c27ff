// The engine's one door to the fast evaluator (fast_eval.h): hand states by deck index, values
// of five, six and seven cards, and the two parts of a value (by ranks, by flush pattern).
// Everything the engine asks of an evaluator goes through here, so that a faster evaluator
// behind the same names is one edit.
#ifndef KORVANE_ENGINE_EVAL_LAYER_H_
#define KORVANE_ENGINE_EVAL_LAYER_H_

#include <algorithm>
#include <array>
#include <bit>  // for std::popcount, std::countr_zero
#include <cassert>
#include <cstdint>

#include "korvane/analysis/tables.h"  // for kWorstHandValue
#include "korvane/engine/card_set.h"
#include "korvane/engine/fast_eval.h"

namespace korvane::eval_layer {

using Hand = FastHand;

// Worse than every hand value: what Parts::flush gives a pattern of fewer than five ranks.
inline constexpr short kNoFlushValue = fast_detail::kNoFlush;

// Returns the state with one more card. REQUIRES: index 0..51, not in h.
inline Hand add(Hand h, int index) { return fast_add_id(h, index); }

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
    if (cards.size() != 6)
        return cards.size() == 7 ? value7(hand_of(cards)) : fast_value5(hand_of(cards));
    short best = kWorstHandValue;
    for (std::uint64_t m = cards.mask(); m != 0; m &= m - 1)  // leave out each card in turn
        best = std::min(best, fast_value5(hand_of(cards - CardSet::of(std::countr_zero(m)))));
    return best;
}

// The two parts of a seven-card value: seven cards without five of a suit are valued by their
// ranks alone (a key: the sum of the ranks' words), and seven with five or more of a suit by
// that suit's pattern of ranks (13 bits; a flush beats whatever the other two cards make).
class Parts {
public:
    // The tables are compiled in; a Parts is only a name for them (one that a const member can
    // hold).
    constexpr Parts() {}  // NOLINT(modernize-use-equals-default): const objects need one

    // Returns the word of a rank; the key of a multiset of ranks is the sum of their words.
    static std::uint64_t rank_word(int rank) { return fast_detail::rank_words[rank]; }
    // Returns the value of seven cards of the ranks whose words add up to key, none of them
    // five of a suit. REQUIRES: a multiset of seven ranks, at most four of each (any other key
    // gives a meaningless value but reads no memory outside the table).
    short ranks7(std::uint64_t key) const { return fast_detail::ranked[fast_detail::slot_of(key)]; }
    // Returns the value of the best flush of a pattern of five or more ranks of one suit, and
    // kNoFlushValue (worse than every value) for fewer ranks. REQUIRES: pattern < 8192.
    short flush(unsigned pattern) const {
        assert(pattern < 8192);
        return fast_detail::flushed[pattern];
    }
};

namespace detail {
// Returns the value of the best five of the n cards of the given ranks, suited so that no five
// share a suit: the k-th card in rank order gets suit k % 4 (copies of a rank get distinct
// suits). REQUIRES: 5 <= n <= 7, ranks sorted, at most four of a rank.
inline short suited_apart(const int* sorted, int n) {
    CardSet cards;
    for (int k = 0; k < n; ++k) cards = cards | CardSet::of((k % 4) * 13 + sorted[k]);
    return best_value(cards);
}

// The number of a multiset of six ranks, sorted: the combination sorted[i] + i of 18 numbers,
// in the combinatorial number system (0 .. 18564 - 1).
inline int six_number(const int* sorted) {
    static constexpr auto kChoose = [] {
        std::array<std::array<int, 7>, 18> t{};
        for (int n = 0; n < 18; ++n) {
            t[n][0] = 1;
            for (int k = 1; k <= 6 && k <= n; ++k) t[n][k] = t[n - 1][k - 1] + t[n - 1][k];
        }
        return t;
    }();
    int number = 0;
    for (int i = 0; i < 6; ++i) number += kChoose[sorted[i] + i][i + 1];
    return number;
}

// The value of every multiset of six ranks without a flush, by six_number (0 for those with
// five or more of a rank), built on first use.
inline const std::array<std::int16_t, 18564>& six_values() {
    static const auto table = [] {
        std::array<std::int16_t, 18564> t{};
        int r[6];
        auto walk = [&](auto&& self, int i, int from) -> void {
            if (i == 6) {
                for (int k = 0; k + 4 < 6; ++k)
                    if (r[k] == r[k + 4]) return;  // five of a rank
                t[six_number(r)] = suited_apart(r, 6);
                return;
            }
            for (r[i] = from; r[i] < 13; ++r[i]) self(self, i + 1, r[i]);
        };
        walk(walk, 0, 0);
        return t;
    }();
    return table;
}
}  // namespace detail

// Returns the value of the best five of n = 5, 6 or 7 cards of the given ranks, none of them
// five of a suit. REQUIRES: at most four of a rank.
inline short ranks_value(const int* ranks, int n) {
    assert(n >= 5 && n <= 7);
    int sorted[7];
    for (int k = 0; k < n; ++k) {  // insertion: a handful of ranks
        int at = k;
        for (; at > 0 && sorted[at - 1] > ranks[k]; --at) sorted[at] = sorted[at - 1];
        sorted[at] = ranks[k];
    }
    if (n == 6) return detail::six_values()[detail::six_number(sorted)];
    return detail::suited_apart(sorted, n);
}

}  // namespace korvane::eval_layer

#endif  // KORVANE_ENGINE_EVAL_LAYER_H_
