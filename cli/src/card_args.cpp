// korvane-hand's card arguments.
#include "korvane/cli/card_args.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {
namespace {

constexpr std::string_view kRankChars = "23456789TJQKA";  // by rank index
constexpr std::string_view kSuitChars = "cdhs";           // by suit number
constexpr char kCardHelp[] =
    " (a card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, as in Ah)";

// Returns the position of c in upper or else in lower, or -1 when it is in neither.
int positionIn(std::string_view upper, std::string_view lower, char c) {
    std::size_t i = upper.find(c);
    if (i == std::string_view::npos) i = lower.find(c);
    return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

// Returns the words of an argument: its pieces between blanks and tabs, empty ones left out.
std::vector<std::string_view> wordsOf(std::string_view arg) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < arg.size()) {
        if (arg[i] == ' ' || arg[i] == '\t') {
            ++i;
            continue;
        }
        const std::size_t end = std::min(arg.find_first_of(" \t", i), arg.size());
        words.push_back(arg.substr(i, end - i));
        i = end;
    }
    return words;
}

// Returns the text in double quotes.
std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.append(1, '"').append(text).append(1, '"');
    return out;
}

// Reads one word of card tokens written together; returns its message or "".
std::string readWord(std::string_view word, std::vector<int>& indexes) {
    if (word.size() % 2 != 0) return "unknown card " + quoted(word) + kCardHelp;
    const std::string where = word.size() == 2 ? "" : " in " + quoted(word);
    for (std::size_t i = 0; i < word.size(); i += 2) {
        const std::string_view token = word.substr(i, 2);
        const int index = parseCard(token);
        if (index < 0) return "unknown card " + quoted(token) + where + kCardHelp;
        if (std::find(indexes.begin(), indexes.end(), index) != indexes.end())
            return "repeated card " + quoted(token) + where + " (" + cardName(index) +
                   " is given twice)";
        indexes.push_back(index);
    }
    return "";
}

}  // namespace

int parseCard(std::string_view token) {
    if (token.size() != 2) return -1;
    const int rank = positionIn(kRankChars, "23456789tjqka", token[0]);
    const int suit = positionIn("CDHS", kSuitChars, token[1]);
    return rank < 0 || suit < 0 ? -1 : suit * 13 + rank;
}

std::string cardName(int index) { return {kRankChars[index % 13], kSuitChars[index / 13]}; }

std::string readCards(const std::vector<std::string>& args, std::vector<int>& indexes) {
    for (const std::string& arg : args) {
        const std::vector<std::string_view> words = wordsOf(arg);
        // An argument of blanks alone, or none at all, is no card either.
        if (words.empty()) return "unknown card " + quoted(arg) + kCardHelp;
        for (const std::string_view word : words)
            if (std::string problem = readWord(word, indexes); !problem.empty()) return problem;
    }
    return "";
}

}  // namespace korvane
