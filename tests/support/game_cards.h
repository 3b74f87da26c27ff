// Game cards written as their two labels run together: "KH" is the king of
// suit "H", "TD" the ten of suit "D".
#ifndef KORVANE_TESTS_SUPPORT_GAME_CARDS_H_
#define KORVANE_TESTS_SUPPORT_GAME_CARDS_H_

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "korvane/core/card.h"

namespace korvane::testing {

// Returns the card named by a rank label ("2".."9", "T", "J", "Q", "K", "A")
// followed by a suit label ("D", "S", "H", "C").
inline Card card(const std::string& text) {
    return Card{static_cast<int>(std::strchr(kGameSuitLetters, text.at(1)) - kGameSuitLetters),
                static_cast<int>(std::strchr(kRankLetters, text.at(0)) - kRankLetters)};
}

// Returns the cards of a blank-separated list such as "QC 4D KS".
inline std::vector<Card> cards(const std::string& text) {
    std::vector<Card> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(card(word));
    return out;
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_GAME_CARDS_H_
