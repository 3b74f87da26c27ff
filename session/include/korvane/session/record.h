// A session's shape: the blinds of a tournament's levels, and the record of the human's play
// that the end of a session tells (hands, result, biggest pot, VPIP, PFR, went to showdown).
#ifndef KORVANE_SESSION_RECORD_H_
#define KORVANE_SESSION_RECORD_H_

#include <array>
#include <string>
#include <vector>

#include "korvane/standard/table.h"

namespace korvane::standard {

// Returns the small and the big blind of a tournament's level (0 the first) whose first level
// has these blinds: both times 1, 1.5, 2.5, 5, 7.5, 10, 15, 20, 30, 40, 60, 80 and 100 over
// the first thirteen levels (rounded to whole dollars), then twice the level before.
std::array<int, 2> tournament_blinds(int level, int small_blind, int big_blind);

// The human's play over a session, hand by hand.
struct SessionRecord {
    int hands = 0;              // dealt to the seat and played to their end
    int voluntary = 0;          // hands in which it put chips in before the flop beyond a blind
    int raised_preflop = 0;     // hands in which it bet or raised before the flop
    int saw_flop = 0;           // hands in which it was still in when the flop came
    int showdowns = 0;          // hands in which it showed its cards at the showdown
    int biggest_pot = 0;        // the most it collected in one hand
    int buy_ins = 0;            // the stacks it bought, the first one included
    int bought = 0;             // the dollars of those stacks
    int stack = 0;              // its chips after the last hand played to its end
    int big_blind = kBigBlind;  // the unit of bb/100: the big blind of the first hand
};

// Adds a finished hand of the table to the record of the seat (nothing when it was not dealt
// in), and notes its stack after it.
void note_hand(SessionRecord& r, const Table& t, int seat);

// Returns the lines that end a session, each within 80 columns: the hands played, the result in
// dollars and in big blinds per 100 hands, the buy-ins when more than one, the biggest pot won,
// and the VPIP, PFR and went-to-showdown (of the flops seen), in whole percent. Nothing when no
// hand was played.
std::vector<std::string> session_lines(const SessionRecord& r);

}  // namespace korvane::standard

#endif  // KORVANE_SESSION_RECORD_H_
