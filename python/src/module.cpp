// The Python module korvane: hand values one at a time and by the numpy array, the analysis of
// a hand on any street against a range, equity, and ranges, over the engine.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch.h"
#include "bindings.h"
#include "cards.h"
#include "korvane/analysis/cards.h"
#include "korvane/core/version.h"
#include "korvane/engine/card_set.h"
#include "korvane/standard/hand_value.h"

namespace korvane::python {
namespace {

// Defines the Python module: functions on hands written here, then the parts that other binders
// add. Cards given as text become deck indexes through the shared reader, which also refuses bad
// and repeated cards, and go to the evaluator after a check of their count. Arrays take another
// path: their dtype, shape and strides are put into a description of raw memory, and blocks of
// rows are valued with the GIL released. Errors are raised only while the GIL is held.
constexpr int kWorstValue = 7462;

int evaluate(const Cards& cards) {
    const std::vector<int> indexes = indexesOf(cards);
    const int n = static_cast<int>(indexes.size());
    // The cards are already known to be valid and different, so the count is all that is left to
    // check before a bare pointer and a length go to the evaluator.
    if (n < 5 || n > 7)
        throw py::value_error("eval takes 5, 6 or 7 cards, got " + std::to_string(n));
    return bestValue(indexes.data(), n);
}

// Returns the best five of 5 to 7 cards as the game finds them, or throws as evaluate does.
standard::BestFive bestOf(const Cards& cards) {
    const std::vector<int> indexes = indexesOf(cards);
    const int n = static_cast<int>(indexes.size());
    if (n < 5 || n > 7)
        throw py::value_error("eval takes 5, 6 or 7 cards, got " + std::to_string(n));
    return standard::best_five(indexes.data(), n);
}

std::vector<std::string> bestFive(const Cards& cards) {
    const standard::BestFive best = bestOf(cards);
    // The braces build a vector from the iterator pair, which keeps the order that best_five gave
    // the cards.
    return namesOf({best.cards.begin(), best.cards.end()});
}

std::string describe(const Cards& cards, const std::optional<Cards>& beats) {
    const standard::BestFive best = bestOf(cards);
    std::string words = standard::hand_words(best);
    // The second hand is read only when it is given, and passes the same checks as the first. The
    // kicker words are appended without comparing the hands here, so kicker_words has to return
    // nothing when no kicker applies.
    if (beats) words += standard::kicker_words(best, bestOf(*beats));
    return words;
}

std::string category(int value) {
    // The check must come before the narrowing to short below: 65537 would wrap to 1 in 16 bits
    // and be named as the best hand.
    if (value < 1 || value > kWorstValue)
        throw py::value_error(std::to_string(value) + " is no hand value (1 to 7462)");
    return value_str[hand_rank(static_cast<short>(value))];
}

// Returns the index type of a numpy dtype, or throws when it is no integer type.
IndexType indexType(const py::dtype& dtype) {
    // The kind has to be looked at along with the size, because a float32 also takes 4 bytes.
    // Floats have kind 'f' and booleans 'b', so both fall through to the error at the end.
    const char kind = dtype.kind();
    const bool isSigned = kind == 'i';
    if (kind == 'i' || kind == 'u') {
        switch (dtype.itemsize()) {
            case 1:
                return isSigned ? IndexType::kI8 : IndexType::kU8;
            case 2:
                return isSigned ? IndexType::kI16 : IndexType::kU16;
            case 4:
                return isSigned ? IndexType::kI32 : IndexType::kU32;
            case 8:
                return isSigned ? IndexType::kI64 : IndexType::kU64;
            // An integer of another size leaves the switch and ends at the same error as a dtype
            // that is no integer.
            default:
                break;
        }
    }
    throw py::value_error("evaluate_many takes an array of integers (deck indexes), got dtype " +
                          py::str(static_cast<py::handle>(dtype)).cast<std::string>());
}

// The rows that evaluate_many values between two looks for signals: a few milliseconds.
constexpr std::ptrdiff_t kRowsPerBlock = std::ptrdiff_t{1} << 20;

py::array_t<std::int32_t> evaluateMany(const py::object& given) {
    // An array passes through asarray without a copy, while a list is converted. An empty list
    // becomes a float64 array, so it is refused for its dtype before its shape is looked at.
    auto hands = py::module_::import("numpy").attr("asarray")(given).cast<py::array>();
    const IndexType type = indexType(hands.dtype());
    // The number of dimensions is tested first, since shape(1) exists only from two dimensions on.
    if (hands.ndim() != 2 || hands.shape(1) < 5 || hands.shape(1) > 7)
        throw py::value_error(
            "evaluate_many takes an array of shape (n, 5), (n, 6) or (n, 7), got shape " +
            py::str(hands.attr("shape")).cast<std::string>());
    // IndexType records size and sign but no byte order, so foreign bytes would be misread: a
    // big-endian 16-bit 1 read as little-endian is 256. The copy keeps size and sign, so the type
    // found above still holds.
    if (!hands.dtype().attr("isnative").cast<bool>())  // another byte order: a native copy
        hands = hands.attr("astype")(hands.dtype().attr("newbyteorder")("="));
    // Built only after the possible copy, since it points into the memory of hands, which must
    // stay alive until the last block is done. Strides are in bytes and need not match the item
    // size, and they are negative for a reversed view, which is how slices and transposed arrays
    // are read without a copy.
    const IndexRows rows{static_cast<const std::byte*>(hands.data()),
                         type,
                         hands.shape(0),
                         static_cast<int>(hands.shape(1)),
                         hands.strides(0),
                         hands.strides(1)};
    // With no rows the loop below does not run and this empty array is the answer.
    py::array_t<std::int32_t> values(rows.n);
    std::int32_t* out = values.mutable_data();
    // Block by block, the GIL taken back between blocks to hear Ctrl-C (KeyboardInterrupt).
    for (std::ptrdiff_t first = 0; first < rows.n; first += kRowsPerBlock) {
        IndexRows block = rows;
        // data is a byte pointer and rowStride is in bytes, so this product lands on the block's
        // first row in any layout.
        block.data = rows.data + first * rows.rowStride;
        // The last block takes what is left: 2,500,000 rows make two blocks of 1,048,576 and one
        // of 402,848.
        block.n = std::min(kRowsPerBlock, rows.n - first);
        // Carries the block's place in the whole array, so that a bad row can be named by the
        // caller's numbering. The first row of the second block is row 1,048,576, not row 0.
        block.firstRow = first;
        std::optional<RowProblem> problem;
        {
            // Only raw pointers and plain values are used in this scope. It ends before the lines
            // below raise an error or check signals, as both need the GIL.
            const py::gil_scoped_release unlocked;
            problem = evaluateRows(block, out + first);
        }
        // The throw discards the values already written, so a bad row in a late block leaves the
        // caller with no partial result.
        if (problem) throw py::value_error(problem->message);
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    }
    return values;
}

std::string cardNameChecked(int index) {
    if (index < 0 || index >= kDeckCards)
        throw py::value_error(std::to_string(index) + " is no deck index (0 to 51)");
    return card_name(index);
}

}  // namespace
}  // namespace korvane::python

