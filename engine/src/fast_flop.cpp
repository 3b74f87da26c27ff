// One enumeration of holdings and runouts for hand strength, both potentials and EHS.
#include "korvane/engine/fast_flop.h"

#include <algorithm>
#include <array>
#include <bit>  // for std::countr_zero, std::popcount

#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"
#include "korvane/analysis/potential.h"
#include "korvane/analysis/strength.h"

namespace korvane {
namespace fast_detail {
namespace {

constexpr int kRanks = 13;
constexpr int kPairs = kRanks * (kRanks + 1) / 2;  // pairs of ranks, lower one first
constexpr int kPadded = 96;  // kPairs rounded up to whole vectors of eight 16-bit lanes

// pair_index[a][b]: the number of the rank pair {a, b}, either order.
constexpr auto pair_index = [] {
    std::array<std::array<std::uint8_t, kRanks>, kRanks> t{};
    int q = 0;
    for (int lo = 0; lo < kRanks; ++lo)
        for (int hi = lo; hi < kRanks; ++hi, ++q)
            t[lo][hi] = t[hi][lo] = static_cast<std::uint8_t>(q);
    return t;
}();

// The two ranks of each pair.
constexpr auto pair_ranks = [] {
    std::array<std::array<std::uint8_t, 2>, kPairs> t{};
    for (int lo = 0; lo < kRanks; ++lo)
        for (int hi = lo; hi < kRanks; ++hi)
            t[pair_index[lo][hi]] = {static_cast<std::uint8_t>(lo), static_cast<std::uint8_t>(hi)};
    return t;
}();

int rank_of(int code) { return (code >> 8) & 0xF; }
// The suit 0..3 of a card code, as in FastHand (suit bit 1 << (12 + suit)); the mask only tells
// the compiler what one suit bit already means.
int suit_of(int code) { return std::countr_zero(static_cast<unsigned>(code >> 12)) & 3; }

// How many holdings of each state now fall in each class of holdings whose seven-card value is
// the same on a given board. Without a flush the value depends on the holding's rank pair; with
// three or more board cards of suit s, on the holding's cards in s (a flush beats everything
// its ranks could make). Counts are at most 1081, and padding entries hold 0.
struct Classes {
    alignas(16) std::int16_t all[3][kPadded];      // by rank pair
    alignas(16) std::int16_t both[4][3][kPadded];  // both cards in suit s, by rank pair
    alignas(16) std::int16_t one[4][3][kPadded];   // exactly one card in suit s, by rank pair
    std::int16_t one_rank[4][3][kRanks];           // the same, by the rank of the card in s
    std::int16_t none[4][3];                       // no card in suit s
    std::int16_t with_card[52][3][kRanks];         // holding card c, by the other card's rank
    std::int16_t with_card_in[52][4][3][kRanks];   // the same, the other card in suit s
    std::int16_t size[3];                          // by state now only
};

// End states of the holdings of one state now against our value at the end.
struct Tally {
    int lower = 0;  // the opponent's value is lower: we end behind
    int equal = 0;
    int live = 0;
    void add(int n, short v, short ours) {
        lower += v < ours ? n : 0;
        equal += v == ours ? n : 0;
        live += n;
    }
    // Adds n[x] holdings of value v[x] for x < size (a loop the compiler turns into vectors).
    template <int size>
    void add_all(const std::int16_t* n, const std::int16_t* v, short ours) {
        int lo = 0, eq = 0, all = 0;
        for (int x = 0; x < size; ++x) {
            lo += v[x] < ours ? n[x] : 0;
            eq += v[x] == ours ? n[x] : 0;
            all += n[x];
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

}  // namespace

FlopAnalysis analyse_flop(const int* indexes, const FastTables& t) {
    FlopAnalysis a{};
    std::uint64_t used = 0;
    for (int n = 0; n < 5; ++n) used |= std::uint64_t{1} << indexes[n];
    const int h1 = deck[indexes[0]], h2 = deck[indexes[1]];
    const int b1 = deck[indexes[2]], b2 = deck[indexes[3]], b3 = deck[indexes[4]];
    a.ourValue = eval_5cards(h1, h2, b1, b2, b3);

    // Step 1. Every holding, its state now (handStrength's comparison) and its classes.
    static thread_local Classes cc;
    cc = {};
    std::uint8_t state_now[52][52];  // of the holding {i, j}, i < j: 0 behind, 1 tied, 2 ahead
    int n = 0;
    for (int i = 0; i < 52; ++i) {
        if (used >> i & 1) continue;
        for (int j = i + 1; j < 52; ++j) {
            if (used >> j & 1) continue;
            const int ci = deck[i], cj = deck[j];
            const short theirs = eval_5cards(ci, cj, b1, b2, b3);
            const int g = theirs < a.ourValue ? 0 : theirs == a.ourValue ? 1 : 2;
            const int q = pair_index[rank_of(ci)][rank_of(cj)];
            state_now[i][j] = static_cast<std::uint8_t>(g);
            ++cc.size[g];
            ++cc.all[g][q];
            ++cc.with_card[i][g][rank_of(cj)];
            ++cc.with_card[j][g][rank_of(ci)];
            ++cc.with_card_in[i][suit_of(cj)][g][rank_of(cj)];
            ++cc.with_card_in[j][suit_of(ci)][g][rank_of(ci)];
            for (int s = 0; s < 4; ++s) {
                const bool in_i = suit_of(ci) == s, in_j = suit_of(cj) == s;
                if (in_i && in_j) {
                    ++cc.both[s][g][q];
                } else if (in_i || in_j) {
                    ++cc.one[s][g][q];
                    ++cc.one_rank[s][g][rank_of(in_i ? ci : cj)];
                } else {
                    ++cc.none[s][g];
                }
            }
            ++n;
        }
    }
    a.behind = cc.size[0];
    a.tied = cc.size[1];
    a.ahead = cc.size[2];
    a.holdings = n;

    // Step 2. Without a flush the opponent's value depends on the ranks alone: for every pair
    // of turn and river ranks and every pair of holding ranks, with the board's. Rank counts
    // above four belong to no deal; such entries only count holdings that share a card with the
    // turn or river, which are taken out again with the same value.
    static thread_local std::int16_t ranked[kPairs][kPadded];
    {
        int counts[kRanks] = {};
        for (const int c : {b1, b2, b3}) ++counts[rank_of(c)];
        const FastHand flop = fast_add(fast_add(fast_add({}, b1), b2), b3);
        for (int r = 0; r < kPairs; ++r) {
            const int k = pair_ranks[r][0], l = pair_ranks[r][1];
            ++counts[k], ++counts[l];
            for (int q = 0; q < kPadded; ++q) {
                if (q >= kPairs) {
                    ranked[r][q] = 0;
                    continue;
                }
                const int i = pair_ranks[q][0], j = pair_ranks[q][1];
                ++counts[i], ++counts[j];
                const bool dealt =
                    counts[k] <= 4 && counts[l] <= 4 && counts[i] <= 4 && counts[j] <= 4;
                const std::uint64_t key =
                    flop.key + rank_words[k] + rank_words[l] + rank_words[i] + rank_words[j];
                ranked[r][q] = dealt ? t.ranked[slot_of(t, key)] : std::int16_t{0};
                --counts[i], --counts[j];
            }
            --counts[k], --counts[l];
        }
    }

    // Step 3. Every turn and river: our value at the end, then every class of holdings, less
    // the holdings that share a card with the turn or river.
    const FastHand board = fast_add(fast_add(fast_add({}, b1), b2), b3);
    const FastHand ours = fast_add(fast_add(board, h1), h2);
    // Without three board cards of a suit nobody has a flush, and our value and the classes'
    // depend only on the ranks of the turn and river: their tallies are kept by rank pair.
    struct RankedRunout {
        bool known = false;
        short our_end;
        Tally tally[3];
    } by_ranks[kPairs];
    for (int k = 0; k < 52; ++k) {
        if (used >> k & 1) continue;
        for (int l = k + 1; l < 52; ++l) {
            if (used >> l & 1) continue;
            const int ck = deck[k], cl = deck[l];
            const int r = pair_index[rank_of(ck)][rank_of(cl)];
            const std::int16_t* row = ranked[r];
            const FastHand five = fast_add(fast_add(board, ck), cl);
            Tally tally[3];
            short our_end;
            // Adding 2 to every suit count (3 more than its cards) sets the count's top bit when
            // the suit has 3 or more cards.
            const std::uint64_t three = (five.key + 0x2222) & kFlushBits;
            if (three == 0) {
                RankedRunout& known = by_ranks[r];
                if (!known.known) {
                    known.known = true;
                    known.our_end = value_of(t, fast_add(fast_add(ours, ck), cl));
                    for (int g = 0; g < 3; ++g)
                        known.tally[g].add_all<kPadded>(cc.all[g], row, known.our_end);
                }
                our_end = known.our_end;
                for (int g = 0; g < 3; ++g) tally[g] = known.tally[g];
                // Out: the holdings with card k, those with card l, and once more {k, l}, which
                // both took out.
                for (const int c : {ck, cl}) {
                    std::int16_t v[kRanks];
                    for (int x = 0; x < kRanks; ++x) v[x] = row[pair_index[rank_of(c)][x]];
                    const int card = (c == ck) ? k : l;
                    for (int g = 0; g < 3; ++g) {
                        Tally out;
                        out.add_all<kRanks>(cc.with_card[card][g], v, our_end);
                        tally[g] -= out;
                    }
                }
                tally[state_now[k][l]].add(1, row[r], our_end);
            } else {
                our_end = value_of(t, fast_add(fast_add(ours, ck), cl));
                const int s = std::countr_zero(three) / 4;
                const int on_board = static_cast<int>((five.key >> (4 * s)) & 0xF) - 3;
                const std::uint64_t suited = (five.suits >> (16 * s)) & (kPatterns - 1);
                alignas(16) std::int16_t flush_pair[kPadded] = {};
                for (int q = 0; q < kPairs; ++q)
                    flush_pair[q] =
                        t.flushed[suited | (1u << pair_ranks[q][0]) | (1u << pair_ranks[q][1])];
                std::int16_t flush_one[kRanks];
                for (int x = 0; x < kRanks; ++x) flush_one[x] = t.flushed[suited | (1u << x)];
                for (int g = 0; g < 3; ++g) {
                    // Holdings without a flush keep the value of their ranks.
                    alignas(16) std::int16_t no_flush[kPadded];
                    for (int q = 0; q < kPadded; ++q)
                        no_flush[q] = static_cast<std::int16_t>(
                            on_board == 3   ? cc.all[g][q] - cc.both[s][g][q]
                            : on_board == 4 ? cc.all[g][q] - cc.both[s][g][q] - cc.one[s][g][q]
                                            : 0);
                    tally[g].add_all<kPadded>(no_flush, row, our_end);
                    tally[g].add_all<kPadded>(cc.both[s][g], flush_pair, our_end);
                    if (on_board >= 4)
                        tally[g].add_all<kRanks>(cc.one_rank[s][g], flush_one, our_end);
                    if (on_board == 5) tally[g].add(cc.none[s][g], t.flushed[suited], our_end);
                }
                // Out: the holdings with card k, those with card l, and once more {k, l}, which
                // both took out; each by the other card's rank and whether it is in suit s.
                // Both k and l are on the board, so their ranks are in suited already.
                for (const int c : {ck, cl}) {
                    const int card = (c == ck) ? k : l;
                    const int in_c = suit_of(c) == s;
                    std::int16_t v_in[kRanks], v_out[kRanks], n_out[kRanks];
                    for (int x = 0; x < kRanks; ++x) {
                        const std::int16_t ranks = row[pair_index[rank_of(c)][x]];
                        v_in[x] = on_board + in_c + 1 >= 5 ? flush_one[x] : ranks;
                        v_out[x] = on_board + in_c >= 5 ? t.flushed[suited] : ranks;
                    }
                    for (int g = 0; g < 3; ++g) {
                        const std::int16_t* in = cc.with_card_in[card][s][g];
                        for (int x = 0; x < kRanks; ++x)
                            n_out[x] = static_cast<std::int16_t>(cc.with_card[card][g][x] - in[x]);
                        Tally out;
                        out.add_all<kRanks>(in, v_in, our_end);
                        out.add_all<kRanks>(n_out, v_out, our_end);
                        tally[g] -= out;
                    }
                }
                const int in_kl = (suit_of(ck) == s) + (suit_of(cl) == s);
                tally[state_now[k][l]].add(1, on_board + in_kl >= 5 ? t.flushed[suited] : row[r],
                                           our_end);
            }
            for (int g = 0; g < 3; ++g) {
                a.hp[g][0] += tally[g].lower;
                a.hp[g][1] += tally[g].equal;
                a.hp[g][2] += tally[g].live - tally[g].lower - tally[g].equal;
            }
        }
    }

    // Step 4. The terms and results, by the steps of handStrength, Ppot, Npot and EHS.
    detail::potential_terms(a.hp, true, a.ppotTerms);
    detail::potential_terms(a.hp, false, a.npotTerms);
    a.strength = detail::strength_of(a.ahead, a.tied, a.behind);
    a.ppot = a.ppotTerms[8];
    a.npot = a.npotTerms[8];
    a.ehs = detail::effective_strength(a.strength, a.ppot, a.npot);
    return a;
}

}  // namespace fast_detail

FlopAnalysis analyse_flop(const int* indexes) {
    return fast_detail::analyse_flop(indexes, fast_detail::tables());
}

void print_flop_report(const FlopAnalysis& a) {
    detail::print_strength(a.ahead, a.tied, a.behind, a.strength);
    detail::print_ourrank(a.ourValue);
    detail::print_count_and_terms(a.holdings, a.ppotTerms);
    detail::print_ourrank(a.ourValue);
    detail::print_count_and_terms(a.holdings, a.npotTerms);
}

}  // namespace korvane
