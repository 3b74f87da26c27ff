// korvane-hand: the hand-analysis library and engine on the command line. Its commands: the
// report of a hand against a range (the program's own), eval, equity and range.
#ifndef KORVANE_CLI_HAND_CLI_H_
#define KORVANE_CLI_HAND_CLI_H_

#include <functional>
#include <vector>

#include "korvane/core/output.h"  // for kOutputFailed
#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/range.h"

namespace korvane {

// Exit status of a run that printed its result, of one whose output could not be written, of
// one refused for bad input, and of one stopped by Ctrl-C (128 and SIGINT's number, as a shell
// reports a program that SIGINT ended).
inline constexpr int kHandOk = 0;
inline constexpr int kHandWriteError = kOutputFailed;
inline constexpr int kHandBadInput = 2;
inline constexpr int kHandInterrupted = 130;

// What a caller of runKorvaneHand may change in a run beyond its command line. The program
// itself sets nothing; a harness that runs many command lines in process sets them to bound
// each run's work.
struct HandHooks {
    // When set, the equity command calls it with the players, the board, the dead cards and the
    // options of its run once the command line has been judged, right before the run (and again
    // before the run by holding of --by-holding), and runs with the options as it leaves them;
    // so does the range command with --vs before its run by holding (the range the first
    // player, then those of --vs).
    std::function<void(const std::vector<Range>& players, CardSet board, CardSet dead,
                       EquityOptions& options)>
        equity;
};

// Runs korvane-hand on its command line, printing to standard output and, for bad input, one
// line to standard error, in which the control characters of a quoted argument are written as
// escapes. Returns the exit status: kHandOk, or kHandBadInput with nothing printed on standard
// output.
int runKorvaneHand(int argc, const char* const* argv, const HandHooks& hooks = {});

// The program's main ends with finish_output("korvane-hand", status) (korvane/core/output.h) on
// runKorvaneHand's status, as soon as that returns: a failed write gets its one line on standard
// error and the status kHandWriteError.

}  // namespace korvane

#endif  // KORVANE_CLI_HAND_CLI_H_
