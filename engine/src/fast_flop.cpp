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

constexpr int rank_of(int id) { return id % kRanks; }
constexpr int suit_of(int id) { return id / kRanks; }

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

// lane_bits[x]: 1 << x in the rank lanes, 0 in the padding.
constexpr Lanes lane_bits = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 0, 0, 0};

// Sets every lane of out to v. (Padding lanes of counts are 0, so their values never count.)
void splat(Lanes& out, std::int16_t v) {
    for (int x = 0; x < kLanes; ++x) out[x] = v;
}

// Sets out to 1 at the ranks of a 13-bit mask, 0 elsewhere.
void lanes_of_mask(Lanes& out, unsigned mask) {
    Lanes m;
    splat(m, static_cast<std::int16_t>(mask));
    out = (m & lane_bits) != 0;  // -1 where the bit is set
    out = -out;
}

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
        for (int g = 0; g < kStates; ++g)
            lower[g] += o.lower[g], equal[g] += o.equal[g], live[g] += o.live[g];
        return *this;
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
    void add(int g, const Lanes& n, const Lanes& v, const Lanes& ours) {
        lower[g] += n & (v < ours);
        equal[g] += n & (v == ours);
        live[g] += n;
    }
};

// The rank-valued holdings of a class of runouts by rank pair: plain runouts, then for each
// suit those with three, then four board cards of it.
constexpr int kPlainClass = 0;
constexpr int three_class(int suit) { return 1 + suit; }
constexpr int four_class(int suit) { return 1 + kSuits + suit; }
constexpr int kClasses = 1 + 2 * kSuits;

// The holdings, from step 1: each one's state now, and counts by the classes of the walk.
struct Holdings {
    std::uint8_t state_now[kCardIds][kCardIds];  // of the holding {i, j}, both orders
    int size[kStates];
    Lanes by_pair[kStates][kRanks];              // [g][low rank][high rank]
    Lanes not_both_of[kSuits][kStates][kRanks];  // the same, less both cards of suit s
    Lanes none_of[kSuits][kStates][kRanks];      // the same, no card of suit s
    Lanes one_of[kSuits][kStates];               // one card of suit s: by that card's rank
    int none_total[kSuits][kStates];             // no card of suit s
    int class_size[kClasses][kStates];           // holdings in by_pair, not_both_of, none_of
    Lanes with_card[kCardIds][kStates];          // holding card c: by the other card's rank
    std::uint16_t with_card_of[kCardIds][kStates][kSuits];  // the same, by its suit: ranks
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
};

// Step 1. Counts one holding {i, j} of state now g in every class.
void count_holding(Holdings& h, int i, int j, int g) {
    const int ri = rank_of(i), rj = rank_of(j), si = suit_of(i), sj = suit_of(j);
    const int low = std::min(ri, rj), high = std::max(ri, rj);
    h.state_now[i][j] = h.state_now[j][i] = static_cast<std::uint8_t>(g);
    ++h.size[g];
    ++h.by_pair[g][low][high];
    ++h.with_card[i][g][rj];
    ++h.with_card[j][g][ri];
    h.with_card_of[i][g][sj] = static_cast<std::uint16_t>(h.with_card_of[i][g][sj] | 1u << rj);
    h.with_card_of[j][g][si] = static_cast<std::uint16_t>(h.with_card_of[j][g][si] | 1u << ri);
    for (int s = 0; s < kSuits; ++s) {
        const bool in_i = si == s, in_j = sj == s;
        if (!(in_i && in_j)) ++h.not_both_of[s][g][low][high];
        if (in_i != in_j) ++h.one_of[s][g][in_i ? ri : rj];
        if (!in_i && !in_j) {
            ++h.none_of[s][g][low][high];
            ++h.none_total[s][g];
        }
    }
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
    Holdings& h = w.holdings;
    for (int g = 0; g < kStates; ++g) {
        h.class_size[kPlainClass][g] = h.size[g];
        for (int s = 0; s < kSuits; ++s) {
            int both = 0;
            for (int a = 0; a < kRanks; ++a)
                both += lane_sum(h.by_pair[g][a]) - lane_sum(h.not_both_of[s][g][a]);
            h.class_size[three_class(s)][g] = h.size[g] - both;
            h.class_size[four_class(s)][g] = h.none_total[s][g];
        }
    }
}

// Step 2. The value without a flush of the flop's ranks, a runout's and a holding's, for every
// pair of rank pairs: the table is symmetric in the runout's and the holding's pair.
void value_pairs(Walk& w) {
    for (int r = 0; r < kRankPairs; ++r) {
        const int k = pair_ranks[r][0], l = pair_ranks[r][1];
        const std::uint64_t runout = w.flop.key + rank_words[k] + rank_words[l];
        for (int q = r; q < kRankPairs; ++q) {
            const int a = pair_ranks[q][0], b = pair_ranks[q][1];
            const std::int16_t v = ranked[slot_of(runout + rank_words[a] + rank_words[b])];
            w.pairs.value[r][a][b] = w.pairs.value[r][b][a] = v;
            w.pairs.value[q][k][l] = w.pairs.value[q][l][k] = v;
        }
    }
}

