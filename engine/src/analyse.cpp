// Analysis of two hole cards against a weighted range, counted by classes of holdings.
//
// 1. The live holdings are valued now (by rank pair, or by flush) and counted into classes,
//    one group per standing now.
// 2. Every completion of the board (990-odd pairs on a flop, the rivers on a turn) is tallied
//    from the classes (classes.h): the holdings of each standing now that end behind, tied or
//    ahead, less those that hold a completion card. The same tally summed over the groups is HS
//    on the completed board, for E[HS^2].
// A completion without three cards of a suit values every holding by ranks alone, so its tally
// before the taking out depends only on the ranks of the completion: kept per rank class.
// A river has nothing to complete: its holdings are summed one by one, in holding order, from
// the standings of the 91 rank pairs and, with three or more cards of a suit, of the flushes.
#include "korvane/engine/analyse.h"

#include <bit>  // for std::bit_cast, std::countr_zero
#include <cassert>
#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

#include "analyse_river.h"
#include "analyse_turn.h"
#include "checks.h"
#include "classes.h"
#include "eval_layer.h"

namespace korvane {
namespace {

using classes::Classes;
using classes::kPadded;
using classes::kPairs;
using classes::pair_index;
using classes::Tally;
using eval_layer::Parts;

// The input, checked, with the cards nobody can see.
struct Setting {
    CardSet ours, board, dead, unseen;
    const Range& range;
};

double share(double a, double b) { return b != 0 ? a / b : 0.0; }

Standing standing(short ours, short theirs) {
    return theirs < ours ? kBehind : theirs == ours ? kTied : kAhead;
}

Setting setting_of(CardSet ours, CardSet board, const Range& range, CardSet dead) {
    if (ours.size() != 2)
        throw EngineError("two hole cards are needed, not " + std::to_string(ours.size()));
    checks::board_size(board, false);
    checks::disjoint(ours, "a hole card", board, "a board card");
    checks::disjoint(ours, "a hole card", dead, "a dead card");
    checks::disjoint(board, "a board card", dead, "a dead card");
    return {ours, board, dead, CardSet::from_mask(kFullDeck) - ours - board - dead, range};
}

// Calls visit(h, w) for every live holding (number h, weight w), in holding order.
template <typename Visit>
void for_each_live(const Setting& st, Visit&& visit) {
    const std::uint64_t seen = (st.ours | st.board | st.dead).mask();
    const std::array<double, kHoldings>& weights = st.range.weights();
    for (int h = 0; h < kHoldings; ++h) {
        if (weights[h] == 0) continue;
        const classes::HoldingInfo& i = classes::kHoldingInfo[h];
        if ((seen >> i.a & 1) | (seen >> i.b & 1)) continue;
        visit(h, weights[h]);
    }
}

// Returns the smallest d <= kMaxScaledWeight for which each of the n weights times d is a whole
// number, or 0 when there is none.
int scale_of(const double* weights, std::size_t n) {
    for (int d = 1; d <= classes::kMaxScaledWeight; ++d) {
        bool whole = true;
        for (std::size_t i = 0; i < n && whole; ++i)
            whole = std::abs(weights[i] * d - std::round(weights[i] * d)) < 1e-9;
        if (whole) return d;
    }
    return 0;
}

// Returns the smallest d <= kMaxScaledWeight for which every positive weight of the range
// times d is a whole number (a few distinct weights such as 1, 0.5 and 0.25), or 0 when there
// is none.
int integer_scale(const Range& range) {
    constexpr std::size_t kMostWeights = 8;
    double weights[kMostWeights];
    std::size_t n = 0;
    for (const double w : range.weights()) {
        if (w == 0 || (n > 0 && w == weights[n - 1]) ||
            std::find(weights, weights + n, w) != weights + n)
            continue;
        if (n == kMostWeights) return 0;
        weights[n++] = w;
    }
    return scale_of(weights, n);
}

// Returns the weight of every holding of the range when all 1,326 weigh the same, else 0 (or
// when that weight is 0).
double uniform_weight(const Range& range) {
    // A positive weight has one representation: the others equal it exactly when their bits do.
    // Block by block, so that most other ranges stop at their first block.
    const std::array<double, kHoldings>& w = range.weights();
    if (!(w[0] > 0)) return 0.0;  // most ranges leave out the first holding, 2c3c
    const auto first = std::bit_cast<std::uint64_t>(w[0]);
    constexpr std::size_t kBlock = kHoldings / 13;
    static_assert(kHoldings % kBlock == 0);
    for (std::size_t from = 0; from < kHoldings; from += kBlock) {
        std::uint64_t differ = 0;
        for (std::size_t i = from; i < from + kBlock; ++i)  // in vectors
            differ |= std::bit_cast<std::uint64_t>(w[i]) ^ first;
        if (differ != 0) return 0.0;
    }
    return w[0];
}

// The values of holdings now (on the partial board): by rank pair, computed for all at once,
// or by flush when the board has three or more cards of a suit and the holding enough of them.
class NowValues {
public:
    NowValues(CardSet board, const Parts& parts) : parts_(parts) {
        int ranks[7];
        int n = 0, counts[13] = {};
        std::uint64_t key = 0;
        for (const int c : board.indexes())
            ranks[n++] = card_rank(c), ++counts[card_rank(c)],
            key += Parts::rank_word(card_rank(c));
        b_ = classes::complete_of(classes::BoardSuits(board), nullptr, 0, 0);
        if (n == 5) {
            classes::fill_row(parts, key, counts, classes::Span{}, by_pair_);
            return;
        }
        for (int k = 1; k < n; ++k)  // the board's ranks in order (insertion: a handful)
            for (int at = k; at > 0 && ranks[at - 1] > ranks[at]; --at)
                std::swap(ranks[at - 1], ranks[at]);
        for (int q = 0; q < kPairs; ++q) {
            const int i = classes::pair_ranks[q][0], j = classes::pair_ranks[q][1];
            if (counts[i] + 1 + (i == j) > 4 || counts[j] + 1 + (i == j) > 4) continue;
            if (n == 4) {
                by_pair_[q] = six_value(ranks, i, j);
                continue;
            }
            int five[7] = {ranks[0], ranks[1], ranks[2], i, j};
            by_pair_[q] = eval_layer::ranks_value(five, 5);
        }
    }
    short value(int h) const {
        const classes::HoldingInfo& i = classes::kHoldingInfo[h];
        if (b_.suit >= 0) {
            const int in_a = i.sa == b_.suit, in_b = i.sb == b_.suit;
            if (b_.on_board + in_a + in_b >= 5)
                return parts_.flush(b_.pattern | (in_a ? 1u << i.ra : 0u) |
                                    (in_b ? 1u << i.rb : 0u));
        }
        return by_pair_[i.q];
    }

private:
    // Returns the value of the board's four sorted ranks with i <= j, merged in order.
    static short six_value(const int* board, int i, int j) {
        int sorted[6];
        int at = 0, b = 0;
        for (const int added : {i, j}) {
            while (b < 4 && board[b] <= added) sorted[at++] = board[b++];
            sorted[at++] = added;
        }
        while (b < 4) sorted[at++] = board[b++];
        return eval_layer::detail::six_values()[eval_layer::detail::six_number(sorted)];
    }

