// The price of a call: the chips it puts in against the pot that the caller can take with them.
// A seat can win from each other seat at most what it has put in itself, so the chips of a
// deeper stack above the caller's own all-in, and the side pots it has no part in, are no part
// of its price. The computer players and the hints both read it here.
#ifndef KORVANE_BOTS_PRICE_H_
#define KORVANE_BOTS_PRICE_H_

#include "korvane/standard/table.h"

namespace korvane::standard {

struct CallPrice {
    int to_call = 0;  // chips the call puts in (at most the stack); 0 when a check is open
    // The pot that the caller can win once it has called: from every seat (its own, folded
    // seats' and the others'), the chips committed to the hand up to what the caller will then
    // have committed. Chips still to come from seats yet to act are not counted.
    int can_win = 0;
    double needed = 0;  // to_call / can_win: the share of that pot a call must win; 0 for none
};

// Returns the price of a call for `seat` on the table as it stands.
// REQUIRES: the seat is in the hand.
CallPrice call_price(const Table& t, int seat);

}  // namespace korvane::standard

#endif  // KORVANE_BOTS_PRICE_H_
