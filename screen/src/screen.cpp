// The standard game's console text: the drawing, the prompt, the answers and the event lines.
#include "korvane/screen/screen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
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
    if (s.name.empty() && !s.in_game) return cell;  // a seat nobody sits in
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
    return kicker_words(won, closest);
}

bool reached_showdown(const Table& t) {
    return std::any_of(t.events.begin(), t.events.end(),
                       [](const Event& e) { return e.kind == EventKind::kShow; });
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The columns of a terminal line: the prompt wraps before it would pass them.
constexpr std::size_t kColumns = 80;

// The bet to match in this round (the chips the seat has in plus what it must call).
int bet_to_match(const Legal& l) { return l.max_to - l.stack + l.to_call; }

// What a word of size after b or r (or alone) asks for.
struct Size {
    enum Kind { kNone, kDollars, kPotShare, kTimes, kMin, kMax } kind = kNone;
    int dollars = 0;
    double share = 0;   // of the pot (kPotShare) or of the bet to match (kTimes)
    std::string fault;  // why the word is no size, when it looks like one
};

// Returns a typed word between quotes, each control byte in it written as \xNN: what a line
// brought back to the screen moves no cursor and sets no terminal's title.
std::string quoted(const std::string& word) {
    std::string text = "\"";
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            constexpr char kHex[] = "0123456789abcdef";
            text += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        } else {
            text += c;
        }
    }
    return text + "\"";
}

// Reads a size word: a whole number of dollars with or without a '$', "pot", "half" or a
// fraction "1/2" of the pot (either one followed by "pot" is the same), "3x" or "2.5x" times the
// bet to match, "min", "max" or "all".
Size read_size(const std::string& word) {
    Size size;
    if (word == "min") {
        size.kind = Size::kMin;
    } else if (word == "max" || word == "all") {
        size.kind = Size::kMax;
    } else if (word == "pot") {
        size.kind = Size::kPotShare;
        size.share = 1;
    } else if (word == "half") {
        size.kind = Size::kPotShare;
        size.share = 0.5;
    } else if (const std::size_t slash = word.find('/'); slash != std::string::npos) {
        const std::string top = word.substr(0, slash);
        const std::string bottom = word.substr(slash + 1);
        const auto digits = [](const std::string& w) {
            return !w.empty() && w.size() <= 3 &&
                   std::all_of(w.begin(), w.end(), [](char c) { return std::isdigit(c) != 0; });
        };
        if (!digits(top) || !digits(bottom) || std::stoi(bottom) == 0 || std::stoi(top) == 0) {
            size.fault = quoted(word) + " is no share of the pot (such as 1/2 or 3/4).";
            return size;
        }
        size.kind = Size::kPotShare;
        size.share = std::stod(top) / std::stod(bottom);
    } else if (word.size() > 1 && word.back() == 'x') {
        const std::string n = word.substr(0, word.size() - 1);
        char* end = nullptr;
        const double times = n.find_first_not_of("0123456789.") == std::string::npos
                                 ? std::strtod(n.c_str(), &end)
                                 : 0;
        if (end == nullptr || *end != '\0' || times < 1 || times > 1000) {
            size.fault = quoted(word) + " is no multiple of the bet (such as 3x or 2.5x).";
            return size;
        }
        size.kind = Size::kTimes;
        size.share = times;
    } else {
        const std::string n = word[0] == '$' ? word.substr(1) : word;
        if (n.empty()) return size;
        if (n[0] == '-') {
            size.fault = "An amount is a number of dollars above 0, not " + quoted(word) + ".";
            return size;
        }
        if (n.find_first_not_of("0123456789") == std::string::npos) {
            if (n.size() > 9) {
                size.fault = quoted(word) + " is more dollars than there are at the table.";
            } else {
                size.kind = Size::kDollars;
                size.dollars = std::stoi(n);
            }
        } else if (n.find_first_not_of("0123456789.,") == std::string::npos &&
                   n.find_first_of("0123456789") != std::string::npos) {
            size.fault = "Whole dollars only: " + quoted(word) + " is not a whole number.";
        }
    }
    return size;
}

// Splits the words of an answer so that "r100", "b$20", "b1/2", "r3x" read as "r 100" and so on,
// and drops the "to" of "raise to 100" and the "pot" of "1/2 pot".
std::vector<std::string> answer_words(const std::string& line) {
    std::istringstream in(lower(line));
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        for (const char* verb : {"raise", "bet", "r", "b"}) {
            const std::size_t n = std::char_traits<char>::length(verb);
            if (w.size() > n && w.compare(0, n, verb) == 0 &&
                std::string("0123456789$-.").find(w[n]) != std::string::npos) {
                words.push_back(verb);
                w = w.substr(n);
                break;
            }
        }
        words.push_back(w);
    }
    if (words.size() >= 2 && (words[0] == "raise" || words[0] == "r") && words[1] == "to") {
        words.erase(words.begin() + 1);
    }
    if (words.size() >= 2 && words.back() == "pot" &&
        (words[words.size() - 2] == "half" ||
         words[words.size() - 2].find('/') != std::string::npos)) {
        words.pop_back();
    }
    return words;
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
    std::string state = "Your move (";
    if (l.to_call > 0) state += "call " + money(l.to_call) + ", ";
    state += "pot " + money(l.pot) + ", stack " + money(l.stack) + "):";
    std::string moves;
    if (l.can_fold) moves += " [f]old";
    if (l.can_check) moves += " [c]heck";
    if (l.can_call) moves += " [c]all";
    if (l.can_raise) moves += l.is_bet ? " [b]et N" : " [r]aise N";
    if (l.can_all_in && !(l.can_call && l.to_call == l.stack)) moves += " [a]ll-in";
    // Within a terminal's line: the moves go on a line of their own when they would pass it.
    if (state.size() + moves.size() + 1 > kColumns) return state + "\n" + moves.substr(1) + " ";
    return state + moves + " ";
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

