// What korvane-hand's commands share: the refusal of bad input, card arguments read into deck
// indexes, and CLI11's help layout with our usage lines.
#ifndef KORVANE_CLI_COMMAND_LINE_H_
#define KORVANE_CLI_COMMAND_LINE_H_

#include <CLI/CLI.hpp>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "korvane/engine/card_set.h"

namespace korvane::cli {

// Bad input that the engine does not judge (it throws EngineError for the rest): its message
// becomes the one line "korvane-hand: <message>" on standard error, and the exit status 2, with
// nothing on standard output.
class BadInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A run stopped by Ctrl-C: its message becomes the one line "korvane-hand: <message>" on
// standard error, and the exit status kHandInterrupted, with nothing on standard output.
class Interrupted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most worker threads that --threads takes.
inline constexpr std::uint64_t kMaxThreads = 256;

// Returns the whole number written in text (digits only), least .. most, else throws BadInput
// naming the option and what it takes.
std::uint64_t countOf(const std::string& text, const std::string& option, std::uint64_t least,
                      std::uint64_t most, const std::string& takes);

// Returns the worker threads of --threads as typed: 0 (one per core) .. kMaxThreads, and 0
// for "" (not given). Throws BadInput for anything else.
int threadsOf(const std::string& text);

// Returns the deck indexes of the cards of these arguments, in their order: each argument holds
// one card or more, with or without blanks between them ("Ah Kd", "AhKd"). Throws the engine's
// EngineError naming the first bad or repeated card.
std::vector<int> cardsOf(const std::vector<std::string>& args);

// Returns the card set of distinct deck indexes.
CardSet setOf(const std::vector<int>& indexes);

// The usage lines of the program ("" for all) or of one command, each ending in a newline.
std::string usage(const std::string& command);

// CLI11's help layout with our own usage lines, which name the arguments each command takes.
class HandFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* app, std::string name) const override;
};

}  // namespace korvane::cli

#endif  // KORVANE_CLI_COMMAND_LINE_H_
