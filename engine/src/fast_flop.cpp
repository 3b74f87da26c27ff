// One enumeration of holdings and runouts for hand strength, both potentials and EHS.
//
// The walk is by classes of holdings whose seven-card value is the same on a given board.
// Without three board cards of a suit (a plain runout) nobody has a flush, and a holding's
// value depends only on its two ranks: one table of values by runout ranks and holding ranks
// (PairValues) and the holdings' counts by rank pair tally every holding at once, less the
// holdings that share a card with the turn or river. With three or more board cards of suit s
// (a flush runout) a holding with enough cards of s has the flush of s's board cards and its
// own, its best hand; the others keep their ranks' value.
//
// Counts and values by rank sit in vectors of 16 lanes of 16 bits (13 ranks and 3 lanes of 0),
// compared and summed lane by lane. The analysis is compiled twice, for the compiler's default
// instruction set and for AVX2, and analyse_flop runs the second where the processor has it.
// Vectors never pass by value between functions, whose calling conventions differ between the
// two.
#include "korvane/engine/fast_flop.h"

#include <algorithm>
#include <array>
#include <bit>  // for std::countr_zero, std::popcount
#include <cassert>
#include <cstdint>
#include <cstring>  // for std::memcpy
#include <memory>

#include "korvane/analysis/potential.h"
#include "korvane/analysis/strength.h"

namespace korvane {
namespace fast_detail {
namespace {

using detail::kAhead;
using detail::kBehind;
using detail::kTied;
using detail::state_of;

constexpr int kRanks = 13;
constexpr int kLanes = 16;                               // ranks, padded to a whole vector
constexpr int kStates = 3;                               // behind, tied, ahead
constexpr int kSuits = 4;                                // clubs, diamonds, hearts, spades
constexpr int kRankPairs = kRanks * (kRanks + 1) / 2;    // pairs of ranks, either order
constexpr std::uint64_t kThreeOfASuit = 0x2222;          // added to a key: sets a count's top bit
constexpr std::int16_t kWorstFlush = kStraightFrom - 1;  // every flush's value is at most this

// Numbers by rank: lane x for rank x, lanes 13..15 are 0.
using Lanes = std::int16_t __attribute__((vector_size(2 * kLanes)));

// The rank and the suit of each card id.
constexpr auto kRankOf = [] {
    std::array<std::uint8_t, kCardIds> t{};
    for (int id = 0; id < kCardIds; ++id) t[id] = static_cast<std::uint8_t>(id % kRanks);
    return t;
}();
constexpr auto kSuitOf = [] {
    std::array<std::uint8_t, kCardIds> t{};
    for (int id = 0; id < kCardIds; ++id) t[id] = static_cast<std::uint8_t>(id / kRanks);
    return t;
}();
constexpr int rank_of(int id) { return kRankOf[id]; }
constexpr int suit_of(int id) { return kSuitOf[id]; }

// pair_index[a][b]: the number of the rank pair {a, b}, either order.
constexpr auto pair_index = [] {
    std::array<std::array<std::uint8_t, kRanks>, kRanks> t{};
    int q = 0;
    for (int low = 0; low < kRanks; ++low)
        for (int high = low; high < kRanks; ++high, ++q)
            t[low][high] = t[high][low] = static_cast<std::uint8_t>(q);
    return t;
}();

// The two ranks of each rank pair, the lower first.
constexpr auto pair_ranks = [] {
    std::array<std::array<std::uint8_t, 2>, kRankPairs> t{};
    for (int low = 0; low < kRanks; ++low)
        for (int high = low; high < kRanks; ++high)
            t[pair_index[low][high]] = {static_cast<std::uint8_t>(low),
                                        static_cast<std::uint8_t>(high)};
    return t;
}();

// Sets every lane of out to v. (Padding lanes of counts are 0, so their values never count.)
void splat(Lanes& out, std::int16_t v) { out = Lanes{} + v; }

// Returns -1 in the lanes of v that are not 0, and 0 in the others; v is above -2^15.
// (Comparisons of 32-byte vectors fall apart into single lanes in code without AVX, whereas
// subtractions, shifts and logic operations become pairs of 16-byte operations.)
void nonzero(Lanes& out, const Lanes& v) { out = (v | -v) >> 15; }

// The two ways of comparing lanes of values with ours, adding the counts n of the lanes where
// a value is below ours to lower and those where it equals ours to equal. Values are 0..32767
// and ours 1..7462.
struct ByDifference {  // plain code: the sign of the difference, which fits 16 bits
    static void add(Lanes& lower, Lanes& equal, const Lanes& n, const Lanes& v, const Lanes& ours) {
        const Lanes difference = v - ours;
        Lanes unequal;
        nonzero(unequal, difference);
        lower += n & (difference >> 15);
        equal += n & ~unequal;
    }
};
struct ByComparison {  // AVX2: the comparisons themselves
    static void add(Lanes& lower, Lanes& equal, const Lanes& n, const Lanes& v, const Lanes& ours) {
        lower += n & (v < ours);
        equal += n & (v == ours);
    }
};

// Returns the sum of the lanes, which is below 2^15: the halves are added as vectors first.
int lane_sum(const Lanes& v) {
    using Half = std::int16_t __attribute__((vector_size(kLanes)));
    Half low, high;
    std::memcpy(&low, &v, sizeof low);
    std::memcpy(&high, reinterpret_cast<const char*>(&v) + sizeof low, sizeof high);
    const Half both = low + high;
    int s = 0;
    for (int x = 0; x < kLanes / 2; ++x) s += both[x];
    return s;
}

// Counts of holdings of each state now at the end: lower is the opponent's value being lower
// (we end behind), equal a tie; live counts every holding added.
struct Tally {
    int lower[kStates] = {};
    int equal[kStates] = {};
    int live[kStates] = {};

