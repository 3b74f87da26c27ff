// Hand strength on the flop: the share of opponent holdings that our five cards beat.
#ifndef KORVANE_ANALYSIS_STRENGTH_H_
#define KORVANE_ANALYSIS_STRENGTH_H_

namespace korvane {

// Returns (ahead + tied / 2) / (ahead + tied + behind) over the 1081 two-card holdings of the
// other cards, valued with the same three board cards (tied / 2 drops its remainder). Prints
// "ahead  is %d  \n", "tied   is %d  \n", "behind is %d  \n" and "strength is %f  \n" to
// standard output with printf.
// REQUIRES: hole1, hole2 and board1..board3 are five distinct deck indexes 0..51; init_deck(deck)
// has run (deck_is_filled(deck)).
float handStrength(int hole1, int hole2, int board1, int board2, int board3);

// handStrength's steps after its counting, shared with analyse_flop (korvane/engine/fast_flop.h).
namespace detail {
// Returns (ahead + tied / 2) / (ahead + tied + behind): tied / 2 an integer division, the half
// added to ahead in single precision, divided by the single-precision sum.
float strength_of(int ahead, int tied, int behind);

// Prints handStrength's four lines with printf: the three counters, then the strength.
void print_strength(int ahead, int tied, int behind, float strength);
}  // namespace detail

}  // namespace korvane

#endif  // KORVANE_ANALYSIS_STRENGTH_H_
