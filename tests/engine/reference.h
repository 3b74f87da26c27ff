// The plain enumerations that the engine's analysis and equity are checked against: every live
// holding (or choice of holdings) and every completion of the board visited one by one, each
// hand valued on its own. Slow and obviously right; for small cases and the tests only.
#ifndef KORVANE_TESTS_ENGINE_REFERENCE_H_
#define KORVANE_TESTS_ENGINE_REFERENCE_H_

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "korvane/analysis/eval5.h"
#include "korvane/analysis/tables.h"
#include "korvane/engine/analyse.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/fast_eval.h"
#include "korvane/engine/range.h"

namespace korvane::reference {

// The library's card code of a deck index.
inline int code_of(int index) { return card_code(index); }

// Returns the value of the best five of 5, 6 or 7 cards: eval_7fast for seven, the best
// eval_5hand of the five-card choices otherwise.
inline short best_value(CardSet cards) {
    int c[7];
    int n = 0;
    for (const int i : cards.indexes()) c[n++] = code_of(i);
    if (n == 7) return eval_7fast(c);
    short best = kWorstHandValue;
    for (int skip = 0; skip < n; ++skip) {
        int five[5];
        for (int i = 0, k = 0; i < n; ++i)
            if (n == 5 || i != skip) five[k++] = c[i];
        best = std::min(best, eval_5hand(five));
    }
    return best;
}

// Calls visit(cards) for every set of k cards of `from`.
template <typename Visit>
void for_each_subset(CardSet from, int k, Visit&& visit) {
    const std::vector<int> cards = from.indexes();
    auto pick = [&](auto&& self, std::size_t start, int left, CardSet chosen) -> void {
        if (left == 0) return visit(chosen);
        for (std::size_t i = start; i + static_cast<std::size_t>(left) <= cards.size(); ++i)
            self(self, i + 1, left - 1, chosen | CardSet::of(cards[i]));
    };
    pick(pick, 0, k, CardSet{});
}

struct Live {
    CardSet cards;
    double weight;
};

// The holdings of range with a positive weight and no card of used.
inline std::vector<Live> live_holdings(const Range& range, CardSet used) {
    std::vector<Live> live;
    for (int h = 0; h < kHoldings; ++h)
        if (range.weight(h) > 0 && !holding_set(h).intersects(used))
            live.push_back({holding_set(h), range.weight(h)});
    return live;
}

inline double share(double a, double b) { return b != 0 ? a / b : 0.0; }

inline Standing standing(short ours, short theirs) {
    return theirs < ours ? kBehind : theirs == ours ? kTied : kAhead;
}

// analyse by its definitions: every completion of the board, and every live holding that
// misses it, valued on it; the standing now of each holding once.
inline Analysis analyse(CardSet ours, CardSet board, const Range& range, CardSet dead = {}) {
    Analysis a{};
    a.value = best_value(ours | board);
    const CardSet seen = ours | board | dead;
    const std::vector<Live> live = live_holdings(range, seen);
    a.holdings = static_cast<int>(live.size());
    std::vector<Standing> now;
    for (const Live& h : live) {
        now.push_back(standing(a.value, best_value(h.cards | board)));
        (now.back() == kAhead ? a.ahead : now.back() == kTied ? a.tied : a.behind) += h.weight;
    }
    double squares = 0;
    int completions = 0;
    for_each_subset(CardSet::from_mask(kFullDeck) - seen, 5 - board.size(), [&](CardSet c) {
        const short mine = best_value(ours | board | c);
        double sums[3] = {};
        for (std::size_t i = 0; i < live.size(); ++i) {
            if (live[i].cards.intersects(c)) continue;
            const Standing end = standing(mine, best_value(live[i].cards | board | c));
            a.hp[now[i]][end] += live[i].weight;
            sums[end] += live[i].weight;
        }
        const double hs =
            share(sums[kAhead] + sums[kTied] / 2, sums[kAhead] + sums[kTied] + sums[kBehind]);
        squares += hs * hs;
        ++completions;
    });
    a.strength = share(a.ahead + a.tied / 2, a.ahead + a.tied + a.behind);
    auto row = [&](int g) { return a.hp[g][0] + a.hp[g][1] + a.hp[g][2]; };
    a.ppot = share(a.hp[kBehind][kAhead] + a.hp[kBehind][kTied] / 2 + a.hp[kTied][kAhead] / 2,
                   row(kBehind) + row(kTied) / 2);
    a.npot = share(a.hp[kAhead][kBehind] + a.hp[kTied][kBehind] / 2 + a.hp[kAhead][kTied] / 2,
                   row(kAhead) + row(kTied) / 2);
    a.ehs = a.strength * (1 - a.npot) + (1 - a.strength) * a.ppot;
    a.ehs2 = squares / completions;
    return a;
}

// Equity by its definition: every choice of disjoint live holdings, every completion.
inline EquityResult equity(const std::vector<Range>& players, CardSet board, CardSet dead = {}) {
    const std::size_t n = players.size();
    std::vector<std::vector<Live>> live;
    for (const Range& r : players) live.push_back(live_holdings(r, board | dead));
    std::vector<double> win(n), tie(n), share_of(n);
    double total = 0;
    std::uint64_t outcomes = 0;
    std::vector<CardSet> chosen(n);
    auto choose = [&](auto&& self, std::size_t p, CardSet used, double w) -> void {
        if (p < n) {
            for (const Live& h : live[p])
                if (!h.cards.intersects(used)) {
                    chosen[p] = h.cards;
                    self(self, p + 1, used | h.cards, w * h.weight);
                }
            return;
        }
        for_each_subset(CardSet::from_mask(kFullDeck) - used, 5 - board.size(), [&](CardSet c) {
            std::vector<short> v(n);
            for (std::size_t q = 0; q < n; ++q) v[q] = best_value(chosen[q] | board | c);
            const short best = *std::min_element(v.begin(), v.end());
            const auto k = static_cast<double>(std::count(v.begin(), v.end(), best));
            for (std::size_t q = 0; q < n; ++q)
                if (v[q] == best) (k == 1 ? win : tie)[q] += w, share_of[q] += w / k;
            total += w;
            ++outcomes;
        });
    };
    choose(choose, 0, board | dead, 1.0);
    EquityResult r{{}, true, outcomes, 0.0};
    for (std::size_t q = 0; q < n; ++q)
        r.players.push_back({win[q] / total, tie[q] / total, share_of[q] / total, 0.0});
    return r;
}

}  // namespace korvane::reference

#endif  // KORVANE_TESTS_ENGINE_REFERENCE_H_