    Tally& operator+=(const Tally& o) {
        add_times(o, 1);
        return *this;
    }
    // Adds n times the tally o.
    void add_times(const Tally& o, int n) {
        for (int g = 0; g < kStates; ++g)
            lower[g] += n * o.lower[g], equal[g] += n * o.equal[g], live[g] += n * o.live[g];
    }
    // Adds n holdings of state now g, each of value v, against our value ours.
    void add(int g, int n, short v, short ours) {
        lower[g] += v < ours ? n : 0;
        equal[g] += v == ours ? n : 0;
        live[g] += n;
    }
};

// The same, lane by lane, for sums over many rows.
struct LaneTally {
    Lanes lower[kStates] = {};
    Lanes equal[kStates] = {};
    Lanes live[kStates] = {};

    // Adds the holdings of state now g counted in n, valued by v, against ours (in every lane).
    template <class Compare>
    void add(int g, const Lanes& n, const Lanes& v, const Lanes& ours) {
        Compare::add(lower[g], equal[g], n, v, ours);
        live[g] += n;
    }
};

// The rank-valued holdings of a class of runouts by rank pair: plain runouts, then for each
// suit those with three, then four board cards of it.
constexpr int kPlainClass = 0;
constexpr int three_class(int suit) { return 1 + suit; }
constexpr int four_class(int suit) { return 1 + kSuits + suit; }
constexpr int kClasses = 1 + 2 * kSuits;

// suit_pair[s][t]: the number 0..9 of a holding's pair of suits, either order.
constexpr auto suit_pair = [] {
    std::array<std::array<std::uint8_t, kSuits>, kSuits> t{};
    int q = 0;
    for (int low = 0; low < kSuits; ++low)
        for (int high = low; high < kSuits; ++high, ++q)
            t[low][high] = t[high][low] = static_cast<std::uint8_t>(q);
    return t;
}();
constexpr int kSuitPairs = kSuits * (kSuits + 1) / 2;

// The holdings, from step 1: each one's state now, and counts by the classes of the walk.
struct Holdings {
    // Counted holding by holding.
    std::uint8_t state_now[kCardIds][kCardIds];  // of the holding {i, j}, both orders
    int size[kStates];
    Lanes by_suits[kSuitPairs][kStates][kRanks];    // [suit pair][g][low rank][high rank]
    Lanes one_of[kSuits][kStates];                  // one card of suit s: by that card's rank
    Lanes with_card_in[kCardIds][kSuits][kStates];  // card c and one of suit s: by its rank
    std::uint16_t with_card_of[kCardIds][kStates][kSuits];  // the same, by its suit: ranks
    // Sums of those, by rank pair [g][low rank][high rank] unless said otherwise.
    Lanes by_pair[kStates][kRanks];              // all holdings
    Lanes not_both_of[kSuits][kStates][kRanks];  // less those with both cards of suit s
    Lanes none_of[kSuits][kStates][kRanks];      // those with no card of suit s
    int none_total[kSuits][kStates];             // holdings with no card of suit s
    int both_total[kSuits][kStates];             // holdings with both cards of suit s
    int class_size[kClasses][kStates];           // holdings in by_pair, not_both_of, none_of
    Lanes with_card[kCardIds][kStates];          // holding card c: by the other card's rank
};

// The values of the ranks of every runout and holding without a flush, step 2:
// value[runout rank pair][a][b] for a holding of ranks a and b. Rank counts above four belong
// to no deal; such entries only count holdings that share a card with the turn or river, which
// are taken out again with the same value.
struct PairValues {
    Lanes value[kRankPairs][kRanks];
};

// A flush runout's suit: its cards on the board and their ranks, and the ranks of its cards
// left for holdings.
struct FlushBoard {
    int suit;
    int on_board;         // 3, 4 or 5
    unsigned pattern;     // ranks of the board's cards of the suit
    unsigned free_ranks;  // ranks of the suit's cards in no hand and not on the board
};

// The whole of one analysis: the input, the holdings, the pair values and the running tallies.
struct Walk {
    std::uint64_t used = 0;  // the five input cards, as bits by id
    FastHand flop, ours;     // the three board cards; with our two
    short ours_now = 0;
    Holdings holdings{};
    PairValues pairs;
    Tally tally;     // added up
    LaneTally dead;  // taken out at the end: holdings that share a card with the runout
    // The tally of a class on a rank pair, for the last our value it was computed for.
    struct Cached {
        short ours = 0;  // 0: not computed (no hand value is 0)
        Tally tally;
    } cached[kClasses][kRankPairs];
    // The tallies of the holdings with both cards of a suit by the suit, its pattern on the
    // board and its cards left, with our value: a small table of the last ones computed.
    struct CachedFlushes {
        std::uint32_t key = 0;  // 0: empty (a flush board has a pattern)
        short ours = 0;
        Tally tally;
    } both_cache[128];
    // The plain runouts, counted in step 3 and tallied in step 4 (our value, and so every
    // tally, depends only on their ranks): by rank pair, by rank pair and card, and the
    // holding of the turn and river itself by rank pair and its state now.
    int plain[kRankPairs];
    int plain_with_card[kRankPairs][kCardIds];
    int plain_itself[kRankPairs][kStates];
};

// Step 1. Counts one holding {i, j} of state now g.
void count_holding(Holdings& h, int i, int j, int g) {
    const int ri = rank_of(i), rj = rank_of(j), si = suit_of(i), sj = suit_of(j);
    h.state_now[i][j] = h.state_now[j][i] = static_cast<std::uint8_t>(g);
    ++h.size[g];
    ++h.by_suits[suit_pair[si][sj]][g][std::min(ri, rj)][std::max(ri, rj)];
    ++h.with_card_in[i][sj][g][rj];
    ++h.with_card_in[j][si][g][ri];
    h.with_card_of[i][g][sj] = static_cast<std::uint16_t>(h.with_card_of[i][g][sj] | 1u << rj);
    h.with_card_of[j][g][si] = static_cast<std::uint16_t>(h.with_card_of[j][g][si] | 1u << ri);
    if (si != sj) {
        ++h.one_of[si][g][ri];
        ++h.one_of[sj][g][rj];
    }
}

// Step 1. The sums of the counts by suit pair: all holdings, those without both or without
// any card of a suit, and the sizes of those classes.
void sum_classes(Holdings& h) {
    for (int g = 0; g < kStates; ++g)
        for (int a = 0; a < kRanks; ++a) {
            Lanes all = {};
            for (int q = 0; q < kSuitPairs; ++q) all += h.by_suits[q][g][a];
            h.by_pair[g][a] = all;
            for (int s = 0; s < kSuits; ++s) {
                h.not_both_of[s][g][a] = all - h.by_suits[suit_pair[s][s]][g][a];
                Lanes none = {};
                for (int low = 0; low < kSuits; ++low)
                    for (int high = low; high < kSuits; ++high)
                        if (low != s && high != s) none += h.by_suits[suit_pair[low][high]][g][a];
                h.none_of[s][g][a] = none;
            }
        }
    for (int g = 0; g < kStates; ++g)
        for (int s = 0; s < kSuits; ++s) {
            h.none_total[s][g] = h.both_total[s][g] = 0;
            for (int a = 0; a < kRanks; ++a) {
                h.none_total[s][g] += lane_sum(h.none_of[s][g][a]);
                h.both_total[s][g] += lane_sum(h.by_suits[suit_pair[s][s]][g][a]);
            }
            h.class_size[three_class(s)][g] = h.size[g] - h.both_total[s][g];
            h.class_size[four_class(s)][g] = h.none_total[s][g];
        }
    for (int g = 0; g < kStates; ++g) h.class_size[kPlainClass][g] = h.size[g];
    for (int c = 0; c < kCardIds; ++c)
        for (int g = 0; g < kStates; ++g)
            h.with_card[c][g] = h.with_card_in[c][0][g] + h.with_card_in[c][1][g] +
                                h.with_card_in[c][2][g] + h.with_card_in[c][3][g];
}

// Step 1. Every holding of the other 47 cards, valued with the flop against our value now.
void count_holdings(Walk& w) {
    for (int i = 0; i < kCardIds; ++i) {
        if (w.used >> i & 1) continue;
        const FastHand with_i = fast_add_id(w.flop, i);
        for (int j = i + 1; j < kCardIds; ++j) {
            if (w.used >> j & 1) continue;
            const short theirs = fast_value5(fast_add_id(with_i, j));
            count_holding(w.holdings, i, j, state_of(w.ours_now, theirs));
        }
    }
    sum_classes(w.holdings);
}

// The sum of the rank words of each rank pair.
constexpr auto pair_words = [] {
    std::array<std::uint64_t, kRankPairs> t{};
    for (int q = 0; q < kRankPairs; ++q)
        t[q] = rank_words[pair_ranks[q][0]] + rank_words[pair_ranks[q][1]];
    return t;
}();

// Step 2. The value without a flush of the flop's ranks, a runout's and a holding's, for every
// pair of rank pairs: the table is symmetric in the runout's and the holding's pair.
void value_pairs(Walk& w) {
    for (int r = 0; r < kRankPairs; ++r) {
        const int k = pair_ranks[r][0], l = pair_ranks[r][1];
        const std::uint64_t runout = w.flop.key + pair_words[r];
        for (int q = r; q < kRankPairs; ++q) {
            const int a = pair_ranks[q][0], b = pair_ranks[q][1];
            const std::int16_t v = ranked[slot_of(runout + pair_words[q])];
            w.pairs.value[r][a][b] = w.pairs.value[r][b][a] = v;
            w.pairs.value[q][k][l] = w.pairs.value[q][l][k] = v;
        }
    }
}

// Sets t to the tally of the holdings counted by rank pair in counts[g][low][high], valued by
// values[low][high], against our value ours; live counts come from live[g].
template <class Compare>
void tally_rows(Tally& t, const Lanes (&counts)[kStates][kRanks], const int (&live)[kStates],
                const Lanes (&values)[kRanks], short ours) {
    Lanes against;
    splat(against, ours);
    for (int g = 0; g < kStates; ++g) {
        Lanes lower = {}, equal = {};
        for (int a = 0; a < kRanks; ++a) {
            Compare::add(lower, equal, counts[g][a], values[a], against);
        }
        t.lower[g] = lane_sum(lower);
        t.equal[g] = lane_sum(equal);
        t.live[g] = live[g];
    }
}

// Returns the smallest value that compares with every value of ranks alone (a hand without a
// flush) as ours does. No such value is a straight flush (1..10) or a flush (323..1599), nor is
// 0 (an empty slot of the ranked table), so all values of either range compare alike.
short rank_comparable(short ours) {
    if (ours < kFourOfAKindFrom) return kStraightFlushFrom;
    if (ours >= kFlushFrom && ours < kStraightFrom) return kFlushFrom;
    return ours;
}

// Adds the tally of the rank-valued holdings of a class of runouts on rank pair r, computed
// once for each our value (or one that compares with theirs alike).
template <class Compare>
void add_ranked(Walk& w, int c, int r, short ours) {
    ours = rank_comparable(ours);
    Walk::Cached& known = w.cached[c][r];
    if (known.ours != ours) {
        known.ours = ours;
        const Holdings& h = w.holdings;
        const Lanes(&counts)[kStates][kRanks] = c == kPlainClass    ? h.by_pair
                                                : c < four_class(0) ? h.not_both_of[c - 1]
                                                                    : h.none_of[c - four_class(0)];
        tally_rows<Compare>(known.tally, counts, h.class_size[c], w.pairs.value[r], ours);
    }
    w.tally += known.tally;
}

// A turn and river: the cards, their rank pair, and our value at the end (in every lane).
struct Runout {
    int k, l, ranks;
    short ours;
    Lanes against;
};

// Returns the runout of cards k and l.
Runout runout_of(const Walk& w, int k, int l) {
    Runout run{k, l, pair_index[rank_of(k)][rank_of(l)], 0, {}};
    run.ours = fast_value(fast_add_id(fast_add_id(w.ours, k), l));
    splat(run.against, run.ours);
    return run;
}

// Step 3. A runout with no three board cards of a suit: every holding is valued by its ranks.
// Step 3. A runout with no three board cards of a suit: every holding is valued by its ranks,
// and so is ours. It is counted here and tallied with the others of its ranks in step 4.
void count_plain_runout(Walk& w, int k, int l) {
    const int r = pair_index[rank_of(k)][rank_of(l)];
    ++w.plain[r];
    ++w.plain_with_card[r][k];
    ++w.plain_with_card[r][l];
    ++w.plain_itself[r][w.holdings.state_now[k][l]];
}

// Step 4. The plain runouts of each rank pair: all holdings times their number, less the
// holdings with one of their cards, plus once more each holding of a turn and river, which
// both its cards took out.
template <class Compare>
void tally_plain_runouts(Walk& w) {
    for (int r = 0; r < kRankPairs; ++r) {
        if (w.plain[r] == 0) continue;
        const int k = pair_ranks[r][0], l = pair_ranks[r][1];
        const short ours = ranked[slot_of(w.ours.key + rank_words[k] + rank_words[l])];
        Tally all;
        tally_rows<Compare>(all, w.holdings.by_pair, w.holdings.class_size[kPlainClass],
                            w.pairs.value[r], ours);
        w.tally.add_times(all, w.plain[r]);
        const Lanes(&values)[kRanks] = w.pairs.value[r];
        for (int g = 0; g < kStates; ++g) w.tally.add(g, w.plain_itself[r][g], values[k][l], ours);
        Lanes against;
        splat(against, ours);
        for (int c = 0; c < kCardIds; ++c) {
            if (w.plain_with_card[r][c] == 0) continue;
            Lanes times;
            splat(times, static_cast<std::int16_t>(w.plain_with_card[r][c]));
            for (int g = 0; g < kStates; ++g)
                w.dead.template add<Compare>(g, w.holdings.with_card[c][g] * times,
                                             values[rank_of(c)], against);
        }
    }
}

// Step 3, a flush runout: the holdings with both cards in the suit, each the flush of the
// board's cards of the suit and its two, when our hand is one that a flush may not beat. Only
// cards left for holdings count, so none of these holdings shares a card with the turn or river.
void tally_both_suited_pairs(Tally& t, const Walk& w, const FlushBoard& b, short ours) {
    for (unsigned left = b.free_ranks; left != 0; left &= left - 1) {
        const int x = std::countr_zero(left);
        const unsigned above = b.free_ranks & ~((2u << x) - 1);  // the partners, each pair once
        unsigned lower = 0, equal = 0;
        for (unsigned y = above; y != 0; y &= y - 1) {
            const unsigned bit = y & (~y + 1);
            const std::int16_t v = flushed[b.pattern | 1u << x | bit];
            lower |= v < ours ? bit : 0;
            equal |= v == ours ? bit : 0;
        }
        const auto& partners = w.holdings.with_card_of[b.suit * kRanks + x];
        for (int g = 0; g < kStates; ++g) {
            const unsigned mine = partners[g][b.suit] & above;
            t.lower[g] += std::popcount(mine & lower);
            t.equal[g] += std::popcount(mine & equal);
            t.live[g] += std::popcount(mine);
        }
    }
}

// Step 3, a flush runout: the holdings with both cards in the suit. A hand worse than every
// flush loses to all of them, which are all such holdings less those with the turn or river;
// otherwise they are compared one by one.
void tally_both_suited(Walk& w, const FlushBoard& b, const Runout& run) {
    if (run.ours <= kWorstFlush) {
        const std::uint32_t key =
            static_cast<std::uint32_t>(b.suit) << 26 | b.free_ranks << 13 | b.pattern;
        Walk::CachedFlushes& known = w.both_cache[(key * 0x9E3779B1u) >> 25];
        if (known.key != key || known.ours != run.ours) {
            known.key = key;
            known.ours = run.ours;
            known.tally = Tally{};
            tally_both_suited_pairs(known.tally, w, b, run.ours);
        }
        w.tally += known.tally;
        return;
    }
    const Holdings& h = w.holdings;
    const int in_k = suit_of(run.k) == b.suit, in_l = suit_of(run.l) == b.suit;
    for (int g = 0; g < kStates; ++g) {
        int n = h.both_total[b.suit][g];
        if (in_k) n -= std::popcount(h.with_card_of[run.k][g][b.suit]);
        if (in_l) n -= std::popcount(h.with_card_of[run.l][g][b.suit]);
        if (in_k && in_l && h.state_now[run.k][run.l] == g) ++n;
        w.tally.lower[g] += n;
        w.tally.live[g] += n;
    }
}

// Step 3, a flush runout with four or five board cards of the suit: the holdings with one card
// of it, each the flush of the board's cards of the suit and that card; one_more holds those
// flushes by the card's rank.
template <class Compare>
void tally_one_suited(Walk& w, const FlushBoard& b, const Runout& run, const Lanes& one_more) {
    LaneTally lanes;
    for (int g = 0; g < kStates; ++g)
        lanes.template add<Compare>(g, w.holdings.one_of[b.suit][g], one_more, run.against);
    for (int g = 0; g < kStates; ++g) {
        w.tally.lower[g] += lane_sum(lanes.lower[g]);
        w.tally.equal[g] += lane_sum(lanes.equal[g]);
        w.tally.live[g] += lane_sum(lanes.live[g]);
    }
}

// Step 3, a flush runout: takes out the holdings of card c (the turn or the river) that the
// class tallies counted, each with the value its class gave it: the ranks' value unless the
// holding has a flush, which with one card of the suit needs four on the board. With both
// cards in the suit a holding was never counted.
template <class Compare>
void take_out_flush(Walk& w, int c, const FlushBoard& b, const Runout& run, const Lanes& one_more) {
    const Holdings& h = w.holdings;
    const Lanes& by_ranks = w.pairs.value[run.ranks][rank_of(c)];
    const bool c_in = suit_of(c) == b.suit;
    if (b.on_board == 3 && !c_in) {  // nobody holding c has a flush
        for (int g = 0; g < kStates; ++g)
            w.dead.template add<Compare>(g, h.with_card[c][g], by_ranks, run.against);
        return;
    }
    if (!c_in) {  // four on board: the other card makes a flush when it is in the suit
        for (int g = 0; g < kStates; ++g) {
            const Lanes& in = h.with_card_in[c][b.suit][g];
            w.dead.template add<Compare>(g, h.with_card[c][g] - in, by_ranks, run.against);
            w.dead.template add<Compare>(g, in, one_more, run.against);
        }
        return;
    }
    Lanes board_flush;  // c in the suit and on the board, the other card outside it
    splat(board_flush, flushed[b.pattern]);
    const Lanes& value = b.on_board == 3 ? by_ranks : board_flush;
    for (int g = 0; g < kStates; ++g) {
        const Lanes out = h.with_card[c][g] - h.with_card_in[c][b.suit][g];
        w.dead.template add<Compare>(g, out, value, run.against);
    }
}

// Step 3. A runout with three or more board cards of one suit.
template <class Compare>
void tally_flush_runout(Walk& w, const Runout& run, const FlushBoard& b) {
    const Holdings& h = w.holdings;
    const int s = b.suit;
    const std::int16_t board_flush = flushed[b.pattern];
    // The holdings without a flush, by their ranks.
    if (b.on_board == 3) add_ranked<Compare>(w, three_class(s), run.ranks, run.ours);
    if (b.on_board == 4) add_ranked<Compare>(w, four_class(s), run.ranks, run.ours);
    // With four or five on the board, one card of the suit makes a flush.
    Lanes one_more = {};
    if (b.on_board >= 4) {
        for (int x = 0; x < kRanks; ++x) one_more[x] = flushed[b.pattern | 1u << x];
        tally_one_suited<Compare>(w, b, run, one_more);
    }
    tally_both_suited(w, b, run);
    // With five on the board, everyone has its flush.
    if (b.on_board == 5)
        for (int g = 0; g < kStates; ++g) w.tally.add(g, h.none_total[s][g], board_flush, run.ours);
    take_out_flush<Compare>(w, run.k, b, run, one_more);
    take_out_flush<Compare>(w, run.l, b, run, one_more);
    // {k, l} was taken out twice where a class counted it: not with both cards in the suit.
    const int in_kl = (suit_of(run.k) == s) + (suit_of(run.l) == s);
    if (in_kl == 2) return;
    const short kl = b.on_board + in_kl >= 5
                         ? board_flush
                         : w.pairs.value[run.ranks][rank_of(run.k)][rank_of(run.l)];
    w.tally.add(h.state_now[run.k][run.l], 1, kl, run.ours);
}

// Step 3. Every turn and river of the other 47 cards.
template <class Compare>
void tally_runouts(Walk& w) {
    for (int k = 0; k < kCardIds; ++k) {
        if (w.used >> k & 1) continue;
        for (int l = k + 1; l < kCardIds; ++l) {
            if (w.used >> l & 1) continue;
            const std::uint64_t key = w.flop.key + id_keys[k] + id_keys[l];
            const std::uint64_t three = (key + kThreeOfASuit) & kFlushBits;
            if (three == 0) {
                count_plain_runout(w, k, l);
                continue;
            }
            FlushBoard b;
            b.suit = std::countr_zero(three) / 4;
            b.on_board = static_cast<int>((key >> (4 * b.suit)) & 0xF) - 3;
            const std::uint64_t suits = w.flop.suits | id_suits[k] | id_suits[l];
            b.pattern = static_cast<unsigned>(suits >> (16 * b.suit)) & (kPatterns - 1);
            const unsigned gone = static_cast<unsigned>(w.used >> (kRanks * b.suit)) & 0x1FFFu;
            b.free_ranks = 0x1FFFu & ~gone & ~b.pattern;
            tally_flush_runout<Compare>(w, runout_of(w, k, l), b);
        }
    }
}

// Step 4. The transition table from the tallies, then the terms and results, by the steps of
// handStrength, Ppot, Npot and EHS.
void finish(const Walk& w, FlopAnalysis& a) {
    a.ourValue = w.ours_now;
    a.behind = w.holdings.size[kBehind];
    a.tied = w.holdings.size[kTied];
    a.ahead = w.holdings.size[kAhead];
    a.holdings = a.behind + a.tied + a.ahead;
    for (int g = 0; g < kStates; ++g) {
        const int lower = w.tally.lower[g] - lane_sum(w.dead.lower[g]);
        const int equal = w.tally.equal[g] - lane_sum(w.dead.equal[g]);
        const int live = w.tally.live[g] - lane_sum(w.dead.live[g]);
        a.hp[g][kBehind] = lower;
        a.hp[g][kTied] = equal;
        a.hp[g][kAhead] = live - lower - equal;
    }
    detail::potential_terms(a.hp, true, a.ppotTerms);
    detail::potential_terms(a.hp, false, a.npotTerms);
    a.strength = detail::strength_of(a.ahead, a.tied, a.behind);
    a.ppot = a.ppotTerms[8];
    a.npot = a.npotTerms[8];
    a.ehs = detail::effective_strength(a.strength, a.ppot, a.npot);
}

// The whole analysis: the steps in order on a walk of its own.
template <class Compare>
FlopAnalysis analyse(const int* indexes) {
    auto w = std::make_unique<Walk>();
    for (int n = 0; n < 5; ++n) w->used |= std::uint64_t{1} << indexes[n];
    w->flop = fast_add_id(fast_add_id(fast_add_id({}, indexes[2]), indexes[3]), indexes[4]);
    w->ours = fast_add_id(fast_add_id(w->flop, indexes[0]), indexes[1]);
    w->ours_now = fast_value5(w->ours);
    count_holdings(*w);
    value_pairs(*w);
    tally_runouts<Compare>(*w);
    tally_plain_runouts<Compare>(*w);
    FlopAnalysis a{};
    finish(*w, a);
    return a;
}

}  // namespace

bool distinct_indexes(const int* indexes) {
    std::uint64_t seen = 0;
    for (int n = 0; n < 5; ++n) {
        if (!is_deck_index(indexes[n])) return false;
        seen |= std::uint64_t{1} << indexes[n];
    }
    return std::popcount(seen) == 5;
}

// Both are the whole analysis inlined, once in each instruction set.
[[gnu::flatten]] FlopAnalysis analyse_flop_plain(const int* indexes) {
    return analyse<ByDifference>(indexes);
}

[[gnu::flatten, gnu::target("avx2,popcnt")]] FlopAnalysis analyse_flop_avx2(const int* indexes) {
    return analyse<ByComparison>(indexes);
}

bool have_avx2() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt"); }

}  // namespace fast_detail

FlopAnalysis analyse_flop(const int* indexes) {
    assert(fast_detail::distinct_indexes(indexes));
    return fast_detail::have_avx2() ? fast_detail::analyse_flop_avx2(indexes)
                                    : fast_detail::analyse_flop_plain(indexes);
}

void print_flop_report(const FlopAnalysis& a) {
    detail::print_strength(a.ahead, a.tied, a.behind, a.strength);
    detail::print_ourrank(a.ourValue);
    detail::print_count_and_terms(a.holdings, a.ppotTerms);
    detail::print_ourrank(a.ourValue);
    detail::print_count_and_terms(a.holdings, a.npotTerms);
}

}  // namespace korvane
