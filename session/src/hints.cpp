// The hint line: the numbers of the human's hand and the pot odds.
#include "korvane/session/hints.h"

#include <cstdio>

#include "korvane/bots/numbers.h"
#include "korvane/bots/price.h"

namespace korvane::standard {

namespace {

// (Strings are appended to rather than added to literals: g++ 12 warns wrongly of overlapping
// copies for "literal" + std::string.)
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", 100 * share);
    return text;
}

}  // namespace

std::string hints_text(const Table& t, int human) {
    const Seat& me = t.seats[human];
    std::string text = "Hints: ";
    if (t.board.empty()) {
        text += "equity " + percent(preflop_equity(me.hole[0], me.hole[1])) +
                " against a random hand; ";
    } else {
        const Strength s = street_strength(me.hole, t.board);
        text += "HS " + percent(s.hs) + ", Ppot " + percent(s.ppot) + ", Npot " + percent(s.npot) +
                ", EHS " + percent(s.ehs) + " against a random hand; ";
    }
    const CallPrice price = call_price(t, human);
    if (price.to_call > 0) {
        text += "pot odds " + percent(price.needed) + " (" + money(price.to_call) +
                " to call into " + money(price.can_win - price.to_call) + ").";
    } else {
        text += "nothing to call.";
    }
    return text;
}

}  // namespace korvane::standard
