// The standard game's console text: the drawing, the prompt, the answers and the event lines.
#include "korvane/screen/screen.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "korvane/standard/cards.h"
#include "korvane/standard/hand_value.h"

namespace korvane::standard {

namespace {

// (In this file strings are appended to rather than added to literals: g++ 12 warns wrongly of
// overlapping copies for "literal" + std::string.)

// Joins words as a list: "a", "a and b", "a, b and c" (or with "or").
std::string listed(const std::vector<std::string>& words, const char* last = " and ") {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += i + 1 == words.size() ? last : ", ";
        text += words[i];
    }
    return text;
}

// A line of the drawing with its visible width counted apart from its colour codes.
class Row {
public:
    Row& text(const std::string& s) {
        out_ += s;
        width_ += static_cast<int>(s.size());
        return *this;
    }
    Row& card(int c, bool color) {
        out_ += card_shown(c, color);
        width_ += 2;
        return *this;
    }
    // Pads with blanks to the given column.
    Row& to(int column) {
        if (width_ < column) text(std::string(column - width_, ' '));
        return *this;
    }
    std::string line() const {
        std::string s = out_;
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s + "\n";
    }

private:
    std::string out_;
    int width_ = 0;
};

constexpr int kIndent = 3;        // the first seat's column
constexpr int kCell = 21;         // the width of a seat's column
constexpr int kFrameInside = 62;  // the width inside the table's frame

std::string shown_name(const std::string& name) {
    if (static_cast<int>(name.size()) <= kShownName) return name;
    return name.substr(0, kShownName - 1) + "~";
}

// The three lines of a seat: name and button, stack, and what it did in this hand.
std::array<std::string, 3> seat_cell(const Table& t, int seat) {
    const Seat& s = t.seats[seat];
    std::array<std::string, 3> cell;
    cell[0] = shown_name(s.name);
    if (seat == t.button) cell[0] += " [D]";
    if (!s.in_game && s.stack == 0) {
        cell[1] = "out";
        return cell;
    }
    cell[1] = money(s.stack);
    const bool dealt = s.hole[0] >= 0 && t.in_play;
    if (dealt && !s.in_hand) {
        cell[2] = "folded";
    } else if (s.all_in) {
        cell[2] = s.bet > 0 ? "all in, bet " + money(s.bet) : "all in";
    } else if (s.bet > 0) {
        cell[2] = "bet " + money(s.bet);
    }
    return cell;
}

void seat_rows(std::string& out, const Table& t, const std::array<int, 3>& seats) {
    for (int line = 0; line < 3; ++line) {
        Row row;
        for (int i = 0; i < 3; ++i) row.to(kIndent + i * kCell).text(seat_cell(t, seats[i])[line]);
        out += row.line();
    }
}

std::string pots_line(const Table& t) {
    int total = 0;
    for (const Seat& s : t.seats) total += s.committed;
    std::string text = "Pot " + money(total);
    const std::vector<Pot> pots = pots_of(t);
    if (pots.size() > 1) {
        text += ": main " + money(pots[0].amount) + ", side pot";
        text += pots.size() > 2 ? "s " : " ";
        for (std::size_t p = 1; p < pots.size(); ++p)
            text += (p > 1 ? ", " : "") + money(pots[p].amount);
    }
    return text;
}

std::string play_text(const Event& e) {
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
            text = "bets " + money(e.to);
            break;
        case Play::kRaise:
            text = "raises to " + money(e.to);
            break;
    }
    if (e.all_in) text += " and is all in";
    return text;
}

std::string cards_shown(const std::vector<int>& cards, bool color) {
    std::string text;
    for (int c : cards) {
        if (!text.empty()) text += ' ';
        text += card_shown(c, color);
    }
    return text;
}

std::string pot_name(const Table& t, std::size_t p) {
    if (t.pots.size() < 2) return "the pot";
    if (p == 0) return "the main pot";
    return "side pot " + std::to_string(p);
}

// Returns ", <rank> kicker" when the best hand that the pot's winner beat has the same name as
// its own, with the rank of the winner's first card that tells the two apart; empty otherwise.
std::string kicker(const Table& t, const Pot& pot) {
    static const char* const kRankWords[13] = {"two",   "three", "four", "five", "six",
                                               "seven", "eight", "nine", "ten",  "jack",
                                               "queen", "king",  "ace"};
    const BestFive won = best_five(t.seats[pot.winners[0]].hole, t.board);
    const std::string name = hand_words(won);
    BestFive closest;
    closest.value = 0x7FFF;
    for (int s : pot.eligible) {
        const BestFive lost = best_five(t.seats[s].hole, t.board);
        if (lost.value > won.value && lost.value < closest.value && hand_words(lost) == name) {
            closest = lost;
        }
    }
    if (closest.value == 0x7FFF) return "";
    for (int i = 0; i < 5; ++i) {
        if (card_rank(won.cards[i]) != card_rank(closest.cards[i])) {
            return std::string(", ") + kRankWords[card_rank(won.cards[i])] + " kicker";
        }
    }
    return "";
}

