// The coach's reckoning of each decision and its lines.
#include "korvane/session/review.h"

#include <algorithm>
#include <cstdio>

#include "korvane/bots/bots.h"
#include "korvane/bots/numbers.h"
#include "korvane/bots/price.h"

namespace korvane::standard {

namespace {

constexpr int kPreflopSamples = 4000;  // deals for the equity before the flop

const char* street_word(Street street) {
    switch (street) {
        case Street::kPreflop:
            return "Pre-flop";
        case Street::kFlop:
            return "Flop";
        case Street::kTurn:
            return "Turn";
        case Street::kRiver:
            return "River";
    }
    return "";
}

// Returns the equity of the seat's hand against the ranges read for each opponent in the hand.
double equity_against_ranges(const Table& t, int seat) {
    std::vector<Range> ranges;
    for (int o = 0; o < kSeats; ++o)
        if (o != seat && t.seats[o].in_hand) ranges.push_back(opponent_range(t, o, seat, 1.0));
    const std::array<int, 2>& hole = t.seats[seat].hole;
    if (t.board.empty()) {
        return range_equity(hole, ranges, static_cast<std::uint64_t>(t.hands), kPreflopSamples);
    }
    double equity = 1;
    for (const Range& r : ranges) equity *= range_strength(hole, t.board, r);
    return equity;
}

std::string dollars(double chips) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", chips < 0 ? -chips : chips);
    return text;
}

std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", 100 * share);
    return text;
}

}  // namespace

Decision weigh_decision(const Table& t, const Action& a) {
    const int seat = t.to_act;
    const Legal l = legal_actions(t);
    const CallPrice price = call_price(t, seat);
    Decision d;
    d.hand = t.hands;
    d.street = t.street;
    d.equity = equity_against_ranges(t, seat);
    d.to_call = price.to_call;
    d.can_win = price.can_win;
    const double e = d.equity;
    const int opponents = [&t, seat] {
        int n = 0;
        for (int o = 0; o < kSeats; ++o) n += o != seat && t.seats[o].in_hand ? 1 : 0;
        return n;
    }();
    // The pot before the move: what a call can win less the call.
    const double pot = price.can_win - price.to_call;
    const double call = l.can_check ? e * pot : e * price.can_win - price.to_call;
    const auto raise_by = [&](int to) {
        const double x = std::max(0, to - (l.max_to - l.stack) - price.to_call);
        return e * (price.can_win + (opponents + 1) * x) - (price.to_call + x);
    };
    const std::string raise_word = l.is_bet ? "bet" : "raise";
    const std::string call_word = l.can_check ? "check" : "call";

    // The move taken, and a raise of the pot (within the stack) for the best.
    const int mine = l.max_to - l.stack;
    const int pot_raise = std::clamp(mine + l.to_call + l.pot + l.to_call, l.min_to, l.max_to);
    double raise =
        (l.can_raise || l.can_all_in) ? raise_by(l.can_raise ? pot_raise : l.max_to) : -1e18;
    switch (a.move) {
        case Move::kFold:
            d.taken = "fold";
            d.taken_chips = 0;
            break;
        case Move::kCheck:
        case Move::kCall:
            d.taken = call_word;
            d.taken_chips = call;
            break;
        case Move::kRaise:
        case Move::kAllIn: {
            const int to = a.move == Move::kAllIn ? l.max_to : a.to;
            if (to <= mine + l.to_call) {  // every chip, and no more than a call
                d.taken = call_word;
                d.taken_chips = call;
            } else {
                d.taken = raise_word;
                d.taken_chips = raise_by(to);
                raise = std::max(raise, d.taken_chips);
            }
            break;
        }
    }
    d.best = "fold";
    d.best_chips = 0;
    if (call > d.best_chips) {
        d.best = call_word;
        d.best_chips = call;
    }
    if (raise > d.best_chips) {
        d.best = raise_word;
        d.best_chips = raise;
    }
    if (d.taken_chips >= d.best_chips) {
        d.best = d.taken;
        d.best_chips = d.taken_chips;
    }
    return d;
}

std::string decision_line(const Decision& d) {
    std::string line = "  ";
    line += std::string(street_word(d.street)) + ", " + d.taken + ": equity " + percent(d.equity) +
            ", ";
    if (d.to_call > 0) {
        line += "price " + percent(static_cast<double>(d.to_call) / d.can_win) + " (" +
                money(d.to_call) + " into " + money(d.can_win) + ")";
    } else {
        line += "nothing to call";
    }
    if (d.cost() < 0.005) return line + "; best";
    return line + "; -" + dollars(d.cost()) + " vs " + d.best;
}

std::vector<std::string> review_summary(const std::vector<Decision>& decisions) {
    if (decisions.empty()) return {};
    double total = 0;
    std::array<double, 4> by_street{};
    for (const Decision& d : decisions) {
        total += d.cost();
        by_street[static_cast<int>(d.street)] += d.cost();
    }
    std::vector<std::string> lines;
    lines.push_back("Review: your decisions cost " + dollars(total) + " against the best moves.");
    std::string streets = "  By street:";
    for (int s = 0; s < 4; ++s) {
        streets += std::string(s == 0 ? " " : ", ") + street_word(static_cast<Street>(s)) + " " +
                   dollars(by_street[s]);
    }
    lines.push_back(streets + ".");
    std::vector<const Decision*> costly;
    for (const Decision& d : decisions)
        if (d.cost() >= 0.005) costly.push_back(&d);
    std::stable_sort(costly.begin(), costly.end(),
                     [](const Decision* a, const Decision* b) { return a->cost() > b->cost(); });
    if (costly.size() > 3) costly.resize(3);
    if (!costly.empty()) lines.push_back("  The costliest:");
    for (const Decision* d : costly) {
        lines.push_back("    hand " + std::to_string(d->hand) + ", " + street_word(d->street) +
                        ", " + d->taken + ": -" + dollars(d->cost()) + " against " + d->best + ".");
    }
    return lines;
}

}  // namespace korvane::standard
