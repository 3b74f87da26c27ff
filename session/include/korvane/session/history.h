// The hand history's text: every hand in the text of the largest online room's no-limit cash
// games, the form that hand-history trackers import (history_file.h appends it to a file).
#ifndef KORVANE_SESSION_HISTORY_H_
#define KORVANE_SESSION_HISTORY_H_

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "korvane/standard/table.h"

namespace korvane::standard {

// What a hand's history needs besides the table as the hand left it.
struct HandStart {
    std::uint64_t number = 0;          // the hand's number in its header
    std::time_t when = 0;              // when it began (written in Eastern time)
    std::array<int, kSeats> stacks{};  // the stacks as it began
    std::array<bool, kSeats> dealt{};  // the seats dealt into it
};

// Returns what a history needs of a hand that start_hand has just begun.
HandStart hand_start(const Table& t, std::uint64_t number, std::time_t when);

// Returns the time as the room's headers write it, in the time of New York (standard time, or
// summer time from the second Sunday of March at 2:00 to the first Sunday of November at 2:00):
// "2026/12/22 5:00:00 ET", the hour without a leading zero.
std::string eastern_time(std::time_t when);

// Returns the length of the hand that a history's text ends inside (cut in its writing): what
// follows the text's last blank line when it begins as a hand does; 0 when the text ends with a
// whole hand, is empty, or ends with something that is no hand (that is left as it is). `text`
// is the end of a file, or all of it when whole is true; no end of a hand in a file's end that
// is not the whole file is 0 too.
std::size_t unfinished_hand(const std::string& text, bool whole);

// Returns the largest hand number in the headers of a history's text ("PokerStars Hand #N:"),
// 0 when it has none.
std::uint64_t last_hand_number(const std::string& text);

// Returns whether a name can stand in a history: readers split its lines on ':' and '['.
bool fits_history(const std::string& name);

// Returns the lines of a finished hand, without line ends. Seats are numbered 1..6 (seat index
// + 1); `hero` is the seat whose hole cards are dealt face up to the reader.
std::vector<std::string> history_lines(const Table& t, const HandStart& start, int hero);

}  // namespace korvane::standard

#endif  // KORVANE_SESSION_HISTORY_H_