// Sets t to the tally of the holdings counted by rank pair in counts[g][low][high], valued by
// values[low][high], against our value ours; live counts come from live[g].
void tally_rows(Tally& t, const Lanes (&counts)[kStates][kRanks], const int (&live)[kStates],
                const Lanes (&values)[kRanks], short ours) {
    Lanes against;
    splat(against, ours);
    for (int g = 0; g < kStates; ++g) {
        Lanes lower = {}, equal = {};
        for (int a = 0; a < kRanks; ++a) {
            lower += counts[g][a] & (values[a] < against);
            equal += counts[g][a] & (values[a] == against);
        }
        t.lower[g] = lane_sum(lower);
        t.equal[g] = lane_sum(equal);
        t.live[g] = live[g];
    }
}

// Adds the tally of the rank-valued holdings of a class of runouts on rank pair r, computed
// once for each our value.
void add_ranked(Walk& w, int c, int r, short ours) {
    Walk::Cached& known = w.cached[c][r];
    if (known.ours != ours) {
        known.ours = ours;
        const Holdings& h = w.holdings;
        const Lanes(&counts)[kStates][kRanks] = c == kPlainClass    ? h.by_pair
                                                : c < four_class(0) ? h.not_both_of[c - 1]
                                                                    : h.none_of[c - four_class(0)];
        tally_rows(known.tally, counts, h.class_size[c], w.pairs.value[r], ours);
    }
    w.tally += known.tally;
}

// Takes out the holdings of state now g counted in n (a card's holdings by the other card's
// rank), valued by v.
void take_out(Walk& w, int g, const Lanes& n, const Lanes& v, short ours) {
    Lanes against;
    splat(against, ours);
    w.dead.add(g, n, v, against);
}

// Step 3. A runout with no three board cards of a suit: every holding is valued by its ranks.
void tally_plain_runout(Walk& w, int k, int l) {
    const int r = pair_index[rank_of(k)][rank_of(l)];
    const short ours = fast_value(fast_add_id(fast_add_id(w.ours, k), l));
    add_ranked(w, kPlainClass, r, ours);
    // Out: the holdings with card k, those with card l, and once more {k, l}, which both took out.
    for (const int c : {k, l})
        for (int g = 0; g < kStates; ++g)
            take_out(w, g, w.holdings.with_card[c][g], w.pairs.value[r][rank_of(c)], ours);
    w.tally.add(w.holdings.state_now[k][l], 1, w.pairs.value[r][rank_of(k)][rank_of(l)], ours);
}

// Step 3, a flush runout: the holdings with both cards in the suit, each the flush of the
// board's cards of the suit and its two. Only cards left for holdings count, so none of these
// holdings shares a card with the turn or river.
void tally_both_suited(Walk& w, const FlushBoard& b, short ours) {
    for (unsigned left = b.free_ranks; left != 0; left &= left - 1) {
        const int x = std::countr_zero(left);
        const unsigned above = b.free_ranks & ~((2u << x) - 1);  // the partners, each pair once
        const auto& partners = w.holdings.with_card_of[b.suit * kRanks + x];
        if (ours > kWorstFlush) {  // every flush beats a hand worse than all flushes
            for (int g = 0; g < kStates; ++g) {
                const int n = std::popcount(partners[g][b.suit] & above);
                w.tally.lower[g] += n;
                w.tally.live[g] += n;
            }
            continue;
        }
        unsigned lower = 0, equal = 0;
        for (unsigned y = above; y != 0; y &= y - 1) {
            const unsigned bit = y & (~y + 1);
            const std::int16_t v = flushed[b.pattern | 1u << x | bit];
            lower |= v < ours ? bit : 0;
            equal |= v == ours ? bit : 0;
        }
        for (int g = 0; g < kStates; ++g) {
            const unsigned mine = partners[g][b.suit] & above;
            w.tally.lower[g] += std::popcount(mine & lower);
            w.tally.equal[g] += std::popcount(mine & equal);
            w.tally.live[g] += std::popcount(mine);
        }
    }
}

// Step 3, a flush runout: takes out the holdings of card c (the turn or the river) that the
// class tallies counted, each with the value its class gave it; one_more holds the flush of the
// board's cards of the suit and one more rank.
void take_out_flush(Walk& w, int c, const FlushBoard& b, int r, const Lanes& one_more, short ours) {
    const Holdings& h = w.holdings;
    const bool c_in = suit_of(c) == b.suit;
    const Lanes& by_ranks = w.pairs.value[r][rank_of(c)];
    Lanes board_flush;
    splat(board_flush, flushed[b.pattern]);
    for (int g = 0; g < kStates; ++g) {
        Lanes in;
        lanes_of_mask(in, h.with_card_of[c][g][b.suit]);
        const Lanes out = h.with_card[c][g] - in;
        // The other card outside the suit: the ranks' value, or c's flush with four on board.
        take_out(w, g, out, !c_in || b.on_board == 3 ? by_ranks : board_flush, ours);
        // The other card in the suit: with c outside it, one card of the suit; with c in it,
        // both are, and such holdings were never counted.
        if (!c_in) take_out(w, g, in, b.on_board == 3 ? by_ranks : one_more, ours);
    }
}

