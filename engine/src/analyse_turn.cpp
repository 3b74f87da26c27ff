// A turn against holdings of one weight, counted by rank pairs and flush cards.
//
// Every holding of the unseen cards is in the range. On a complete board (the turn and a river)
// at most one suit F has three or more cards; a holding with k cards of F has a flush when the
// board's cards of F and its k make five, valued by their ranks, and otherwise the value of its
// two ranks. So a river's holdings are counted, not visited:
// 1. the holdings without a flush, by rank pair: as many as the cards left of the two ranks
//    make (those of F left out when one card of F would make a flush), against the value of the
//    board's, the river's and the pair's ranks;
// 2. the holdings with both cards in F, by their two ranks;
// 3. those with one card in F, by its rank and the others' ranks;
// 4. on a board of five cards of F, those with none, which have the board's flush.
// A holding's flush now needs three cards of a suit on the turn, and that suit is then F on
// every river; the standings now are the same count on the turn's board, as if it had no card
// to come. A river of a suit that is not F, or that would leave F with two cards, changes
// nothing but the ranks: such rivers are counted once per rank.
//
// The counts are of holdings; each weighs `weight`, which multiplies every sum before anything
// is derived from it, so that the results are those of analyse's classes, bit for bit.
#include "analyse_turn.h"

#include <array>
#include <bit>  // for std::countr_zero, std::popcount
#include <cassert>
#include <cstdint>

#include "classes.h"
#include "eval_layer.h"

