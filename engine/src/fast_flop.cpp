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
// Steps: 1 counts the holdings by class, 2 values the pairs of rank pairs, 3 tallies each flush
// runout and counts each plain one, 4 tallies the plain runouts by rank pair and finishes. The
// walk caches the tallies that recur (a class on a rank pair for one value of ours; the suited
// holdings of one flush board) in tables of its own; nothing outlives the call.
//
// Counts and values by rank sit in vectors of 16 lanes of 16 bits (13 ranks, and 3 lanes that
// are 0 in every count), compared and summed lane by lane. The analysis is compiled twice, for
// the compiler's default instruction set and for AVX2, and analyse_flop runs the second where
// the processor has it. Vectors never pass by value between functions, whose calling
// conventions differ between the two.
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
#include "rank_pairs.h"

namespace korvane {
namespace fast_detail {
namespace {

using detail::kAhead;
using detail::kBehind;
using detail::kTied;
using detail::state_of;

using rank_pairs::kRanks;
using rank_pairs::pair_index;
using rank_pairs::pair_ranks;

constexpr int kLanes = 16;                               // ranks, padded to a whole vector
constexpr int kStates = 3;                               // behind, tied, ahead
constexpr int kSuits = 4;                                // clubs, diamonds, hearts, spades
constexpr int kRankPairs = rank_pairs::kPairs;           // pairs of ranks, either order
constexpr std::uint64_t kThreeOfASuit = 0x2222;          // added to a key: sets a count's top bit
constexpr std::int16_t kWorstFlush = kStraightFrom - 1;  // every flush's value is at most this

// Numbers by rank: lane x for rank x; lanes 13..15 of counts are 0.
using Lanes = std::int16_t __attribute__((vector_size(2 * kLanes)));

// The rank and the suit of each card id.
constexpr auto kRankOf = [] {
    std::array<std::uint8_t, kDeckCards> table{};
    for (int id = 0; id < kDeckCards; ++id) table[id] = static_cast<std::uint8_t>(id % kRanks);
    return table;
}();
constexpr auto kSuitOf = [] {
    std::array<std::uint8_t, kDeckCards> table{};
    for (int id = 0; id < kDeckCards; ++id) table[id] = static_cast<std::uint8_t>(id / kRanks);
    return table;
}();
constexpr int rank_of_id(int id) { return kRankOf[id]; }
constexpr int suit_of_id(int id) { return kSuitOf[id]; }

// Sets every lane of out to v. (Padding lanes of counts are 0, so their values never count.)
void splat(Lanes& out, std::int16_t value) { out = Lanes{} + value; }

// Returns -1 in the lanes that are not 0, and 0 in the others; lanes are above -2^15.
// (Comparisons of 32-byte vectors fall apart into single lanes in code without AVX, whereas
// subtractions, shifts and logic operations become pairs of 16-byte operations.)
void nonzero(Lanes& out, const Lanes& lanes) { out = (lanes | -lanes) >> 15; }

// The two ways of comparing lanes of values with ours, adding the counts of the lanes where a
// value is below ours to lower and those where it equals ours to equal. Values are 0..32767
// and ours 1..7462.
struct ByDifference {  // plain code: the sign of the difference, which fits 16 bits
    static void add(Lanes& lower, Lanes& equal, const Lanes& counts, const Lanes& values,
                    const Lanes& ours) {
        const Lanes difference = values - ours;
        Lanes unequal;
        nonzero(unequal, difference);
        lower += counts & (difference >> 15);
        equal += counts & ~unequal;
    }
};
struct ByComparison {  // AVX2: the comparisons themselves
    static void add(Lanes& lower, Lanes& equal, const Lanes& counts, const Lanes& values,
                    const Lanes& ours) {
        lower += counts & (values < ours);
        equal += counts & (values == ours);
    }
};

// Returns the sum of the lanes, each below 2^14: the halves are added as vectors first.
int lane_sum(const Lanes& lanes) {
    using Half = std::int16_t __attribute__((vector_size(kLanes)));
    Half low, high;
    std::memcpy(&low, &lanes, sizeof low);
    std::memcpy(&high, reinterpret_cast<const char*>(&lanes) + sizeof low, sizeof high);
    const Half both = low + high;
    int sum = 0;
    for (int x = 0; x < kLanes / 2; ++x) sum += both[x];
    return sum;
}

// Returns the sum of the lanes when it is below 2^15, by halves in the vector.
int small_lane_sum(const Lanes& lanes) {
    using Half = std::int16_t __attribute__((vector_size(kLanes)));
    Half low, high;
    std::memcpy(&low, &lanes, sizeof low);
    std::memcpy(&high, reinterpret_cast<const char*>(&lanes) + sizeof low, sizeof high);
    Half sum = low + high;
    sum += __builtin_shufflevector(sum, sum, 4, 5, 6, 7, 0, 1, 2, 3);
    sum += __builtin_shufflevector(sum, sum, 2, 3, 0, 1, 2, 3, 0, 1);
    sum += __builtin_shufflevector(sum, sum, 1, 0, 1, 0, 1, 0, 1, 0);
    return sum[0];
}

// Counts of holdings of each state now at the end: lower is the opponent's value being lower
// (we end behind), equal a tie; live counts every holding added.
struct Tally {
    int lower[kStates] = {};
    int equal[kStates] = {};
    int live[kStates] = {};

