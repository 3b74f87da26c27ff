// The standard game on the console: one human on seat 4 against five computer players, hand
// after hand, until the human or every other seat is out of chips or the input ends.
#ifndef KORVANE_SESSION_GAME_H_
#define KORVANE_SESSION_GAME_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "korvane/bots/bots.h"
#include "korvane/standard/table.h"

namespace korvane::standard {

struct GameOptions {
    Level level = Level::kNormal;     // of the computer players
    bool hints = false;               // the numbers of the human's hand before each move
    bool color = false;               // suits in colour
    std::string history;              // a file to append every hand to; empty: none
    std::vector<std::string> banner;  // drawn on the start screen, when given
    std::optional<unsigned> seed;     // of the draws (--seed); without one, the calendar clock
};

// Makes the move of a computer seat whose turn it is; by default the bots of the chosen level.
using SeatPlayer = std::function<Action(const Table& t)>;

// Returns the names of the seats: the computer players' and, on seat 4, the human's.
std::array<std::string, kSeats> seat_names(const std::string& human);

// Plays a whole game on std::cin and std::cout: the draws seeded once (GameOptions::seed), the
// start screen, the name (one word, of which the first 255 bytes are kept; with a history, a
// name with ':' or '[' is refused and asked again), then hand after hand. An answer is one line.
// Every pause goes through korvane::sleep, the shuffles and the bots' draws through
// korvane::platform(). Returns the exit status: 0; 1 when standard output could not be written
// (the game ends at its next read or pause); 2 after one line on standard error when the
// history file cannot be opened.
int play_standard(const GameOptions& options);

// The same, with the computer seats' moves made by `computers` instead of the bots.
int play_standard(const GameOptions& options, const SeatPlayer& computers);

}  // namespace korvane::standard

#endif  // KORVANE_SESSION_GAME_H_
