// A finished hand written out line by line in the history format.
#include "korvane/session/history.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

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

// Returns what follows "side pot" in a side pot's name: its number when there are several side
// pots ("-1", "-2", ...), nothing when it is the only one.
std::string side_pot_number(const std::vector<Pot>& pots, int pot) {
    if (pots.size() == 2) return "";
    std::string number = "-";
    number += std::to_string(pot);
    return number;
}

// Returns "Main pot $X. Side pot $Y. " (or "Side pot-1 $Y. Side pot-2 $Z. ") for a hand with
// side pots, nothing for one pot.
std::string pot_breakdown(const std::vector<Pot>& pots) {
    if (pots.size() < 2) return "";
    std::string text = "Main pot " + money(pots[0].amount) + ". ";
    for (int p = 1; p < static_cast<int>(pots.size()); ++p) {
        text += "Side pot" + side_pot_number(pots, p) + " " + money(pots[p].amount) + ". ";
    }
    return text;
}

std::string pot_name(const std::vector<Pot>& pots, int pot) {
    if (pots.size() < 2) return "pot";
    if (pot == 0) return "main pot";
    return "side pot" + side_pot_number(pots, pot);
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

// Returns the days from 1970/01/01 to a day of the Gregorian calendar (month 1..12).
constexpr std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
static_assert(days_from_civil(1970, 1, 1) == 0 && days_from_civil(2000, 3, 1) == 11017);

// Returns the day of the month of the n-th Sunday (1..) of a month.
constexpr int nth_sunday(std::int64_t year, int month, int n) {
    const std::int64_t first = days_from_civil(year, month, 1);
    const int weekday =
        static_cast<int>(((first % 7) + 11) % 7);  // 0 Sunday; 1970/01/01 a Thursday
    return 1 + (7 - weekday) % 7 + 7 * (n - 1);
}
static_assert(nth_sunday(2026, 3, 2) == 8 && nth_sunday(2026, 11, 1) == 1);

}  // namespace

std::string eastern_time(std::time_t when) {
    constexpr std::int64_t kHour = 3600;
    constexpr std::int64_t kDay = 24 * kHour;
    const auto t = static_cast<std::int64_t>(when);
    // The year of the standard time is the year of the summer time too: neither changes in
    // January.
    std::tm day{};
    const std::time_t standard = static_cast<std::time_t>(t - 5 * kHour);
    gmtime_r(&standard, &day);
    const std::int64_t year = day.tm_year + 1900;
    // Summer time from 2:00 standard time (7:00 UT) to 2:00 summer time (6:00 UT).
    const std::int64_t starts = days_from_civil(year, 3, nth_sunday(year, 3, 2)) * kDay + 7 * kHour;
    const std::int64_t ends = days_from_civil(year, 11, nth_sunday(year, 11, 1)) * kDay + 6 * kHour;
    const std::time_t local =
        static_cast<std::time_t>(t - (t >= starts && t < ends ? 4 : 5) * kHour);
    gmtime_r(&local, &day);
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %d:%02d:%02d ET", day.tm_year + 1900,
                  day.tm_mon + 1, day.tm_mday, day.tm_hour, day.tm_min, day.tm_sec);
    return text;
}

namespace {
// The start of every hand's first line.
const std::string kHeader = "PokerStars Hand #";
}  // namespace

std::size_t unfinished_hand(const std::string& text, bool whole) {
    if (text.empty() || text.ends_with("\n\n")) return 0;
    const std::size_t last_end = text.rfind("\n\n");
    if (last_end == std::string::npos && !whole) return 0;  // where it begins is not in the text
    const std::size_t begins = last_end == std::string::npos ? 0 : last_end + 2;
    const std::string_view rest = std::string_view(text).substr(begins);
    // A hand, or a cut inside its header's first bytes.
    if (!rest.starts_with(kHeader) && !std::string_view(kHeader).starts_with(rest)) return 0;
    return rest.size();
}

