// The cards the module takes, a string of cards or a list of them, read by the engine's parser,
// so that a bad or repeated card raises ValueError with the message korvane-hand prints.
#ifndef KORVANE_PYTHON_CARDS_H_
#define KORVANE_PYTHON_CARDS_H_

#include <string>
#include <variant>
#include <vector>

namespace korvane::python {

// Cards as a caller gives them: one string ("As Ks Qs", "AsKsQs") or a list of strings, each
// holding one card or more ("As", "KsQs").
using Cards = std::variant<std::string, std::vector<std::string>>;

// Returns the cards as one text, the strings of a list joined by blanks.
std::string cardText(const Cards& cards);

// Returns the deck indexes of the cards, in their order. Throws EngineError naming the first
// piece that is no card or a card given twice.
std::vector<int> indexesOf(const Cards& cards);

// Returns the names of deck indexes ("Ah", "Tc"), in their order.
std::vector<std::string> namesOf(const std::vector<int>& indexes);

}  // namespace korvane::python

#endif  // KORVANE_PYTHON_CARDS_H_
