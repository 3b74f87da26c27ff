// korvane-hand: the hand-analysis library on the command line. Card tokens, the two modes
// (a flop report and the value of five to seven cards) and the text they print.
#ifndef KORVANE_CLI_HAND_CLI_H_
#define KORVANE_CLI_HAND_CLI_H_

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct FlopAnalysis;

// Exit status of a run that printed its result, of one whose output could not be written, and
// of one refused for bad input.
inline constexpr int kHandOk = 0;
inline constexpr int kHandWriteError = 1;
inline constexpr int kHandBadInput = 2;

// Returns the deck index (suit number x 13 + rank index) of a card token, or -1 when the token
// is no card. A token is two characters: a rank 2-9, T, J, Q, K or A, then a suit c, d, h or s;
// letters count in either case, so "ah", "AH" and "Ah" are the same card.
int parseCard(std::string_view token);

// Returns the card of a deck index 0..51 as the library writes it: "Ah", "Tc", "2s".
std::string cardName(int index);

// Reads card tokens into deck indexes, in the order given. Returns the message of the first bad
// token (an unknown card, or a card given before), naming that token, or "" when all are
// distinct cards; indexes then holds one index per token.
std::string readCards(const std::vector<std::string>& tokens, std::vector<int>& indexes);

// Returns the summary of a flop report: the cards, the five-card value and its category, hand
// strength with its counters, both potentials, effective strength, the 3 x 3 table of how the
// standing moves from the flop to the river (counts and shares of each row), and a last line
// "analysis took <milliseconds> ms" with three decimals. Every line ends in a newline.
// REQUIRES: indexes holds hole, hole, flop, flop, flop; a is their analysis.
std::string formatFlopSummary(const int* indexes, const FlopAnalysis& a, double milliseconds);

// Returns the lines of the eval mode: the cards, then the value of the best five of them and
// its category. REQUIRES: 5, 6 or 7 distinct deck indexes; the library's deck is filled.
std::string formatEval(const std::vector<int>& indexes);

// Runs korvane-hand on its command line, printing to standard output and, for bad input, one
// line to standard error, in which the control characters of a quoted argument are written as
// escapes. Returns the exit status: kHandOk, or kHandBadInput with nothing printed on standard
// output.
int runKorvaneHand(int argc, const char* const* argv);

// Flushes standard output and returns status when everything written to it has been written.
// Otherwise writes "korvane-hand: cannot write the output: <reason>" to standard error, the
// reason being that of the failed write, and returns kHandWriteError. The program's main calls it
// with runKorvaneHand's status, as soon as that returns.
int finishOutput(int status);

}  // namespace korvane

#endif  // KORVANE_CLI_HAND_CLI_H_
