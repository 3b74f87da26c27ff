// The blinds of a tournament and the record of the human's play.
#include "korvane/session/record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace korvane::standard {

// Turns a tournament level into its blinds, folds each hand's events into running totals and
// prints those totals as text. note_hand adds to a SessionRecord that session_lines later only
// reads, so it must run once per hand, after the hand's events are complete; a second call would
// count the hand twice.
std::array<int, 2> tournament_blinds(int level, int small_blind, int big_blind) {
    // The first levels' blinds in tenths of the first's, then doubled at each level.
    static constexpr std::array<int, 13> kTenths = {10,  15,  25,  50,  75,  100, 150,
                                                    200, 300, 400, 600, 800, 1000};
    const int last = static_cast<int>(kTenths.size()) - 1;
    double times = kTenths[std::min(level, last)] / 10.0;
    // Runs only past the table's end: level 14 doubles 100 twice to 400, so blinds of 5 and 10
    // become 2000 and 4000.
    for (int l = last; l < level; ++l) times *= 2;
    return {static_cast<int>(std::lround(small_blind * times)),
            static_cast<int>(std::lround(big_blind * times))};
}

void note_hand(SessionRecord& r, const Table& t, int seat) {
    r.stack = t.seats[seat].stack;
    // A negative first hole card means no cards for this seat: the stack above is still recorded,
    // but no hand is counted.
    if (t.seats[seat].hole[0] < 0) return;
    ++r.hands;
    bool preflop = true;
    bool in = true;
    bool voluntary = false;
    bool raised = false;
    bool saw_flop = false;
    bool showed = false;
    int collected = 0;
    for (const Event& e : t.events) {
        if (e.kind == EventKind::kBoard && e.street == Street::kFlop) {
            preflop = false;
            // Fixed as the flop comes, so a later fold doesn't undo it. This stands before the
            // seat filter, so the flop counts whatever seat its event carries.
            saw_flop = in;
        }
        if (e.seat != seat) continue;
        if (e.kind == EventKind::kAction) {
            if (e.play == Play::kFold) in = false;
            if (preflop &&
                (e.play == Play::kCall || e.play == Play::kBet || e.play == Play::kRaise))
                voluntary = true;
            if (preflop && (e.play == Play::kBet || e.play == Play::kRaise)) raised = true;
        }
        if (e.kind == EventKind::kShow) showed = true;
        // Summed over the hand, so that several collections count as one pot below.
        if (e.kind == EventKind::kCollect) collected += e.amount;
    }
    // Flags, not event counts, are added: a call and then a raise before the flop is one voluntary
    // hand.
    r.voluntary += voluntary ? 1 : 0;
    r.raised_preflop += raised ? 1 : 0;
    r.saw_flop += saw_flop ? 1 : 0;
    r.showdowns += showed ? 1 : 0;
    r.biggest_pot = std::max(r.biggest_pot, collected);
}

namespace {

// Returns "+$240", "-$35" or "$0".
std::string signed_money(int dollars) {
    std::string text = dollars > 0 ? "+" : dollars < 0 ? "-" : "";
    // The sign is already written, so money gets the amount without it.
    text += money(dollars < 0 ? -dollars : dollars);
    return text;
}

// Returns n of all in whole percent: "24%".
std::string percent(int n, int all) {
    return std::to_string(all == 0 ? 0 : static_cast<int>(std::lround(100.0 * n / all))) + "%";
}

}  // namespace

std::vector<std::string> session_lines(const SessionRecord& r) {
    // Also keeps the division by hands below from meeting zero.
    if (r.hands == 0) return {};
    const int result = r.stack - r.bought;
    char per_100[32];
    // Big blinds won per 100 hands: $240 over 80 hands at a big blind of 10 gives "+30.0".
    std::snprintf(per_100, sizeof per_100, "%+.1f",
                  100.0 * result / r.big_blind / static_cast<double>(r.hands));
    std::vector<std::string> lines;
    std::string hands = "Hands played: ";
    hands += std::to_string(r.hands) + ". Result: " + signed_money(result) + " (" + per_100 +
             " bb/100).";
    lines.push_back(hands);
    if (r.buy_ins > 1) {
        lines.push_back("Buy-ins: " + std::to_string(r.buy_ins) + ", " + money(r.bought) +
                        " in all.");
    }
    lines.push_back("Biggest pot won: " + money(r.biggest_pot) + ".");
    // VPIP and PFR are shares of all hands, showdowns of flops seen; with no flop seen, percent
    // gives "0%".
    lines.push_back("Your play: VPIP " + percent(r.voluntary, r.hands) + ", PFR " +
                    percent(r.raised_preflop, r.hands) + ", went to showdown " +
                    percent(r.showdowns, r.saw_flop) + " of " + std::to_string(r.saw_flop) +
                    (r.saw_flop == 1 ? " flop" : " flops") + " seen.");
    return lines;
}

}  // namespace korvane::standard
