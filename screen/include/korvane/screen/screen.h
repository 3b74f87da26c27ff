// What the standard game writes and reads on the console, as pure functions of the table: the
// drawing, the prompt and the answers it takes, and the lines that tell each event.
#ifndef KORVANE_SCREEN_SCREEN_H_
#define KORVANE_SCREEN_SCREEN_H_

#include <string>
#include <vector>

#include "korvane/standard/table.h"

namespace korvane::standard {

// Names longer than this are shortened on the drawing (the whole name is used everywhere else).
inline constexpr int kShownName = 12;

// Returns a card's text, in its suit's colour (ANSI) when color is set.
std::string card_shown(int card, bool color);

// Returns the drawing of the table, one line per element, each ended by '\n': the top seats (0,
// 1, 2) and the bottom ones (5, 4, 3) with name ([D] on the button), stack and bet, fold or all
// in; between them the board and the pot with its side pots; below, the human's hole cards. At
// most 80 columns for any name.
std::string draw_table(const Table& t, int human, bool color);

// Returns the prompt for the human's move, ending in a blank: what there is to call, the pot
// and the stack, then every move that is open, e.g. "Your move (call $40, pot $130, stack
// $960): [f]old [c]all [r]aise N [a]ll-in "; the moves go on a line of their own when the
// prompt would pass 80 columns.
std::string prompt_text(const Legal& l);

// Returns the line that lists the answers open to the human in this spot: "Type f to fold, c to
// call $40, r N to raise to N ($80 to $960) or a for all in."
std::string accepted_text(const Legal& l);

// An answer read from one line: the action, or, when the line is no answer, a message.
struct Answer {
    bool ok = false;
    Action action;
    std::string error;  // without a line end: what was wrong (when it can tell), then what is
                        // accepted
    std::string note;   // a line to tell before the move is played, or nothing
};

// Reads one line typed at the prompt, in either case:
// - f, fold (also when checking is free: a note says so);
// - c (check or call), call (the same), check, x, k;
// - a, allin, all-in, "all in", max, all;
// - b or bet, r or raise (both mean to bet or raise to), with or without a blank before the
//   size, "raise to" as raise, and the size one of: N dollars ($N the same, whole dollars); pot
//   (a raise to the bet to match plus the pot after our call); half, 1/2, 3/4, ... of that pot
//   ("1/2 pot" the same); 3x, 2.5x times the bet to match (pre-flop at least the big blind);
//   min; max or all. A size alone (not a bare number) is the same as after b. A size that
//   comes to every chip or more is all in.
// Anything more on the line, or anything else, is an error that says what was wrong when it can
// tell, and what is accepted.
Answer parse_answer(const std::string& line, const Legal& l);

// Returns the message for a move the rules refused: why, then on a line of its own what is
// accepted.
std::string refusal_text(Refusal why, const Legal& l);

// Returns the console lines (without line ends) for the event t.events[index], as the players
// see it; none for the pots collected (result_lines tells them).
std::vector<std::string> event_lines(const Table& t, std::size_t index, bool color);

// Returns the lines that tell a finished hand's result: who wins which pot and why (the hand
// that wins it, or that everyone else folded), and a split with each share.
std::vector<std::string> result_lines(const Table& t, bool color);

// Returns the text with each of its lines that is longer than `columns` broken at blanks into
// lines of at most that many columns where the words allow, the later ones after `indent`; every
// line ends with '\n'.
std::string wrapped(const std::string& text, std::size_t columns, const std::string& indent);

// Returns the line that opens a hand: its number, the button and the blinds, "Hand 2: Yaxel has
// the button; blinds qelmin $10, ruvo $20." (a blind that is every chip of its seat "(all in)").
std::string hand_header(const Table& t);

}  // namespace korvane::standard

#endif  // KORVANE_SCREEN_SCREEN_H_
