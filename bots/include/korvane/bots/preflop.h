// Play before the flop, derived by the engine: the heads-up equity of every starting-hand class
// against every other (counted exactly, in a generated table), and from it the ranges of each
// position and action, found by fictitious play (every player's best response to the others'
// average strategies, averaged in, round after round) on two small models of a pre-flop round:
// - push or fold, for effective stacks of at most 15 big blinds: the first seat in goes all in
//   or folds, each seat after it calls or folds; the first call ends the round;
// - open, call, 3-bet and 4-bet for deeper stacks: the first seat in opens (2.5 big blinds, 3
//   from the small blind) or folds; each seat after it folds, calls or 3-bets (to three times
//   the open in position, four times from the blinds); the opener folds, calls or 4-bets all
//   in; the 3-bettor calls that or folds. A call that ends the round sees the flop, where a
//   hand takes its equity times the pot, times the share that its position lets it realise;
//   a caller also loses its call when a seat behind it 3-bets (squeezes).
// The models take no account of limps, cold calls behind a call or card removal between the
// seats after the opener; the computer players fill those spots by price and equity.
//
// Frequencies are stored in twentieths; the table (bots/src/preflop_ranges.cpp) is written by
// tools/preflop_ranges.cpp from the same functions that a test runs again on a few spots.
#ifndef KORVANE_BOTS_PREFLOP_H_
#define KORVANE_BOTS_PREFLOP_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvane::standard {

inline constexpr int kClasses = 169;

// A frequency for every class, 0..1.
using ClassShares = std::array<double, kClasses>;

// Returns the equity of class a against class b heads-up, all in before the flop: over every
// pair of their holdings that share no card and every board (generated table, exact to 1/65535).
double matchup_equity(int a, int b);
// Returns the number of pairs of holdings of classes a and b that share no card.
int matchup_pairs(int a, int b);
// Returns the equity of class a against a range given by class weights (each class's holdings
// at that weight): over every holding pair that shares no card; 0.5 for an empty range.
double equity_against(int a, const ClassShares& range);

// Who sits where in a pre-flop round with nobody in yet: the seats still to act after the first
// seat in (1..5), whether that seat is the small blind at a table of three or more (then the big
// blind alone is after it, and in position after the flop), or the button heads-up (the small
// blind, in position after the flop).
enum class Opener { kPlain, kSmallBlind, kHeadsUp };
struct Seating {
    Opener opener = Opener::kPlain;
    int behind = 2;  // 2..5 for kPlain, 1 otherwise
};

// The blind that seat j after the opener has posted (1 = the first after it), in big blinds.
double blind_after(const Seating& s, int j);
// Whether seat j after the opener acts after it on the flop.
bool in_position_after(const Seating& s, int j);

// Push or fold at an effective stack of `stack` big blinds.
struct PushFold {
    ClassShares push{};
    std::vector<ClassShares> call;  // by seat after the pusher (call[0]: the first)
};

// The deep model at an effective stack of `stack` big blinds.
struct Deep {
    ClassShares open{};
    // By seat after the opener (index 0: the first).
    std::vector<ClassShares> call;        // call the open
    std::vector<ClassShares> three_bet;   // 3-bet it
    std::vector<ClassShares> call_three;  // the opener, facing that seat's 3-bet: call
    std::vector<ClassShares> four_bet;    // the opener, facing it: 4-bet all in
    std::vector<ClassShares> call_four;   // that seat, facing the 4-bet: call
};

// Returns the fictitious-play solutions of the two models after `rounds` rounds. Each is a
// plain function of its inputs: the same inputs give the same ranges, bit for bit.
PushFold solve_push_fold(const Seating& s, double stack, int rounds);
Deep solve_deep(const Seating& s, double stack, int rounds);

// The stacks (in big blinds) at which the table holds each model's solutions, and the rounds
// that the generator runs. A spot takes the entry at the nearest stack below its own (the
// smallest for a stack below them all).
inline constexpr std::array<int, 9> kPushFoldStacks = {2, 3, 4, 5, 6, 8, 10, 12, 15};
inline constexpr std::array<int, 4> kDeepStacks = {20, 30, 50, 80};
inline constexpr int kSolveRounds = 400;

// The six seatings in the order of the table: kPlain with 2, 3, 4 and 5 behind, then the small
// blind, then heads-up.
inline constexpr int kSeatings = 6;
Seating seating_number(int i);
int seating_index(const Seating& s);
// Seats after the opener, summed over the six seatings: the rows of each per-seat range.
inline constexpr int kSeatsAfter = 2 + 3 + 4 + 5 + 1 + 1;

// Returns the stored solutions (from the generated table) for a seating at a stack.
PushFold stored_push_fold(const Seating& s, double stack);
Deep stored_deep(const Seating& s, double stack);

// Shares in twentieths as one letter each ('a' = 0 .. 'u' = 1), the table's form.
std::string shares_text(const ClassShares& shares);
ClassShares shares_of_text(const char* text);

namespace detail {
// The generated tables. kMatchups: the equity of class a against b for a <= b, at index
// a * 169 - a * (a - 1) / 2 + (b - a), times 65535, rounded.
extern const std::array<std::uint16_t, kClasses*(kClasses + 1) / 2> kMatchups;
// The ranges, as shares_text writes them: push/fold at each of kPushFoldStacks (rows: by
// seating, the push, then the calls of each seat after it), then the deep model at each of
// kDeepStacks (by seating, the open, then for each seat after it: call, three_bet, call_three,
// four_bet, call_four).
extern const char* const kPushFoldRows[kPushFoldStacks.size()][kSeatings + kSeatsAfter];
extern const char* const kDeepRows[kDeepStacks.size()][kSeatings + 5 * kSeatsAfter];

// Returns the exact equity of class a against class b, by the engine (a few ms): the generator's
// count of one entry.
double count_matchup(int a, int b, int threads);
}  // namespace detail

}  // namespace korvane::standard

#endif  // KORVANE_BOTS_PREFLOP_H_