    const Parts& parts_;
    classes::Complete b_;
    std::int16_t by_pair_[kPadded] = {};
};

// A river's standings of every holding as three weights of 1 or 0 (behind, tied, ahead), by the
// ranks of its two cards, and by its flush on a board with three or more cards of a suit.
class RiverStandings {
public:
    // The standings of the holdings of one card: three rows by the rank of the other card.
    struct Rows {
        double behind[13], tied[13], ahead[13];
    };

    RiverStandings(CardSet board, short ours) : ours_(ours), suits_(board) {
        int counts[13] = {};
        std::uint64_t key = 0;
        for (std::uint64_t m = board.mask(); m != 0; m &= m - 1) {
            const int rank = card_rank(std::countr_zero(m));
            ++counts[rank], key += Parts::rank_word(rank);
        }
        for (int x = 0; x < 13; ++x)
            for (int y = x; y < 13; ++y) {
                // A pair of ranks that would make five of one is no holding's: any value does.
                const bool dealt = counts[x] + 1 + (x == y) <= 4 && counts[y] + 1 + (x == y) <= 4;
                const short v =
                    dealt ? Parts{}.ranks7(key + Parts::rank_word(x) + Parts::rank_word(y))
                          : short{kWorstHandValue};
                set(rows_[x], y, standing(ours, v));
                set(rows_[y], x, standing(ours, v));
            }
        for (int s = 0; s < 4; ++s)
            if (suits_.count[s] >= 3) flush_suit_ = s;
    }
    // Returns the standings of the holdings of card b and a card of the given suit below it, by
    // the rank of that card: on a board with three or more cards of a suit, those whose cards
    // of the suit make five with the board's are valued by their flush (written to scratch).
    const Rows& block(int b, int suit, Rows& scratch) const {
        const int f = flush_suit_;
        const int in_a = suit == f, in_b = card_suit(b) == f;
        if (f < 0 || suits_.count[f] + in_a + in_b < 5) return rows_[card_rank(b)];
        // A flush beats every hand of the ranks alone but those with four of a kind or a full
        // house, which the best five of seven cards with five of a suit cannot hold.
        const unsigned board = suits_.pattern[f] | (in_b ? 1u << card_rank(b) : 0u);
        for (int x = 0; x < 13; ++x)
            set(scratch, x, standing(ours_, Parts{}.flush(board | (in_a ? 1u << x : 0u))));
        return scratch;
    }

private:
    static void set(Rows& r, int x, Standing g) {
        r.behind[x] = g == kBehind, r.tied[x] = g == kTied, r.ahead[x] = g == kAhead;
    }

