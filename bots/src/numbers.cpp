// The engine's numbers for the standard game: analyse on the flop, the turn and the river (against
// every holding, or a weighted range), its multiway estimate, equity before the flop (sampled
// against ranges, or counted exactly for the generated table against a random hand), and the
// fast evaluator's values of holdings.
#include "korvane/bots/numbers.h"

#include <algorithm>
#include <cmath>

#include "korvane/engine/analyse.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/fast_eval.h"
#include "korvane/standard/cards.h"

namespace korvane::standard {

namespace {

// The lightest weight of a rounded range: 2 to the power of minus this.
constexpr long kLightest = 7;

CardSet set_of(const std::vector<int>& cards) {
    CardSet s;
    for (int c : cards) s = s | CardSet::of(c);
    return s;
}

CardSet set_of(const std::array<int, 2>& hole) {
    return CardSet::of(hole[0]) | CardSet::of(hole[1]);
}

// Against every holding at weight 1, built once.
const Range& every_holding() {
    static const Range random = Range::random();
    return random;
}

// The range with each weight rounded, on a scale of twos, to the nearest power of two of the
// heaviest weight, from 1 down to 1/128 of it; lighter holdings are left out. HS does not
// change when every weight is multiplied alike, and eight weights that are whole numbers of
// 1/128 let the engine count in whole numbers, some four times faster on a flop.
Range rounded(const Range& range) {
    const std::array<double, kHoldings>& w = range.weights();
    const double heaviest = *std::max_element(w.begin(), w.end());
    Range r;
    if (heaviest <= 0) return r;
    for (int h = 0; h < kHoldings; ++h) {
        if (w[h] <= 0) continue;
        const long halvings = std::lround(-std::log2(w[h] / heaviest));
        if (halvings <= kLightest) r.set_weight(h, std::ldexp(1.0, -static_cast<int>(halvings)));
    }
    return r;
}

}  // namespace

double preflop_equity(int a, int b) {
    return static_cast<double>(detail::kPreflopPoints[preflop_class(a, b)]) /
           static_cast<double>(detail::kPreflopTotal);
}

Strength street_strength(const std::array<int, 2>& hole, const std::vector<int>& board,
                         int opponents) {
    const Analysis a = analyse(set_of(hole), set_of(board), every_holding());
    const MultiwayEstimate m = multiway_estimate(a, opponents);
    return {m.strength, a.ppot, a.npot, m.ehs};
}

double range_strength(const std::array<int, 2>& hole, const std::vector<int>& board,
                      const Range& range) {
    const Analysis a =
        analyse(set_of(hole), set_of(board), board.size() == 3 ? rounded(range) : range);
    return a.holdings > 0 ? a.strength : 0.5;
}

double range_equity(const std::array<int, 2>& hole, const std::vector<Range>& ranges,
                    std::uint64_t seed, int samples) {
    return range_equity(hole, {}, ranges, seed, samples);
}

double range_equity(const std::array<int, 2>& hole, const std::vector<int>& board,
                    const std::vector<Range>& ranges, std::uint64_t seed, int samples) {
    std::vector<Range> players{Range::single(hole[0], hole[1])};
    players.insert(players.end(), ranges.begin(), ranges.end());
    EquityOptions options;
    options.method = EquityOptions::Method::kSample;
    options.samples = static_cast<std::uint64_t>(samples);
    options.seed = seed;
    options.threads = 1;  // the same deals whatever the machine, in a few milliseconds
    return equity(players, set_of(board), {}, options).players[0].equity;
}

short holding_value(int a, int b, const std::vector<int>& board) {
    const int n = 2 + static_cast<int>(board.size());
    std::array<int, 7> cards{a, b};
    std::copy(board.begin(), board.end(), cards.begin() + 2);
    if (n == 6) {
        // The best of six: the best of the five left by each card in turn.
        short best = 0x7FFF;
        for (int out = 0; out < 6; ++out) {
            FastHand five;
            for (int i = 0; i < 6; ++i)
                if (i != out) five = fast_add_id(five, cards[i]);
            best = std::min(best, fast_value5(five));
        }
        return best;
    }
    FastHand hand;
    for (int i = 0; i < n; ++i) hand = fast_add_id(hand, cards[i]);
    return n == 5 ? fast_value5(hand) : fast_value(hand);
}

namespace detail {

std::array<int, 2> preflop_representative(int preflop_class) {
    const int row = preflop_class / 13;
    const int column = preflop_class % 13;
    if (row == column) return {row, 13 + row};  // clubs and diamonds
    if (row > column) return {row, column};     // suited, in clubs
    return {column, 13 + row};                  // offsuit: the higher rank in clubs
}

std::uint64_t preflop_points(int a, int b, int threads) {
    EquityOptions options;
    options.method = EquityOptions::Method::kExact;
    options.threads = threads;
    const EquityResult r = equity({Range::single(a, b), Range::random()}, {}, {}, options);
    // Every outcome weighs 1, so the shares times the outcomes are whole counts.
    const auto outcomes = static_cast<double>(r.outcomes);
    const auto wins = static_cast<std::uint64_t>(std::llround(r.players[0].win * outcomes));
    const auto ties = static_cast<std::uint64_t>(std::llround(r.players[0].tie * outcomes));
    return 2 * wins + ties;
}

}  // namespace detail

}  // namespace korvane::standard
