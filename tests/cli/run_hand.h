// Runs the korvane-hand executable with arguments and collects what it printed.
#ifndef KORVANE_TESTS_CLI_RUN_HAND_H_
#define KORVANE_TESTS_CLI_RUN_HAND_H_

#include <cctype>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace korvane::testing {

// What one run of the program left behind.
struct HandRun {
    int status = -1;  // the exit status, or -1 when the program did not exit normally
    std::string out;  // everything written to standard output
    std::string err;  // everything written to standard error
};

// Where a run's standard output goes: a pipe (collected in HandRun::out), /dev/full (every
// write fails: no space left on the device), or nowhere (the descriptor is closed).
enum class Stdout { kFile, kFull, kClosed };

// Runs the program built as KORVANE_HAND_BINARY with these arguments (no shell in between),
// standard input empty, both output streams collected (or standard output as `to` says), and
// waits for it.
inline HandRun runHand(const std::vector<std::string>& args, Stdout to = Stdout::kFile) {
    ChildOptions options;
    if (to == Stdout::kFull) {
        options.output = ChildOptions::Output::kFile;
        options.outputPath = "/dev/full";
    } else if (to == Stdout::kClosed) {
        options.output = ChildOptions::Output::kClosed;
    }
    const ChildRun child = runChild(KORVANE_HAND_BINARY, args, options);
    return HandRun{child.exited ? child.status : -1, child.out, child.err};
}

// Splits a line of blank-separated words into arguments: "eval As Ks" -> {"eval", "As", "Ks"}.
inline std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Returns the text padded with blanks to width columns: on the left (right-aligned) for a
// positive width, on the right for a negative one.
inline std::string padded(const std::string& text, int width) {
    const std::size_t w = static_cast<std::size_t>(width < 0 ? -width : width);
    const std::string blanks(text.size() < w ? w - text.size() : 0, ' ');
    return width < 0 ? text + blanks : blanks + text;
}

// Returns whether text equals pattern, where each '#' of the pattern stands for blanks (none or
// more) and then a number: one or more of the characters 0-9 . e + -, and commas between digits
// ("1,070,190").
inline bool matchesWithNumbers(const std::string& text, const std::string& pattern) {
    const auto digit = [&](std::size_t i) {
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    };
    const auto in_number = [&](std::size_t i) {
        const char c = text[i];
        return digit(i) || c == '.' || c == 'e' || c == '+' || c == '-' ||
               (c == ',' && i > 0 && digit(i - 1) && digit(i + 1));
    };
    std::size_t t = 0;
    for (const char p : pattern) {
        if (p != '#') {
            if (t == text.size() || text[t] != p) return false;
            ++t;
            continue;
        }
        while (t < text.size() && text[t] == ' ') ++t;
        const std::size_t number_from = t;
        while (t < text.size() && in_number(t)) ++t;
        if (t == number_from) return false;
    }
    return t == text.size();
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_CLI_RUN_HAND_H_