namespace {

// Gives the action of a size that reads well (dollars, min, max, a share of the pot or a
// multiple of the bet); false, with a.error told, when there is no bet to multiply.
bool size_action(const Size& size, const Legal& l, Answer& a) {
    const int match = bet_to_match(l);
    switch (size.kind) {
        case Size::kDollars:
            a.action = {Move::kRaise, size.dollars};
            break;
        case Size::kMin:
            a.action = {Move::kRaise, l.min_to};
            break;
        case Size::kMax:
            a.action = {Move::kAllIn, 0};
            break;
        case Size::kPotShare:
        case Size::kTimes: {
            if (size.kind == Size::kTimes && match == 0) {
                a.error =
                    "There is no bet to multiply: bet an amount, a share of the pot, "
                    "min or max.\n" +
                    a.error;
                return false;
            }
            // A share of the pot after our call, on top of the bet we match; or a multiple
            // of that bet. More than we have is all we have.
            const double to = size.kind == Size::kTimes ? size.share * match
                                                        : match + size.share * (l.pot + l.to_call);
            const int dollars = static_cast<int>(std::lround(to));
            a.action =
                dollars >= l.max_to ? Action{Move::kAllIn, 0} : Action{Move::kRaise, dollars};
            break;
        }
        case Size::kNone:
            return false;
    }
    return true;
}

// Reads an answer that is a size, after b or r (sized) or alone (where a bare number of
// dollars is no answer); false, with a.error told when it can tell why, when it is no move.
bool size_answer(const std::vector<std::string>& words, bool sized, const Legal& l, Answer& a) {
    if (words.size() != (sized ? 2U : 1U)) return false;
    const Size size = read_size(words.back());
    if (!size.fault.empty()) {
        a.error = size.fault + "\n" + a.error;
        return false;
    }
    if (size.kind == Size::kDollars && !sized) {
        const std::string verb = l.is_bet ? "b " : "r ";
        a.error = "A number alone is no move: " + verb + words[0] +
                  (l.is_bet ? " bets it.\n" : " raises to it.\n") + a.error;
        return false;
    }
    if (size.kind == Size::kNone) {
        if (!sized) a.error = quoted(words[0]) + " is no move.\n" + a.error;
        return false;
    }
    return size_action(size, l, a);
}

}  // namespace

Answer parse_answer(const std::string& line, const Legal& l) {
    const std::vector<std::string> words = answer_words(line);
    Answer a;
    a.error = accepted_text(l);
    if (words.empty()) return a;
    const std::string& w = words[0];
    const bool single = words.size() == 1;
    const bool sized = w == "b" || w == "bet" || w == "r" || w == "raise";
    if ((w == "f" || w == "fold") && single) {
        a.action = {Move::kFold, 0};
        if (l.can_check) a.note = "Checking was free; you fold all the same.";
    } else if ((w == "c" || w == "call") && single) {
        a.action = {l.can_check ? Move::kCheck : Move::kCall, 0};
    } else if ((w == "check" || w == "x" || w == "k") && single) {
        a.action = {Move::kCheck, 0};
    } else if (((w == "a" || w == "allin" || w == "all-in") && single) ||
               (w == "all" && words.size() == 2 && words[1] == "in")) {
        a.action = {Move::kAllIn, 0};
    } else if (sized && single) {
        a.error = "How much? Type " + w + " and an amount, e.g. " + w + " " +
                  std::to_string(l.min_to) + ".\n" + a.error;
        return a;
    } else if (!size_answer(words, sized, l, a)) {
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
            if (l.can_call && l.to_call == l.stack) {
                return "You have too little to raise: c calls with all you have.\n" +
                       accepted_text(l);
            }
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

std::string wrapped(const std::string& text, std::size_t columns, const std::string& indent) {
    // The columns a word takes: its bytes but those of colour codes ("\033[...m").
    const auto width = [](const std::string& word) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (word[i] == '\033') {
                while (i < word.size() && word[i] != 'm') ++i;
                continue;
            }
            ++n;
        }
        return n;
    };
    if (text.empty()) return "\n";  // an empty line stays one
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (width(line) <= columns) {  // kept as it is, blanks and all
            out += line;
            out += '\n';
            continue;
        }
        std::string row;
        std::size_t used = 0;
        bool row_empty = true;  // no word on the row yet
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            if (!row_empty && used + 1 + width(word) > columns) {
                out += row;
                out += '\n';
                row = indent;
                used = indent.size();
                row_empty = true;
            }
            if (!row_empty) {
                row += ' ';
                ++used;
            }
            row += word;
            used += width(word);
            row_empty = false;
        }
        out += row;
        out += '\n';
    }
    return out;
}

std::string hand_header(const Table& t) {
    const auto blind = [&t](EventKind kind) {
        for (const Event& e : t.events)
            if (e.kind == kind) return money(e.amount) + (e.all_in ? " (all in)" : "");
        return std::string();
    };
    std::string text = "Hand ";
    text += std::to_string(t.hands) + ": " + t.seats[t.button].name + " has the button; blinds " +
            t.seats[t.small_blind].name + " " + blind(EventKind::kSmallBlind) + ", " +
            t.seats[t.big_blind].name + " " + blind(EventKind::kBigBlind) + ".";
    return text;
}

}  // namespace korvane::standard
