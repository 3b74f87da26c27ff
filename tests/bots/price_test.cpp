// The price of a call: what it puts in against what it can win, with a deeper stack's chips
// above the caller's own left out; and the computer players' calls, which must not move when
// only the shover's chips beyond the caller's reach do.
#include "korvane/bots/price.h"

#include <gtest/gtest.h>

#include <string>

#include "korvane/bots/bots.h"
#include "support/scripted_table.h"

namespace korvane::standard {
namespace {

using testing::kHoles;
using testing::kNames;
using testing::played;

TEST(Price, CapsEachSeatAtTheCallersChips) {
    const struct {
        const char* spot;
        std::array<int, kSeats> stacks;
        int button;
        const char* moves;
        int seat;
        int to_call;
        int can_win;
    } kCases[] = {
        // The big blind (20 in) against the small blind's all in: 980 more makes 1000 against
        // 1000, however many chips the shover has behind.
        {"a shover who covers",
         {1000, 1000, 1000, 5000, 1000, 1000},
         2,
         "5:f 0:f 1:f 2:f 3:a",
         4,
         980,
         2000},
        {"a shover of the same stack",
         {1000, 1000, 1000, 1000, 1000, 1000},
         2,
         "5:f 0:f 1:f 2:f 3:a",
         4,
         980,
         2000},
        // A shorter shover: 580 more against its 600.
        {"a covered shover",
         {1000, 1000, 1000, 600, 1000, 1000},
         2,
         "5:f 0:f 1:f 2:f 3:a",
         4,
         580,
         1200},
        // The small blind folded its 10; 200 all in from seat 3; seat 4 called with 500 and faces
        // the big blind's 1000: its last 300 plays for 10 + 500 + 200 + 500, not the side chips.
        {"a side pot",
         {1000, 1000, 1000, 200, 500, 1000},
         0,
         "3:a 4:c 5:f 0:f 1:f 2:a",
         4,
         300,
         1210},
        // Deep enough to call: every chip in counts, the folded small blind's too.
        {"a raise over an all in",
         {1000, 1000, 1000, 200, 1000, 1000},
         0,
         "3:a 4:r600 5:f 0:f 1:f 2:a",
         4,
         400,
         2210},
        {"nothing to call",
         {1000, 1000, 1000, 1000, 1000, 1000},
         0,
         "3:c 4:c 5:c 0:c 1:c",
         2,
         0,
         120},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.spot);
        const Table t = played(kNames, c.stacks, c.button, kHoles, "", c.moves);
        ASSERT_EQ(t.to_act, c.seat);
        const CallPrice p = call_price(t, c.seat);
        EXPECT_EQ(p.to_call, c.to_call);
        EXPECT_EQ(p.to_call, legal_actions(t).to_call);
        EXPECT_EQ(p.can_win, c.can_win);
        EXPECT_DOUBLE_EQ(p.needed, c.to_call == 0 ? 0.0 : double(c.to_call) / c.can_win);
    }
}

// The same real price (980 to win 2000) with the shover at $1000, $2230 and $5000: at every
// level, for hands near the line, each drawn decision is the same.
TEST(Price, ACallDoesNotMoveWithTheShoversChipsBeyondReach) {
    const char* kHolesNearTheLine[] = {"6h 5c", "9h 9c", "Ah 9c", "Kh Ts",
                                       "Qh Jc", "Ah 5h", "7h 7c"};
    for (Level level : {Level::kEasy, Level::kNormal, Level::kHard}) {
        for (const char* hole : kHolesNearTheLine) {
            SCOPED_TRACE(std::string(hole) + " at level " +
                         std::to_string(static_cast<int>(level)));
            std::array<std::string, kSeats> holes = kHoles;
            holes[kHumanSeat] = hole;
            holes[3] = "Kd Qd";
            std::vector<Move> first;
            for (int shover : {1000, 2230, 5000}) {
                const Table t = played(kNames, {1000, 1000, 1000, shover, 1000, 1000}, 2, holes, "",
                                       "5:f 0:f 1:f 2:f 3:a");
                ASSERT_EQ(t.to_act, kHumanSeat);
                std::vector<Move> moves;
                for (int seed = 0; seed < 30; ++seed) {
                    SeededDraws draws(seed);
                    moves.push_back(Bot(level, kHumanSeat).decide(t, draws).move);
                }
                if (first.empty()) first = moves;
                EXPECT_EQ(moves, first) << "the shover has $" << shover;
            }
        }
    }
}

}  // namespace
}  // namespace korvane::standard
