// Analysis of two hole cards against a weighted range: a plain enumeration of every live holding
// and every completion of the board.
#include "korvane/engine/analyse.h"

#include <cmath>
#include <vector>

#include "checks.h"
#include "eval_layer.h"

namespace korvane {
namespace {

// Returns a / b, or 0 when b is 0.
double share(double a, double b) { return b != 0 ? a / b : 0.0; }

Standing standing(short ours, short theirs) {
    return theirs < ours ? kBehind : theirs == ours ? kTied : kAhead;
}

// Calls visit(cards) for every set of k cards of `from`.
template <typename Visit>
void for_each_subset(CardSet from, int k, Visit&& visit) {
    const std::vector<int> cards = from.indexes();
    auto pick = [&](auto&& self, std::size_t start, int left, CardSet chosen) -> void {
        if (left == 0) {
            visit(chosen);
            return;
        }
        for (std::size_t i = start; i + static_cast<std::size_t>(left) <= cards.size(); ++i)
            self(self, i + 1, left - 1, chosen | CardSet::of(cards[i]));
    };
    pick(pick, 0, k, CardSet{});
}

// The live holdings: a positive weight, no card of `used`.
struct Live {
    CardSet cards;
    double weight;
};

std::vector<Live> live_holdings(const Range& range, CardSet used) {
    std::vector<Live> live;
    for (int h = 0; h < kHoldings; ++h)
        if (range.weight(h) > 0 && !holding_set(h).intersects(used))
            live.push_back({holding_set(h), range.weight(h)});
    return live;
}

// HS on a complete board against the live holdings that miss `gone`.
double strength_on(CardSet ours, CardSet board, const std::vector<Live>& live, CardSet gone) {
    const short mine = eval_layer::best_value(ours | board);
    double sums[3] = {};
    for (const Live& h : live)
        if (!h.cards.intersects(gone))
            sums[standing(mine, eval_layer::best_value(h.cards | board))] += h.weight;
    return share(sums[kAhead] + sums[kTied] / 2, sums[kAhead] + sums[kTied] + sums[kBehind]);
}

}  // namespace

Analysis analyse(CardSet ours, CardSet board, const Range& range, CardSet dead) {
    if (ours.size() != 2)
        throw EngineError("two hole cards are needed, not " + std::to_string(ours.size()));
    checks::board_size(board, false);
    checks::disjoint(ours, "a hole card", board, "a board card");
    checks::disjoint(ours, "a hole card", dead, "a dead card");
    checks::disjoint(board, "a board card", dead, "a dead card");

    Analysis a{};
    a.value = eval_layer::best_value(ours | board);
    const CardSet seen = ours | board | dead;
    const std::vector<Live> live = live_holdings(range, seen);
    const int missing = 5 - board.size();
    a.holdings = static_cast<int>(live.size());
    for (const Live& h : live) {
        const Standing now = standing(a.value, eval_layer::best_value(h.cards | board));
        (now == kAhead ? a.ahead : now == kTied ? a.tied : a.behind) += h.weight;
        for_each_subset(CardSet::from_mask(kFullDeck) - seen - h.cards, missing, [&](CardSet c) {
            const short mine = eval_layer::best_value(ours | board | c);
            a.hp[now][standing(mine, eval_layer::best_value(h.cards | board | c))] += h.weight;
        });
    }
    a.strength = share(a.ahead + a.tied / 2, a.ahead + a.tied + a.behind);
    const double row[3] = {a.hp[0][0] + a.hp[0][1] + a.hp[0][2],
                           a.hp[1][0] + a.hp[1][1] + a.hp[1][2],
                           a.hp[2][0] + a.hp[2][1] + a.hp[2][2]};
    a.ppot = share(a.hp[kBehind][kAhead] + a.hp[kBehind][kTied] / 2 + a.hp[kTied][kAhead] / 2,
                   row[kBehind] + row[kTied] / 2);
    a.npot = share(a.hp[kAhead][kBehind] + a.hp[kTied][kBehind] / 2 + a.hp[kAhead][kTied] / 2,
                   row[kAhead] + row[kTied] / 2);
    a.ehs = a.strength * (1 - a.npot) + (1 - a.strength) * a.ppot;

    double squares = 0;
    int completions = 0;
    for_each_subset(CardSet::from_mask(kFullDeck) - seen, missing, [&](CardSet c) {
        const double hs = strength_on(ours, board | c, live, c);
        squares += hs * hs;
        ++completions;
    });
    a.ehs2 = squares / completions;
    return a;
}

MultiwayEstimate multiway_estimate(const Analysis& a, int opponents) {
    if (opponents < 1 || opponents > 9)
        throw EngineError("opponents: 1 to 9, not " + std::to_string(opponents));
    const double hs = std::pow(a.strength, opponents);
    return {hs, hs * (1 - a.npot) + (1 - hs) * a.ppot};
}

}  // namespace korvane