PYBIND11_MODULE(korvane, m) {
    using namespace korvane::python;

    m.doc() = R"doc(Exact poker hand values, hand analysis on every street, ranges and equity.

A hand value runs from 1 (the best hand, a royal flush) to 7462 (the worst high card); a lower
value beats a higher one, and equal values tie. A card is a rank 2-9, T (or 10), J, Q, K or A
and a suit c, d, h or s (or a suit symbol, one of ♣ ♦ ♥ ♠), in either case ("Ah", "td", "10h",
"A♥"). Cards are given as one string, with or without blanks (spaces or tabs) or commas between
them ("As Ks Qs", "AsKsQs", "As,Ks,Qs"), or as a list of such strings; a bad or repeated card
raises ValueError with the message korvane-hand prints for it. Wherever a range is taken, a
list of card strings (["Ah", "Kh"]) is the range of that one holding. A deck index
numbers the 52 cards as suit * 13 + rank, with suits c d h s = 0 1 2 3 and ranks 2 .. A =
0 .. 12: 2c is 0, Ac is 12, 2d is 13, As is 51.

analyse, equity and Range give what korvane-hand's report, equity and range commands show,
with the same names: analyse's and equity's dicts hold the keys of korvane-hand's --json. solve
takes the settings of korvane-hand solve and returns a SolvedGame, whose node(line) answers as
solve --line does, with numpy arrays by holding.)doc";

    m.def("evaluate", &evaluate, py::arg("cards"),
          R"doc(Returns the value 1..7462 of the best five of 5, 6 or 7 cards.

cards is a string of cards ("As Ks Qs Js Ts 2c 3d") or a list of card strings. Raises
ValueError, with the message korvane-hand eval gives, for a piece that is no card, a card given
twice or a count other than 5, 6 or 7.)doc");

    m.attr("__version__") = korvane::kVersion;

    m.def("best_five", &bestFive, py::arg("cards"),
          R"doc(Returns the best five of 5, 6 or 7 cards as card strings, in the order that names
them: the larger groups of a rank first, higher ranks first within a size, a straight from its
top card (a five-high straight's ace last). best_five("2c 3d 4h 5s 7c 8d Ah") is ["5s", "4h",
"3d", "2c", "Ah"]. Raises ValueError as evaluate does.)doc");

    m.def("describe", &describe, py::arg("cards"), py::arg("beats") = py::none(),
          R"doc(Returns the words that name the best five of 5, 6 or 7 cards, as the game writes
them: "high card ace", "a pair of nines", "two pair, aces and twos", "three of a kind, kings",
"a straight, two to six", "a flush, ace high", "a full house, kings full of aces", "four of a
kind, aces", "a straight flush, five to nine", "a royal flush" (whose category stays
"Straight Flush"). With beats, the cards of a hand it beats, the game's kicker follows when
the two have the same words: the rank of the first card that tells them apart ("a pair of
nines, ace kicker"). Raises ValueError as evaluate does, for either hand.)doc");

    m.def("category", &category, py::arg("value"),
          R"doc(Returns the category name of a hand value: "Straight Flush", "Four of a Kind",
"Full House", "Flush", "Straight", "Three of a Kind", "Two Pair", "One Pair" or "High Card".
Raises ValueError for a number outside 1..7462.)doc");

    m.def("evaluate_many", &evaluateMany, py::arg("hands"),
          R"doc(Returns the values of many hands as a numpy int32 array of n values.

hands is a numpy array (or anything numpy.asarray turns into one) of shape (n, 5), (n, 6) or
(n, 7): one hand per row, each card a deck index 0..51 (suit * 13 + rank, suits c d h s = 0..3,
ranks 2 .. A = 0 .. 12, so that 2c is 0 and As is 51). Any integer dtype is taken, in any memory
layout; a C-ordered uint8 array is the fastest. Rows are valued without the GIL, after their
indexes are checked: the first row holding an index outside 0..51 or the same index twice
raises ValueError naming the row and column, and nothing is returned. A dtype that is no
integer type or another shape raises ValueError too.)doc");

    // Binds the shared card reader directly, so Python sees the same indexes and the same errors
    // as the functions above that take cards.
    m.def("deck_indexes", &indexesOf, py::arg("cards"),
          R"doc(Returns the deck indexes (suit * 13 + rank, suits c d h s) of cards, in order.

cards is a string of cards or a list of card strings; a bad or repeated card raises ValueError.
deck_indexes("2c Ac As") is [0, 12, 51].)doc");

    m.def("card_name", &cardNameChecked, py::arg("index"),
          R"doc(Returns the card of a deck index 0..51 as the library writes it ("Ah", "Tc").
Raises ValueError for any other number.)doc");

    // Range is registered before the parts that take one, so that pybind11 can write its Python
    // name in their signatures; bindOuts is one of them.
    bindRange(m);
    bindAnalyse(m);
    bindEquity(m);
    bindOuts(m);
#ifdef KORVANE_PYTHON_SOLVE
    // Without the macro the module has neither solve nor SolvedGame, and looking either up raises
    // AttributeError.
    bindSolve(m);
#endif
}
