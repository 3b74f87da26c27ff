// Holdings of a range counted by classes that take one value on a complete board, and the tally
// of a complete board from those counts instead of from every holding.
//
// Without five cards of a suit among the board and a holding, the holding's value depends only
// on its two ranks: one class per rank pair. A board with three or more cards of a suit s (only
// one suit can have three of five) gives a flush to the holdings with enough cards of s, and
// their value depends on those cards: both in s (by rank pair), exactly one (by its rank), none.
// The classes are counted once for the holdings that miss the partial board; a completion of
// the board takes out the holdings that hold one of its cards by two per-card tables (by the
// other card's rank, and whether that card is in s), and adds back once each holding made of
// two completion cards, which both took out. The same value is used for a holding wherever it
// is added and taken out, so that the counts of holdings that cannot be dealt cancel exactly.
//
// Counts are weights, of one of two types: 16-bit integers (weights scaled to integers, every
// class then sums at most 16 holdings, at most 2047 each) with 32-bit sums, or doubles. The
// holdings come in G groups (the standing now, or one group), tallied apart.
#ifndef KORVANE_ENGINE_CLASSES_H_
#define KORVANE_ENGINE_CLASSES_H_

#include <algorithm>
#include <array>
#include <bit>  // for std::countr_zero
#include <cstdint>

#include "eval_layer.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/range.h"
#include "rank_pairs.h"

namespace korvane::classes {

using rank_pairs::kPairs;
using rank_pairs::kRanks;
using rank_pairs::pair_index;
using rank_pairs::pair_ranks;

inline constexpr int kPadded = 96;  // kPairs rounded up to whole vectors of 16-bit lanes
// The largest integer weight of the 16-bit counts: 16 holdings of a class stay below 2^15.
inline constexpr int kMaxScaledWeight = 2047;

// What the classes need to know of each holding, by number: its cards, their ranks and suits,
// and its rank pair.
struct HoldingInfo {
    std::uint8_t a, b;    // the cards, a < b
    std::uint8_t ra, rb;  // their ranks
    std::uint8_t sa, sb;  // their suits
    std::uint8_t q;       // the rank pair
};
inline constexpr auto kHoldingInfo = [] {
    std::array<HoldingInfo, kHoldings> t{};
    for (int h = 0; h < kHoldings; ++h) {
        const HoldingCards c = holding_cards(h);
        const int ra = card_rank(c.low), rb = card_rank(c.high);
        t[h] = {static_cast<std::uint8_t>(c.low),
                static_cast<std::uint8_t>(c.high),
                static_cast<std::uint8_t>(ra),
                static_cast<std::uint8_t>(rb),
                static_cast<std::uint8_t>(card_suit(c.low)),
                static_cast<std::uint8_t>(card_suit(c.high)),
                pair_index[ra][rb]};
    }
    return t;
}();

template <typename W>
struct Sum;
template <>
struct Sum<std::int16_t> {
    using type = std::int32_t;
};
template <>
struct Sum<double> {
    using type = double;
};

// The holdings of each group, by class and by card. Zero-initialise it (value-initialise).
template <typename W, int G>
struct Classes {
    using S = typename Sum<W>::type;
    alignas(32) W all[G][kPadded];       // by rank pair
    alignas(32) W both_[4][G][kPadded];  // both cards in suit s, by rank pair
    alignas(32) W one_[4][G][kPadded];   // exactly one card in suit s, by rank pair
    S one_rank_[4][G][kRanks];           // the same, by the rank of the card in s
    S none[4][G];                        // no card in suit s
    const W* both(int s, int g) const { return both_[s][g]; }
    const W* one(int s, int g) const { return one_[s][g]; }
    const S* one_rank(int s, int g) const { return one_rank_[s][g]; }
    S size[G];
    std::uint8_t group[kHoldings];  // of each holding added, 0 for the others
    W weight[kHoldings];            // of each holding added, 0 for the others

