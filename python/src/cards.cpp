// Cards from Python through the engine's parser.
#include "cards.h"

#include "korvane/engine/card_set.h"

namespace korvane::python {

// Joins a list of cards into one text before the engine parses it, so that a card repeated across
// two strings of the list is refused just like one repeated within a string.
std::string cardText(const Cards& cards) {
    if (const auto* text = std::get_if<std::string>(&cards)) return *text;
    std::string text;
    for (const std::string& piece : std::get<std::vector<std::string>>(cards)) {
        // The blank goes only between pieces, never in front.
        if (!text.empty()) text += ' ';
        text += piece;
    }
    return text;
}

std::vector<int> indexesOf(const Cards& cards) { return parse_cards(cardText(cards)); }

std::vector<std::string> namesOf(const std::vector<int>& indexes) {
    std::vector<std::string> names;
    names.reserve(indexes.size());
    for (const int index : indexes) names.push_back(card_name(index));
    return names;
}

}  // namespace korvane::python