bool reached_showdown(const Table& t) {
    return std::any_of(t.events.begin(), t.events.end(),
                       [](const Event& e) { return e.kind == EventKind::kShow; });
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Reads a whole number of dollars, a '$' allowed before it; false when the word is none.
bool read_amount(const std::string& word, int& amount) {
    std::size_t i = word.size() > 1 && word[0] == '$' ? 1 : 0;
    if (i == word.size() || word.size() - i > 9) return false;
    amount = 0;
    for (; i < word.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
        amount = amount * 10 + (word[i] - '0');
    }
    return true;
}

}  // namespace

std::string card_shown(int card, bool color) {
    if (!color) return card_name(card);
    // Hearts red, diamonds blue, clubs green, spades in the terminal's own colour, bold.
    static const char* const kColors[4] = {"\033[32m", "\033[34m", "\033[31m", "\033[1m"};
    return kColors[card_suit(card)] + card_name(card) + "\033[0m";
}

std::string draw_table(const Table& t, int human, bool color) {
    std::string out;
    seat_rows(out, t, {0, 1, 2});
    const std::string rim = "  +" + std::string(kFrameInside, '-') + "+\n";
    out += rim;
    Row board;
    board.text("  |  Board:");
    for (std::size_t i = 0; i < 5; ++i) {
        board.text(" ");
        if (i < t.board.size()) {
            board.text("[").card(t.board[i], color).text("]");
        } else {
            board.text("[  ]");
        }
    }
    out += board.to(3 + kFrameInside).text("|").line();
    Row pot;
    pot.text("  |  ").text(pots_line(t));
    out += pot.to(3 + kFrameInside).text("|").line();
    out += rim;
    seat_rows(out, t, {5, 4, 3});
    const Seat& me = t.seats[human];
    if (me.hole[0] >= 0 && me.in_hand) {
        Row hand;
        hand.text("   Your cards: ").card(me.hole[0], color).text(" ").card(me.hole[1], color);
        out += hand.line();
    }
    return out;
}

std::string prompt_text(const Legal& l) {
    std::string text = "Your move (";
    if (l.to_call > 0) text += "to call " + money(l.to_call) + ", ";
    text += "pot " + money(l.pot) + ", you have " + money(l.stack) + "):";
    if (l.can_fold) text += " [f]old";
    if (l.can_check) text += " [c]heck";
    if (l.can_call) text += " [c]all";
    if (l.can_raise) text += l.is_bet ? " [b]et N" : " [r]aise N";
    if (l.can_all_in && !(l.can_call && l.to_call == l.stack)) text += " [a]ll-in";
    return text + " ";
}

std::string accepted_text(const Legal& l) {
    std::vector<std::string> moves;
    if (l.can_fold) moves.push_back("f to fold");
    if (l.can_check) moves.push_back("c to check");
    if (l.can_call) {
        moves.push_back("c to call " + money(l.to_call) +
                        (l.to_call == l.stack ? ", all you have" : ""));
    }
    if (l.can_raise) {
        const std::string range = " (" + money(l.min_to) + " to " + money(l.max_to) + ")";
        moves.push_back((l.is_bet ? "b N to bet N" : "r N to raise to N") + range);
    }
    if (l.can_all_in && !(l.can_call && l.to_call == l.stack)) moves.push_back("a for all in");
    return "Type " + listed(moves, " or ") + ".";
}

Answer parse_answer(const std::string& line, const Legal& l) {
    std::istringstream in(lower(line));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    Answer a;
    a.error = accepted_text(l);
    if (words.empty()) return a;
    const std::string& w = words[0];
    const bool single = words.size() == 1;
    if ((w == "f" || w == "fold") && single) {
        a.action = {Move::kFold, 0};
    } else if (w == "c" && single) {
        a.action = {l.can_check ? Move::kCheck : Move::kCall, 0};
    } else if (w == "check" && single) {
        a.action = {Move::kCheck, 0};
    } else if (w == "call" && single) {
        a.action = {Move::kCall, 0};
    } else if (((w == "a" || w == "all" || w == "allin" || w == "all-in") && single) ||
               (w == "all" && words.size() == 2 && words[1] == "in")) {
        a.action = {Move::kAllIn, 0};
    } else if (w == "b" || w == "bet" || w == "r" || w == "raise") {
        int amount = 0;
        if (words.size() != 2 || !read_amount(words[1], amount)) {
            if (words.size() == 1)
                a.error = "How much? Type " + w + " and an amount, e.g. " + w + " " +
                          std::to_string(l.min_to) + ".";
            return a;
        }
        a.action = {Move::kRaise, amount};
    } else {
        return a;
    }
    a.ok = true;
    a.error.clear();
    return a;
}