    short ours_;
    classes::BoardSuits suits_;
    int flush_suit_ = -1;
    Rows rows_[13];
};

// The weighted sums of the live holdings of a river by standing, and their number.
struct RiverSums {
    double behind = 0, tied = 0, ahead = 0;
    int holdings = 0;
};

// Returns the sums of a river's live holdings. The holdings of two unseen cards are visited in
// holding order (by the higher card, then the lower), so that each standing adds up its weights
// in the order of the holdings, as every way of summing a range's weights does; each holding
// adds its weight times 1 to its standing and times 0 (which changes no sum) to the others,
// without a branch.
// (Out of line: inlined into analyse_river beside few_river_sums, it made the compiler build
// that one's loop about 0.3 us slower on a 10 % range.)
[[gnu::noinline]] RiverSums river_sums(const Setting& st, const RiverStandings& standings) {
    const double* weights = st.range.weights().data();
    const std::uint64_t unseen = st.unseen.mask();
    RiverSums r;
    RiverStandings::Rows scratch;
    for (std::uint64_t bs = unseen; bs != 0; bs &= bs - 1) {
        const int b = std::countr_zero(bs);
        const std::uint64_t below = unseen & ((std::uint64_t{1} << b) - 1);
        // The lower cards a, suit by suit: the holding (a, b) is weights[b (b - 1) / 2 + a].
        for (int suit = 0; suit <= card_suit(b); ++suit) {
            const RiverStandings::Rows& by_rank = standings.block(b, suit, scratch);
            const int first = b * (b - 1) / 2 + 13 * suit;  // the holding of a = 13 * suit
            const double* w_of = weights + first;
            for (std::uint64_t ranks = below >> (13 * suit) & 0x1FFF; ranks != 0;
                 ranks &= ranks - 1) {
                const auto x = static_cast<unsigned>(std::countr_zero(ranks));
                const double w = w_of[x];
                r.behind += w * by_rank.behind[x];
                r.tied += w * by_rank.tied[x];
                r.ahead += w * by_rank.ahead[x];
                r.holdings += w > 0;
            }
        }
    }
    return r;
}

// Returns the same sums for a range of few holdings: its live holdings of a positive weight, in
// holding order, each valued now and adding its weight to its standing alone.
RiverSums few_river_sums(const Setting& st, short ours) {
    const Parts parts;
    const NowValues now(st.board, parts);
    double sums[3] = {};
    RiverSums r;
    for_each_live(st, [&](int h, double w) {
        sums[standing(ours, now.value(h))] += w;
        ++r.holdings;
    });
    r.behind = sums[kBehind], r.tied = sums[kTied], r.ahead = sums[kAhead];
    return r;
}

// Sets a river's sums and what follows from them on a river: the diagonal of hp, and E[HS^2]
// as HS squared.
void set_river(const RiverSums& sums, Analysis& a) {
    a.holdings = sums.holdings;
    a.behind = a.hp[kBehind][kBehind] = sums.behind;
    a.tied = a.hp[kTied][kTied] = sums.tied;
    a.ahead = a.hp[kAhead][kAhead] = sums.ahead;
    const double hs = share(a.ahead + a.tied / 2, a.ahead + a.tied + a.behind);
    a.ehs2 = hs * hs;
}

// The river: no completion to come, every holding valued once on the board.
Analysis analyse_river(const Setting& st) {
    Analysis a{};
    a.value = eval_layer::best_value(st.ours | st.board);
    // A range of fewer holdings than about a quarter of all, judged by every 23rd weight (a
    // stride apart from the 13 ranks; both ways give the same sums), is quicker visited holding
    // by holding, with a branch on each weight, than all the unseen pairs without one.
    const std::array<double, kHoldings>& weights = st.range.weights();
    int sampled = 0;
    for (int h = 0; h < kHoldings; h += 23) sampled += weights[h] != 0;
    set_river(sampled * 23 < kHoldings / 4 ? few_river_sums(st, a.value)
                                           : river_sums(st, RiverStandings(st.board, a.value)),
              a);
    return a;
}

// The river against every holding of the unseen cards, each of weight w, counted: the sums are
// the counts times w, which river_sums' sums in holding order equal exactly when
// river_counts::sums_exactly(w).
Analysis river_counted(const Setting& st, double w) {
    Analysis a{};
    a.value = eval_layer::best_value(st.ours | st.board);
    const river_counts::Counts c = river_counts::count(st.ours, st.board, st.dead, a.value);
    const int unseen = st.unseen.size();
    set_river({static_cast<double>(c.n[kBehind]) * w, static_cast<double>(c.n[kTied]) * w,
               static_cast<double>(c.n[kAhead]) * w, unseen * (unseen - 1) / 2},
              a);
    return a;
}

// The sums of every completion: the table and E[HS^2]'s squares.
template <typename T>
struct Sums {
    T hp[3][3] = {};
    double squares = 0;
    long completions = 0;
};

// A completion's tally before the taking out, kept for the completions that share it.
template <typename S>
struct Kept {
    bool known = false;
    short ours;
    Tally<S> tally[3];
};

// The completions of a flop (two cards) or a turn (one), with what they share: the row of
// values of rank pairs by the runout's ranks, and the tally before the taking out by its ranks,
// flush suit and which of its cards are in that suit.
template <typename W>
class Completions {
public:
    using S = typename classes::Sum<W>::type;

