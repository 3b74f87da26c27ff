// The standard game on the console: one human on seat 4 against one to five computer players,
// hand after hand, in a cash game or a tournament.
#ifndef KORVANE_SESSION_GAME_H_
#define KORVANE_SESSION_GAME_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "korvane/bots/bots.h"
#include "korvane/standard/table.h"

namespace korvane::standard {

// A cash game, which goes on until the human has no chips (with rebuys, buys in again then) or
// has them all, or the input ends; or a tournament, whose blinds rise every few hands and which
// ends when one player has every chip, with the places in which the players finish.
enum class Mode { kCash, kTournament };

struct GameOptions {
    Mode mode = Mode::kCash;
    bool rebuy = false;             // cash: when out, the human buys in again
    int blinds_every = 10;          // tournament: hands at each level of the blinds
    int seats = kSeats;             // 2 .. 6: the human and seats - 1 computer players
    int stack = kStartingStack;     // each seat's first stack
    int small_blind = kSmallBlind;  // the blinds (a tournament's first level)
    int big_blind = kBigBlind;
    Level level = Level::kNormal;     // of the computer players
    bool hints = false;               // the numbers of the human's hand before each move
    bool review = false;              // the coach: each hand's decisions weighed (review.h)
    bool color = false;               // suits in colour
    std::string history;              // a file to append every hand to; empty: none
    std::vector<std::string> banner;  // drawn on the start screen, when given
    std::optional<unsigned> seed;     // of the draws (--seed); without one, the calendar clock
};

// Makes the move of a computer seat whose turn it is; by default the bots of the chosen level.
using SeatPlayer = std::function<Action(const Table& t)>;

// Returns the names of the seats: the computer players' and, on seat 4, the human's.
std::array<std::string, kSeats> seat_names(const std::string& human);

// Returns whether each seat is in a game of this many seats (2 .. 6): the human's, and the
// computer players' from seat 0 on.
std::array<bool, kSeats> seats_used(int seats);

// Plays a whole game on std::cin and std::cout: the draws seeded once (GameOptions::seed), the
// start screen, the name (one word of printable UTF-8 text, of which at most the first 255 bytes
// are kept, cut where a character begins; a name with a control character or that is no UTF-8 is
// refused and asked again, and with a history so is one with ':' or '['), then hand after hand.
// An answer is one line. Every pause goes through korvane::sleep, the shuffles and the bots'
// draws through korvane::platform(). The history (history_file.h) is mended when it ends inside a
// hand, with a line on standard error; a hand that cannot be written is said once on standard
// error, and the game goes on without the file. SIGPIPE is ignored meanwhile: a pipe whose
// reader left is a failed write. Returns the exit status: 0; 1 when standard output could not be
// written (the game ends at its next read or pause) or a hand could not be written to the
// history; 2 after one line on standard error when the history cannot be opened (or is a named
// pipe that nobody reads).
int play_standard(const GameOptions& options);

// The same, with the computer seats' moves made by `computers` instead of the bots.
int play_standard(const GameOptions& options, const SeatPlayer& computers);

}  // namespace korvane::standard

#endif  // KORVANE_SESSION_GAME_H_
