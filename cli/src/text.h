// The pieces of korvane-hand's text: printf formatting into strings, labelled lines, cards,
// counts with thousands separators, percentages, and escapes for quoted arguments.
#ifndef KORVANE_CLI_TEXT_H_
#define KORVANE_CLI_TEXT_H_

#include <algorithm>
#include <cstdio>  // for std::snprintf
#include <string>
#include <string_view>
#include <vector>

namespace korvane::cli {

// Returns the text that printf would print for this format and these values (at most 255
// characters).
template <typename... Args>
std::string formatted(const char* fmt, Args... args) {
    char buffer[256];
    const int n = std::snprintf(buffer, sizeof buffer, fmt, args...);
    return std::string(buffer, n < 0 ? 0 : std::min<std::size_t>(n, sizeof buffer - 1));
}

// Returns a line of a summary: its label padded to 20 columns, then the text and a newline.
std::string line(std::string_view label, std::string_view text);

// Returns the cards of these deck indexes as the library writes them, one blank apart
// ("Ah Kd"), or "none" when there are none.
std::string cardList(const std::vector<int>& indexes);

// Returns a whole number with a comma between groups of three digits: 1070190 -> "1,070,190".
std::string grouped(long long n);

// Returns a weighted count rounded to two decimals, grouped, without trailing zeros:
// 1070190 -> "1,070,190", 535095.5 -> "535,095.5". REQUIRES: 0 <= weight < 1e15.
std::string count(double weight);

// Returns a share 0..1 as a percentage with two decimals: 0.838113 -> "83.81%".
std::string percent(double share);

// Returns the text as a shell reads it back as one word: as it is, or in double quotes when it
// holds a blank ("QQ+, AKs" -> "\"QQ+, AKs\"").
std::string shellWord(std::string_view text);

// Returns the text with every control character written as an escape (\t, \n, \r, or \xNN for
// the others), so that a message that quotes an argument stays on one line.
std::string oneLine(std::string_view text);

}  // namespace korvane::cli

#endif  // KORVANE_CLI_TEXT_H_
