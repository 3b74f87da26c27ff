// A finished hand written out line by line in the history format.
#include "korvane/session/history.h"

#include "korvane/standard/cards.h"
#include "korvane/standard/hand_value.h"

namespace korvane::standard {

namespace {

std::string hole_text(const Seat& s) { return cards_text({s.hole[0], s.hole[1]}); }

const char* street_name(Street street) {
    switch (street) {
        case Street::kPreflop:
            return "before Flop";
        case Street::kFlop:
            return "on the Flop";
        case Street::kTurn:
            return "on the Turn";
        case Street::kRiver:
            return "on the River";
    }
    return "";
}

// Returns "Main pot $X. Side pot-1 $Y. " for a hand with side pots, nothing for one pot.
std::string pot_breakdown(const std::vector<Pot>& pots) {
    if (pots.size() < 2) return "";
    std::string text = "Main pot " + money(pots[0].amount) + ". ";
    for (std::size_t p = 1; p < pots.size(); ++p)
        text += "Side pot-" + std::to_string(p) + " " + money(pots[p].amount) + ". ";
    return text;
}

std::string pot_name(const std::vector<Pot>& pots, int pot) {
    if (pots.size() < 2) return "pot";
    if (pot == 0) return "main pot";
    return "side pot-" + std::to_string(pot);
}

std::string action_text(const Event& e) {
    std::string text;
    switch (e.play) {
        case Play::kFold:
            return "folds";
        case Play::kCheck:
            return "checks";
        case Play::kCall:
            text = "calls " + money(e.amount);
            break;
        case Play::kBet:
            text = "bets " + money(e.amount);
            break;
        case Play::kRaise:
            text = "raises " + money(e.by) + " to " + money(e.to);
            break;
    }
    if (e.all_in) text += " and is all-in";
    return text;
}

}  // namespace

HandStart hand_start(const Table& t, std::uint64_t number, std::time_t when) {
    HandStart h;
    h.number = number;
    h.when = when;
    for (int s = 0; s < kSeats; ++s) {
        h.dealt[s] = t.seats[s].hole[0] >= 0;
        h.stacks[s] = t.seats[s].stack + t.seats[s].committed;
    }
    return h;
}

bool fits_history(const std::string& name) { return name.find_first_of(":[") == std::string::npos; }

std::vector<std::string> history_lines(const Table& t, const HandStart& start, int hero) {
    std::vector<std::string> lines;
    const auto seat_no = [](int s) { return std::to_string(s + 1); };
    const auto name = [&t](int s) { return t.seats[s].name; };

    char when[64] = "";
    std::tm local{};
    localtime_r(&start.when, &local);
    std::strftime(when, sizeof when, "%Y/%m/%d %H:%M:%S %Z", &local);
    lines.push_back("PokerStars Hand #" + std::to_string(start.number) +
                    ": Hold'em No Limit ($10/$20 USD) - " + when);
    lines.push_back("Table 'Korvane' 6-max Seat #" + seat_no(t.button) + " is the button");
    for (int s = 0; s < kSeats; ++s) {
        if (!start.dealt[s]) continue;
        lines.push_back("Seat " + seat_no(s) + ": " + name(s) + " (" + money(start.stacks[s]) +
                        " in chips)");
    }

    // What the summary says of each seat: where it folded, and whether it put in a chip.
    std::array<int, kSeats> folded_on{};
    folded_on.fill(-1);
    std::array<bool, kSeats> put_in{};
    std::array<int, kSeats> collected{};
    std::array<bool, kSeats> shown{};
    Street street = Street::kPreflop;
    bool hole_cards_said = false;
    for (const Event& e : t.events) {
        if (e.kind != EventKind::kSmallBlind && e.kind != EventKind::kBigBlind &&
            !hole_cards_said) {
            lines.push_back("*** HOLE CARDS ***");
            if (hero >= 0 && start.dealt[hero]) {
                lines.push_back("Dealt to " + name(hero) + " [" + hole_text(t.seats[hero]) + "]");
            }
            hole_cards_said = true;
        }
        switch (e.kind) {
            case EventKind::kSmallBlind:
            case EventKind::kBigBlind:
                put_in[e.seat] = true;
                lines.push_back(name(e.seat) + ": posts " +
                                (e.kind == EventKind::kSmallBlind ? "small" : "big") + " blind " +
                                money(e.amount));
                break;
            case EventKind::kAction:
                if (e.play == Play::kFold) folded_on[e.seat] = static_cast<int>(street);
                if (e.amount > 0) put_in[e.seat] = true;
                lines.push_back(name(e.seat) + ": " + action_text(e));
                break;
            case EventKind::kUncalled:
                lines.push_back("Uncalled bet (" + money(e.amount) + ") returned to " +
                                name(e.seat));
                break;
            case EventKind::kBoard: {
                street = e.street;
                const std::vector<int>& b = t.board;
                if (street == Street::kFlop) {
                    lines.push_back("*** FLOP *** [" + cards_text({b[0], b[1], b[2]}) + "]");
                } else if (street == Street::kTurn) {
                    lines.push_back("*** TURN *** [" + cards_text({b[0], b[1], b[2]}) + "] [" +
                                    card_name(b[3]) + "]");
                } else {
                    lines.push_back("*** RIVER *** [" + cards_text({b[0], b[1], b[2], b[3]}) +
                                    "] [" + card_name(b[4]) + "]");
                }
                break;
            }
            case EventKind::kShow:
                if (!shown[0] && !shown[1] && !shown[2] && !shown[3] && !shown[4] && !shown[5]) {
                    lines.push_back("*** SHOW DOWN ***");
                }
                shown[e.seat] = true;
                lines.push_back(name(e.seat) + ": shows [" + hole_text(t.seats[e.seat]) + "] (" +
                                hand_name(best_five(t.seats[e.seat].hole, t.board)) + ")");
                break;
            case EventKind::kCollect:
                collected[e.seat] += e.amount;
                lines.push_back(name(e.seat) + " collected " + money(e.amount) + " from " +
                                pot_name(t.pots, e.pot));
                break;
            case EventKind::kBust:
                break;
        }
    }

    int total = 0;
    for (const Pot& p : t.pots) total += p.amount;
    lines.push_back("*** SUMMARY ***");
    lines.push_back("Total pot " + money(total) + " " + pot_breakdown(t.pots) + "| Rake $0");
    if (!t.board.empty()) lines.push_back("Board [" + cards_text(t.board) + "]");
    for (int s = 0; s < kSeats; ++s) {
        if (!start.dealt[s]) continue;
        std::string line = "Seat " + seat_no(s) + ": " + name(s);
        if (s == t.button) line += " (button)";
        if (s == t.small_blind) line += " (small blind)";
        if (s == t.big_blind) line += " (big blind)";
        if (folded_on[s] >= 0) {
            line += " folded " + std::string(street_name(static_cast<Street>(folded_on[s])));
            if (folded_on[s] == 0 && !put_in[s]) line += " (didn't bet)";
        } else if (shown[s]) {
            const std::string hand = hand_name(best_five(t.seats[s].hole, t.board));
            line += " showed [" + hole_text(t.seats[s]) + "] and ";
            line += collected[s] > 0 ? "won (" + money(collected[s]) + ") with " + hand
                                     : "lost with " + hand;
        } else {
            line += " collected (" + money(collected[s]) + ")";
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace korvane::standard
