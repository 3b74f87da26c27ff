// The hint line: the human's equity against the players still in, and what a call needs.
#include "korvane/session/hints.h"

#include <cstdio>
#include <vector>

#include "korvane/bots/bots.h"
#include "korvane/bots/numbers.h"
#include "korvane/bots/price.h"

namespace korvane::standard {

namespace {

// The deals that the equity is sampled on: a spread of about half a point either way.
constexpr int kSamples = 20000;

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
    // Each opponent still in holds the range that its moves in this hand suggest, as the hard
    // level reads it: every holding alike for a seat that has made no move but its blind.
    std::vector<Range> ranges;
    bool read = false;
    for (int o = 0; o < kSeats; ++o) {
        if (o == human || !t.seats[o].in_hand) continue;
        ranges.push_back(opponent_range(t, o, human, 1.0));
        for (const Event& e : t.events)
            read = read || (e.kind == EventKind::kAction && e.seat == o);
    }
    // The same spot draws the same deals.
    std::uint64_t seed = 1;
    for (int c : me.hole) seed = seed * 131 + static_cast<std::uint64_t>(c);
    for (int c : t.board) seed = seed * 131 + static_cast<std::uint64_t>(c);
    const double equity = range_equity(me.hole, t.board, ranges, seed, kSamples);

    std::string text = "Hints: ";
    const CallPrice price = call_price(t, human);
    if (price.to_call > 0) {
        text += "a call of " + money(price.to_call) + " needs " + percent(price.needed) +
                " (it can win " + money(price.can_win) + "); ";
    } else {
        text += "nothing to call; ";
    }
    const std::size_t n = ranges.size();
    text += "you have " + percent(equity) + " against " + std::to_string(n) +
            (n == 1 ? " player" : " players") +
            (read ? " (the hands their moves suggest)." : " (any hands).");
    return text;
}

}  // namespace korvane::standard
