// korvane.Range: the engine's range, with what korvane-hand range shows of it.
#include <algorithm>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "bindings.h"
#include "cards.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/range.h"

namespace korvane::python {
namespace {

// Gives Python the engine's Range as a value to build, compare, print and query. A Range comes
// from text, a list of card strings or an array of weights, and the argument readers in the middle
// turn the same forms into engine types for other parts of the module. The queries walk the
// holding numbers or the engine's grid and copy what they find into new lists and numpy arrays, so
// a caller who changes an array leaves the Range as it was. The registration is split into helpers
// that all add to one class object.
constexpr int kGridSide = 13;

// A holding in the order Range.holdings() lists them: the higher rank first, a pair's cards in
// suit order.
struct Listed {
    int first, second;  // deck indexes
    double weight;
};

// Orders the two cards of each holding, sorts the holdings by numeric keys and turns indexes into
// names only at the end. Sorting the names instead would go wrong, since "T" comes after "K" as
// text.
std::vector<std::tuple<std::string, std::string, double>> holdingsOf(const Range& range) {
    std::vector<Listed> listed;
    for (int h = 0; h < kHoldings; ++h) {
        if (range.weight(h) <= 0) continue;
        const HoldingCards c = holding_cards(h);
        // A deck index counts by suit before rank, so the lower index may hold the higher rank.
        // With Ac (12) and 2d (13) the ace is the low card and goes first; with 2c (0) and Ac (12)
        // it is the high card and still goes first. In a pair the smaller index goes first, which
        // is the earlier suit.
        const bool lowFirst = card_rank(c.low) > card_rank(c.high) ||
                              (card_rank(c.low) == card_rank(c.high) && c.low < c.high);
        listed.push_back(lowFirst ? Listed{c.low, c.high, range.weight(h)}
                                  : Listed{c.high, c.low, range.weight(h)});
    }
    // By the ranks from the top, then by the suits.
    const auto key = [](const Listed& l) {
        // The ranks are negated so that an ascending sort starts at the aces, while the suits keep
        // their own order: AhKh comes before AsKs. Ranks and suits together identify a holding, so
        // no two keys are equal and the result does not depend on std::sort being unstable.
        return std::tuple(-card_rank(l.first), -card_rank(l.second), card_suit(l.first),
                          card_suit(l.second));
    };
    std::sort(listed.begin(), listed.end(),
              [&key](const Listed& a, const Listed& b) { return key(a) < key(b); });
    std::vector<std::tuple<std::string, std::string, double>> out;
    out.reserve(listed.size());
    for (const Listed& l : listed)
        out.emplace_back(card_name(l.first), card_name(l.second), l.weight);
    return out;
}

py::array_t<double> gridOf(const Range& range) {
    const RangeGrid grid = range.grid();
    py::array_t<double> cells({kGridSide, kGridSide});
    // This view skips bounds checks, so the loops must stay within the shape allocated above.
    auto view = cells.mutable_unchecked<2>();
    for (int row = 0; row < kGridSide; ++row)
        for (int column = 0; column < kGridSide; ++column) {
            const RangeCell& c = grid.cells[row][column];
            // The cell's weight is a sum over its holdings, and dividing by their number gives the
            // mean. A range of AhKh alone at weight 1 gives 1 / 4 = 0.25 in the AKs cell.
            view(row, column) = c.weight / c.size;
        }
    return cells;
}

py::array_t<double> weightsOf(const Range& range) {
    py::array_t<double> weights(kHoldings);
    // std::copy checks no length, so weights() must hold exactly kHoldings values. The two
    // iterators come from separate calls, which works only while weights() returns a reference to
    // the same storage.
    std::copy(range.weights().begin(), range.weights().end(), weights.mutable_data());
    return weights;
}

// The array flags make pybind11 convert other dtypes and layouts to contiguous doubles first,
// which is why the data can be read below with a plain index.
Range fromWeights(const py::array_t<double, py::array::c_style | py::array::forcecast>& weights) {
    // The dimension count is tested first because asking a zero-dimensional array for shape(0)
    // raises a different error.
    if (weights.ndim() != 1 || weights.shape(0) != kHoldings)
        throw py::value_error("from_weights takes 1326 weights (one per holding), got shape " +
                              py::str(weights.attr("shape")).cast<std::string>());
    Range range;
    const double* w = weights.data();
    // The bound of 0 to 1 is not tested in this loop, so the ValueError promised to callers
    // depends on set_weight.
    for (int h = 0; h < kHoldings; ++h) range.set_weight(h, w[h]);
    return range;
}

}  // namespace

int holdingOf(const Cards& cards) {
    const std::vector<int> indexes = indexesOf(cards);
    // Repeated cards are already refused by indexesOf, so only the count is left to check before
    // indexing. The order is the caller's: "AhKh" gives 38 and then 37, so holding_index has to
    // take the larger index first as well.
    if (indexes.size() != 2)
        throw py::value_error("a holding is two cards, got " + std::to_string(indexes.size()));
    return holding_index(indexes[0], indexes[1]);
}

Range rangeOf(const RangeArg& range) {
    // The type alone picks the reading: a string is range notation even when it names two cards,
    // and a list is cards, so ["AA"] fails as cards instead of meaning a pair of aces.
    if (const auto* text = std::get_if<std::string>(&range)) return Range::parse(*text);
    if (const auto* cards = std::get_if<std::vector<std::string>>(&range)) {
        // Going through the holding number checks the count and hands single the cards as low and
        // high, whatever order the caller used.
        const HoldingCards c = holding_cards(holdingOf(*cards));
        return Range::single(c.low, c.high);
    }
    return std::get<Range>(range);
}

namespace {

// How a Range is made: from notation or one holding's cards, all holdings, or 1326 weights.
void defineMaking(py::class_<Range>& range) {
    range
        .def(py::init([](const std::variant<std::string, std::vector<std::string>>& text) {
                 // Both branches must return a Range, as the lambda's return type is deduced from
                 // them. Unlike RangeArg, this variant has no Range among its alternatives.
                 if (const auto* notation = std::get_if<std::string>(&text))
                     return Range::parse(*notation);
                 return rangeOf(std::get<std::vector<std::string>>(text));
             }),
             py::arg("text"))
        .def_static("random", &Range::random, "Returns the range of all 1326 holdings at weight 1.")
        .def_static("from_weights", &fromWeights, py::arg("weights"),
                    R"doc(Returns the range of 1326 weights, by holding number.

The holding of deck indexes a < b has number b * (b - 1) // 2 + a, as in weights(). Raises
ValueError for another shape or a weight outside 0..1 (0 leaves a holding out).)doc");
}

// Its text and comparison, and its sizes.
void defineValue(py::class_<Range>& range) {
    // The length is the count of holdings, so a range without any is false in a Python condition.
    // The share is divided by a double, as an integer division would give 0 for every range short
    // of all holdings.
    range.def("__str__", &Range::to_string)
        .def("__repr__",
             [](const Range& r) {
                 // Taking Python's repr of the text adds the quotes, so the result reads as an
                 // expression such as korvane.Range('AKs').
                 return "korvane.Range(" + py::repr(py::str(r.to_string())).cast<std::string>() +
                        ")";
             })
        .def("__eq__", [](const Range& a, const Range& b) { return a == b; })
        .def("__len__", &Range::count)
        .def_property_readonly("count", &Range::count,
                               "The holdings with a positive weight (what korvane-hand range "
                               "shows as its holdings).")
        .def_property_readonly(
            "share", [](const Range& r) { return r.count() / double{kHoldings}; },
            "count / 1326: the range's share of all holdings.")
        .def_property_readonly("total_weight", &Range::total_weight,
                               "The sum of the weights (korvane-hand range's weight).");
}

// What it holds: a holding's weight, the holdings, the grid and the weights.
void defineQueries(py::class_<Range>& range) {
    range
        .def(
            "weight",
            [](const Range& r, const Cards& holding) { return r.weight(holdingOf(holding)); },
            py::arg("holding"),
            R"doc(Returns the weight of a holding ("AhKh", "Ah Kh" or ["Ah", "Kh"]), 0 when the
range leaves it out. Raises ValueError unless holding is two different cards.)doc")
        .def("holdings", &holdingsOf,
             R"doc(Returns the holdings with a positive weight as a list of (card, card, weight),
the higher rank first ("Ah", "Kh", 1.0), ordered by the ranks from the top, then by suit.)doc")
        .def("grid", &gridOf,
             R"doc(Returns the 13 x 13 grid of korvane-hand range as a numpy float64 array.

Rows and columns run by rank from the ace (0) to the deuce (12): pairs on the diagonal, suited
rank pairs above it (row < column: the row is the higher rank), offsuit ones below (row >
column: the column is the higher rank). Each cell is the mean weight of its holdings (6 for a
pair, 4 suited, 12 offsuit): 1.0 when all are in at weight 1, 0.0 when none is.)doc")
        .def("weights", &weightsOf,
             R"doc(Returns the 1326 weights as a numpy float64 array, by holding number: the
holding of deck indexes a < b is number b * (b - 1) // 2 + a.)doc");
}

}  // namespace

void bindRange(py::module_& m) {
    py::class_<Range> range(m, "Range",
                            R"doc(A range: a weight in [0, 1] for each of the 1326 holdings.

Range(text) reads the notation korvane-hand takes: terms separated by commas, blanks around
them allowed, each a pair "AA", a suited "AKs" or offsuit "AKo" rank pair or "AK" for both
("10" is a ten too: "A10s"), with "+" ("TT+", "A2s+", "K9o+"), a span ("22-55", "A2s-A5s",
"KTo-K7o"), an exact holding ("AhKh", "Ah Kh", "A♥K♥"), a percentage ("15%", "top 15%", a
band "5-20%": whole classes of starting hands by their equity against a random hand, as
korvane-hand's README explains), or "random" (or "any") for all 1326;
each optionally with a weight ":0.5" in (0, 1]. Range(["Ah", "Kh"]), a list of card strings,
is the range of that one holding.
A holding named twice takes the weight of its last term. A bad term raises ValueError naming
it, with korvane-hand's message. str() gives the canonical form, which Range() reads back to an
equal range. A Range is a value: nothing changes it once made.)doc");
    // The class is already registered at this point, so these calls can name Range in their
    // signatures, and none of them depends on another having run.
    defineMaking(range);
    defineValue(range);
    defineQueries(range);
}

}  // namespace korvane::python
