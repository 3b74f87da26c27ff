// Hand potential and effective hand strength: every opponent holding and every turn and river.
//
// The argument of each is five deck indexes: our two hole cards, then the three board cards.
// States are seen from our side: behind (the opponent's value is lower, i.e. better), tied, ahead.
// Ppot and Npot count, for each of the 1081 opponent holdings and each of its 990 pairs of turn
// and river cards, the move from the state now (five-card values) to the state at the end
// (seven-card values), and print to standard output:
//   "ourrank <our five-card value>\n" (flushed), "<holdings>count \n",
//   "<p1>:p1 <p2>:p2 <p3>:p3 <p4>:p4 \n", "<p5>:p5 <p6>:p6 <p7>:p7 <p8>:p8 <p9>:p9 "
// with no newline after the last term; the terms are floats in the stream's default format.
#ifndef KORVANE_ANALYSIS_POTENTIAL_H_
#define KORVANE_ANALYSIS_POTENTIAL_H_

namespace korvane {

// Returns the positive potential 0..1.5: p9 = p6 + p7 + p8 with p6 = (behind->tied / 2) / row
// behind, p7 = (behind->ahead) / row behind, p8 = (tied->ahead / 2) / row tied, each 0 for an
// empty row (p1 = tied->ahead / 2, p2 = behind->tied / 2, p3 = behind->ahead, p4 = row behind,
// p5 = row tied).
// REQUIRES: cards[0..4] are five distinct deck indexes 0..51; init_deck(deck) has run
// (deck_is_filled(deck)).
float Ppot(const int* cards);

// Returns the negative potential 0..1.5: p9 = p6 + p7 + p8 with p6 = (ahead->tied / 2) / row
// ahead, p7 = (ahead->behind) / row ahead, p8 = (tied->behind / 2) / row tied, each 0 for an
// empty row (p1 = ahead->tied / 2, p2 = tied->behind / 2, p3 = ahead->behind, p4 = row ahead,
// p5 = row tied).
// REQUIRES: as for Ppot.
float Npot(const int* cards);

// Returns the effective hand strength (1 - NP) * HS + (1 - HS) * PP of HS = handStrength,
// PP = Ppot and NP = Npot of the cards, called in that order (their lines are all it prints;
// Npot's "ourrank" continues the line Ppot's report leaves open).
// REQUIRES: as for Ppot (handStrength, called first, checks it).
float EHS(const int* cards);

// The steps of Ppot, Npot and EHS after the enumeration, shared with analyse_flop
// (korvane/engine/fast_flop.h), which must give the same bits and print the same bytes.
namespace detail {
// The state of an opponent's holding, seen from our side: behind (its value is lower, i.e.
// better), tied, or ahead; the indexes of the transition table.
enum State { kBehind = 0, kTied = 1, kAhead = 2 };

// Returns our state against the opponent's value; the lower value is the better hand.
constexpr State state_of(int ours, int theirs) {
    return theirs < ours ? kBehind : theirs == ours ? kTied : kAhead;
}

// Fills terms[0..8] with p1..p9 of Ppot (positive) or Npot from the transition table
// counts[state now][state at the end] (0 behind, 1 tied, 2 ahead): each term converted to single
// precision when computed, p9 = p6 + p7 + p8 added in double precision and rounded once.
void potential_terms(const int (&counts)[3][3], bool positive, float (&terms)[9]);

// Prints "ourrank <ours>\n" and flushes: the first line of a potential's report.
void print_ourrank(short ours);

// Prints the rest of a potential's report: "<holdings>count \n", then the nine terms with their
// labels, leaving the line after ":p9 " open.
void print_count_and_terms(int holdings, const float (&terms)[9]);

// Returns (1 - np) * hs + (1 - hs) * pp, computed in double precision from the three floats and
// rounded once to single precision: EHS's formula.
float effective_strength(float hs, float pp, float np);
}  // namespace detail

}  // namespace korvane

#endif  // KORVANE_ANALYSIS_POTENTIAL_H_
