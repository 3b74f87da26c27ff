// The Python module korvane: hand values one at a time and by the numpy array, and the analysis
// of a flop, over the engine.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "batch.h"
#include "card_input.h"
#include "korvane/analysis/cards.h"
#include "korvane/engine/fast_eval.h"
#include "korvane/engine/fast_flop.h"

namespace py = pybind11;

namespace korvane::python {
namespace {

constexpr int kWorstValue = 7462;

// Cards as the caller gives them: one string of tokens separated by blanks, or a list of tokens.
using Cards = std::variant<std::string, std::vector<std::string>>;

// Returns the card tokens of the cards as given.
std::vector<std::string> tokensOf(const Cards& cards) {
    if (const auto* text = std::get_if<std::string>(&cards)) return splitCards(*text);
    return std::get<std::vector<std::string>>(cards);
}

// Returns the deck indexes of the cards, or throws BadInput for a bad or repeated card.
std::vector<int> indexesOf(const Cards& cards) { return readCards(tokensOf(cards)); }

int evaluate(const Cards& cards) {
    const std::vector<int> indexes = indexesOf(cards);
    const int n = static_cast<int>(indexes.size());
    if (n < 5 || n > 7) throw BadInput("eval takes 5, 6 or 7 cards, got " + std::to_string(n));
    return bestValue(indexes.data(), n);
}

std::string category(int value) {
    if (value < 1 || value > kWorstValue)
        throw BadInput(std::to_string(value) + " is no hand value (1 to 7462)");
    return value_str[hand_rank(static_cast<short>(value))];
}

// Returns the index type of a numpy dtype, or throws BadInput when it is no integer type.
IndexType indexType(const py::dtype& dtype) {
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
            default:
                break;
        }
    }
    throw BadInput("evaluate_many takes an array of integers (deck indexes), got dtype " +
                   py::str(static_cast<py::handle>(dtype)).cast<std::string>());
}

py::array_t<std::int32_t> evaluateMany(const py::object& given) {
    auto hands = py::module_::import("numpy").attr("asarray")(given).cast<py::array>();
    const IndexType type = indexType(hands.dtype());
    if (hands.ndim() != 2 || hands.shape(1) < 5 || hands.shape(1) > 7)
        throw BadInput(
            "evaluate_many takes an array of shape (n, 5), (n, 6) or (n, 7), got shape " +
            py::str(hands.attr("shape")).cast<std::string>());
    if (!hands.dtype().attr("isnative").cast<bool>())  // another byte order: a native copy
        hands = hands.attr("astype")(hands.dtype().attr("newbyteorder")("="));
    const IndexRows rows{static_cast<const std::byte*>(hands.data()),
                         type,
                         hands.shape(0),
                         static_cast<int>(hands.shape(1)),
                         hands.strides(0),
                         hands.strides(1)};
    py::array_t<std::int32_t> values(rows.n);
    std::int32_t* out = values.mutable_data();
    std::optional<RowProblem> problem;
    {
        const py::gil_scoped_release unlocked;
        problem = evaluateRows(rows, out);
    }
    if (problem) throw BadInput(problem->message);
    return values;
}

// Returns the cards of the deck indexes in [first, last) as a list of card strings.
py::list cardNames(std::vector<int>::const_iterator first, std::vector<int>::const_iterator last) {
    py::list names;
    for (; first != last; ++first) names.append(cardName(*first));
    return names;
}

// Returns the three counts of a row of the transition table, keyed by the standing at the end.
py::dict standings(const int (&row)[3]) {
    py::dict d;
    d["behind"] = row[0];
    d["tied"] = row[1];
    d["ahead"] = row[2];
    return d;
}

py::dict analyse(const Cards& hole, const Cards& board) {
    // Hole and board are read as one list of cards, as korvane-hand reads them, so that a board
    // card repeating a hole card is refused as a repeat.
    std::vector<std::string> tokens = tokensOf(hole);
    const auto holeCount = static_cast<int>(tokens.size());
    const std::vector<std::string> boardTokens = tokensOf(board);
    tokens.insert(tokens.end(), boardTokens.begin(), boardTokens.end());
    const std::vector<int> indexes = readCards(tokens);
    const int boardCount = static_cast<int>(indexes.size()) - holeCount;
    if (holeCount != 2)
        throw BadInput("two hole cards are needed, got " + std::to_string(holeCount));
    if (boardCount != 3)
        throw BadInput("a flop of 3 cards is needed, got " + std::to_string(boardCount));

    FlopAnalysis a{};
    {
        const py::gil_scoped_release unlocked;
        a = analyse_flop(indexes.data());
    }
    py::dict d;
    d["hole"] = cardNames(indexes.begin(), indexes.begin() + 2);
    d["board"] = cardNames(indexes.begin() + 2, indexes.end());
    d["vs"] = "random";
    d["opponents"] = 1;
    d["holdings"] = a.holdings;
    d["value"] = a.ourValue;
    d["category"] = value_str[hand_rank(a.ourValue)];
    d["strength"] = static_cast<double>(a.strength);
    d["ppot"] = static_cast<double>(a.ppot);
    d["npot"] = static_cast<double>(a.npot);
    d["ehs"] = static_cast<double>(a.ehs);
    d["ahead"] = a.ahead;
    d["tied"] = a.tied;
    d["behind"] = a.behind;
    py::dict transitions;
    transitions["behind"] = standings(a.hp[0]);
    transitions["tied"] = standings(a.hp[1]);
    transitions["ahead"] = standings(a.hp[2]);
    d["transitions"] = transitions;
    return d;
}

