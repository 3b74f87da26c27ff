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
    std::time_t when = 0;              // when it began (written in local time)
    std::array<int, kSeats> stacks{};  // the stacks as it began
    std::array<bool, kSeats> dealt{};  // the seats dealt into it
};

// Returns what a history needs of a hand that start_hand has just begun.
HandStart hand_start(const Table& t, std::uint64_t number, std::time_t when);

// Returns whether a name can stand in a history: readers split its lines on ':' and '['.
bool fits_history(const std::string& name);

// Returns the lines of a finished hand, without line ends. Seats are numbered 1..6 (seat index
// + 1); `hero` is the seat whose hole cards are dealt face up to the reader.
std::vector<std::string> history_lines(const Table& t, const HandStart& start, int hero);

}  // namespace korvane::standard

#endif  // KORVANE_SESSION_HISTORY_H_