namespace korvane::turn_counts {
namespace {

using classes::kPadded;
using classes::kPairs;
using classes::kRanks;
using classes::pair_index;
using classes::pair_ranks;
using eval_layer::Parts;

Standing standing(short ours, short theirs) {
    return theirs < ours ? kBehind : theirs == ours ? kTied : kAhead;
}

unsigned bit(int rank) { return 1u << rank; }

// The rank pairs lane by lane: the lower and the higher rank (kNoRank in the padding), and 1
// where both are one rank.
inline constexpr std::int16_t kNoRank = 15;
struct PairLanes {
    alignas(32) std::int16_t lo[kPadded];
    alignas(32) std::int16_t hi[kPadded];
    alignas(32) std::int16_t same[kPadded];
};
inline constexpr PairLanes kLanes = [] {
    PairLanes l{};
    for (int q = 0; q < kPadded; ++q) {
        l.lo[q] = q < kPairs ? pair_ranks[q][0] : kNoRank;
        l.hi[q] = q < kPairs ? pair_ranks[q][1] : kNoRank;
        l.same[q] = q < kPairs && l.lo[q] == l.hi[q];
    }
    return l;
}();

// What every river of the turn shares.
struct Turn {
    short ours_now;               // the best five of our cards and the board
    eval_layer::Hand ours_board;  // the state of our cards and the board
    std::uint64_t unseen;         // the cards that neither we, the board nor the dead hold
    int of_rank[kRanks];          // unseen cards of each rank
    int off_suit[kRanks];         // the same outside suit (all of them when suit is -1)
    unsigned in_suit[4];          // the unseen ranks of each suit
    int on_board[4];              // the board's cards of each suit
    unsigned pattern[4];          // and their ranks
    int suit;                     // the suit with three or four cards on the board, or -1
    unsigned rising;              // the suits whose rivers add a card to F (see River)
    std::uint8_t now[kPadded];    // the standing now of each rank pair without a flush
    // The value now of the board's ranks and each rank pair (0 for five of a rank).
    alignas(32) std::int16_t six[kPadded];
    // Lane by lane, the counts of the pair's lower and higher rank: [0] of_rank, [1] off_suit.
    alignas(32) std::int16_t count_lo[2][kPadded];
    alignas(32) std::int16_t count_hi[2][kPadded];
    // 1 where both ranks of a pair of two ranks are unseen in suit s, for the rising suits.
    alignas(32) std::int16_t both[4][kPadded];
    alignas(32) std::int16_t now_mask[3][kPadded];  // -1 where now[q] is g, 0 elsewhere
    // The value of the board's ranks, a river's rank and a rank pair (0 for no such cards).
    alignas(32) std::int16_t rows[kRanks][kPadded];
    // With three cards of suit on the board: the holdings with one card of suit, of rank a,
    // by standing now (the other card's count by its pair's standing).
    int one_now[kRanks][3];
};

// One river as the counts need it; the turn's board itself is one without a card.
struct River {
    int rank;                 // kNoRank without a card
    int suit;                 // F, the suit with three or more cards on the complete board, or -1
    int before;               // F's cards on the turn's board (0 without F)
    unsigned before_pattern;  // and their ranks
    bool in;                  // whether the river is of F
    unsigned left;            // F's ranks among the unseen cards but the river
    short ours;               // our value on the complete board
    const std::int16_t* row;  // the value of each rank pair's ranks on it (no flush)
    unsigned pattern() const { return before_pattern | (in ? bit(rank) : 0u); }
};

// Holdings by standing now and at the river: n[now][river].
struct Table {
    int n[3][3] = {};
};

// Step 1 of turn_of: the cards by rank and suit.
void count_cards(Turn& turn, CardSet ours, CardSet board, CardSet dead) {
    turn.unseen = kFullDeck & ~(ours | board | dead).mask();
    for (int s = 0; s < 4; ++s) {
        turn.in_suit[s] = static_cast<unsigned>(turn.unseen >> (13 * s) & 0x1FFF);
        turn.pattern[s] = static_cast<unsigned>(board.mask() >> (13 * s) & 0x1FFF);
        turn.on_board[s] = std::popcount(turn.pattern[s]);
    }
    turn.suit = -1;
    turn.rising = 0;
    for (int s = 0; s < 4; ++s) {
        if (turn.on_board[s] >= 3) turn.suit = s;
        if (turn.on_board[s] == 2) turn.rising |= 1u << s;
    }
    if (turn.suit >= 0) turn.rising = 1u << turn.suit;
    for (int r = 0; r < kRanks; ++r) {
        turn.of_rank[r] = 0;
        for (int s = 0; s < 4; ++s) turn.of_rank[r] += static_cast<int>(turn.in_suit[s] >> r & 1);
        turn.off_suit[r] =
            turn.of_rank[r] -
            (turn.suit >= 0 ? static_cast<int>(turn.in_suit[turn.suit] >> r & 1) : 0);
    }
}

// Step 2 of turn_of: the counts lane by lane.
void count_lanes(Turn& turn) {
    for (int q = 0; q < kPadded; ++q) {
        const bool pair = q < kPairs;
        const int lo = pair ? kLanes.lo[q] : 0, hi = pair ? kLanes.hi[q] : 0;
        turn.count_lo[0][q] = static_cast<std::int16_t>(pair ? turn.of_rank[lo] : 0);
        turn.count_hi[0][q] = static_cast<std::int16_t>(pair ? turn.of_rank[hi] : 0);
        turn.count_lo[1][q] = static_cast<std::int16_t>(pair ? turn.off_suit[lo] : 0);
        turn.count_hi[1][q] = static_cast<std::int16_t>(pair ? turn.off_suit[hi] : 0);
        for (int s = 0; s < 4; ++s)
            if (turn.rising >> s & 1)
                turn.both[s][q] = static_cast<std::int16_t>(
                    pair && lo != hi && (turn.in_suit[s] >> lo & 1) && (turn.in_suit[s] >> hi & 1));
    }
}

// Step 3 of turn_of: the standing now of each rank pair by the six ranks' value.
void stand_now(Turn& turn, CardSet board) {
    int sorted[4];
    int n = 0;
    for (std::uint64_t m = board.mask(); m != 0; m &= m - 1) {
        const int r = card_rank(std::countr_zero(m));
        int at = n++;
        for (; at > 0 && sorted[at - 1] > r; --at) sorted[at] = sorted[at - 1];
        sorted[at] = r;
    }
    const std::array<std::int16_t, 18564>& six = eval_layer::detail::six_values();
    for (int q = 0; q < kPadded; ++q) {
        // Pairs of which the cards left hold no holding get a value too (0 for five of a rank):
        // their counts are 0.
        const bool dealt = q < kPairs;
        const int i = dealt ? pair_ranks[q][0] : 0, j = dealt ? pair_ranks[q][1] : 0;
        int merged[6], at = 0, b = 0;
        for (const int added : {i, j}) {
            while (b < 4 && sorted[b] <= added) merged[at++] = sorted[b++];
            merged[at++] = added;
        }
        while (b < 4) merged[at++] = sorted[b++];
        turn.six[q] = dealt ? six[eval_layer::detail::six_number(merged)] : std::int16_t{0};
        const Standing g = standing(turn.ours_now, turn.six[q]);
        turn.now[q] = static_cast<std::uint8_t>(g);
        for (int k = 0; k < 3; ++k)
            turn.now_mask[k][q] = static_cast<std::int16_t>(dealt && g == k ? -1 : 0);
    }
}

// Step 5 of turn_of: with three cards of suit on the board, the holdings of one card of suit
// by the rank of that card and standing now.
void count_one_now(Turn& turn) {
    for (int a = 0; a < kRanks; ++a) {
        for (int g = 0; g < 3; ++g) turn.one_now[a][g] = 0;
        for (int b = 0; b < kRanks; ++b)
            turn.one_now[a][turn.now[pair_index[a][b]]] += turn.off_suit[b];
    }
}

Turn turn_of(CardSet ours, CardSet board, CardSet dead) {
    Turn turn;
    turn.ours_now = eval_layer::best_value(ours | board);
    turn.ours_board = eval_layer::hand_of(ours | board);
    count_cards(turn, ours, board, dead);
    count_lanes(turn);
    stand_now(turn, board);
    int counts[kRanks] = {};
    std::uint64_t key = 0;
    for (std::uint64_t m = board.mask(); m != 0; m &= m - 1) {
        const int r = card_rank(std::countr_zero(m));
        ++counts[r], key += Parts::rank_word(r);
    }
    classes::fill_rows(Parts{}, key, counts, 1, turn.rows);
    if (turn.suit >= 0 && turn.on_board[turn.suit] == 3) count_one_now(turn);
    return turn;
}

// Which holdings count_pairs counts: those of the cards whose counts by rank are in lo and hi
// (the counts at each lane's lower and higher rank), less one card of rank `removed` (none when
// kNoRank), less the holdings of two cards in a suit whose lanes are in both (0 or 1 each), of
// which those with a card of rank both_removed are gone already.
struct PairCounts {
    const std::int16_t* lo;
    const std::int16_t* hi;
    std::int16_t removed;
    const std::int16_t* both;
    std::int16_t both_removed;
};

// Sets mult[q] to the number of holdings of rank pair q.
void count_pairs(const PairCounts& c, std::int16_t* mult) {
    using L = std::int16_t;  // lane by lane, without a branch: a loop in vectors
    for (int q = 0; q < kPadded; ++q) {
        const L lo = static_cast<L>(c.lo[q] - (kLanes.lo[q] == c.removed));
        const L hi = static_cast<L>(c.hi[q] - (kLanes.hi[q] == c.removed) - kLanes.same[q]);
        const L twice = static_cast<L>(lo * hi);  // n (n - 1) for one rank: twice its pairs
        const L once = static_cast<L>(twice - ((twice >> 1) & -kLanes.same[q]));
        const L kept =
            static_cast<L>((kLanes.lo[q] != c.both_removed) & (kLanes.hi[q] != c.both_removed));
        mult[q] = static_cast<L>(once - (c.both[q] & kept));
    }
}

// Adds to t the holdings mult[q] of each rank pair q by their standing now and their value
// row[q] against ours.
void tally_pairs(const Turn& turn, const std::int16_t* mult, const std::int16_t* row, short ours,
                 Table& t) {
    for (int g = 0; g < 3; ++g) {
        std::uint16_t lower = 0, equal = 0, all = 0;  // at most 1,035 holdings
        for (int q = 0; q < kPadded; ++q) {
            const std::uint16_t m = static_cast<std::uint16_t>(mult[q] & turn.now_mask[g][q]);
            lower = static_cast<std::uint16_t>(lower + (row[q] < ours ? m : 0));
            equal = static_cast<std::uint16_t>(equal + (row[q] == ours ? m : 0));
            all = static_cast<std::uint16_t>(all + m);
        }
        t.n[g][kBehind] += lower;
        t.n[g][kTied] += equal;
        t.n[g][kAhead] += all - lower - equal;
    }
}

// Step 2 of a river: the holdings with both cards in F.
void tally_both(const Turn& turn, const River& r, Table& t) {
    assert(std::popcount(r.left) <= 10);
    std::uint64_t cells = 0;  // 6 bits for each n[g][e]: at most 45 holdings
    for (unsigned as = r.left; as != 0; as &= as - 1) {
        const int a = std::countr_zero(as);
        for (unsigned bs = as & (as - 1); bs != 0; bs &= bs - 1) {
            const int b = std::countr_zero(bs);
            const unsigned two = bit(a) | bit(b);
            const int g = r.before >= 3
                              ? int{standing(turn.ours_now, Parts{}.flush(r.before_pattern | two))}
                              : int{turn.now[pair_index[a][b]]};
            const int e = standing(r.ours, Parts{}.flush(r.pattern() | two));
            cells += std::uint64_t{1} << (6 * (3 * g + e));
        }
    }
    for (int g = 0; g < 3; ++g)
        for (int e = 0; e < 3; ++e) t.n[g][e] += static_cast<int>(cells >> (6 * (3 * g + e)) & 63);
}

// Step 3 of a river (four or five cards of F on the board): the holdings with one card in F,
// the other from the cards left outside F (others of them, by rank).
void tally_one(const Turn& turn, const River& r, const int* others, Table& t) {
    int outside = 0;
    for (int b = 0; b < kRanks; ++b) outside += others[b];
    for (unsigned as = r.left; as != 0; as &= as - 1) {
        const int a = std::countr_zero(as);
        const Standing e = standing(r.ours, Parts{}.flush(r.pattern() | bit(a)));
        if (r.before == 4) {
            t.n[standing(turn.ours_now, Parts{}.flush(r.before_pattern | bit(a)))][e] += outside;
            continue;
        }
        for (int g = 0; g < 3; ++g) t.n[g][e] += turn.one_now[a][g];  // the river is of F
    }
}

// A zero for every lane.
alignas(32) constexpr std::int16_t kNoLanes[kPadded] = {};

// Returns the table of one river.
Table tally_river(const Turn& turn, const River& r) {
    const int after = r.before + r.in;
    // The holdings counted by rank pair: without those of two cards of F on three cards of it,
    // outside F on four or five.
    const int outside = after >= 4;
    const PairCounts c{turn.count_lo[outside], turn.count_hi[outside],
                       static_cast<std::int16_t>(outside && r.in ? kNoRank : r.rank),
                       after == 3 ? turn.both[r.suit] : kNoLanes,
                       static_cast<std::int16_t>(r.in ? r.rank : kNoRank)};
    alignas(32) std::int16_t mult[kPadded];
    count_pairs(c, mult);
    Table t;
    if (after >= 3) tally_both(turn, r, t);
    if (after >= 4) {
        int others[kRanks];
        for (int x = 0; x < kRanks; ++x) others[x] = turn.off_suit[x] - (!r.in && x == r.rank);
        tally_one(turn, r, others, t);
    }
    if (after == 5) {
        // The rest have the board's flush.
        alignas(32) std::int16_t flush_row[kPadded];
        const std::int16_t board_flush = Parts{}.flush(r.pattern());
        for (int q = 0; q < kPadded; ++q) flush_row[q] = board_flush;
        tally_pairs(turn, mult, flush_row, r.ours, t);
    } else {
        tally_pairs(turn, mult, r.row, r.ours, t);
    }
    return t;
}

// Returns the holdings by standing now, n[g][g]: the table of the turn's board without a card
// to come, against our value now.
Table tally_now(const Turn& turn) {
    const int f = turn.suit;
    const River none{kNoRank,
                     f,
                     f >= 0 ? turn.on_board[f] : 0,
                     f >= 0 ? turn.pattern[f] : 0,
                     false,
                     f >= 0 ? turn.in_suit[f] : 0,
                     turn.ours_now,
                     turn.six};
    const Table t = tally_river(turn, none);
    assert(t.n[0][1] == 0 && t.n[0][2] == 0 && t.n[1][0] == 0 && t.n[1][2] == 0 && t.n[2][0] == 0 &&
           t.n[2][1] == 0);
    return t;
}

// The river of card c: its rank, and F with what it has.
River river_of(const Turn& turn, int c) {
    const int s = card_suit(c);
    const int f = turn.suit >= 0 ? turn.suit : (turn.rising >> s & 1) ? s : -1;
    River r{};
    r.rank = card_rank(c);
    r.suit = f;
    r.in = f == s;
    r.before = f >= 0 ? turn.on_board[f] : 0;
    r.before_pattern = f >= 0 ? turn.pattern[f] : 0;
    r.left = f >= 0 ? turn.in_suit[f] & ~(r.in ? bit(r.rank) : 0u) : 0;
    r.ours = eval_layer::value7(eval_layer::add(turn.ours_board, c));
    r.row = turn.rows[r.rank];
    return r;
}

// The sums over the rivers, in units of holdings times weight.
struct Sums {
    std::int64_t hp[3][3] = {};
    double squares = 0;
    long completions = 0;
};

// Returns HS on a complete board from its table times weight, as analyse's classes compute it.
double strength_of(const Table& t, int weight) {
    std::int32_t live = 0, lower = 0, equal = 0;
    for (int g = 0; g < 3; ++g) {
        live += (t.n[g][0] + t.n[g][1] + t.n[g][2]) * weight;
        lower += t.n[g][kBehind] * weight;
        equal += t.n[g][kTied] * weight;
    }
    return live != 0 ? (static_cast<double>(live - lower - equal) + equal / 2.0) /
                           static_cast<double>(live)
                     : 0.0;
}

// Adds every river to sums: each rank's rivers outside the rising suits once for all, the
// others one by one; E[HS^2]'s squares in the order of the cards.
void tally_rivers(const Turn& turn, int weight, Sums& sums) {
    double strength[kDeckCards] = {};
    std::uint64_t rising = 0;
    for (int s = 0; s < 4; ++s)
        if (turn.rising >> s & 1) rising |= std::uint64_t{0x1FFF} << (13 * s);
    auto add = [&](const Table& t, int rivers) {
        for (int g = 0; g < 3; ++g)
            for (int e = 0; e < 3; ++e)
                sums.hp[g][e] += static_cast<std::int64_t>(t.n[g][e]) * weight * rivers;
    };
    for (int rank = 0; rank < kRanks; ++rank) {
        const std::uint64_t same = turn.unseen & ~rising & (0x0008004002001ull << rank);
        if (same == 0) continue;
        const Table t = tally_river(turn, river_of(turn, std::countr_zero(same)));
        add(t, std::popcount(same));
        const double hs = strength_of(t, weight);
        for (std::uint64_t m = same; m != 0; m &= m - 1) strength[std::countr_zero(m)] = hs;
    }
    for (std::uint64_t m = turn.unseen & rising; m != 0; m &= m - 1) {
        const Table t = tally_river(turn, river_of(turn, std::countr_zero(m)));
        add(t, 1);
        strength[std::countr_zero(m)] = strength_of(t, weight);
    }
    for (std::uint64_t m = turn.unseen; m != 0; m &= m - 1) {
        const double hs = strength[std::countr_zero(m)];
        sums.squares += hs * hs;
        ++sums.completions;
    }
}

Analysis counts_of(CardSet ours, CardSet board, CardSet dead, int weight, int scale) {
    assert(ours.size() == 2 && board.size() == 4);
    assert(!ours.intersects(board) && !ours.intersects(dead) && !board.intersects(dead));
    assert(weight >= 1 && weight <= scale && scale <= classes::kMaxScaledWeight);
    const Turn turn = turn_of(ours, board, dead);
    Analysis a{};
    a.value = turn.ours_now;
    const int unseen = std::popcount(turn.unseen);
    a.holdings = unseen * (unseen - 1) / 2;
    const Table now = tally_now(turn);
    const double unit = 1.0 / scale;
    a.behind = static_cast<double>(now.n[kBehind][kBehind] * weight) * unit;
    a.tied = static_cast<double>(now.n[kTied][kTied] * weight) * unit;
    a.ahead = static_cast<double>(now.n[kAhead][kAhead] * weight) * unit;
    Sums sums;
    tally_rivers(turn, weight, sums);
    for (int g = 0; g < 3; ++g)
        for (int e = 0; e < 3; ++e) a.hp[g][e] = static_cast<double>(sums.hp[g][e]) * unit;
    a.ehs2 = sums.squares / static_cast<double>(sums.completions);
    return a;
}

}  // namespace

// Both are the whole count inlined, once in each instruction set.
[[gnu::flatten]] Analysis counts_plain(CardSet ours, CardSet board, CardSet dead, int weight,
                                       int scale) {
    return counts_of(ours, board, dead, weight, scale);
}

[[gnu::flatten, gnu::target("avx2,popcnt")]] Analysis counts_avx2(CardSet ours, CardSet board,
                                                                  CardSet dead, int weight,
                                                                  int scale) {
    return counts_of(ours, board, dead, weight, scale);
}

bool have_avx2() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt"); }

}  // namespace korvane::turn_counts
