// korvane-hand's command line built from a string of bytes, run in process and judged: the
// fuzzer's target and the corpus replay share it.
#ifndef KORVANE_FUZZ_HAND_ARGS_HARNESS_H_
#define KORVANE_FUZZ_HAND_ARGS_HARNESS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/range.h"

namespace korvane::fuzz {

// What one run of the command line did.
struct HandArgsRun {
    std::vector<std::string> args;  // the arguments after the program name
    int status = -1;                // runKorvaneHand's result
    std::string out;                // what it wrote to std::cout
    std::string err;                // what it wrote to std::cerr
    std::string fault;              // the broken rule, or "" when the run was sound
};

// The work of an equity run in the harness, small enough that every run ends in well under a
// second under the sanitizers (the program's own choice counts exactly up to about a second of
// all cores): the most outcomes counted exactly, the most threads, and the longest run, which is
// then stopped (and refused in one line, "equity: stopped", as any stopped run is). Sample counts
// and precisions stay as typed, so that the program's checks of them and the engine's memory for
// the largest are reached.
inline constexpr double kExactOutcomes = 5'000;
inline constexpr int kThreads = 2;
inline constexpr double kMostSeconds = 0.25;

// Returns how many outcomes an exact count of these players could visit at most: the product of
// the players' live holdings (a positive weight, no card of the board or the dead cards) and the
// completions of the board from the cards that neither the board, the dead cards nor the
// players hold. 0 for a board of more than five cards or more cards than the deck has.
double outcomeBound(const std::vector<Range>& players, CardSet board, CardSet dead);

// The harness's equity hook: samples instead of a count of more than kExactOutcomes (to the
// precision asked, or the samples asked), runs kThreads at most (the results do not depend on
// the thread count), and stops the run at its first progress report past kMostSeconds (the
// program's own progress still called before that).
void boundEquity(const std::vector<Range>& players, CardSet board, CardSet dead,
                 EquityOptions& options);

// Returns the arguments in data[0..size-1]: the pieces between NUL bytes, as a program's
// arguments are NUL-terminated strings ("" for no bytes, {"a", ""} for "a\0").
std::vector<std::string> argumentsOf(const std::uint8_t* data, std::size_t size);

// Returns "" when a run is sound, else what is wrong with it. Sound is status 0 with nothing on
// standard error, or status 2 with nothing on standard output and one line on standard error:
// "korvane-hand: " and a message, ended by the only newline, or that line and then the usage
// (its first line begins with "Usage: korvane-hand ").
std::string judge(int status, const std::string& out, const std::string& err);

// Runs runKorvaneHand with "korvane-hand" and the arguments of the bytes, equity bounded by
// boundEquity, std::cout and std::cerr captured (what the library prints with printf in a report
// still goes to standard output), and judges the run; an exception that escapes is a fault too.
HandArgsRun runHandArgs(const std::uint8_t* data, std::size_t size);

}  // namespace korvane::fuzz

#endif  // KORVANE_FUZZ_HAND_ARGS_HARNESS_H_