// Step 3. A runout with three or more board cards of one suit.
void tally_flush_runout(Walk& w, int k, int l, const FlushBoard& b) {
    const Holdings& h = w.holdings;
    const int r = pair_index[rank_of(k)][rank_of(l)], s = b.suit;
    const short ours = fast_value(fast_add_id(fast_add_id(w.ours, k), l));
    const std::int16_t board_flush = flushed[b.pattern];
    // The holdings without a flush, by their ranks.
    if (b.on_board == 3) add_ranked(w, three_class(s), r, ours);
    if (b.on_board == 4) add_ranked(w, four_class(s), r, ours);
    // With four or five on the board, one card of the suit makes a flush.
    Lanes one_more = {};
    if (b.on_board >= 4) {
        for (int x = 0; x < kRanks; ++x) one_more[x] = flushed[b.pattern | 1u << x];
        Lanes against;
        splat(against, ours);
        LaneTally lanes;
        for (int g = 0; g < kStates; ++g) lanes.add(g, h.one_of[s][g], one_more, against);
        for (int g = 0; g < kStates; ++g) {
            w.tally.lower[g] += lane_sum(lanes.lower[g]);
            w.tally.equal[g] += lane_sum(lanes.equal[g]);
            w.tally.live[g] += lane_sum(lanes.live[g]);
        }
    }
    tally_both_suited(w, b, ours);
    // With five on the board, everyone has its flush.
    if (b.on_board == 5)
        for (int g = 0; g < kStates; ++g) w.tally.add(g, h.none_total[s][g], board_flush, ours);
    take_out_flush(w, k, b, r, one_more, ours);
    take_out_flush(w, l, b, r, one_more, ours);
    // {k, l} was taken out twice where a class counted it: not with both cards in the suit.
    const int in_kl = (suit_of(k) == s) + (suit_of(l) == s);
    if (in_kl == 2) return;
    const short kl =
        b.on_board + in_kl >= 5 ? board_flush : w.pairs.value[r][rank_of(k)][rank_of(l)];
    w.tally.add(h.state_now[k][l], 1, kl, ours);
}

// Step 3. Every turn and river of the other 47 cards.
void tally_runouts(Walk& w) {
    for (int k = 0; k < kCardIds; ++k) {
        if (w.used >> k & 1) continue;
        for (int l = k + 1; l < kCardIds; ++l) {
            if (w.used >> l & 1) continue;
            const std::uint64_t key = w.flop.key + id_keys[k] + id_keys[l];
            const std::uint64_t three = (key + kThreeOfASuit) & kFlushBits;
            if (three == 0) {
                tally_plain_runout(w, k, l);
                continue;
            }
            FlushBoard b;
            b.suit = std::countr_zero(three) / 4;
            b.on_board = static_cast<int>((key >> (4 * b.suit)) & 0xF) - 3;
            const std::uint64_t suits = w.flop.suits | id_suits[k] | id_suits[l];
            b.pattern = static_cast<unsigned>(suits >> (16 * b.suit)) & (kPatterns - 1);
            const unsigned gone = static_cast<unsigned>(w.used >> (kRanks * b.suit)) & 0x1FFFu;
            b.free_ranks = 0x1FFFu & ~gone & ~b.pattern;
            tally_flush_runout(w, k, l, b);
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
FlopAnalysis analyse(const int* indexes) {
    auto w = std::make_unique<Walk>();
    for (int n = 0; n < 5; ++n) w->used |= std::uint64_t{1} << indexes[n];
    w->flop = fast_add_id(fast_add_id(fast_add_id({}, indexes[2]), indexes[3]), indexes[4]);
    w->ours = fast_add_id(fast_add_id(w->flop, indexes[0]), indexes[1]);
    w->ours_now = fast_value5(w->ours);
    count_holdings(*w);
    value_pairs(*w);
    tally_runouts(*w);
    FlopAnalysis a{};
    finish(*w, a);
    return a;
}

}  // namespace

bool distinct_indexes(const int* indexes) {
    std::uint64_t seen = 0;
    for (int n = 0; n < 5; ++n) {
        if (!is_card_id(indexes[n])) return false;
        seen |= std::uint64_t{1} << indexes[n];
    }
    return std::popcount(seen) == 5;
}

// Both are the whole analysis inlined, once in each instruction set.
[[gnu::flatten]] FlopAnalysis analyse_flop_plain(const int* indexes) { return analyse(indexes); }

[[gnu::flatten, gnu::target("avx2,popcnt")]] FlopAnalysis analyse_flop_avx2(const int* indexes) {
    return analyse(indexes);
}

bool have_avx2() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt"); }

}  // namespace fast_detail

FlopAnalysis analyse_flop(const int* indexes) {
    assert(fast_detail::distinct_indexes(indexes) && "analyse_flop: indexes");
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
