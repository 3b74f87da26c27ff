// What korvane-hand's commands share: the refusal of bad input, card arguments read into deck
// indexes, and CLI11's help layout with our usage lines.
#ifndef KORVANE_CLI_COMMAND_LINE_H_
#define KORVANE_CLI_COMMAND_LINE_H_

#include <CLI/CLI.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvane::cli {

// Bad input: its message becomes the one line "korvane-hand: <message>" on standard error, and
// the exit status 2, with nothing on standard output.
class BadInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Returns the deck indexes of the cards of these arguments (see readCards), after those of
// before, which they must not repeat. Throws BadInput naming the first bad or repeated card.
std::vector<int> cardsOf(const std::vector<std::string>& args, std::vector<int> before = {});

// The usage lines of the program ("" for all) or of one command, each ending in a newline.
std::string usage(const std::string& command);

// CLI11's help layout with our own usage lines, which name the arguments each command takes.
class HandFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* app, std::string name) const override;
};

}  // namespace korvane::cli

#endif  // KORVANE_CLI_COMMAND_LINE_H_