std::uint64_t last_hand_number(const std::string& text) {
    std::uint64_t last = 0;
    for (std::size_t at = text.find(kHeader); at != std::string::npos;
         at = text.find(kHeader, at + 1)) {
        std::uint64_t number = 0;
        std::size_t i = at + kHeader.size();
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            if (number > (UINT64_MAX - 9) / 10) break;
            number = number * 10 + static_cast<std::uint64_t>(text[i] - '0');
        }
        if (i < text.size() && text[i] == ':') last = std::max(last, number);
    }
    return last;
}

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

namespace {

std::string seat_number(int seat) { return std::to_string(seat + 1); }

// The header of a hand, its table and the seats dealt into it with their stacks.
void opening_lines(const Table& t, const HandStart& start, std::vector<std::string>& lines) {
    lines.push_back(kHeader + std::to_string(start.number) + ": Hold'em No Limit (" +
                    money(t.small_blind_size) + "/" + money(t.big_blind_size) + " USD) - " +
                    eastern_time(start.when));
    lines.push_back("Table 'Korvane' 6-max Seat #" + seat_number(t.button) + " is the button");
    for (int s = 0; s < kSeats; ++s) {
        if (!start.dealt[s]) continue;
        lines.push_back("Seat " + seat_number(s) + ": " + t.seats[s].name + " (" +
                        money(start.stacks[s]) + " in chips)");
    }
}

// What the summary says of each seat, gathered from the events: where it folded, whether it put
// in a chip, what it collected and whether it showed.
struct SeatStory {
    std::array<int, kSeats> folded_on{-1, -1, -1, -1, -1, -1};  // a street, or -1
    std::array<bool, kSeats> put_in{};
    std::array<int, kSeats> collected{};
    std::array<bool, kSeats> shown{};
};

// Returns the line of a street's cards: the flop, or the board before the new card and the card.
std::string board_line(const Table& t, Street street) {
    const std::vector<int>& b = t.board;
    if (street == Street::kFlop) return "*** FLOP *** [" + cards_text({b[0], b[1], b[2]}) + "]";
    if (street == Street::kTurn) {
        return "*** TURN *** [" + cards_text({b[0], b[1], b[2]}) + "] [" + card_name(b[3]) + "]";
    }
    return "*** RIVER *** [" + cards_text({b[0], b[1], b[2], b[3]}) + "] [" + card_name(b[4]) + "]";
}

// The showdown: the last side pot is paid first, and each pot's hands are shown (those not
// shown for a later pot, in the order they were shown at the table) before the lines of who
// collects it.
void showdown_lines(const Table& t, std::vector<std::string>& lines) {
    lines.push_back("*** SHOW DOWN ***");
    std::array<bool, kSeats> shown{};
    for (int p = static_cast<int>(t.pots.size()) - 1; p >= 0; --p) {
        const Pot& pot = t.pots[p];
        for (const Event& e : t.events) {
            if (e.kind != EventKind::kShow || shown[e.seat] ||
                std::find(pot.eligible.begin(), pot.eligible.end(), e.seat) == pot.eligible.end()) {
                continue;
            }
            shown[e.seat] = true;
            const Seat& s = t.seats[e.seat];
            lines.push_back(s.name + ": shows [" + hole_text(s) + "] (" +
                            hand_name(best_five(s.hole, t.board)) + ")");
        }
        for (const Event& e : t.events) {
            if (e.kind != EventKind::kCollect || e.pot != p) continue;
            lines.push_back(t.seats[e.seat].name + " collected " + money(e.amount) + " from " +
                            pot_name(t.pots, p));
        }
    }
}

// Appends the lines of one event (none for a seat leaving the game) and notes it in the story;
// street is the street it happened on.
void tell_event(const Table& t, const Event& e, Street street, SeatStory& story,
                std::vector<std::string>& lines) {
    const auto name = [&t, &e] { return t.seats[e.seat].name; };
    switch (e.kind) {
        case EventKind::kSmallBlind:
        case EventKind::kBigBlind:
            story.put_in[e.seat] = true;
            lines.push_back(name() + ": posts " +
                            (e.kind == EventKind::kSmallBlind ? "small" : "big") + " blind " +
                            money(e.amount) + (e.all_in ? " and is all-in" : ""));
            break;
        case EventKind::kAction:
            if (e.play == Play::kFold) story.folded_on[e.seat] = static_cast<int>(street);
            if (e.amount > 0) story.put_in[e.seat] = true;
            lines.push_back(name() + ": " + action_text(e));
            break;
        case EventKind::kUncalled:
            lines.push_back("Uncalled bet (" + money(e.amount) + ") returned to " + name());
            break;
        case EventKind::kBoard:
            lines.push_back(board_line(t, e.street));
            break;
        case EventKind::kShow:
            // The whole showdown at its first show: pot after pot, each with its shows.
            if (std::none_of(story.shown.begin(), story.shown.end(), [](bool b) { return b; })) {
                showdown_lines(t, lines);
            }
            story.shown[e.seat] = true;
            break;
        case EventKind::kCollect:
            story.collected[e.seat] += e.amount;
            if (std::any_of(story.shown.begin(), story.shown.end(), [](bool b) { return b; })) {
                break;  // told with the showdown
            }
            // A pot won with no showdown: the winner keeps the cards hidden.
            lines.push_back(name() + " collected " + money(e.amount) + " from " +
                            pot_name(t.pots, e.pot));
            lines.push_back(name() + ": doesn't show hand");
            break;
        case EventKind::kBust:
            break;
    }
}

// The hand's play: the hole cards (ours face up) after the blinds, then every event.
SeatStory play_lines(const Table& t, const HandStart& start, int hero,
                     std::vector<std::string>& lines) {
    SeatStory story;
    Street street = Street::kPreflop;
    bool hole_cards_said = false;
    for (const Event& e : t.events) {
        if (e.kind != EventKind::kSmallBlind && e.kind != EventKind::kBigBlind &&
            !hole_cards_said) {
            lines.push_back("*** HOLE CARDS ***");
            if (hero >= 0 && start.dealt[hero]) {
                lines.push_back("Dealt to " + t.seats[hero].name + " [" + hole_text(t.seats[hero]) +
                                "]");
            }
            hole_cards_said = true;
        }
        if (e.kind == EventKind::kBoard) street = e.street;
        tell_event(t, e, street, story, lines);
    }
    return story;
}

// Returns the summary's line of a seat dealt into the hand.
std::string summary_seat_line(const Table& t, const SeatStory& story, int s) {
    std::string line = "Seat " + seat_number(s) + ": " + t.seats[s].name;
    if (s == t.button) line += " (button)";
    if (s == t.small_blind) line += " (small blind)";
    if (s == t.big_blind) line += " (big blind)";
    if (story.folded_on[s] >= 0) {
        line += " folded " + std::string(street_name(static_cast<Street>(story.folded_on[s])));
        if (story.folded_on[s] == 0 && !story.put_in[s]) line += " (didn't bet)";
    } else if (story.shown[s]) {
        const std::string hand = hand_name(best_five(t.seats[s].hole, t.board));
        line += " showed [" + hole_text(t.seats[s]) + "] and ";
        line += story.collected[s] > 0 ? "won (" + money(story.collected[s]) + ") with " + hand
                                       : "lost with " + hand;
    } else {
        line += " collected (" + money(story.collected[s]) + ")";
    }
    return line;
}

// The summary: the pot and its parts, the board, and a line for each seat dealt in.
void summary_lines(const Table& t, const HandStart& start, const SeatStory& story,
                   std::vector<std::string>& lines) {
    int total = 0;
    for (const Pot& p : t.pots) total += p.amount;
    lines.push_back("*** SUMMARY ***");
    lines.push_back("Total pot " + money(total) + " " + pot_breakdown(t.pots) + "| Rake $0");
    if (!t.board.empty()) lines.push_back("Board [" + cards_text(t.board) + "]");
    for (int s = 0; s < kSeats; ++s)
        if (start.dealt[s]) lines.push_back(summary_seat_line(t, story, s));
}

}  // namespace

std::vector<std::string> history_lines(const Table& t, const HandStart& start, int hero) {
    std::vector<std::string> lines;
    opening_lines(t, start, lines);
    const SeatStory story = play_lines(t, start, hero, lines);
    summary_lines(t, start, story, lines);
    return lines;
}

}  // namespace korvane::standard