    Completions(const Setting& st, const Classes<W, 3>& cc, classes::Span span)
        : st_(st),
          cc_(cc),
          span_(span),
          suits_(st.board),
          k_(5 - st.board.size()),
          rows_(k_ == 2 ? kPairs : 13),
          kept_(rows_.size() * 5 * (k_ == 2 ? 4 : 2)) {
        int counts[13] = {};
        std::uint64_t key = 0;
        for (std::uint64_t m = st.board.mask(); m != 0; m &= m - 1) {
            const int rank = card_rank(std::countr_zero(m));
            ++counts[rank], key += Parts::rank_word(rank);
        }
        classes::fill_rows(parts_, key, counts, k_,
                           reinterpret_cast<std::int16_t(*)[kPadded]>(rows_.data()));
        if constexpr (std::is_integral_v<W>) {
            packed_ = std::make_unique_for_overwrite<classes::PackedCards>();
            packed_->pack(cc, st.unseen);
        }
    }

    // Tallies one completion (runout[0..k-1]) into sums.
    template <typename T>
    void tally(const int* runout, Sums<T>& sums) {
        const int r = rank_class(runout);
        const std::int16_t* row = rows_[r].data();
        classes::Complete b = classes::complete_of(suits_, runout, k_, 0);
        Kept<S>& kept = kept_[key(r, runout, b.suit)];
        if (!kept.known) {
            kept.known = true;
            CardSet full = st_.board | st_.ours;
            for (int i = 0; i < k_; ++i) full = full | CardSet::of(runout[i]);
            kept.ours = eval_layer::value7(eval_layer::hand_of(full));
            b.ours = kept.ours;
            if (b.suit >= 0 && b.on_board == 3) {
                from_ranks(r, runout, b, row, kept);
            } else {
                classes::tally_classes(cc_, span_, b, row, parts_, kept.tally);
            }
        }
        b.ours = kept.ours;
        Tally<S> out[3] = {kept.tally[0], kept.tally[1], kept.tally[2]};
        if constexpr (std::is_integral_v<W>) {
            classes::take_out_runout_packed(cc_, *packed_, b, row, parts_, out);
        } else {
            classes::take_out_runout(cc_, b, row, parts_, out);
        }
        add(out, sums);
    }

private:
    // A holding with both cards in one suit: its rank pair, group and weight.
    struct Suited {
        std::uint8_t q, g;
        W w;
    };

