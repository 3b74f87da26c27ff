// korvane-hand eval: the value, category and best five of five to seven cards.
#ifndef KORVANE_CLI_EVAL_COMMAND_H_
#define KORVANE_CLI_EVAL_COMMAND_H_

#include <CLI/CLI.hpp>
#include <array>
#include <string>
#include <vector>

namespace korvane::cli {

// The best five of some cards: the deck indexes of the five, best first, and their value.
struct BestFive {
    std::array<int, 5> cards;
    short value;
};

// Returns the hand value of these cards (the best of their choices of five) by the fast
// evaluator: one lookup of seven cards, else the best of the choices of five.
// REQUIRES: 5 to 7 distinct deck indexes.
short valueOf(const std::vector<int>& indexes);

// Returns the five of these cards with the best (smallest) five-card value, each choice valued
// by the fast five-card lookup, the first such choice in the order given when several tie,
// ordered best first: the ranks that occur most often first, higher ranks before lower, and the
// ace last in a five-high straight.
// REQUIRES: 5 to 7 distinct deck indexes.
BestFive bestFive(const std::vector<int>& indexes);

// The eval command, registered on the program's command line.
class EvalCommand {
public:
    explicit EvalCommand(CLI::App& program);

    // Returns whether the command line chose this command.
    bool chosen() const { return app_->parsed(); }

    // Returns the lines of the cards, the value and category of their best five, and the five
    // best first, or their JSON object (--json). Throws BadInput for cards that are bad,
    // repeated or not 5 to 7.
    std::string run() const;

private:
    CLI::App* app_;
    std::vector<std::string> cards_;
    bool json_ = false;
};

}  // namespace korvane::cli

#endif  // KORVANE_CLI_EVAL_COMMAND_H_
