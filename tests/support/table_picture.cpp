// The reader of table pictures: the fixed frame first, then the cells, into the summary.
#include "support/table_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace korvane::testing {

namespace {

// Returns the lines of a text, split at its line ends (the last one empty after a final one).
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// Returns the words of a line one blank apart, or "-" when it has none.
std::string words(const std::string& line) {
    std::istringstream in(line);
    std::string out;
    for (std::string w; in >> w;) out += (out.empty() ? "" : " ") + w;
    return out.empty() ? "-" : out;
}

// "$ 980         $1000           $   0" -> "$980 $1000 $0".
std::string amounts(const std::string& line) {
    std::string out;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, '$');) {
        if (words(cell) == "-") continue;
        out += (out.empty() ? "$" : " $") + words(cell);
    }
    return out;
}

// The seat whose dealer mark a rim line carries, or -1 when it is no rim of
// the expected form with exactly one mark.
int mark(const std::string& line, const std::string& bare, const int (&columns)[3],
         const int (&seats)[3]) {
    int found = -1;
    for (int i = 0; i < 3; ++i) {
        if (line.size() == bare.size() && line[columns[i]] == '@')
            found = found < 0 ? seats[i] : -2;
    }
    std::string blanked = line;
    std::replace(blanked.begin(), blanked.end(), '@', bare[columns[0]]);
    return blanked == bare && found >= 0 ? found : -1;
}

// Reads one table picture, lines[at] to lines[at + 15] or [at + 21], into a
// one-line summary that follows the picture's layout:
// "[top names | top money | @dealer | board | pot | bottom names | bottom money | hand]".
// Returns the number of lines read, or 0 when they are no table picture.
int readTable(const std::vector<std::string>& lines, std::size_t at, std::string& summary) {
    static const int kBoard[5] = {7, 13, 19, 25, 31};
    if (at + 16 > lines.size()) return 0;
    const auto L = [&](int i) -> const std::string& { return lines[at + i]; };
    const std::string emptyBoxes = "   | |   | |   | |   | |   | |   | |";
    const bool frame = L(2) == "     _____________________________" &&
                       L(4) == "   /  ___   ___   ___   ___   ___  \\" &&
                       L(7) == "   | |___| |___| |___| |___| |___| |" &&
                       L(8) == "   |                               |" &&
                       L(10) == "   \\                               /" && L(12).empty() &&
                       L(15).empty() && L(5).size() == emptyBoxes.size() &&
                       L(6).size() == emptyBoxes.size();
    if (!frame) return 0;

    // Pause marks written before the picture stay in front of its summary.
    std::string first = L(0), prefix;
    while (first.rfind("{sleep ", 0) == 0) {
        const auto close = first.find('}');
        prefix += first.substr(0, close + 1);
        first = first.substr(close + 1);
    }
    const int top = mark(L(3), "    /                             \\", {6, 19, 32}, {0, 1, 2});
    const int bottom = mark(L(11), "    \\_____________________________/", {6, 20, 32}, {5, 4, 3});
    std::string board;
    std::string ranks = L(5), suits = L(6);
    for (int column : kBoard) {
        const std::string label{ranks[column], suits[column]};
        board += (board.empty() ? "" : " ") + (label == "  " ? std::string("--") : label);
        ranks[column] = suits[column] = ' ';
    }
    const std::string potHead = "   |\t       Pot = $", potTail = "         |";
    const bool potLine = L(9).rfind(potHead, 0) == 0 &&
                         L(9).size() > potHead.size() + potTail.size() &&
                         L(9).substr(L(9).size() - potTail.size()) == potTail;
    if (ranks != emptyBoxes || suits != emptyBoxes || !potLine || (top < 0) == (bottom < 0)) {
        ADD_FAILURE() << "a malformed table picture at line " << at;
        return 0;
    }
    const std::string pot =
        words(L(9).substr(potHead.size(), L(9).size() - potHead.size() - potTail.size()));

    std::string hand = "no hand";
    int read = 16;
    if (at + 22 <= lines.size() && L(16) == "   Your hand:") {
        if (L(17) != "    ___    ___" || L(18).size() != 15 || L(19).size() != 15 ||
            L(20) != "   |___|  |___|" || !L(21).empty()) {
            ADD_FAILURE() << "a malformed hand box at line " << at + 16;
            return 0;
        }
        hand = std::string("hand ") + L(18)[5] + L(19)[5] + " " + L(18)[12] + L(19)[12];
        read = 22;
    }
    summary = prefix + "[" + words(first) + " | " + amounts(L(1)) + " | @" +
              std::to_string(std::max(top, bottom)) + " | " + board + " | pot $" + pot + " | " +
              words(L(13)) + " | " + amounts(L(14)) + " | " + hand + "]";
    return read;
}

}  // namespace

std::string summarize(const std::string& transcript) {
    const std::vector<std::string> lines = split(transcript);
    std::string out;
    for (std::size_t i = 0; i < lines.size();) {
        std::string summary;
        const int read = readTable(lines, i, summary);
        out += read > 0 ? summary : lines[i];
        i += read > 0 ? read : 1;
        if (i < lines.size()) out += "\n";
    }
    return out;
}

}  // namespace korvane::testing
