// Hand strength, both potentials and effective hand strength of a flop from one enumeration.
//
// analyse_flop visits every opponent holding and every turn and river once, as Ppot and Npot
// each do, and values the seven-card hands with the fast tables (engine/fast_eval.h). Every
// result is the one handStrength, Ppot, Npot and EHS give for the same five deck indexes, in
// the same single-precision steps; it prints nothing, and print_flop_report writes what EHS
// prints. It needs no set-up (not even init_deck) and keeps no state between calls, so any
// number of threads may call it at once; each call allocates about 150 KB for its working tables.
#ifndef KORVANE_ENGINE_FAST_FLOP_H_
#define KORVANE_ENGINE_FAST_FLOP_H_

#include "korvane/engine/fast_eval.h"

namespace korvane {

// Everything the literal operations compute for one flop. States are seen from our side, as in
// Ppot and Npot: 0 behind (the opponent's value is lower), 1 tied, 2 ahead (detail::State).
struct FlopAnalysis {
    short ourValue;           // eval_5cards of our two hole cards and the three board cards
    int ahead, tied, behind;  // handStrength's counters
    int holdings;             // opponent holdings visited (1081 for valid input)
    int hp[3][3];             // transitions [state now][state at the end]
    float ppotTerms[9];       // p1..p9 of Ppot, as Ppot computes them
    float npotTerms[9];       // p1..p9 of Npot
    float strength;           // handStrength's result
    float ppot, npot, ehs;    // Ppot, Npot and EHS results
};

// Returns the analysis of our two hole cards and three board cards, indexes[0..4] as deck
// indexes (the argument of Ppot).
// REQUIRES: indexes[0..4] are five distinct deck indexes 0..51.
FlopAnalysis analyse_flop(const int* indexes);

// Writes exactly what EHS prints for the same indexes, from the result alone: handStrength's
// four lines with printf, then the reports of Ppot and Npot on std::cout.
void print_flop_report(const FlopAnalysis& a);

namespace fast_detail {
// Returns whether indexes[0..4] are five distinct deck indexes 0..51.
bool distinct_indexes(const int* indexes);

// analyse_flop in the compiler's default instruction set, whatever the processor: the
// fallback of the vector code, which the tests run on every machine.
// REQUIRES: as for analyse_flop.
FlopAnalysis analyse_flop_plain(const int* indexes);

// analyse_flop with AVX2 (and POPCNT), the choice of analyse_flop where have_avx2().
// REQUIRES: as for analyse_flop, and have_avx2().
FlopAnalysis analyse_flop_avx2(const int* indexes);

// Returns whether this processor runs AVX2 and POPCNT.
bool have_avx2();
}  // namespace fast_detail

}  // namespace korvane

#endif  // KORVANE_ENGINE_FAST_FLOP_H_