    Tally& operator+=(const Tally& other) {
        add_times(other, 1);
        return *this;
    }
    // Adds the tally other, times times.
    void add_times(const Tally& other, int times) {
        for (int now = 0; now < kStates; ++now) {
            lower[now] += times * other.lower[now];
            equal[now] += times * other.equal[now];
            live[now] += times * other.live[now];
        }
    }
    // Adds count holdings of state now, each of the given value, against our value ours.
    void add(int now, int count, short value, short ours) {
        lower[now] += value < ours ? count : 0;
        equal[now] += value == ours ? count : 0;
        live[now] += count;
    }
};

// The same, lane by lane, for sums over many rows.
struct LaneTally {
    Lanes lower[kStates] = {};
    Lanes equal[kStates] = {};
    Lanes live[kStates] = {};

    // Adds the holdings of state now in counts, valued by values, against ours (every lane).
    template <class Compare>
    void add(int now, const Lanes& counts, const Lanes& values, const Lanes& ours) {
        Compare::add(lower[now], equal[now], counts, values, ours);
        live[now] += counts;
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
    std::array<std::array<std::uint8_t, kSuits>, kSuits> table{};
    int next = 0;
    for (int low = 0; low < kSuits; ++low)
        for (int high = low; high < kSuits; ++high, ++next)
            table[low][high] = table[high][low] = static_cast<std::uint8_t>(next);
    return table;
}();
constexpr int kSuitPairs = kSuits * (kSuits + 1) / 2;

// The holdings, from step 1: each one's state now, and counts by the classes of the walk.
struct Holdings {
    // Counted holding by holding.
    std::uint8_t state_now[kDeckCards][kDeckCards];  // of each holding, both orders of its cards
    int size[kStates];
    Lanes by_suits[kSuitPairs][kStates][kRanks];      // [suit pair][now][low rank][high rank]
    Lanes one_of[kSuits][kStates];                    // one card of suit s: by that card's rank
    Lanes with_card_in[kDeckCards][kSuits][kStates];  // card c and one of suit s: by its rank
    std::uint16_t with_card_of[kDeckCards][kStates][kSuits];  // the same, by its suit: ranks
    // Sums of those, by rank pair [now][low rank][high rank] unless said otherwise.
    Lanes by_pair[kStates][kRanks];              // all holdings
    Lanes not_both_of[kSuits][kStates][kRanks];  // less those with both cards of suit s
    Lanes none_of[kSuits][kStates][kRanks];      // those with no card of suit s
    int none_total[kSuits][kStates];             // holdings with no card of suit s
    int both_total[kSuits][kStates];             // holdings with both cards of suit s
    int class_size[kClasses][kStates];           // holdings in by_pair, not_both_of, none_of
    Lanes with_card[kDeckCards][kStates];        // holding card c: by the other card's rank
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
    int plain_with_card[kRankPairs][kDeckCards];
    int plain_itself[kRankPairs][kStates];
};

// Step 1. Counts the holding of two cards, of state now.
void count_holding(Holdings& held, int first, int second, int now) {
    const int first_rank = rank_of_id(first), second_rank = rank_of_id(second),
              first_suit = suit_of_id(first), second_suit = suit_of_id(second);
    held.state_now[first][second] = held.state_now[second][first] = static_cast<std::uint8_t>(now);
    ++held.size[now];
    ++held.by_suits[suit_pair[first_suit][second_suit]][now][std::min(first_rank, second_rank)]
                   [std::max(first_rank, second_rank)];
    ++held.with_card_in[first][second_suit][now][second_rank];
    ++held.with_card_in[second][first_suit][now][first_rank];
    held.with_card_of[first][now][second_suit] =
        static_cast<std::uint16_t>(held.with_card_of[first][now][second_suit] | 1u << second_rank);
    held.with_card_of[second][now][first_suit] =
        static_cast<std::uint16_t>(held.with_card_of[second][now][first_suit] | 1u << first_rank);
    if (first_suit != second_suit) {
        ++held.one_of[first_suit][now][first_rank];
        ++held.one_of[second_suit][now][second_rank];
    }
}

// Step 1. The sums of the counts by suit pair: all holdings, those without both or without
// any card of a suit, and the sizes of those classes.
void sum_classes(Holdings& held) {
    for (int now = 0; now < kStates; ++now)
        for (int rank = 0; rank < kRanks; ++rank) {
            Lanes all = {};
            for (int pair = 0; pair < kSuitPairs; ++pair) all += held.by_suits[pair][now][rank];
            held.by_pair[now][rank] = all;
            for (int suit = 0; suit < kSuits; ++suit) {
                held.not_both_of[suit][now][rank] =
                    all - held.by_suits[suit_pair[suit][suit]][now][rank];
                Lanes none = {};
                for (int low = 0; low < kSuits; ++low)
                    for (int high = low; high < kSuits; ++high)
                        if (low != suit && high != suit)
                            none += held.by_suits[suit_pair[low][high]][now][rank];
                held.none_of[suit][now][rank] = none;
            }
        }
    for (int now = 0; now < kStates; ++now)
        for (int suit = 0; suit < kSuits; ++suit) {
            held.none_total[suit][now] = held.both_total[suit][now] = 0;
            for (int rank = 0; rank < kRanks; ++rank) {
                held.none_total[suit][now] += small_lane_sum(held.none_of[suit][now][rank]);
                held.both_total[suit][now] +=
                    small_lane_sum(held.by_suits[suit_pair[suit][suit]][now][rank]);
            }
            held.class_size[three_class(suit)][now] = held.size[now] - held.both_total[suit][now];
            held.class_size[four_class(suit)][now] = held.none_total[suit][now];
        }
    for (int now = 0; now < kStates; ++now) held.class_size[kPlainClass][now] = held.size[now];
    for (int card = 0; card < kDeckCards; ++card)
        for (int now = 0; now < kStates; ++now)
            held.with_card[card][now] =
                held.with_card_in[card][0][now] + held.with_card_in[card][1][now] +
                held.with_card_in[card][2][now] + held.with_card_in[card][3][now];
}

// Step 1. Every holding of the other 47 cards, valued with the flop against our value now.
void count_holdings(Walk& walk) {
    for (int first = 0; first < kDeckCards; ++first) {
        if (walk.used >> first & 1) continue;
        const FastHand with_first = fast_add_id(walk.flop, first);
        for (int second = first + 1; second < kDeckCards; ++second) {
            if (walk.used >> second & 1) continue;
            const short theirs = fast_value5(fast_add_id(with_first, second));
            count_holding(walk.holdings, first, second, state_of(walk.ours_now, theirs));
        }
    }
    sum_classes(walk.holdings);
}

// The sum of the rank words of each rank pair.
constexpr auto pair_words = [] {
    std::array<std::uint64_t, kRankPairs> table{};
    for (int pair = 0; pair < kRankPairs; ++pair)
        table[pair] = rank_words[pair_ranks[pair][0]] + rank_words[pair_ranks[pair][1]];
    return table;
}();

// Step 2. The value without a flush of the flop's ranks, a runout's and a holding's, for every
// pair of rank pairs: the table is symmetric in the runout's and the holding's pair.
void value_pairs(Walk& walk) {
    for (int runout = 0; runout < kRankPairs; ++runout) {
        const int turn_rank = pair_ranks[runout][0], river_rank = pair_ranks[runout][1];
        const std::uint64_t key = walk.flop.key + pair_words[runout];
        for (int holding = runout; holding < kRankPairs; ++holding) {
            const int low = pair_ranks[holding][0], high = pair_ranks[holding][1];
            const std::int16_t value = ranked[slot_of(key + pair_words[holding])];
            walk.pairs.value[runout][low][high] = walk.pairs.value[runout][high][low] = value;
            walk.pairs.value[holding][turn_rank][river_rank] =
                walk.pairs.value[holding][river_rank][turn_rank] = value;
        }
    }
}

// Sets tally to the tally of the holdings counted by rank pair in counts[now][low][high], valued by
// values[low][high], against our value ours; live counts come from live[now].
template <class Compare>
void tally_rows(Tally& tally, const Lanes (&counts)[kStates][kRanks], const int (&live)[kStates],
                const Lanes (&values)[kRanks], short ours) {
    Lanes against;
    splat(against, ours);
    for (int now = 0; now < kStates; ++now) {
        Lanes lower = {}, equal = {};
        for (int low = 0; low < kRanks; ++low) {
            Compare::add(lower, equal, counts[now][low], values[low], against);
        }
        tally.lower[now] = small_lane_sum(lower);
        tally.equal[now] = small_lane_sum(equal);
        tally.live[now] = live[now];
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

// Adds the tally of the rank-valued holdings of a class of runouts on a rank pair, computed
// once for each our value (or one that compares with theirs alike).
template <class Compare>
void add_ranked(Walk& walk, int runout_class, int pair, short ours) {
    ours = rank_comparable(ours);
    Walk::Cached& known = walk.cached[runout_class][pair];
    if (known.ours != ours) {
        known.ours = ours;
        const Holdings& held = walk.holdings;
        const Lanes(&counts)[kStates][kRanks] = runout_class == kPlainClass ? held.by_pair
                                                : runout_class < four_class(0)
                                                    ? held.not_both_of[runout_class - 1]
                                                    : held.none_of[runout_class - four_class(0)];
        tally_rows<Compare>(known.tally, counts, held.class_size[runout_class],
                            walk.pairs.value[pair], ours);
    }
    walk.tally += known.tally;
}

// A turn and river: the cards, their rank pair, and our value at the end (in every lane).
struct Runout {
    int turn, river, ranks;
    short ours;
    Lanes against;
};

// Returns the runout of two cards.
Runout runout_of(const Walk& walk, int turn, int river) {
    Runout run{turn, river, pair_index[rank_of_id(turn)][rank_of_id(river)], 0, {}};
    run.ours = fast_value(fast_add_id(fast_add_id(walk.ours, turn), river));
    splat(run.against, run.ours);
    return run;
}

// Step 3. A runout with no three board cards of a suit: every holding is valued by its ranks.
// Step 3. A runout with no three board cards of a suit: every holding is valued by its ranks,
// and so is ours. It is counted here and tallied with the others of its ranks in step 4.
void count_plain_runout(Walk& walk, int turn, int river) {
    const int pair = pair_index[rank_of_id(turn)][rank_of_id(river)];
    ++walk.plain[pair];
    ++walk.plain_with_card[pair][turn];
    ++walk.plain_with_card[pair][river];
    ++walk.plain_itself[pair][walk.holdings.state_now[turn][river]];
}

// Step 4. The plain runouts of each rank pair: all holdings times their number, less the
// holdings with one of their cards, plus once more each holding of a turn and river, which
// both its cards took out.
template <class Compare>
void tally_plain_runouts(Walk& walk) {
    for (int pair = 0; pair < kRankPairs; ++pair) {
        if (walk.plain[pair] == 0) continue;
        const int low = pair_ranks[pair][0], high = pair_ranks[pair][1];
        const short ours = ranked[slot_of(walk.ours.key + rank_words[low] + rank_words[high])];
        Tally all;
        tally_rows<Compare>(all, walk.holdings.by_pair, walk.holdings.class_size[kPlainClass],
                            walk.pairs.value[pair], ours);
        walk.tally.add_times(all, walk.plain[pair]);
        const Lanes(&values)[kRanks] = walk.pairs.value[pair];
        for (int now = 0; now < kStates; ++now)
            walk.tally.add(now, walk.plain_itself[pair][now], values[low][high], ours);
        Lanes against;
        splat(against, ours);
        for (int card = 0; card < kDeckCards; ++card) {
            if (walk.plain_with_card[pair][card] == 0) continue;
            Lanes times;
            splat(times, static_cast<std::int16_t>(walk.plain_with_card[pair][card]));
            for (int now = 0; now < kStates; ++now)
                walk.dead.template add<Compare>(now, walk.holdings.with_card[card][now] * times,
                                                values[rank_of_id(card)], against);
        }
    }
}

// Step 3, a flush runout: the holdings with both cards in the suit, each the flush of the
// board's cards of the suit and its two, when our hand is one that a flush may not beat. Only
// cards left for holdings count, so none of these holdings shares a card with the turn or river.
void tally_both_suited_pairs(Tally& tally, const Walk& walk, const FlushBoard& board, short ours) {
    for (unsigned left = board.free_ranks; left != 0; left &= left - 1) {
        const int rank = std::countr_zero(left);
        const unsigned above =
            board.free_ranks & ~((2u << rank) - 1);  // the partners, each pair once
        unsigned lower = 0, equal = 0;
        for (unsigned left_above = above; left_above != 0; left_above &= left_above - 1) {
            const unsigned bit = left_above & (~left_above + 1);
            const std::int16_t value = flushed[board.pattern | 1u << rank | bit];
            lower |= value < ours ? bit : 0;
            equal |= value == ours ? bit : 0;
        }
        const auto& partners = walk.holdings.with_card_of[board.suit * kRanks + rank];
        for (int now = 0; now < kStates; ++now) {
            const unsigned mine = partners[now][board.suit] & above;
            tally.lower[now] += std::popcount(mine & lower);
            tally.equal[now] += std::popcount(mine & equal);
            tally.live[now] += std::popcount(mine);
        }
    }
}

// Step 3, a flush runout: the holdings with both cards in the suit. A hand worse than every
// flush loses to all of them, which are all such holdings less those with the turn or river;
// otherwise they are compared one by one.
void tally_both_suited(Walk& walk, const FlushBoard& board, const Runout& run) {
    if (run.ours <= kWorstFlush) {
        const std::uint32_t key =
            static_cast<std::uint32_t>(board.suit) << 26 | board.free_ranks << 13 | board.pattern;
        Walk::CachedFlushes& known = walk.both_cache[(key * 0x9E3779B1u) >> 25];
        if (known.key != key || known.ours != run.ours) {
            known.key = key;
            known.ours = run.ours;
            known.tally = Tally{};
            tally_both_suited_pairs(known.tally, walk, board, run.ours);
        }
        walk.tally += known.tally;
        return;
    }
    const Holdings& held = walk.holdings;
    const int turn_in = suit_of_id(run.turn) == board.suit,
              river_in = suit_of_id(run.river) == board.suit;
    for (int now = 0; now < kStates; ++now) {
        int count = held.both_total[board.suit][now];
        if (turn_in) count -= std::popcount(held.with_card_of[run.turn][now][board.suit]);
        if (river_in) count -= std::popcount(held.with_card_of[run.river][now][board.suit]);
        if (turn_in && river_in && held.state_now[run.turn][run.river] == now) ++count;
        walk.tally.lower[now] += count;
        walk.tally.live[now] += count;
    }
}

// Step 3, a flush runout with four or five board cards of the suit: the holdings with one card
// of it, each the flush of the board's cards of the suit and that card; one_more holds those
// flushes by the card's rank.
template <class Compare>
void tally_one_suited(Walk& walk, const FlushBoard& board, const Runout& run,
                      const Lanes& one_more) {
    LaneTally lanes;
    for (int now = 0; now < kStates; ++now)
        lanes.template add<Compare>(now, walk.holdings.one_of[board.suit][now], one_more,
                                    run.against);
    for (int now = 0; now < kStates; ++now) {
        walk.tally.lower[now] += small_lane_sum(lanes.lower[now]);
        walk.tally.equal[now] += small_lane_sum(lanes.equal[now]);
        walk.tally.live[now] += small_lane_sum(lanes.live[now]);
    }
}

// Step 3, a flush runout: takes out the holdings of a card (the turn or the river) that the
// class tallies counted, each with the value its class gave it: the ranks' value unless the
// holding has a flush, which with one card of the suit needs four on the board. With both
// cards in the suit a holding was never counted.
template <class Compare>
void take_out_flush(Walk& walk, int card, const FlushBoard& board, const Runout& run,
                    const Lanes& one_more) {
    const Holdings& held = walk.holdings;
    const Lanes& by_ranks = walk.pairs.value[run.ranks][rank_of_id(card)];
    const bool card_in = suit_of_id(card) == board.suit;
    if (board.on_board == 3 && !card_in) {  // nobody holding card has a flush
        for (int now = 0; now < kStates; ++now)
            walk.dead.template add<Compare>(now, held.with_card[card][now], by_ranks, run.against);
        return;
    }
    if (!card_in) {  // four on board: the other card makes a flush when it is in the suit
        for (int now = 0; now < kStates; ++now) {
            const Lanes& in = held.with_card_in[card][board.suit][now];
            walk.dead.template add<Compare>(now, held.with_card[card][now] - in, by_ranks,
                                            run.against);
            walk.dead.template add<Compare>(now, in, one_more, run.against);
        }
        return;
    }
    Lanes board_flush;  // card in the suit and on the board, the other card outside it
    splat(board_flush, flushed[board.pattern]);
    const Lanes& value = board.on_board == 3 ? by_ranks : board_flush;
    for (int now = 0; now < kStates; ++now) {
        const Lanes out = held.with_card[card][now] - held.with_card_in[card][board.suit][now];
        walk.dead.template add<Compare>(now, out, value, run.against);
    }
}

// Step 3. A runout with three or more board cards of one suit.
template <class Compare>
void tally_flush_runout(Walk& walk, const Runout& run, const FlushBoard& board) {
    const Holdings& held = walk.holdings;
    const int suit = board.suit;
    const std::int16_t board_flush = flushed[board.pattern];
    // The holdings without a flush, by their ranks.
    if (board.on_board == 3) add_ranked<Compare>(walk, three_class(suit), run.ranks, run.ours);
    if (board.on_board == 4) add_ranked<Compare>(walk, four_class(suit), run.ranks, run.ours);
    // With four or five on the board, one card of the suit makes a flush.
    Lanes one_more = {};
    if (board.on_board >= 4) {
        for (int x = 0; x < kRanks; ++x) one_more[x] = flushed[board.pattern | 1u << x];
        tally_one_suited<Compare>(walk, board, run, one_more);
    }
    tally_both_suited(walk, board, run);
    // With five on the board, everyone has its flush.
    if (board.on_board == 5)
        for (int now = 0; now < kStates; ++now)
            walk.tally.add(now, held.none_total[suit][now], board_flush, run.ours);
    take_out_flush<Compare>(walk, run.turn, board, run, one_more);
    take_out_flush<Compare>(walk, run.river, board, run, one_more);
    // The holding of the turn and river was taken out twice where a class counted it, which is
    // not with both cards in the suit.
    const int in_suit = (suit_of_id(run.turn) == suit) + (suit_of_id(run.river) == suit);
    if (in_suit == 2) return;
    const short both =
        board.on_board + in_suit >= 5
            ? board_flush
            : walk.pairs.value[run.ranks][rank_of_id(run.turn)][rank_of_id(run.river)];
    walk.tally.add(held.state_now[run.turn][run.river], 1, both, run.ours);
}

// Step 3. Every turn and river of the other 47 cards.
template <class Compare>
void tally_runouts(Walk& walk) {
    for (int turn = 0; turn < kDeckCards; ++turn) {
        if (walk.used >> turn & 1) continue;
        for (int river = turn + 1; river < kDeckCards; ++river) {
            if (walk.used >> river & 1) continue;
            const std::uint64_t key = walk.flop.key + id_keys[turn] + id_keys[river];
            const std::uint64_t three = (key + kThreeOfASuit) & kFlushBits;
            if (three == 0) {
                count_plain_runout(walk, turn, river);
                continue;
            }
            FlushBoard board;
            board.suit = std::countr_zero(three) / 4;
            board.on_board = static_cast<int>((key >> (4 * board.suit)) & 0xF) - 3;
            const std::uint64_t suits = walk.flop.suits | id_suits[turn] | id_suits[river];
            board.pattern = static_cast<unsigned>(suits >> (16 * board.suit)) & (kPatterns - 1);
            const unsigned gone =
                static_cast<unsigned>(walk.used >> (kRanks * board.suit)) & 0x1FFFu;
            board.free_ranks = 0x1FFFu & ~gone & ~board.pattern;
            tally_flush_runout<Compare>(walk, runout_of(walk, turn, river), board);
        }
    }
}

// Step 4. The transition table from the tallies, then the terms and results, by the steps of
// handStrength, Ppot, Npot and EHS.
void finish(const Walk& walk, FlopAnalysis& result) {
    result.ourValue = walk.ours_now;
    result.behind = walk.holdings.size[kBehind];
    result.tied = walk.holdings.size[kTied];
    result.ahead = walk.holdings.size[kAhead];
    result.holdings = result.behind + result.tied + result.ahead;
    for (int now = 0; now < kStates; ++now) {
        const int lower = walk.tally.lower[now] - lane_sum(walk.dead.lower[now]);
        const int equal = walk.tally.equal[now] - lane_sum(walk.dead.equal[now]);
        const int live = walk.tally.live[now] - lane_sum(walk.dead.live[now]);
        result.hp[now][kBehind] = lower;
        result.hp[now][kTied] = equal;
        result.hp[now][kAhead] = live - lower - equal;
    }
    detail::potential_terms(result.hp, true, result.ppotTerms);
    detail::potential_terms(result.hp, false, result.npotTerms);
    result.strength = detail::strength_of(result.ahead, result.tied, result.behind);
    result.ppot = result.ppotTerms[8];
    result.npot = result.npotTerms[8];
    result.ehs = detail::effective_strength(result.strength, result.ppot, result.npot);
}

// The whole analysis: the steps in order on a walk of its own.
template <class Compare>
FlopAnalysis analyse(const int* indexes) {
    auto walk = std::make_unique<Walk>();
    for (int n = 0; n < 5; ++n) walk->used |= std::uint64_t{1} << indexes[n];
    walk->flop = fast_add_id(fast_add_id(fast_add_id({}, indexes[2]), indexes[3]), indexes[4]);
    walk->ours = fast_add_id(fast_add_id(walk->flop, indexes[0]), indexes[1]);
    walk->ours_now = fast_value5(walk->ours);
    count_holdings(*walk);
    value_pairs(*walk);
    tally_runouts<Compare>(*walk);
    tally_plain_runouts<Compare>(*walk);
    FlopAnalysis result{};
    finish(*walk, result);
    return result;
}

}  // namespace

bool distinct_indexes(const int* indexes) {
    std::uint64_t seen = 0;
    for (int position = 0; position < 5; ++position) {
        if (!is_deck_index(indexes[position])) return false;
        seen |= std::uint64_t{1} << indexes[position];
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

void print_flop_report(const FlopAnalysis& analysis) {
    detail::print_strength(analysis.ahead, analysis.tied, analysis.behind, analysis.strength);
    detail::print_ourrank(analysis.ourValue);
    detail::print_count_and_terms(analysis.holdings, analysis.ppotTerms);
    detail::print_ourrank(analysis.ourValue);
    detail::print_count_and_terms(analysis.holdings, analysis.npotTerms);
}

}  // namespace korvane
