// Games of computer players against each other, with no console: the measure of the levels.
#ifndef KORVANE_BOTS_SIMULATION_H_
#define KORVANE_BOTS_SIMULATION_H_

#include <array>
#include <cstdint>

#include "korvane/bots/bots.h"
#include "korvane/standard/table.h"

namespace korvane::standard {

// What a match showed: the chips each seat won (or lost, below 0) over all its hands, and, for
// the seats of the first level, their sum hand by hand, as a mean and its standard error.
struct MatchResult {
    int hands = 0;
    std::array<std::int64_t, kSeats> won{};
    double first_mean = 0;   // chips per hand won by the seats of levels[0]'s level together
    double first_error = 0;  // the standard error of that mean
};

// Plays `hands` hands among bots of the given levels, every stack reset to $1000 before each
// hand (so that no seat leaves), the button moving as in a game. The deck and the bots' mixed
// choices come from seeded generators: the same seed gives the same match. Chips are counted
// after every move; a count that does not add up aborts.
MatchResult play_match(const std::array<Level, kSeats>& levels, int hands, std::uint64_t seed);

}  // namespace korvane::standard

#endif  // KORVANE_BOTS_SIMULATION_H_
