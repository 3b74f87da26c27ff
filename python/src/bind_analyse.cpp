// korvane.analyse: korvane-hand's report of a hand, as the dict of its JSON.
#include <string>
#include <vector>

#include "bindings.h"
#include "cards.h"
#include "korvane/analysis/cards.h"
#include "korvane/engine/analyse.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/fast_flop.h"
#include "korvane/engine/range.h"

namespace korvane::python {
namespace {

// Turns Python card and range arguments into a dict that describes a hand against a range.
// Arguments are parsed and checked first with the GIL held, the engine then runs without it, and
// the dict is filled once the GIL is back. On request a flop also goes through a second evaluator,
// whose four values form a nested dict. The order of the names here must match the engine's runout
// table on both axes: index 0 is behind, 1 tied, 2 ahead.
constexpr const char* kStandings[3] = {"behind", "tied", "ahead"};

// Returns the card set of distinct deck indexes.
CardSet setOf(const std::vector<int>& indexes) {
    CardSet s;
    // The union swallows a repeated index without a word, so callers must have refused repeats
    // before they get here.
    for (const int index : indexes) s = s | CardSet::of(index);
    return s;
}

// Returns the table of runouts: for each standing now, the weight that ends behind, tied or
// ahead at the river.
py::dict transitionsOf(const double (&hp)[3][3]) {
    py::dict transitions;
    for (int now = 0; now < 3; ++now) {
        py::dict row;
        // The row is the standing now and the column the standing at the river, so hp[0][2]
        // becomes transitions["behind"]["ahead"].
        for (int end = 0; end < 3; ++end) row[kStandings[end]] = hp[now][end];
        transitions[kStandings[now]] = row;
    }
    return transitions;
}

// Throws unless the literal library can answer the question: a flop against a random holding
// with no dead cards.
void checkLiteral(const std::vector<int>& board, const Range& range, const std::vector<int>& dead) {
    if (board.size() != 3)
        throw py::value_error(
            "literal needs a flop (the literal library analyses two hole cards and three board "
            "cards), got a board of " +
            std::to_string(board.size()) + " cards");
    // The ranges are compared, not the argument's text, so any vs that parses to a range equal to
    // the random one passes.
    if (!(range == Range::random()) || !dead.empty())
        throw py::value_error(
            "literal analyses against a random holding with no dead cards (leave out vs and "
            "dead)");
}

// Returns the literal library's four values of a flop.
py::dict literalValues(const std::vector<int>& hole, const std::vector<int>& board) {
    // Hole cards come first, then the flop. The fixed reads up to board[2] rely on checkLiteral
    // having refused every board that is not three cards long.
    const int indexes[5] = {hole[0], hole[1], board[0], board[1], board[2]};
    FlopAnalysis a{};
    {
        // The inner block ends the release before the dict is made, since Python objects may be
        // touched only with the GIL held; the result is declared outside so that it outlives the
        // block.
        const py::gil_scoped_release unlocked;
        a = analyse_flop(indexes);
    }
    py::dict library;
    // Widening keeps the single-precision rounding: a float 0.1 reaches Python as about
    // 0.10000000149, so these values can differ in late digits from the main ones.
    library["strength"] = static_cast<double>(a.strength);
    library["ppot"] = static_cast<double>(a.ppot);
    library["npot"] = static_cast<double>(a.npot);
    library["ehs"] = static_cast<double>(a.ehs);
    return library;
}

py::dict analyse(const Cards& holeCards, const Cards& boardCards, const RangeArg& vs, int opponents,
                 const Cards& deadCards, bool literal) {
    // Hole and board cards are read together first, as korvane-hand reads its cards, so that
    // a board card repeating a hole card is a repeated card.
    const std::string holeText = cardText(holeCards);
    const std::string boardText = cardText(boardCards);
    // Only the check matters, so the result is dropped. With hole "5c 6c" and board "5c 7c 8c"
    // each text is fine alone, and only the joined text shows 5c twice.
    parse_cards(holeText + ' ' + boardText);
    const std::vector<int> hole = parse_cards(holeText);
    const std::vector<int> board = parse_cards(boardText);
    const std::vector<int> dead = indexesOf(deadCards);
    const Range range = rangeOf(vs);
    // Run on an empty analysis just for its check, before the costly work. The later call is made
    // only for more than one opponent, so a count of 0 would otherwise go unnoticed.
    multiway_estimate(Analysis{}, opponents);  // throws for a count outside 1..9
    if (literal) checkLiteral(board, range, dead);

    Analysis a{};
    {
        const py::gil_scoped_release unlocked;
        // The qualified name picks the engine's function rather than this binding of the same
        // name. The sets are built from plain integers, so no Python object is touched while the
        // GIL is released.
        a = korvane::analyse(setOf(hole), setOf(board), range, setOf(dead));
    }
    // A range can parse well and still have each of its holdings blocked by known cards, which
    // shows only after the run. The message quotes the text as the caller typed it, or the
    // canonical form when vs was not given as text.
    if (a.holdings == 0) {
        const std::string* text = std::get_if<std::string>(&vs);
        throw py::value_error("no holding of the range \"" + (text ? *text : range.to_string()) +
                              "\" misses our cards, the board and the dead cards");
    }

    py::dict d;
    d["hole"] = namesOf(hole);
    d["board"] = namesOf(board);
    d["vs"] = range.to_string();
    d["opponents"] = opponents;
    d["holdings"] = a.holdings;
    d["value"] = a.value;
    d["category"] = value_str[hand_rank(a.value)];
    d["strength"] = a.strength;
    d["ppot"] = a.ppot;
    d["npot"] = a.npot;
    d["ehs"] = a.ehs;
    d["ehs2"] = a.ehs2;
    d["ahead"] = a.ahead;
    d["tied"] = a.tied;
    d["behind"] = a.behind;
    d["transitions"] = transitionsOf(a.hp);
    // Against a single opponent these two keys are absent, not set to the plain values, so readers
    // of the dict must test for them.
    if (opponents > 1) {
        const MultiwayEstimate m = multiway_estimate(a, opponents);
        d["strength_n"] = m.strength;
        d["ehs_n"] = m.ehs;
    }
    if (literal) d["library"] = literalValues(hole, board);
    return d;
}

}  // namespace

void bindAnalyse(py::module_& m) {
    // Defaults pass through the same conversions as a caller's arguments: a missing vs is read as
    // the text "random", which is what lets literal=True work with vs and dead left out.
    m.def("analyse", &analyse, py::arg("hole"), py::arg("board"), py::arg("vs") = "random",
          py::arg("opponents") = 1, py::arg("dead") = "", py::arg("literal") = false,
          R"doc(Returns the analysis of two hole cards on a flop, turn or river, as a dict.

hole and board (3, 4 or 5 cards) and dead (cards nobody holds and that do not come) are
strings of cards ("5c 6c", "7c8cAh") or lists of card strings; vs is the opponent's range (its
text, as korvane-hand --vs takes it, a korvane.Range, or one holding as a list of card
strings), held by opponents (1..9) opponents.
The dict has the keys and values of korvane-hand --json, numbers unrounded:
  "hole", "board": the cards as given, as lists of names; "vs": the range in canonical form;
  "opponents"; "holdings": the live holdings of the range (a positive weight, no card of ours,
  of the board or dead); "value", "category": our best five now;
  "strength": hand strength HS = (A + T/2) / (A + T + B), with "ahead", "tied" and "behind"
  the weights A, T, B of the live holdings we beat, tie and lose to now;
  "ppot", "npot": positive and negative potential over every completion of the board;
  "ehs": effective strength HS (1 - Npot) + (1 - HS) Ppot; "ehs2": E[HS^2], the mean square of
  HS on the river over the completions;
  "transitions": for each standing now ("behind", "tied", "ahead") a dict of the weight of the
  runouts that end behind, tied and ahead (on the river, only the diagonal);
  with opponents > 1 also "strength_n" = HS^N and "ehs_n" (the usual approximation for N
  opponents, which treats them as independent).
Weights are floats (counts of holdings and runouts when every weight is 1). literal=True adds
"library": the literal library's own strength, ppot, npot and ehs (single precision, as
korvane-hand --literal prints them) of a flop against a random holding with no dead cards.
Runs without the GIL. Raises ValueError, with korvane-hand's message where it has one, for bad
or repeated cards, cards in two places, a wrong count of cards, a bad range or one with no live
holding, or opponents outside 1..9.)doc");
}

}  // namespace korvane::python
