// The price of a call, capped at the caller's own chips.
#include "korvane/bots/price.h"

#include <algorithm>

namespace korvane::standard {

CallPrice call_price(const Table& t, int seat) {
    const Seat& me = t.seats[seat];
    CallPrice p;
    p.to_call = std::min(std::max(0, t.highest - me.bet), me.stack);
    const int mine = me.committed + p.to_call;
    for (const Seat& s : t.seats) p.can_win += std::min(s.committed, mine);
    p.can_win += mine - me.committed;  // our own call, which the loop counted before it was made
    if (p.to_call > 0 && p.can_win > 0) p.needed = static_cast<double>(p.to_call) / p.can_win;
    return p;
}

}  // namespace korvane::standard
