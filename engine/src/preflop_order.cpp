// The classes of starting hands by their equity against one random hand.
#include "korvane/engine/preflop_order.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace korvane {

// Numbers a class as a cell of a 13 by 13 table: pairs lie on the diagonal, suited hands have the
// higher rank as row, offsuit hands the lower. Ranks 12 and 11 give 167 suited and 155 offsuit.
int preflop_class(int a, int b) {
    const int high = std::max(card_rank(a), card_rank(b));
    const int low = std::min(card_rank(a), card_rank(b));
    if (high == low) return high * 13 + high;
    if (card_suit(a) == card_suit(b)) return high * 13 + low;
    return low * 13 + high;
}

const std::array<int, kPreflopClasses>& preflop_order() {
    static const std::array<int, kPreflopClasses> order = [] {
        std::array<int, kPreflopClasses> o{};
        std::iota(o.begin(), o.end(), 0);
        // Stability settles equal points by the lower class number, so the order is fully
        // determined.
        std::stable_sort(o.begin(), o.end(),
                         [](int x, int y) { return kPreflopPoints[x] > kPreflopPoints[y]; });
        return o;
    }();
    return order;
}

Range preflop_band(double from, double to) {
    assert(0 <= from && from < to && to <= 100);
    // Comes to 6 holdings for a pair, 4 suited, 12 offsuit.
    std::array<int, kPreflopClasses> size{};
    for (int h = 0; h < kHoldings; ++h) {
        const HoldingCards c = holding_cards(h);
        ++size[preflop_class(c.low, c.high)];
    }
    std::array<bool, kPreflopClasses> in{};
    int before = 0;  // holdings of the better classes
    for (const int k : preflop_order()) {
        // The middle of the class's share, in percent of the holdings.
        const double middle = (before + size[k] / 2.0) * 100 / kHoldings;
        // The half-open test puts a class in just one of two adjoining bands. A pair ranked first
        // has its middle at 3 / 1326, about 0.23%, so a band of 0 to 0.2 comes out empty.
        in[k] = middle >= from && middle < to;
        before += size[k];
    }
    Range r;
    for (int h = 0; h < kHoldings; ++h) {
        const HoldingCards c = holding_cards(h);
        if (in[preflop_class(c.low, c.high)]) r.set_weight(h, 1);
    }
    return r;
}

}  // namespace korvane
