// Ranges: weighted sets of two-card holdings, read from the usual notation ("QQ+, AKs, A5s-A2s,
// KTo-K7o, AhKh:0.5", "random"), printed in a canonical compact form, counted, and laid out as
// the 13 x 13 grid of rank pairs.
#ifndef KORVANE_ENGINE_RANGE_H_
#define KORVANE_ENGINE_RANGE_H_

#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>

#include "korvane/engine/card_set.h"

namespace korvane {

// Holdings (two distinct cards) are numbered 0..1325: the holding of deck indexes a < b is
// b * (b - 1) / 2 + a.
inline constexpr int kHoldings = kDeckCards * (kDeckCards - 1) / 2;

// Returns the number of the holding of two distinct deck indexes, in either order.
// REQUIRES: 0 <= a, b < 52 and a != b.
constexpr int holding_index(int a, int b) {
    assert(a >= 0 && a < kDeckCards && b >= 0 && b < kDeckCards && a != b);
    if (a > b) {
        const int t = a;
        a = b;
        b = t;
    }
    return b * (b - 1) / 2 + a;
}

// The two cards of a holding, lower deck index first.
struct HoldingCards {
    int low;
    int high;
};

namespace range_detail {
// The cards of every holding, by number.
inline constexpr std::array<HoldingCards, kHoldings> kHoldingCards = [] {
    std::array<HoldingCards, kHoldings> t{};
    for (int b = 1; b < kDeckCards; ++b)
        for (int a = 0; a < b; ++a) t[b * (b - 1) / 2 + a] = {a, b};
    return t;
}();
}  // namespace range_detail

// Returns the cards of holding number h. REQUIRES: 0 <= h < 1326.
constexpr HoldingCards holding_cards(int h) {
    assert(h >= 0 && h < kHoldings);
    return range_detail::kHoldingCards[h];
}

// Returns the card set of holding number h. REQUIRES: 0 <= h < 1326.
constexpr CardSet holding_set(int h) {
    const HoldingCards c = holding_cards(h);
    return CardSet::of(c.low) | CardSet::of(c.high);
}

// One cell of the 13 x 13 grid: a pair (6 holdings), a suited (4) or an offsuit (12) rank pair.
struct RangeCell {
    int high;       // the higher rank index, 12 (ace) .. 0 (deuce); the rank of a pair
    int low;        // the lower rank index; equal to high for a pair
    bool suited;    // false for pairs and offsuit cells
    int size;       // holdings of the cell: 6, 4 or 12
    int holdings;   // of them in the range (positive weight)
    double weight;  // the sum of their weights, 0 .. size
};

// The grid of a range. cells[row][column], rows and columns by rank from the ace (0) to the
// deuce (12): the pairs on the diagonal, suited cells above it (row < column: row is the higher
// rank), offsuit cells below (row > column: column is the higher rank).
struct RangeGrid {
    std::array<std::array<RangeCell, 13>, 13> cells;
    int holdings;   // in the range, of all 1326
    double weight;  // the sum of all weights
};

// A weighted set of holdings: a weight in [0, 1] for each of the 1326, 0 for a holding outside
// the range. A plain value (about 10 KB); copy it, compare it.
class Range {
public:
    // The empty range.
    Range() = default;

    // Returns the range of text: terms separated by commas, blanks around them allowed, each one
    //   a pair "AA", a suited "AKs" or offsuit "AKo" rank pair, or "AK" for both;
    //   one of them with "+": "TT+" (TT up to AA), "A2s+" (A2s up to AKs: the kicker up to one
    //   below the top rank), "K9o+", "K9+";
    //   a span of two of the same kind: "22-55" (all the pairs between), "A2s-A5s" (the same top
    //   rank, kickers between), "KTo-K7o", "KT-K7"; either end may come first;
    //   an exact holding "AhKh": two cards as parse_cards reads them ("Ah Kh", "ah kh", "A♥K♥";
    //   "AhKh" and "KhAh" are the same);
    //   a percentage of the holdings, "15%" or "top 15%" (the best classes of starting hands
    //   against one random hand, whole classes nearest to 15 % of the 1326 holdings), or a band
    //   "5-20%" ("5%-20%"): the classes of preflop_band (korvane/engine/preflop_order.h);
    //   "random" or "any": all 1326 holdings;
    // each optionally followed by a weight ":0.5", a decimal number in (0, 1]; 1 without one.
    // Ranks and letters count in either case, and "10" is a ten ("A10s", "1010+"); a rank pair
    // names the higher rank first. A holding
    // named twice takes the weight of its last term. Throws EngineError naming the bad term
    // (bad range term "AKx": ...), or saying that text has no term at all.
    static Range parse(std::string_view text);

    // Returns the range of all 1326 holdings at weight 1.
    static Range random();
    // Returns the range of one holding at weight 1, of deck indexes a and b. Throws
    // EngineError unless they are two different cards 0..51.
    static Range single(int a, int b);

    // Returns the weight of holding number h, 0 .. 1. REQUIRES: 0 <= h < 1326.
    double weight(int h) const {
        assert(h >= 0 && h < kHoldings);
        return weights_[h];
    }
    // Sets the weight of holding number h; 0 takes it out. Throws EngineError unless
    // 0 <= h < 1326 and 0 <= w <= 1 (a NaN is no weight either): the door for weights that
    // come from outside, such as the Python module's.
    void set_weight(int h, double w);
    const std::array<double, kHoldings>& weights() const { return weights_; }

    // Returns the number of holdings with a positive weight.
    int count() const;
    // Returns the sum of the weights.
    double total_weight() const;
    bool empty() const { return count() == 0; }

    // Returns the range in a canonical compact form that Range::parse reads back to the same
    // range: "random" for all 1326 at weight 1 ("random:0.5" at another), "" for the empty range,
    // otherwise terms joined by
    // ", " from the pairs down to the lowest rank pairs, each cell whose holdings share one weight
    // as a cell ("AKs"), runs of such cells as spans or "+" terms ("TT+", "22-55", "A9s+",
    // "KTo-K7o", "QJ" for both kinds), the holdings of other cells one by one ("AhKh"), and a
    // weight below 1 as ":0.5" (the shortest decimal that reads back to the same double).
    std::string to_string() const;

    // Returns the 13 x 13 grid of the range.
    RangeGrid grid() const;

    friend bool operator==(const Range&, const Range&) = default;

private:
    std::array<double, kHoldings> weights_{};
};

}  // namespace korvane

#endif  // KORVANE_ENGINE_RANGE_H_
