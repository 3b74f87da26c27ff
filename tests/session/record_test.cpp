// The blinds of a tournament's levels and the record of the human's play over a session.
#include "korvane/session/record.h"

#include <gtest/gtest.h>

#include "support/scripted_table.h"

namespace korvane::standard {
namespace {

using testing::kHoles;
using testing::kNames;
using testing::played;

TEST(Record, TournamentBlinds) {
    // clang-format off
    const std::array<int, 2> kLevels[] = {
        {10, 20}, {15, 30}, {25, 50}, {50, 100}, {75, 150}, {100, 200}, {150, 300}, {200, 400},
        {300, 600}, {400, 800}, {600, 1200}, {800, 1600}, {1000, 2000}, {2000, 4000},
        {4000, 8000}};
    // clang-format on
    for (int level = 0; level < static_cast<int>(std::size(kLevels)); ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(tournament_blinds(level, 10, 20), kLevels[level]);
    }
    // Other first blinds, the same factors rounded: 1.5 x 5 is 7.5, 2.5 x 25 is 62.5.
    EXPECT_EQ(tournament_blinds(1, 5, 10), (std::array<int, 2>{8, 15}));
    EXPECT_EQ(tournament_blinds(2, 25, 50), (std::array<int, 2>{63, 125}));
}

// Three hands of the human on seat 4 (Ah Kd): a raise that everyone folds to (VPIP and PFR, $50
// won: the blinds and its own $20 called of the $60); a call before the flop and a fold on it
// (VPIP, a flop seen); a check of the big blind's option, then checks to a showdown won with a
// pair of kings (a flop seen, a showdown, $40 won).
TEST(Record, SessionOfThreeHands) {
    const std::array<int, kSeats> full = {1000, 1000, 1000, 1000, 1000, 1000};
    const Table raised = played(kNames, full, 0, kHoles, "", "3:f 4:r60 5:f 0:f 1:f 2:f");
    const Table folded =
        played(kNames, full, 0, kHoles, "Kc 8d 4s", "3:f 4:c 5:f 0:f 1:f 2:k 2:r40 4:f");
    const Table shown = played(kNames, full, 2, kHoles, "Kc 8d 4s 7h Jd",
                               "5:f 0:f 1:f 2:f 3:c 4:k 3:k 4:k 3:k 4:k 3:k 4:k");
    SessionRecord r;
    r.buy_ins = 1;
    r.bought = 1000;
    for (const Table* t : {&raised, &folded, &shown}) {
        ASSERT_FALSE(t->in_play);
        note_hand(r, *t, kHumanSeat);
    }
    EXPECT_EQ(r.stack, 1020);  // the last hand's stack: $20 posted, $40 collected
    EXPECT_EQ(session_lines(r),
              (std::vector<std::string>{
                  "Hands played: 3. Result: +$20 (+33.3 bb/100).",
                  "Biggest pot won: $50.",
                  "Your play: VPIP 67%, PFR 33%, went to showdown 50% of 2 flops seen.",
              }));
    // A second buy-in counts in the result.
    r.buy_ins = 2;
    r.bought = 2000;
    const std::vector<std::string> rebought = session_lines(r);
    ASSERT_EQ(rebought.size(), 4u);
    EXPECT_EQ(rebought[0], "Hands played: 3. Result: -$980 (-1633.3 bb/100).");
    EXPECT_EQ(rebought[1], "Buy-ins: 2, $2000 in all.");
    // A seat not dealt in adds no hand; no hand, no lines.
    SessionRecord none;
    std::array<std::string, kSeats> holes = kHoles;
    holes[kHumanSeat].clear();
    const Table empty =
        played(kNames, {1000, 1000, 1000, 1000, 0, 1000}, 0, holes, "", "3:f 5:f 0:f 1:f");
    note_hand(none, empty, kHumanSeat);
    EXPECT_EQ(none.hands, 0);
    EXPECT_TRUE(session_lines(none).empty());
}

}  // namespace
}  // namespace korvane::standard