std::string refusal_text(Refusal why, const Legal& l) {
    const std::string raise = l.is_bet ? "bet" : "raise to";
    switch (why) {
        case Refusal::kNone:
        case Refusal::kNoTurn:
            return "";
        case Refusal::kMustCall:
            return "You cannot check: it costs " + money(l.to_call) + " to call.\n" +
                   accepted_text(l);
        case Refusal::kNothingToCall:
            return "There is nothing to call: c checks.\n" + accepted_text(l);
        case Refusal::kRaiseClosed:
            if (l.can_all_in) {
                return "You have too little for a full " + std::string(l.is_bet ? "bet" : "raise") +
                       ": a puts in all you have.\n" + accepted_text(l);
            }
            return "You cannot " + std::string(l.is_bet ? "bet" : "raise") + " now.\n" +
                   accepted_text(l);
        case Refusal::kBelowMinimum:
            return "Too small: the least you can " + raise + " is " + money(l.min_to) + ".\n" +
                   accepted_text(l);
        case Refusal::kAboveStack:
            return "Too much: the most you can " + raise + " is " + money(l.max_to) + ".\n" +
                   accepted_text(l);
    }
    return "";
}

std::vector<std::string> event_lines(const Table& t, std::size_t index, bool color) {
    const Event& e = t.events[index];
    const std::string name = e.seat >= 0 ? t.seats[e.seat].name : "";
    switch (e.kind) {
        case EventKind::kSmallBlind:
        case EventKind::kBigBlind:
            return {};
        case EventKind::kAction:
            return {name + " " + play_text(e) + "."};
        case EventKind::kUncalled:
            return {name + " takes back " + money(e.amount) + " that nobody called."};
        case EventKind::kBoard: {
            static const char* const kStreets[4] = {"", "Flop", "Turn", "River"};
            return {"", std::string(kStreets[static_cast<int>(e.street)]) + ": " +
                            cards_shown(t.board, color)};
        }
        case EventKind::kShow: {
            std::vector<std::string> lines;
            if (index == 0 || t.events[index - 1].kind != EventKind::kShow) {
                lines = {"", "Showdown:"};
            }
            const Seat& s = t.seats[e.seat];
            const BestFive best = best_five(s.hole, t.board);
            lines.push_back(name + " shows " + cards_shown({s.hole[0], s.hole[1]}, color) + ": " +
                            hand_words(best) + " (" +
                            cards_shown({best.cards.begin(), best.cards.end()}, color) + ")");
            return lines;
        }
        case EventKind::kCollect:
            if (index > 0 && t.events[index - 1].kind == EventKind::kCollect) return {};
            return result_lines(t, color);
        case EventKind::kBust:
            return {name + " has no chips left and leaves the table."};
    }
    return {};
}

std::vector<std::string> result_lines(const Table& t, bool color) {
    (void)color;
    std::vector<std::string> lines;
    const bool showdown = reached_showdown(t);
    for (std::size_t p = 0; p < t.pots.size(); ++p) {
        const Pot& pot = t.pots[p];
        const std::string what = pot_name(t, p) + " of " + money(pot.amount);
        std::vector<std::string> names;
        for (int w : pot.winners) names.push_back(t.seats[w].name);
        if (!showdown) {
            lines.push_back(names[0] + " wins " + what + ": everyone else folded.");
            continue;
        }
        if (pot.eligible.size() == 1) {
            lines.push_back(names[0] + " wins " + what + ": nobody else put in as much.");
            continue;
        }
        const std::string hand = hand_words(best_five(t.seats[pot.winners[0]].hole, t.board));
        if (names.size() == 1) {
            std::string line = names[0] + " wins " + what;
            line += " with " + hand;
            line += kicker(t, pot) + ".";
            lines.push_back(line);
            continue;
        }
        std::vector<std::string> shares;
        for (int share : pot.shares) shares.push_back(money(share));
        std::string line = listed(names) + " split " + what;
        line += " with " + hand;
        line += ": " + listed(shares) + ".";
        lines.push_back(line);
    }
    return lines;
}

std::string hand_header(const Table& t) {
    const auto blind = [&t](EventKind kind) {
        for (const Event& e : t.events)
            if (e.kind == kind) return money(e.amount) + (e.all_in ? " (all in)" : "");
        return std::string();
    };
    std::string text =
        "Hand " + std::to_string(t.hands) + ": " + t.seats[t.button].name + " has the button";
    if (t.small_blind == t.button) {
        text += " and posts the small blind " + blind(EventKind::kSmallBlind);
    } else {
        text += "; " + t.seats[t.small_blind].name + " posts the small blind " +
                blind(EventKind::kSmallBlind);
    }
    return text + ", " + t.seats[t.big_blind].name + " the big blind " +
           blind(EventKind::kBigBlind) + ".";
}

}  // namespace korvane::standard