    // Adds holding number h, of weight w, to group g, counting the flush classes of the suits in
    // the mask suits (bit s for suit s) only. size is left to count_sizes.
    void add(int h, int g, W w, unsigned suits) {
        const HoldingInfo& i = kHoldingInfo[h];
        all[g][i.q] += w;
        for (; suits != 0; suits &= suits - 1) {
            const int s = std::countr_zero(suits);
            if (i.sa == s && i.sb == s) {
                both_[s][g][i.q] += w;
            } else if (i.sa == s || i.sb == s) {
                one_[s][g][i.q] += w;
                one_rank_[s][g][i.sa == s ? i.ra : i.rb] += w;
            } else {
                none[s][g] += w;
            }
        }
        group[h] = static_cast<std::uint8_t>(g);
        weight[h] = w;
    }
    // Sets size[g] from the classes.
    void count_sizes() {
        for (int g = 0; g < G; ++g) {
            size[g] = 0;
            for (int q = 0; q < kPairs; ++q) size[g] += all[g][q];
        }
    }
};

// The weights of one group against a value: those of lower value (better than it), of equal
// value, and all.
template <typename S>
struct Tally {
    S lower = 0;
    S equal = 0;
    S live = 0;

    void add(S n, short v, short ours) {
        lower += v < ours ? n : S{0};
        equal += v == ours ? n : S{0};
        live += n;
    }
    // Adds n[x] of value v[x] for from <= x < to (a loop the compiler turns into vectors).
    template <typename N>
    void add_span(const N* n, const std::int16_t* v, short ours, int from, int to) {
        S lo = 0, eq = 0, all = 0;
        for (int x = from; x < to; ++x) {
            lo += v[x] < ours ? static_cast<S>(n[x]) : S{0};
            eq += v[x] == ours ? static_cast<S>(n[x]) : S{0};
            all += static_cast<S>(n[x]);
        }
        lower += lo;
        equal += eq;
        live += all;
    }
    Tally& operator-=(const Tally& o) {
        lower -= o.lower, equal -= o.equal, live -= o.live;
        return *this;
    }
};

// The suits of a partial board: the count and the pattern of ranks of each.
struct BoardSuits {
    int count[4] = {};
    unsigned pattern[4] = {};
    explicit BoardSuits(CardSet board) {
        for (int s = 0; s < 4; ++s) {
            pattern[s] = static_cast<unsigned>((board.mask() >> (13 * s)) & 0x1FFF);
            for (unsigned p = pattern[s]; p != 0; p &= p - 1) ++count[s];
        }
    }
};

// A complete board as the tally needs it.
struct Complete {
    const int* runout;  // the cards added to the partial board (their holdings are taken out)
    int runout_cards;
    int suit;          // the suit with three or more cards on the board, or -1
    int on_board;      // the board's cards of that suit
    unsigned pattern;  // their ranks
    short ours;        // the value the holdings are compared with
};

// Returns the complete board of a partial one and a runout, with the value to beat.
inline Complete complete_of(const BoardSuits& partial, const int* runout, int runout_cards,
                            short ours) {
    Complete b{runout, runout_cards, -1, 0, 0, ours};
    for (int s = 0; s < 4; ++s) {
        int n = partial.count[s];
        unsigned p = partial.pattern[s];
        for (int i = 0; i < runout_cards; ++i)
            if (card_suit(runout[i]) == s) ++n, p |= 1u << card_rank(runout[i]);
        if (n >= 3) b.suit = s, b.on_board = n, b.pattern = p;
    }
    return b;
}

// The rank pairs [from, to) outside which every class count is 0, in whole vectors of 8.
struct Span {
    int from = 0;
    int to = kPadded;
};

// Fills row[0..kPadded-1] with the value of each rank pair of the span with the five ranks whose
// words add up to board_key and whose counts are board_counts (0 for pairs that would make five
// of a rank, for the padding and outside the span).
inline void fill_row(const eval_layer::Parts& parts, std::uint64_t board_key,
                     const int* board_counts, Span span, std::int16_t* row) {
    for (int q = 0; q < kPadded; ++q) {
        if (q >= kPairs || q < span.from || q >= span.to) {
            row[q] = 0;
            continue;
        }
        const int i = pair_ranks[q][0], j = pair_ranks[q][1];
        const bool dealt =
            board_counts[i] + 1 + (i == j) <= 4 && board_counts[j] + 1 + (i == j) <= 4;
        row[q] = dealt ? parts.ranks7(board_key + eval_layer::Parts::rank_word(i) +
                                      eval_layer::Parts::rank_word(j))
                       : std::int16_t{0};
    }
}

// Returns whether the sorted ranks r[0..n-1] added to a board of these rank counts leave at
// most four of each rank.
inline bool dealt(const int* board_counts, const int* r, int n) {
    for (int i = 0, run = 1; i < n; ++i, ++run) {
        if (i + 1 < n && r[i + 1] == r[i]) continue;  // within a run of one rank
        if (board_counts[r[i]] + run > 4) return false;
        run = 0;
    }
    return true;
}

// Fills rows[r][q] for every rank class r of the cards to come (k = 1: its rank; k = 2: its
// rank pair) and every rank pair q of a holding: the value of the partial board's ranks
// (board_key, board_counts) with r's and q's, 0 where they would make five of a rank (and in
// the padding). Each multiset of the k + 2 added ranks is valued once and written to every
// (r, q) that splits it.
// REQUIRES: k is 1 or 2; rows has 13 (k = 1) or kPairs (k = 2) rows.
inline void fill_rows(const eval_layer::Parts& parts, std::uint64_t board_key,
                      const int* board_counts, int k, std::int16_t (*rows)[kPadded]) {
    using eval_layer::Parts;
    for (int row = 0; row < (k == 1 ? kRanks : kPairs); ++row)
        for (int q = kPairs; q < kPadded; ++q) rows[row][q] = 0;
    int r[4];
    for (r[0] = 0; r[0] < kRanks; ++r[0])
        for (r[1] = r[0]; r[1] < kRanks; ++r[1])
            for (r[2] = r[1]; r[2] < kRanks; ++r[2]) {
                const std::uint64_t key = board_key + Parts::rank_word(r[0]) +
                                          Parts::rank_word(r[1]) + Parts::rank_word(r[2]);
                if (k == 1) {
                    const std::int16_t v = dealt(board_counts, r, 3) ? parts.ranks7(key) : 0;
                    rows[r[0]][pair_index[r[1]][r[2]]] = v;
                    rows[r[1]][pair_index[r[0]][r[2]]] = v;
                    rows[r[2]][pair_index[r[0]][r[1]]] = v;
                    continue;
                }
                for (r[3] = r[2]; r[3] < kRanks; ++r[3]) {
                    const std::int16_t v = dealt(board_counts, r, 4)
                                               ? parts.ranks7(key + Parts::rank_word(r[3]))
                                               : std::int16_t{0};
                    for (const auto& [a, b, c, d] :
                         {std::array{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}}) {
                        rows[pair_index[r[a]][r[b]]][pair_index[r[c]][r[d]]] = v;
                        rows[pair_index[r[c]][r[d]]][pair_index[r[a]][r[b]]] = v;
                    }
                }
            }
}

// Adds to out[g] every holding of group g by its value on a board without a flush: the rank
// pair's row value.
template <typename W, int G>
void tally_ranks(const Classes<W, G>& cc, Span span, const std::int16_t* row, short ours,
                 Tally<typename Sum<W>::type>* out) {
    for (int g = 0; g < G; ++g) out[g].add_span(cc.all[g], row, ours, span.from, span.to);
}

// Adds to out[g] every holding of group g by its value on a board with three or more cards of
// suit b.suit.
template <typename W, int G>
void tally_flush(const Classes<W, G>& cc, Span span, const Complete& b, const std::int16_t* row,
                 const eval_layer::Parts& parts, Tally<typename Sum<W>::type>* out) {
    const int s = b.suit;
    alignas(32) std::int16_t flush_pair[kPadded] = {};
    for (int q = span.from; q < std::min(span.to, kPairs); ++q)
        flush_pair[q] =
            parts.flush(b.pattern | (1u << pair_ranks[q][0]) | (1u << pair_ranks[q][1]));
    std::int16_t flush_one[kRanks];
    for (int x = 0; x < kRanks; ++x) flush_one[x] = parts.flush(b.pattern | (1u << x));
    for (int g = 0; g < G; ++g) {
        // Holdings without a flush keep the value of their ranks.
        alignas(32) W no_flush[kPadded];
        for (int q = span.from; q < span.to; ++q)
            no_flush[q] =
                static_cast<W>(b.on_board == 3   ? cc.all[g][q] - cc.both(s, g)[q]
                               : b.on_board == 4 ? cc.all[g][q] - cc.both(s, g)[q] - cc.one(s, g)[q]
                                                 : 0);
        out[g].add_span(no_flush, row, b.ours, span.from, span.to);
        out[g].add_span(cc.both(s, g), flush_pair, b.ours, span.from, span.to);
        if (b.on_board >= 4) out[g].add_span(cc.one_rank(s, g), flush_one, b.ours, 0, kRanks);
        if (b.on_board == 5) out[g].add(cc.none[s][g], parts.flush(b.pattern), b.ours);
    }
}

// Takes out of out[g] the holdings of group g that hold runout card c, by the value each has
// on the board: the value of its ranks, or of its flush when the board has one for it. (The
// 16-bit counts do the same on packed tables: take_out_packed.)
template <typename W, int G>
void take_out_card(const Classes<W, G>& cc, const Complete& b, int c, const std::int16_t* row,
                   const eval_layer::Parts& parts, Tally<typename Sum<W>::type>* out) {
    using S = typename Sum<W>::type;
    std::int16_t v_in[kRanks], v_out[kRanks];
    const int in_c = b.suit >= 0 && card_suit(c) == b.suit;
    for (int x = 0; x < kRanks; ++x) {
        const std::int16_t ranks = row[pair_index[card_rank(c)][x]];
        v_in[x] =
            b.suit >= 0 && b.on_board + in_c + 1 >= 5 ? parts.flush(b.pattern | (1u << x)) : ranks;
        v_out[x] = b.suit >= 0 && b.on_board + in_c >= 5 ? parts.flush(b.pattern) : ranks;
    }
    Tally<S> gone[G];
    for (int y = 0; y < kDeckCards; ++y) {
        if (y == c) continue;
        const int h = holding_index(c, y);
        if (cc.weight[h] == 0) continue;
        const bool in_y = b.suit >= 0 && card_suit(y) == b.suit;
        gone[cc.group[h]].add(cc.weight[h], in_y ? v_in[card_rank(y)] : v_out[card_rank(y)],
                              b.ours);
    }
    for (int g = 0; g < G; ++g) out[g] -= gone[g];
}

// Adds back once each holding of two runout cards, which take_out_card took out twice, by the
// value it used for it.
template <typename W, int G>
void add_back_pairs(const Classes<W, G>& cc, const Complete& b, const std::int16_t* row,
                    const eval_layer::Parts& parts, Tally<typename Sum<W>::type>* out) {
    for (int i = 0; i < b.runout_cards; ++i)
        for (int j = i + 1; j < b.runout_cards; ++j) {
            const int c = b.runout[i], d = b.runout[j];
            const int h = holding_index(c, d);
            if (cc.weight[h] == 0) continue;
            const int in = b.suit < 0 ? 0 : (card_suit(c) == b.suit) + (card_suit(d) == b.suit);
            const short v = b.suit >= 0 && b.on_board + in >= 5
                                ? parts.flush(b.pattern)
                                : row[pair_index[card_rank(c)][card_rank(d)]];
            out[cc.group[h]].add(cc.weight[h], v, b.ours);
        }
}

// Returns in out[g] the tally of group g on a complete board before the taking out: the value
// of every class on it.
template <typename W, int G>
void tally_classes(const Classes<W, G>& cc, Span span, const Complete& b, const std::int16_t* row,
                   const eval_layer::Parts& parts, Tally<typename Sum<W>::type>* out) {
    for (int g = 0; g < G; ++g) out[g] = {};
    if (b.suit < 0) {
        tally_ranks(cc, span, row, b.ours, out);
    } else {
        tally_flush(cc, span, b, row, parts, out);
    }
}

// Takes out of out[g] (tally_classes's result) the holdings of group g that hold a runout card.
template <typename W, int G>
void take_out_runout(const Classes<W, G>& cc, const Complete& b, const std::int16_t* row,
                     const eval_layer::Parts& parts, Tally<typename Sum<W>::type>* out) {
    for (int i = 0; i < b.runout_cards; ++i) take_out_card(cc, b, b.runout[i], row, parts, out);
    add_back_pairs(cc, b, row, parts, out);
}

// The holdings of each card by the other card's rank, as with_card and with_card_in of the
// 16-bit counts of three groups, the three weights packed in one word of 21 bits each (the
// holdings of one card weigh at most 51 x 2047 < 2^21), so that one sum tallies all three.
struct PackedCards {
    static constexpr int kBits = 21;
    static constexpr std::uint64_t kField = (std::uint64_t{1} << kBits) - 1;
    std::uint64_t with_card[kDeckCards][kRanks];
    std::uint64_t with_card_in[kDeckCards][4][kRanks];
    std::uint64_t total[kDeckCards];

