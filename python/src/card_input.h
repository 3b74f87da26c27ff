// The cards the module takes: a string of card tokens or a list of them, read into deck indexes
// with the messages korvane-hand gives for the same mistakes.
#ifndef KORVANE_PYTHON_CARD_INPUT_H_
#define KORVANE_PYTHON_CARD_INPUT_H_

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::python {

// A mistake in the cards a caller gave; the module raises it as ValueError with this message.
class BadInput : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Returns the tokens of a string of cards, split at blanks (spaces, tabs, line ends).
std::vector<std::string> splitCards(std::string_view text);

// Returns the deck indexes (suit number x 13 + rank index, suits c d h s) of the tokens, in the
// order given. Throws BadInput naming the first token that is no card or repeats an earlier one.
std::vector<int> readCards(const std::vector<std::string>& tokens);

// Returns the card of a deck index 0..51 as the library writes it: "Ah", "Tc", "2s".
std::string cardName(int index);

}  // namespace korvane::python

#endif  // KORVANE_PYTHON_CARD_INPUT_H_