std::vector<int> deckIndexes(const Cards& cards) { return indexesOf(cards); }

std::string cardNameChecked(int index) {
    if (index < 0 || index > 51)
        throw BadInput(std::to_string(index) + " is no deck index (0 to 51)");
    return cardName(index);
}

}  // namespace
}  // namespace korvane::python

PYBIND11_MODULE(korvane, m) {
    using namespace korvane::python;
    korvane::init_deck(korvane::deck);

    m.doc() = R"doc(Exact poker hand values and hand analysis.

A hand value runs from 1 (the best hand, a royal flush) to 7462 (the worst high card); a lower
value beats a higher one, and equal values tie. Cards are written as a rank 2-9, T, J, Q, K or A
and a suit c, d, h or s, in either case ("Ah", "td"). A deck index numbers the 52 cards as
suit * 13 + rank, with suits c d h s = 0 1 2 3 and ranks 2 .. A = 0 .. 12: 2c is 0, Ac is 12,
2d is 13, As is 51.)doc";

    m.def("evaluate", &evaluate, py::arg("cards"),
          R"doc(Returns the value 1..7462 of the best five of 5, 6 or 7 cards.

cards is a string of cards separated by blanks ("As Ks Qs Js Ts 2c 3d") or a list of card strings.
Raises ValueError, with the message korvane-hand gives, for a token that is no card, a card given
twice or a count other than 5, 6 or 7.)doc");

    m.def("category", &category, py::arg("value"),
          R"doc(Returns the category name of a hand value: "Straight Flush", "Four of a Kind",
"Full House", "Flush", "Straight", "Three of a Kind", "Two Pair", "One Pair" or "High Card".
Raises ValueError for a number outside 1..7462.)doc");

    m.def("evaluate_many", &evaluateMany, py::arg("hands"),
          R"doc(Returns the values of many hands as a numpy int32 array of n values.

hands is a numpy array (or anything numpy.asarray turns into one) of shape (n, 5), (n, 6) or
(n, 7): one hand per row, each card a deck index 0..51 (suit * 13 + rank, suits c d h s = 0..3,
ranks 2 .. A = 0 .. 12, so that 2c is 0 and As is 51). Any integer dtype is taken, in any memory
layout. Rows are valued in order without the GIL; the first row holding an index outside 0..51
or the same index twice raises ValueError naming the row and column, and nothing is returned.
A dtype that is no integer type or another shape raises ValueError too.)doc");

    m.def("analyse", &analyse, py::arg("hole"), py::arg("board"),
          R"doc(Returns the analysis of two hole cards on a flop against one random hand, as a dict.

hole and board are strings of cards ("5c 6c", "7c 8c Ah") or lists of card strings. The dict
holds what korvane-hand's summary shows: "hole" and "board" (lists of the cards as the library
writes them), "vs" ("random"), "opponents" (1), "holdings" (the opponent holdings counted, 1081),
"value" and "category" (our best five now), "strength" (hand strength), "ahead", "tied" and
"behind" (holdings we beat, tie and lose to now), "ppot" and "npot" (positive and negative
potential), "ehs" (effective hand strength) and "transitions": for each standing now ("behind",
"tied", "ahead") a dict of the runouts that end behind, tied or ahead.
Raises ValueError for a bad or repeated card or a wrong count of cards.)doc");

    m.def("deck_indexes", &deckIndexes, py::arg("cards"),
          R"doc(Returns the deck indexes (suit * 13 + rank, suits c d h s) of cards, in order.

cards is a string of cards separated by blanks or a list of card strings; a bad or repeated card
raises ValueError. deck_indexes("2c Ac As") is [0, 12, 51].)doc");

    m.def("card_name", &cardNameChecked, py::arg("index"),
          R"doc(Returns the card of a deck index 0..51 as the library writes it ("Ah", "Tc").
Raises ValueError for any other number.)doc");
}
