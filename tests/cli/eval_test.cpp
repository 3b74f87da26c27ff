// korvane-hand eval, run as a program: five, six and seven cards against the library's
// example hand values.
#include <gtest/gtest.h>

#include <string>

#include "cli/run_hand.h"

namespace korvane {
namespace {

TEST(HandEval, ValueAndCategoryOfFiveToSevenCards) {
    const struct {
        const char* args;
        const char* cards;  // as the program writes them back
        const char* value;  // the value and its category
    } kCases[] = {
        // Five cards: the five-card value itself.
        {"eval As Ks Qs Js Ts", "As Ks Qs Js Ts", "1 Straight Flush"},
        {"eval 5h 4h 3h 2h Ah", "5h 4h 3h 2h Ah", "10 Straight Flush"},
        {"eval Ac Ad Ah As Kc", "Ac Ad Ah As Kc", "11 Four of a Kind"},
        {"eval 2c 2d 2h 2s 3c", "2c 2d 2h 2s 3c", "166 Four of a Kind"},
        {"eval Ac Kc Qc Jc 9c", "Ac Kc Qc Jc 9c", "323 Flush"},
        {"eval 5c 4d 3h 2s Ac", "5c 4d 3h 2s Ac", "1609 Straight"},
        {"eval 3c 3d 2h 2s 4c", "3c 3d 2h 2s 4c", "3325 Two Pair"},
        {"eval 2c 2d 3h 4s 5c", "2c 2d 3h 4s 5c", "6185 One Pair"},
        {"eval 7c 5d 4h 3s 2c", "7c 5d 4h 3s 2c", "7462 High Card"},
        // Letters in either case.
        {"eval as KS qS Js tS", "As Ks Qs Js Ts", "1 Straight Flush"},
        // Six cards: the best of the six choices of five, wherever its cards stand.
        {"eval 2c Ac Ad Kh Ks Qc", "2c Ac Ad Kh Ks Qc", "2468 Two Pair"},
        {"eval Kc 5h 4h 3h 2h Ah", "Kc 5h 4h 3h 2h Ah", "10 Straight Flush"},
        {"eval Ac Ad Ah Kc Kd 2h", "Ac Ad Ah Kc Kd 2h", "167 Full House"},
        // Seven cards.
        {"eval As Ks Qs Js Ts 2c 3d", "As Ks Qs Js Ts 2c 3d", "1 Straight Flush"},
        {"eval 9h 8h 7h 6h 5h Ah Ad", "9h 8h 7h 6h 5h Ah Ad", "6 Straight Flush"},
        {"eval Ac Ad Ah Kc Kd Ks 2h", "Ac Ad Ah Kc Kd Ks 2h", "167 Full House"},
        {"eval 2c 3d 4h 5s 7c 8d Ah", "2c 3d 4h 5s 7c 8d Ah", "1609 Straight"},
        {"eval Ac Ad Kh Ks Qc Qd 2h", "Ac Ad Kh Ks Qc Qd 2h", "2468 Two Pair"},
        {"eval 7c 5d 4h 3s 2c 9d 8h", "7c 5d 4h 3s 2c 9d 8h", "7414 High Card"},
        // --quiet changes nothing in eval, before or after it.
        {"--quiet eval Ac Ad Ah As Kc", "Ac Ad Ah As Kc", "11 Four of a Kind"},
        {"eval Ac Ad Ah As Kc -q", "Ac Ad Ah As Kc", "11 Four of a Kind"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args);
        const testing::HandRun run = testing::runHand(testing::words(c.args));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, std::string("cards               ") + c.cards +
                               "\nhand value          " + c.value + "\n");
    }
}

}  // namespace
}  // namespace korvane
