// korvane.outs: korvane-hand outs as the dict of its JSON.
#include <string>
#include <vector>

#include "bindings.h"
#include "cards.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/outs.h"
#include "korvane/engine/range.h"

namespace korvane::python {
namespace {

// Answers korvane.outs by turning the caller's cards and range into engine types, running the
// engine's outs once and copying its result into a dict. The indexes read from the hole cards and
// the board serve twice, as a CardSet for the engine and as names in the answer. The registration
// at the end gives the range and the dead cards defaults, so a caller need only pass the hole
// cards and the board.
CardSet setOf(const std::vector<int>& indexes) {
    CardSet s;
    for (const int index : indexes) s = s | CardSet::of(index);
    return s;
}

py::dict outsOf(const Cards& holeCards, const Cards& boardCards, const RangeArg& vs,
                const Cards& deadCards) {
    // Each argument is parsed on its own, so a card repeated within the hole cards is refused
    // here, but one that is in both the hole and the board gets past these parses.
    const std::vector<int> hole = indexesOf(holeCards);
    const std::vector<int> board = indexesOf(boardCards);
    // Kept as a Range so that "vs" below can show its canonical text, whichever of the three forms
    // the caller used.
    const Range range = rangeOf(vs);
    const Outs o = outs(setOf(hole), setOf(board), range, setOf(indexesOf(deadCards)));
    py::list cards;
    for (const NextCard& c : o.cards) {
        py::dict card;
        card["card"] = card_name(c.card);
        card["gain"] = c.gain;
        card["loss"] = c.loss;
        card["out"] = c.out;
        cards.append(card);
    }
    py::dict d;
    d["hole"] = namesOf(hole);
    d["board"] = namesOf(board);
    d["vs"] = range.to_string();
    d["holdings"] = o.holdings;
    d["value"] = o.value;
    d["ahead"] = o.ahead;
    d["tied"] = o.tied;
    d["behind"] = o.behind;
    d["outs"] = namesOf(o.outs);
    d["chance"] = o.chance;
    d["cards"] = cards;
    return d;
}

}  // namespace

void bindOuts(py::module_& m) {
    m.def("outs", &outsOf, py::arg("hole"), py::arg("board"), py::arg("vs") = "random",
          py::arg("dead") = "",
          R"doc(Returns the outs of two hole cards on a flop or a turn, as a dict.

hole is two cards, board 3 or 4, dead the cards nobody holds (strings of cards or lists of card
strings); vs is the opponent's holding or range, as analyse takes it. A card that may come next
is an out when, over the range's live holdings that do not hold it, it takes more weight from
behind or tied to ahead than from ahead to tied or behind; against one holding, when it takes
us from behind or tied to ahead. The dict has the keys of korvane-hand outs --json: "hole",
"board", "vs" (the range in canonical form), "holdings" (the live ones), "value" (ours now),
"ahead", "tied", "behind" (their weight now), "outs" (the cards that are outs), "chance" (that
the next card is one, each holding leaving its own two cards out), and "cards": for every card
that may come next, a dict of "card", "gain", "loss" and "out". Raises ValueError for bad
cards or range, cards that meet, or not two hole cards and a board of 3 or 4.)doc");
}

}  // namespace korvane::python
