// Completions counted by ranks and flush suits.
#include "completions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>

#include "eval_layer.h"

namespace korvane::completions {
namespace {

using eval_layer::Parts;

// kChoose[n][m]: n choose m, for the cards of one rank.
constexpr auto kChoose = [] {
    std::array<std::array<std::uint64_t, 6>, 6> t{};
    for (int n = 0; n < 6; ++n) {
        t[n][0] = 1;
        for (int m = 1; m <= n; ++m) t[n][m] = t[n - 1][m - 1] + (m <= n - 1 ? t[n - 1][m] : 0);
    }
    return t;
}();

constexpr int kMostNeeded = 5;  // a suit's cards to come before its threshold, at most

// The setting: the players' cards as the values need them, the board, the cards left.
struct Setting {
    int k = 0;  // cards to come
    int players = 0;
    std::uint64_t base[kMaxPlayers] = {};  // rank words of the board and the player's cards
    unsigned pattern[kMaxPlayers][4] = {};  // a player's ranks in each suit
    int count[kMaxPlayers][4] = {};         // its cards in each suit
    int c0[4] = {};                         // the board's cards of each suit
    unsigned p0[4] = {};                    // and their ranks
    unsigned avail[4] = {};                 // the ranks left in each suit
    int avail_rank[13] = {};                // the cards left of each rank
    int need[4] = {};  // cards of each suit to come that put it at its threshold
};

Setting setting_of(const std::vector<CardSet>& holdings, CardSet board, CardSet dead) {
    Setting st;
    st.k = 5 - board.size();
    st.players = static_cast<int>(holdings.size());
    CardSet used = board | dead;
    std::uint64_t board_key = 0;
    for (const int c : board.indexes()) board_key += Parts::rank_word(rank_of(c));
    int most[4] = {};
    for (int p = 0; p < st.players; ++p) {
        st.base[p] = board_key;
        for (const int c : holdings[p].indexes()) {
            st.base[p] += Parts::rank_word(rank_of(c));
            st.pattern[p][suit_of(c)] |= 1u << rank_of(c);
            ++st.count[p][suit_of(c)];
        }
        for (int s = 0; s < 4; ++s) most[s] = std::max(most[s], st.count[p][s]);
        used = used | holdings[p];
    }
    for (int s = 0; s < 4; ++s) {
        st.p0[s] = static_cast<unsigned>(board.mask() >> (13 * s) & 0x1FFF);
        st.c0[s] = std::popcount(st.p0[s]);
        st.avail[s] = static_cast<unsigned>(~used.mask() >> (13 * s) & 0x1FFF);
        for (int r = 0; r < 13; ++r) st.avail_rank[r] += st.avail[s] >> r & 1;
        st.need[s] = 5 - most[s] - st.c0[s];
    }
    return st;
}

// Adds count completions in which the players have these values.
void tally(const Setting& st, const short* values, std::uint64_t count, Counts& out) {
    short best = values[0];
    for (int p = 1; p < st.players; ++p) best = std::min(best, values[p]);
    int winners = 0;
    for (int p = 0; p < st.players; ++p) winners += values[p] == best;
    const std::uint64_t share = count * (kShareUnits / static_cast<std::uint64_t>(winners));
    for (int p = 0; p < st.players; ++p) {
        if (values[p] != best) continue;
        (winners == 1 ? out.win : out.tie)[p] += count;
        out.share[p] += share;
    }
    out.total += count;
}

// The walk of rank multisets without a flush: the ranks' key, the count of suit assignments,
// and per suit the count of those with j < need cards of the suit (the assignments that leave
// it below its threshold), as the coefficients of a polynomial.
struct RankWalk {
    std::uint64_t key = 0;
    std::uint64_t total = 1;
    std::uint64_t below[4][kMostNeeded] = {};
};

// Returns the walk with m cards of rank r more.
RankWalk with_rank(const Setting& st, const RankWalk& w, int r, int m) {
    RankWalk next = w;
    next.key += static_cast<std::uint64_t>(m) * Parts::rank_word(r);
    const int a = st.avail_rank[r];
    next.total *= kChoose[a][m];
    for (int s = 0; s < 4; ++s) {
        if (st.need[s] < 1 || st.need[s] > st.k) continue;
        const bool in = st.avail[s] >> r & 1;
        const std::uint64_t with = in ? kChoose[a - 1][m - 1] : 0;  // one card of the m in s
        const std::uint64_t without = in ? kChoose[a - 1][m] : kChoose[a][m];
        for (int j = st.need[s] - 1; j >= 0; --j)
            next.below[s][j] = w.below[s][j] * without + (j > 0 ? w.below[s][j - 1] * with : 0);
    }
    return next;
}

// Walks the rank multisets of `left` more cards from rank `from` up, counting at each complete
// one the assignments that leave every suit below its threshold.
void walk_ranks(const Setting& st, const Parts& parts, int from, int left, const RankWalk& w,
                Counts& out) {
    if (left == 0) {
        std::uint64_t count = w.total;
        for (int s = 0; s < 4; ++s) {
            if (st.need[s] < 1 || st.need[s] > st.k) continue;
            std::uint64_t below = 0;
            for (int j = 0; j < st.need[s]; ++j) below += w.below[s][j];
            count -= w.total - below;
        }
        if (count == 0) return;
        short values[kMaxPlayers];
        for (int p = 0; p < st.players; ++p) values[p] = parts.ranks7(st.base[p] + w.key);
        tally(st, values, count, out);
        return;
    }
    for (int r = from; r < 13; ++r)
        for (int m = 1; m <= std::min(left, st.avail_rank[r]); ++m)
            walk_ranks(st, parts, r + 1, left - m, with_rank(st, w, r, m), out);
}

// A completion with a flush suit: its cards in the suit fixed, the players' flush values known.
struct FlushPart {
    int suit;
    std::uint64_t key;               // rank words of its cards in the suit
    std::uint64_t weight;            // completions each of its walks stands for (the orbit)
    short flush[kMaxPlayers];        // the value of each player with a flush, else 0
};

// Walks the multisets of `left` more ranks of cards outside the flush suit.
void walk_others(const Setting& st, const Parts& parts, const FlushPart& f, int from, int left,
                 std::uint64_t key, std::uint64_t count, Counts& out) {
    if (left == 0) {
        short values[kMaxPlayers];
        for (int p = 0; p < st.players; ++p)
            values[p] = f.flush[p] ? f.flush[p] : parts.ranks7(st.base[p] + f.key + key);
        tally(st, values, count * f.weight, out);
        return;
    }
    for (int r = from; r < 13; ++r) {
        const int a = st.avail_rank[r] - static_cast<int>(st.avail[f.suit] >> r & 1);
        for (int m = 1; m <= std::min(left, a); ++m)
            walk_others(st, parts, f, r + 1, left - m,
                        key + static_cast<std::uint64_t>(m) * Parts::rank_word(r),
                        count * kChoose[a][m], out);
    }
}

// Walks every set of `left` more ranks of suit s (from rank `from` up) added to `chosen`, and
// for each complete set the other cards.
void walk_suit(const Setting& st, const Parts& parts, int s, std::uint64_t weight, int from,
               int left, unsigned chosen, Counts& out) {
    if (left > 0) {
        for (int r = from; r < 13; ++r)
            if (st.avail[s] >> r & 1)
                walk_suit(st, parts, s, weight, r + 1, left - 1, chosen | 1u << r, out);
        return;
    }
    FlushPart f{s, 0, weight, {}};
    const int on_board = st.c0[s] + std::popcount(chosen);
    for (unsigned m = chosen; m != 0; m &= m - 1) f.key += Parts::rank_word(std::countr_zero(m));
    for (int p = 0; p < st.players; ++p)
        if (st.count[p][s] + on_board >= 5) f.flush[p] = parts.flush(st.p0[s] | chosen | st.pattern[p][s]);
    walk_others(st, parts, f, 0, st.k - std::popcount(chosen), 0, 1, out);
}

}  // namespace

Counts count_completions(const std::vector<CardSet>& holdings, CardSet board, CardSet dead,
                         const symmetry::SuitOrbits& orbits) {
    assert(!holdings.empty() && holdings.size() <= kMaxPlayers);
    const Setting st = setting_of(holdings, board, dead);
    const Parts parts;
    Counts out;
    // Completions that put no suit at its threshold; none when a suit is there already.
    bool some = true;
    for (int s = 0; s < 4; ++s) some = some && st.need[s] >= 1;
    if (some) {
        RankWalk start;
        for (auto& below : start.below) below[0] = 1;  // the empty product
        walk_ranks(st, parts, 0, st.k, start, out);
    }
    // Completions with a flush suit: one suit of each orbit, for all of it.
    for (int s = 0; s < 4; ++s) {
        if (orbits.orbit_of[s] != s) continue;
        const int left = std::popcount(st.avail[s]);
        for (int j = std::max(st.need[s], 0); j <= std::min(st.k, left); ++j)
            walk_suit(st, parts, s, static_cast<std::uint64_t>(orbits.orbit_size[s]), 0, j, 0u,
                      out);
    }
    return out;
}

double work_estimate(int players, int k) {
    // Measured: about 0.3 ms for two players before the flop; the flop and later are tiny.
    static constexpr double kItems[6] = {1, 20, 200, 1'500, 8'000, 40'000};
    return kItems[k] * (20.0 + 4.0 * players);
}

}  // namespace korvane::completions
