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

int opponents_in_hand(const Table& t, int seat) {
    int n = 0;
    for (int o = 0; o < kSeats; ++o) n += o != seat && t.seats[o].in_hand ? 1 : 0;
    return n;
}

// What each line is worth to the seat to act, in chips, at its equity.
struct Lines {
    Legal l;
    CallPrice price;
    double equity = 0;
    int opponents = 0;
    double call = 0;  // a check or a call

    // A raise to `to`: each opponent in the hand calls it.
    double raise_by(int to) const {
        const double x = std::max(0, to - (l.max_to - l.stack) - price.to_call);
        return equity * (price.can_win + (opponents + 1) * x) - (price.to_call + x);
    }
    std::string raise_word() const { return l.is_bet ? "bet" : "raise"; }
    std::string call_word() const { return l.can_check ? "check" : "call"; }
};

Lines lines_of(const Table& t, int seat, double equity) {
    Lines lines{legal_actions(t), call_price(t, seat), equity, opponents_in_hand(t, seat)};
    // The pot before the move: what a call can win less the call.
    const double pot = lines.price.can_win - lines.price.to_call;
    lines.call =
        lines.l.can_check ? equity * pot : equity * lines.price.can_win - lines.price.to_call;
    return lines;
}

// Sets the move taken and its worth; returns the best raise, a raise of the pot (within the
// stack) or the raise taken.
double weigh_taken(const Lines& lines, const Action& a, Decision& d) {
    const Legal& l = lines.l;
    const int mine = l.max_to - l.stack;
    const int pot_raise = std::clamp(mine + l.to_call + l.pot + l.to_call, l.min_to, l.max_to);
    double raise =
        (l.can_raise || l.can_all_in) ? lines.raise_by(l.can_raise ? pot_raise : l.max_to) : -1e18;
    switch (a.move) {
        case Move::kFold:
            d.taken = "fold";
            d.taken_chips = 0;
            break;
        case Move::kCheck:
        case Move::kCall:
            d.taken = lines.call_word();
            d.taken_chips = lines.call;
            break;
        case Move::kRaise:
        case Move::kAllIn: {
            const int to = a.move == Move::kAllIn ? l.max_to : a.to;
            if (to <= mine + l.to_call) {  // every chip, and no more than a call
                d.taken = lines.call_word();
                d.taken_chips = lines.call;
            } else {
                d.taken = lines.raise_word();
                d.taken_chips = lines.raise_by(to);
                raise = std::max(raise, d.taken_chips);
            }
            break;
        }
    }
    return raise;
}

// The best of fold, the call and the raise; the move taken when it is worth as much.
void pick_best(const Lines& lines, double raise, Decision& d) {
    d.best = "fold";
    d.best_chips = 0;
    if (lines.call > d.best_chips) {
        d.best = lines.call_word();
        d.best_chips = lines.call;
    }
    if (raise > d.best_chips) {
        d.best = lines.raise_word();
        d.best_chips = raise;
    }
    if (d.taken_chips >= d.best_chips) {
        d.best = d.taken;
        d.best_chips = d.taken_chips;
    }
}

}  // namespace

Decision weigh_decision(const Table& t, const Action& a) {
    const int seat = t.to_act;
    Decision d;
    d.hand = t.hands;
    d.street = t.street;
    d.equity = equity_against_ranges(t, seat);
    const Lines lines = lines_of(t, seat, d.equity);
    d.to_call = lines.price.to_call;
    d.can_win = lines.price.can_win;
    const double raise = weigh_taken(lines, a, d);
    pick_best(lines, raise, d);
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
