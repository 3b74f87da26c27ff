// Cards written as text ("As Ks Qs Js Ts") turned into card codes and deck indexes.
#ifndef KORVANE_TESTS_SUPPORT_HANDS_H_
#define KORVANE_TESTS_SUPPORT_HANDS_H_

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "korvane/analysis/cards.h"

namespace korvane::testing {

// Returns the deck indexes of blank-separated cards, each a rank character and a suit letter.
inline std::vector<int> parse_indexes(const std::string& text) {
    std::vector<int> indexes;
    std::istringstream in(text);
    for (std::string card; in >> card;) indexes.push_back(finddeckindex(card[1], card[0]));
    return indexes;
}

// Returns the card codes of blank-separated cards, each found with find_card in a filled deck.
inline std::vector<int> parse_hand(const std::string& text) {
    int filled[52];
    init_deck(filled);
    std::vector<int> codes;
    std::istringstream in(text);
    for (std::string card; in >> card;) {
        const int rank = static_cast<int>(std::strchr(kRankLetters, card[0]) - kRankLetters);
        const int suit =
            suit_bit(static_cast<int>(std::strchr(kSuitLetters, card[1]) - kSuitLetters));
        codes.push_back(filled[find_card(rank, suit, filled)]);
    }
    return codes;
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_HANDS_H_
