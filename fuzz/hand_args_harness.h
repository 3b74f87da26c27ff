// korvane-hand's command line built from a string of bytes, run in process and judged: the
// fuzzer's target and the corpus replay share it.
#ifndef KORVANE_FUZZ_HAND_ARGS_HARNESS_H_
#define KORVANE_FUZZ_HAND_ARGS_HARNESS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvane::fuzz {

// What one run of the command line did.
struct HandArgsRun {
    std::vector<std::string> args;  // the arguments after the program name
    int status = -1;                // runKorvaneHand's result
    std::string out;                // what it wrote to std::cout
    std::string err;                // what it wrote to std::cerr
    std::string fault;              // the broken rule, or "" when the run was sound
};

// Returns the arguments in data[0..size-1]: the pieces between NUL bytes, as a program's
// arguments are NUL-terminated strings ("" for no bytes, {"a", ""} for "a\0").
std::vector<std::string> argumentsOf(const std::uint8_t* data, std::size_t size);

// Returns "" when a run is sound, else what is wrong with it. Sound is status 0 with nothing on
// standard error, or status 2 with nothing on standard output and one line on standard error:
// "korvane-hand: " and a message, ended by the only newline.
std::string judge(int status, const std::string& out, const std::string& err);

// Runs runKorvaneHand with "korvane-hand" and the arguments of the bytes, std::cout and
// std::cerr captured (what the library prints with printf in a report still goes to standard
// output), and judges the run; an exception that escapes is a fault too.
HandArgsRun runHandArgs(const std::uint8_t* data, std::size_t size);

}  // namespace korvane::fuzz

#endif  // KORVANE_FUZZ_HAND_ARGS_HARNESS_H_
