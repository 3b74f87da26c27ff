// Outs: every card that may come next, against every live holding that does not hold it.
//
// 1. Our value and each live holding's value now, and our standing against each.
// 2. For each card that may come next: our value with it, and each live holding's that does not
//    hold it; the weight whose standing moves to ahead or away from ahead.
// 3. The chance of an out next, over the holdings by weight.
// Some 47 cards times at most 1,326 holdings: about 60,000 values of six or seven cards.
#include "korvane/engine/outs.h"

#include <string>
#include <vector>

#include "checks.h"
#include "eval_layer.h"
#include "korvane/engine/error.h"

namespace korvane {
namespace {

// A live holding: its cards, weight, value now, and whether we are ahead of it now.
struct Live {
    CardSet cards;
    double weight;
    short value;
    bool ahead;
};

void check(CardSet ours, CardSet board, CardSet dead) {
    if (ours.size() != 2)
        throw EngineError("two hole cards are needed, not " + std::to_string(ours.size()));
    const int n = board.size();
    if (n != 3 && n != 4)
        throw EngineError("outs take a flop or a turn (3 or 4 board cards), not " +
                          std::to_string(n));
    checks::disjoint(ours, "a hole card", board, "a board card");
    checks::disjoint(ours, "a hole card", dead, "a dead card");
    checks::disjoint(board, "a board card", dead, "a dead card");
}

// Step 1: the live holdings, valued now, and the weights we are ahead of, tied with, behind.
std::vector<Live> live_holdings(const Range& range, CardSet seen, CardSet board, Outs& o) {
    std::vector<Live> live;
    o.ahead = o.tied = o.behind = 0;
    for (int h = 0; h < kHoldings; ++h) {
        const double w = range.weight(h);
        if (w <= 0 || holding_set(h).intersects(seen)) continue;
        const short value = eval_layer::best_value(holding_set(h) | board);
        live.push_back({holding_set(h), w, value, o.value < value});
        (o.value < value ? o.ahead : o.value == value ? o.tied : o.behind) += w;
    }
    o.holdings = static_cast<int>(live.size());
    return live;
}

// Step 2: what card c does against the live holdings that do not hold it.
NextCard next_card(int c, CardSet ours, CardSet board, const std::vector<Live>& live) {
    const CardSet with = board | CardSet::of(c);
    const short value = eval_layer::best_value(ours | with);
    NextCard n{c, 0.0, 0.0, false};
    for (const Live& h : live) {
        if (h.cards.contains(c)) continue;
        const bool ahead = value < eval_layer::best_value(h.cards | with);
        if (ahead && !h.ahead) n.gain += h.weight;
        if (!ahead && h.ahead) n.loss += h.weight;
    }
    n.out = n.gain > n.loss;
    return n;
}

// Step 3: the chance that the next card is an out, each holding leaving `coming` - 2 cards.
double out_chance(const std::vector<Live>& live, const std::vector<int>& outs, int coming) {
    double sum = 0, total = 0;
    for (const Live& h : live) {
        int left = 0;
        for (const int c : outs) left += !h.cards.contains(c);
        sum += h.weight * left / (coming - 2);
        total += h.weight;
    }
    return total > 0 ? sum / total : 0.0;
}

}  // namespace

Outs outs(CardSet ours, CardSet board, const Range& range, CardSet dead) {
    check(ours, board, dead);
    Outs o{};
    o.value = eval_layer::best_value(ours | board);
    const CardSet seen = ours | board | dead;
    const std::vector<Live> live = live_holdings(range, seen, board, o);
    const CardSet coming = CardSet::from_mask(kFullDeck) - seen;
    for (const int c : coming.indexes()) {
        o.cards.push_back(next_card(c, ours, board, live));
        if (o.cards.back().out) o.outs.push_back(c);
    }
    o.chance = out_chance(live, o.outs, coming.size());
    return o;
}

}  // namespace korvane
