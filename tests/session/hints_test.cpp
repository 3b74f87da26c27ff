// The hint line before the human's move.
#include "korvane/session/hints.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/scripted_table.h"

namespace korvane::standard {
namespace {

using testing::kHoles;
using testing::kNames;
using testing::played;

// The hints: pre-flop equity, or the four numbers after the flop, against a random hand, and the
// pot odds of a call; in spots whose numbers are known without a count.
TEST(Screen, HintsShowTheNumbersAndThePotOdds) {
    const std::array<int, kSeats> full = {1000, 1000, 1000, 1000, 1000, 1000};
    const struct {
        const char* spot;
        const char* hole;
        const char* board;
        const char* moves;
        const char* hints;
    } kCases[] = {
        {"aces before the flop", "Ah Ad", "", "3:f",
         "Hints: equity 85.2% against a random hand; pot odds 40.0% ($20 to call into $30)."},
        // Nothing can catch a royal flush, nor tie it.
        {"the nuts on the flop", "Ah Kh", "Qh Jh Th", "3:c 4:c 5:c 0:f 1:f 2:k 2:k 3:r40",
         "Hints: HS 100.0%, Ppot 0.0%, Npot 0.0%, EHS 100.0% against a random hand; pot odds "
         "23.5% ($40 to call into $130)."},
        // The board's royal flush plays for every hand.
        {"a board that ties everyone", "4h 4s", "Ac Kc Qc Jc Tc",
         "3:c 4:c 5:c 0:f 1:f 2:k 2:k 3:k 4:k 5:k 2:k 3:k 4:k 5:k 2:k 3:k",
         "Hints: HS 50.0%, Ppot 0.0%, Npot 0.0%, EHS 50.0% against a random hand; nothing to "
         "call."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.spot);
        std::array<std::string, kSeats> holes = kHoles;
        holes[kHumanSeat] = c.hole;
        const Table t = played(kNames, full, 0, holes, c.board, c.moves);
        ASSERT_EQ(t.to_act, kHumanSeat);
        EXPECT_EQ(hints_text(t, kHumanSeat), c.hints);
    }
}

}  // namespace
}  // namespace korvane::standard