    // Sets kept's tally on a board with three cards of a suit from the tally of its ranks (that
    // of the same ranks without a flush when our value is the same as there): only the holdings
    // with both cards in the suit have a flush (three on the board and two of theirs), so they
    // move from the value of their ranks to that of their flush.
    void from_ranks(int r, const int* runout, const classes::Complete& b, const std::int16_t* row,
                    Kept<S>& kept) {
        const Kept<S>& plain = plain_of(r, runout, row);
        Tally<S> base[3];
        if (plain.ours == kept.ours) {
            std::copy(plain.tally, plain.tally + 3, base);
        } else {
            classes::tally_ranks(cc_, span_, row, kept.ours, base);
        }
        Tally<S> gone[3], gained[3];
        const int s = b.suit;
        for (int n = 0; n < suited_of(s); ++n) {
            const Suited& h = suited_[s][n];
            gone[h.g].add(h.w, row[h.q], kept.ours);
            const unsigned ranks =
                (1u << classes::pair_ranks[h.q][0]) | (1u << classes::pair_ranks[h.q][1]);
            gained[h.g].add(h.w, parts_.flush(b.pattern | ranks), kept.ours);
        }
        for (int g = 0; g < 3; ++g) {
            kept.tally[g] = base[g];
            kept.tally[g] -= gone[g];
            kept.tally[g].lower += gained[g].lower;
            kept.tally[g].equal += gained[g].equal;
            kept.tally[g].live += gained[g].live;
        }
    }
    // Returns the kept tally of the ranks of a runout without a flush, counted when first asked.
    const Kept<S>& plain_of(int r, const int* runout, const std::int16_t* row) {
        Kept<S>& plain = kept_[key(r, runout, -1)];
        if (!plain.known) {
            std::uint64_t ranks = 0;
            for (const int c : (st_.board | st_.ours).indexes())
                ranks += Parts::rank_word(card_rank(c));
            for (int i = 0; i < k_; ++i) ranks += Parts::rank_word(card_rank(runout[i]));
            plain.known = true;
            plain.ours = parts_.ranks7(ranks);
            for (auto& t : plain.tally) t = {};
            classes::tally_ranks(cc_, span_, row, plain.ours, plain.tally);
        }
        return plain;
    }
    // Returns the number of live holdings with both cards in suit s, gathered from the suit's
    // pairs of cards when first asked.
    int suited_of(int s) {
        if (suited_count_[s] >= 0) return suited_count_[s];
        suited_count_[s] = 0;
        for (int x = 0; x < 13; ++x)
            for (int y = x + 1; y < 13; ++y) {
                const int h = holding_index(s * 13 + x, s * 13 + y);
                if (cc_.weight[h] != 0)
                    suited_[s][suited_count_[s]++] = {classes::kHoldingInfo[h].q,
                                                      static_cast<std::uint8_t>(cc_.group[h]),
                                                      cc_.weight[h]};
            }
        return suited_count_[s];
    }

