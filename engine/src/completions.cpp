// Completions counted by ranks and flush suits.
#include "completions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <vector>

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

// The setting: the players' cards as the values need them, the board, the cards left.
struct Setting {
    int k = 0;  // cards to come
    int players = 0;
    std::uint64_t base[kMaxPlayers] = {};   // rank words of the board and the player's cards
    unsigned pattern[kMaxPlayers][4] = {};  // a player's ranks in each suit
    int count[kMaxPlayers][4] = {};         // its cards in each suit
    int c0[4] = {};                         // the board's cards of each suit
    unsigned p0[4] = {};                    // and their ranks
    unsigned avail[4] = {};                 // the ranks left in each suit
    int avail_rank[13] = {};                // the cards left of each rank
    int need[4] = {};  // cards of each suit to come that put it at its threshold
};

Setting setting_of(std::span<const CardSet> holdings, CardSet board, CardSet dead) {
    Setting st;
    st.k = 5 - board.size();
    st.players = static_cast<int>(holdings.size());
    CardSet used = board | dead;
    std::uint64_t board_key = 0;
    for (const int c : board.indexes()) board_key += Parts::rank_word(card_rank(c));
    int most[4] = {};
    for (int p = 0; p < st.players; ++p) {
        st.base[p] = board_key;
        for (const int c : holdings[p].indexes()) {
            st.base[p] += Parts::rank_word(card_rank(c));
            st.pattern[p][card_suit(c)] |= 1u << card_rank(c);
            ++st.count[p][card_suit(c)];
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
inline void tally(int players, const short* values, std::uint64_t count, ByWinners& out) {
    short best = values[0];
    for (int p = 1; p < players; ++p) best = std::min(best, values[p]);
    unsigned winners = 0;
    for (int p = 0; p < players; ++p) winners |= static_cast<unsigned>(values[p] == best) << p;
    out.count[winners] += count;
}

// A multiset of k ranks (at most four of each): its key and its distinct ranks with their
// copies.
struct RankMultiset {
    std::uint64_t key;
    std::uint8_t distinct;
    std::uint8_t rank[5];
    std::uint8_t copies[5];
};

// Returns every multiset of k ranks, 0 <= k <= 5 (6175 of five), built once.
const std::vector<RankMultiset>& multisets(int k) {
    static const auto all = [] {
        std::array<std::vector<RankMultiset>, 6> t;
        auto walk = [&](auto&& self, int from, int left, RankMultiset m, int k) -> void {
            if (left == 0) {
                t[k].push_back(m);
                return;
            }
            for (int r = from; r < 13; ++r)
                for (int c = 1; c <= std::min(left, 4); ++c) {
                    RankMultiset next = m;
                    next.key += static_cast<std::uint64_t>(c) * Parts::rank_word(r);
                    next.rank[next.distinct] = static_cast<std::uint8_t>(r);
                    next.copies[next.distinct++] = static_cast<std::uint8_t>(c);
                    self(self, r + 1, left - c, next, k);
                }
        };
        for (int k = 0; k <= 5; ++k) walk(walk, 0, k, RankMultiset{}, k);
        return t;
    }();
    return all[k];
}

// Tallies every completion by the ranks alone, as if none had a flush: each multiset of ranks
// with the number of ways to pick its cards. (Those that do have a flush are moved to their
// flush values by the flush walk.)
template <int N>
void tally_ranks(const Setting& st, const Parts& parts, ByWinners& out) {
    const int n = N > 0 ? N : st.players;
    for (const RankMultiset& m : multisets(st.k)) {
        std::uint64_t count = 1;
        for (int i = 0; i < m.distinct; ++i)
            count *= kChoose[st.avail_rank[m.rank[i]]][m.copies[i]];
        if (count == 0) continue;
        short values[kMaxPlayers];
        for (int p = 0; p < n; ++p) values[p] = parts.ranks7(st.base[p] + m.key);
        tally(n, values, count, out);
    }
}

// A multiset of ranks of the cards to come outside a flush suit: its key and its count of
// cards.
struct Others {
    std::uint64_t key;
    std::uint64_t count;
};

// Returns every multiset of `left` (at most 2) ranks of the cards left outside suit s, with
// the number of ways to pick its cards.
std::vector<Others> others_of(const Setting& st, int s, int left) {
    assert(left >= 0 && left <= 2);
    int a[13];
    for (int r = 0; r < 13; ++r) a[r] = st.avail_rank[r] - static_cast<int>(st.avail[s] >> r & 1);
    std::vector<Others> out;
    if (left == 0) out.push_back({0, 1});
    for (int r = 0; r < 13 && left > 0; ++r) {
        if (left == 1 && a[r] > 0)
            out.push_back({Parts::rank_word(r), static_cast<std::uint64_t>(a[r])});
        if (left != 2) continue;
        if (a[r] >= 2) out.push_back({2 * Parts::rank_word(r), kChoose[a[r]][2]});
        for (int u = r + 1; u < 13; ++u)
            if (a[r] > 0 && a[u] > 0)
                out.push_back(
                    {Parts::rank_word(r) + Parts::rank_word(u),
                     static_cast<std::uint64_t>(a[r]) * static_cast<std::uint64_t>(a[u])});
    }
    return out;
}

// Tallies the completions of one set of cards of flush suit s (key: their rank words; flush:
// each player's flush value, or 0 for a player without a flush) with each multiset of the
// other cards, every count times weight.
template <int N>
void tally_flush_set(const Setting& st, const Parts& parts, const std::vector<Others>& others,
                     std::uint64_t key, const short* flush, std::uint64_t weight, ByWinners& out) {
    const int n = N > 0 ? N : st.players;
    std::uint64_t base[kMaxPlayers];
    for (int p = 0; p < n; ++p) base[p] = st.base[p] + key;
    for (const Others& o : others) {
        short by_ranks[kMaxPlayers], values[kMaxPlayers];
        for (int p = 0; p < n; ++p) {
            by_ranks[p] = parts.ranks7(base[p] + o.key);
            values[p] = flush[p] ? flush[p] : by_ranks[p];
        }
        // Counts are unsigned: the counts by ranks, added before, make up for the wrap.
        tally(n, by_ranks, std::uint64_t{0} - o.count * weight, out);
        tally(n, values, o.count * weight, out);
    }
}

// Walks every set of `left` more ranks of suit s (from rank `from` up) added to `chosen`, and
// tallies each complete set with the other cards.
void walk_suit(const Setting& st, const Parts& parts, int s, std::uint64_t weight, int from,
               int left, unsigned chosen, const std::vector<Others>& others, ByWinners& out) {
    if (left > 0) {
        for (int r = from; r < 13; ++r)
            if (st.avail[s] >> r & 1)
                walk_suit(st, parts, s, weight, r + 1, left - 1, chosen | 1u << r, others, out);
        return;
    }
    int on_board = st.c0[s];
    std::uint64_t key = 0;
    for (unsigned m = chosen; m != 0; m &= m - 1)
        key += Parts::rank_word(std::countr_zero(m)), ++on_board;
    short flush[kMaxPlayers] = {};
    for (int p = 0; p < st.players; ++p)
        if (st.count[p][s] + on_board >= 5)
            flush[p] = parts.flush(st.p0[s] | chosen | st.pattern[p][s]);
    if (st.players == 2) {
        tally_flush_set<2>(st, parts, others, key, flush, weight, out);
    } else if (st.players == 3) {
        tally_flush_set<3>(st, parts, others, key, flush, weight, out);
    } else {
        tally_flush_set<0>(st, parts, others, key, flush, weight, out);
    }
}

}  // namespace

void count_completions(std::span<const CardSet> holdings, CardSet board, CardSet dead,
                       const symmetry::SuitOrbits& orbits, ByWinners& out) {
    assert(!holdings.empty() && holdings.size() <= kMaxPlayers);
    const Setting st = setting_of(holdings, board, dead);
    const Parts parts;
    std::fill(out.count, out.count + (1 << st.players), std::uint64_t{0});
    // Every completion by its ranks, then those with a flush suit moved to their flush values.
    if (st.players == 2) {
        tally_ranks<2>(st, parts, out);
    } else if (st.players == 3) {
        tally_ranks<3>(st, parts, out);
    } else {
        tally_ranks<0>(st, parts, out);
    }
    // Completions with a flush suit: one suit of each orbit, for all of it.
    for (int s = 0; s < 4; ++s) {
        if (orbits.orbit_of[s] != s) continue;
        const int left = std::popcount(st.avail[s]);
        for (int j = std::max(st.need[s], 0); j <= std::min(st.k, left); ++j)
            walk_suit(st, parts, s, static_cast<std::uint64_t>(orbits.orbit_size[s]), 0, j, 0u,
                      others_of(st, s, st.k - j), out);
    }
}

}  // namespace korvane::completions