    // Packs the holdings of cc for the cards of `cards`: each card's holdings, by the other
    // card's suit and rank (one holding each), read from cc card by card. The holdings of card
    // c with a lower card y are numbers c (c - 1) / 2 + y, in a row; with a higher one,
    // y (y - 1) / 2 + c.
    void pack(const Classes<std::int16_t, 3>& cc, CardSet cards) {
        for (std::uint64_t m = cards.mask(); m != 0; m &= m - 1) {
            const int c = std::countr_zero(m);
            std::uint64_t* in = &with_card_in[c][0][0];  // by the other card's deck index
            const int below = c * (c - 1) / 2;
            for (int y = 0; y < c; ++y)
                in[y] = static_cast<std::uint64_t>(cc.weight[below + y])
                        << (kBits * cc.group[below + y]);
            in[c] = 0;
            for (int y = c + 1; y < kDeckCards; ++y) {
                const int h = y * (y - 1) / 2 + c;
                in[y] = static_cast<std::uint64_t>(cc.weight[h]) << (kBits * cc.group[h]);
            }
            total[c] = 0;
            for (int x = 0; x < kRanks; ++x) {
                with_card[c][x] = with_card_in[c][0][x] + with_card_in[c][1][x] +
                                  with_card_in[c][2][x] + with_card_in[c][3][x];
                total[c] += with_card[c][x];
            }
        }
    }
    static std::uint64_t word(std::int16_t a, std::int16_t b, std::int16_t c) {
        return static_cast<std::uint64_t>(a) | static_cast<std::uint64_t>(b) << kBits |
               static_cast<std::uint64_t>(c) << (2 * kBits);
    }
    static std::int32_t field(std::uint64_t w, int g) {
        return static_cast<std::int32_t>(w >> (kBits * g) & kField);
    }
};

// take_out_card on the packed tables: the same values, all three groups in one pass.
inline void take_out_packed(const PackedCards& pc, const Complete& b, int c,
                            const std::int16_t* row, const eval_layer::Parts& parts,
                            Tally<std::int32_t>* out) {
    if (pc.total[c] == 0) return;  // no holding with card c
    std::uint64_t lower = 0, equal = 0;
    const std::uint8_t* pairs = pair_index[card_rank(c)].data();
    if (b.suit < 0) {
        for (int x = 0; x < kRanks; ++x) {
            const std::int16_t v = row[pairs[x]];
            lower += v < b.ours ? pc.with_card[c][x] : 0;
            equal += v == b.ours ? pc.with_card[c][x] : 0;
        }
    } else {
        const int in_c = card_suit(c) == b.suit;
        const bool flush_in = b.on_board + in_c + 1 >= 5, flush_out = b.on_board + in_c >= 5;
        const std::int16_t board_flush = parts.flush(b.pattern);
        for (int x = 0; x < kRanks; ++x) {
            const std::int16_t ranks = row[pairs[x]];
            const std::int16_t v_in = flush_in ? parts.flush(b.pattern | (1u << x)) : ranks;
            const std::int16_t v_out = flush_out ? board_flush : ranks;
            const std::uint64_t in = pc.with_card_in[c][b.suit][x];
            const std::uint64_t rest = pc.with_card[c][x] - in;
            lower += (v_in < b.ours ? in : 0) + (v_out < b.ours ? rest : 0);
            equal += (v_in == b.ours ? in : 0) + (v_out == b.ours ? rest : 0);
        }
    }
    for (int g = 0; g < 3; ++g) {
        out[g].lower -= PackedCards::field(lower, g);
        out[g].equal -= PackedCards::field(equal, g);
        out[g].live -= PackedCards::field(pc.total[c], g);
    }
}

// take_out_runout on the packed tables.
inline void take_out_runout_packed(const Classes<std::int16_t, 3>& cc, const PackedCards& pc,
                                   const Complete& b, const std::int16_t* row,
                                   const eval_layer::Parts& parts, Tally<std::int32_t>* out) {
    for (int i = 0; i < b.runout_cards; ++i) take_out_packed(pc, b, b.runout[i], row, parts, out);
    add_back_pairs(cc, b, row, parts, out);
}

}  // namespace korvane::classes

#endif  // KORVANE_ENGINE_CLASSES_H_