    int rank_class(const int* runout) const {
        return k_ == 2 ? pair_index[card_rank(runout[0])][card_rank(runout[1])]
                       : card_rank(runout[0]);
    }
    // The key of the kept tallies: rank class, flush suit (or none), and which runout cards
    // (by rank, the lower first; either card of a pair) are in that suit.
    int key(int r, const int* runout, int suit) const {
        int in = 0;
        if (suit >= 0 && k_ == 1) in = card_suit(runout[0]) == suit;
        if (suit >= 0 && k_ == 2) {
            const int lo = card_rank(runout[0]) <= card_rank(runout[1]) ? 0 : 1;
            const bool in_lo = card_suit(runout[lo]) == suit,
                       in_hi = card_suit(runout[1 - lo]) == suit;
            in =
                card_rank(runout[0]) == card_rank(runout[1]) ? (in_lo || in_hi) : in_lo + 2 * in_hi;
        }
        return (r * 5 + suit + 1) * (k_ == 2 ? 4 : 2) + in;
    }
    template <typename T>
    static void add(const Tally<S>* out, Sums<T>& sums) {
        S live = 0, lower = 0, equal = 0;
        for (int g = 0; g < 3; ++g) {
            sums.hp[g][kBehind] += out[g].lower;
            sums.hp[g][kTied] += out[g].equal;
            sums.hp[g][kAhead] += out[g].live - out[g].lower - out[g].equal;
            live += out[g].live, lower += out[g].lower, equal += out[g].equal;
        }
        const double hs = share(static_cast<double>(live - lower - equal) + equal / 2.0,
                                static_cast<double>(live));
        sums.squares += hs * hs;
        ++sums.completions;
    }

