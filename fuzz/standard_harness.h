// Hands of the standard game played from a string of bytes, with the rules of the state machine
// checked after every move: the fuzzer's target and the corpus replay share it.
#ifndef KORVANE_FUZZ_STANDARD_HARNESS_H_
#define KORVANE_FUZZ_STANDARD_HARNESS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "korvane/standard/table.h"

namespace korvane::fuzz {

// What one run showed.
struct StandardRun {
    int hands = 0;                    // hands played to their end
    int moves = 0;                    // moves played
    int refused = 0;                  // moves the rules refused (and that changed nothing)
    int bot_moves = 0;                // moves made by a computer player
    int side_pots = 0;                // hands that ended with more than one pot
    int splits = 0;                   // pots shared by two or more winners
    std::vector<std::string> faults;  // broken rules; empty when every move held up
};

// Plays hands from data[0..size-1]. The first eight bytes seed the shuffles; the next six share
// the $6000 among the seats (a seat given 0 sits out; with fewer than two seats given any, each
// gets $1000). Then each move takes one byte: fold, check, call, all in, a bet or raise to an
// amount from the next byte (inside or outside the limits), or the decision of the seat's
// computer player (four at most). When the bytes run out, every hand left is checked and folded to
// its end. After every move and every street:
// - the stacks and the chips committed add up to $6000;
// - no stack, bet or commitment is below zero, and a seat all in has no chips;
// - the seat to act is in the hand and not all in, and at least one seat is in the hand;
// - a refused move changed nothing;
// and after every hand: each pot's shares add up to it and go to seats that could win it (equal
// shares, an odd dollar each to the first winners after the button), nobody posted the big blind
// in two hands in a row, the events' chips give the stacks the table holds, a seat that left the
// game stays out, and the console lines and the hand history can be written.
StandardRun play_standard_bytes(const std::uint8_t* data, std::size_t size);

// Returns the rules of every move that the table breaks (the first four above), each a line.
std::vector<std::string> table_faults(const standard::Table& t);

}  // namespace korvane::fuzz

#endif  // KORVANE_FUZZ_STANDARD_HARNESS_H_
