// Card tokens to deck indexes, with korvane-hand's wording of every refusal.
#include "card_input.h"

#include <algorithm>

namespace korvane::python {
namespace {

constexpr std::string_view kRankChars = "23456789TJQKA";  // by rank index
constexpr std::string_view kSuitChars = "cdhs";           // by suit number

// Returns the position of c in upper or else in lower, or -1 when it is in neither.
int positionIn(std::string_view upper, std::string_view lower, char c) {
    std::size_t i = upper.find(c);
    if (i == std::string_view::npos) i = lower.find(c);
    return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

// Returns the deck index of a token of two characters, a rank and a suit in either case, or -1.
int parseCard(std::string_view token) {
    if (token.size() != 2) return -1;
    const int rank = positionIn(kRankChars, "23456789tjqka", token[0]);
    const int suit = positionIn("CDHS", kSuitChars, token[1]);
    return rank < 0 || suit < 0 ? -1 : suit * 13 + rank;
}

}  // namespace

std::vector<std::string> splitCards(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\r\f\v";
    std::vector<std::string> tokens;
    std::size_t at = text.find_first_not_of(kBlanks);
    while (at != std::string_view::npos) {
        const std::size_t end = text.find_first_of(kBlanks, at);
        tokens.emplace_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        at = end == std::string_view::npos ? end : text.find_first_not_of(kBlanks, end);
    }
    return tokens;
}

std::vector<int> readCards(const std::vector<std::string>& tokens) {
    std::vector<int> indexes;
    for (const std::string& token : tokens) {
        const int index = parseCard(token);
        if (index < 0)
            throw BadInput("unknown card \"" + token +
                           "\" (a card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, "
                           "as in Ah)");
        if (std::find(indexes.begin(), indexes.end(), index) != indexes.end())
            throw BadInput("repeated card \"" + token + "\" (" + cardName(index) +
                           " is given twice)");
        indexes.push_back(index);
    }
    return indexes;
}

std::string cardName(int index) { return {kRankChars[index % 13], kSuitChars[index / 13]}; }

}  // namespace korvane::python