    const Setting& st_;
    const Classes<W, 3>& cc_;
    classes::Span span_;
    classes::BoardSuits suits_;
    int k_;
    const Parts parts_;
    std::vector<std::array<std::int16_t, kPadded>> rows_;
    std::vector<Kept<S>> kept_;
    std::unique_ptr<classes::PackedCards> packed_;  // for the 16-bit counts
    Suited suited_[4][78];  // the live holdings of both cards in a suit (at most 13 * 12 / 2)
    int suited_count_[4] = {-1, -1, -1, -1};  // -1 until needed
};

// Returns the rank pairs outside which every class of cc is empty, in whole vectors.
template <typename W>
classes::Span span_of(const Classes<W, 3>& cc) {
    int lo = kPairs, hi = 0;
    for (int g = 0; g < 3; ++g)
        for (int q = 0; q < kPairs; ++q)
            if (cc.all[g][q] != 0) lo = std::min(lo, q), hi = std::max(hi, q + 1);
    if (lo >= hi) return {0, 0};
    return {lo / 8 * 8, std::min(kPadded, (hi + 7) / 8 * 8)};
}

// A flop or a turn, with weights as W (scaled to whole numbers by scale, or doubles with scale 0).
template <typename W>
Analysis analyse_as(const Setting& st, int scale) {
    using S = typename classes::Sum<W>::type;
    using T = std::conditional_t<std::is_integral_v<S>, std::int64_t, double>;
    const Parts parts;
    Analysis a{};
    a.value = eval_layer::best_value(st.ours | st.board);

    // Step 1. The classes of the live holdings, by standing now, with the flush classes of the
    // suits that can reach three cards on the board.
    auto cc = std::make_unique<Classes<W, 3>>();
    const NowValues now(st.board, parts);
    const classes::BoardSuits suits(st.board);
    unsigned flush_suits = 0;
    for (int s = 0; s < 4; ++s) flush_suits |= (suits.count[s] + 5 - st.board.size() >= 3) << s;
    double last = 0;
    W scaled = 0;
    for_each_live(st, [&](int h, double w) {
        if (w != last) last = w, scaled = static_cast<W>(scale ? std::round(w * scale) : w);
        cc->add(h, standing(a.value, now.value(h)), scaled, flush_suits);
        ++a.holdings;
    });
    cc->count_sizes();

    // Step 2. Every completion.
    Completions<W> completions(st, *cc, span_of(*cc));
    Sums<T> sums;
    const std::vector<int> unseen = st.unseen.indexes();
    for (std::size_t i = 0; i < unseen.size(); ++i) {
        if (st.board.size() == 4) {
            completions.tally(&unseen[i], sums);
            continue;
        }
        for (std::size_t j = i + 1; j < unseen.size(); ++j) {
            const int runout[2] = {unseen[i], unseen[j]};
            completions.tally(runout, sums);
        }
    }

    // The results, in the caller's units of weight.
    const double unit = scale ? 1.0 / scale : 1.0;
    a.behind = static_cast<double>(cc->size[kBehind]) * unit;
    a.tied = static_cast<double>(cc->size[kTied]) * unit;
    a.ahead = static_cast<double>(cc->size[kAhead]) * unit;
    for (int g = 0; g < 3; ++g)
        for (int e = 0; e < 3; ++e) a.hp[g][e] = static_cast<double>(sums.hp[g][e]) * unit;
    a.ehs2 = sums.squares / static_cast<double>(sums.completions);
    return a;
}

// The numbers that follow from the counts.
void finish(Analysis& a) {
    a.strength = share(a.ahead + a.tied / 2, a.ahead + a.tied + a.behind);
    auto row = [&](int g) { return a.hp[g][0] + a.hp[g][1] + a.hp[g][2]; };
    a.ppot = share(a.hp[kBehind][kAhead] + a.hp[kBehind][kTied] / 2 + a.hp[kTied][kAhead] / 2,
                   row(kBehind) + row(kTied) / 2);
    a.npot = share(a.hp[kAhead][kBehind] + a.hp[kTied][kBehind] / 2 + a.hp[kAhead][kTied] / 2,
                   row(kAhead) + row(kTied) / 2);
    a.ehs = a.strength * (1 - a.npot) + (1 - a.strength) * a.ppot;
}

}  // namespace

namespace analyse_detail {
namespace {

// The weight of every holding of a range whose holdings all weigh the same (each), that weight
// as a whole number and the scale of the weights (classes' units, both 0 when no scale makes it
// whole); all 0 for any other range.
struct Uniform {
    int weight = 0, scale = 0;
    double each = 0;
};

Uniform uniform_of(const Range& range) {
    const double w = uniform_weight(range);
    if (!(w > 0)) return {};
    const int scale = scale_of(&w, 1);
    if (scale == 0) return {0, 0, w};
    return {static_cast<int>(std::round(w * scale)), scale, w};
}

bool cpu_takes(Way way) { return way != Way::kTurnCountsAvx2 || turn_counts::have_avx2(); }

bool way_takes(Way way, CardSet board, const Uniform& u) {
    if (way == Way::kClasses) return true;
    if (way == Way::kRiverCounts) return board.size() == 5 && river_counts::sums_exactly(u.each);
    return board.size() == 4 && u.scale != 0 && cpu_takes(way);
}

Way way_of(CardSet board, const Uniform& u) {
    for (const Way way : {Way::kTurnCountsAvx2, Way::kTurnCounts, Way::kRiverCounts})
        if (way_takes(way, board, u)) return way;
    return Way::kClasses;
}

Analysis analyse_way(Way way, const Setting& st, const Uniform& u) {
    assert(way_takes(way, st.board, u));
    Analysis a;
    if (way == Way::kRiverCounts) {
        a = river_counted(st, u.each);
    } else if (way != Way::kClasses) {
        a = way == Way::kTurnCountsAvx2
                ? turn_counts::counts_avx2(st.ours, st.board, st.dead, u.weight, u.scale)
                : turn_counts::counts_plain(st.ours, st.board, st.dead, u.weight, u.scale);
    } else if (st.board.size() == 5) {
        a = analyse_river(st);
    } else {
        const int scale = integer_scale(st.range);
        a = scale ? analyse_as<std::int16_t>(st, scale) : analyse_as<double>(st, 0);
    }
    finish(a);
    return a;
}

}  // namespace

bool takes(Way way, CardSet board, const Range& range) {
    return way_takes(way, board, uniform_of(range));
}

Way chosen_way(CardSet board, const Range& range) { return way_of(board, uniform_of(range)); }

Analysis analyse_by(Way way, CardSet ours, CardSet board, const Range& range, CardSet dead) {
    return analyse_way(way, setting_of(ours, board, range, dead), uniform_of(range));
}

}  // namespace analyse_detail

Analysis analyse(CardSet ours, CardSet board, const Range& range, CardSet dead) {
    const Setting st = setting_of(ours, board, range, dead);
    // Only a turn or a river can take the counts: a flop needs no look at the range's weights.
    const analyse_detail::Uniform u =
        board.size() >= 4 ? analyse_detail::uniform_of(range) : analyse_detail::Uniform{};
    return analyse_detail::analyse_way(analyse_detail::way_of(board, u), st, u);
}

MultiwayEstimate multiway_estimate(const Analysis& a, int opponents) {
    if (opponents < 1 || opponents > 9)
        throw EngineError("opponents: 1 to 9, not " + std::to_string(opponents));
    const double hs = std::pow(a.strength, opponents);
    return {hs, hs * (1 - a.npot) + (1 - hs) * a.ppot};
}

}  // namespace korvane
