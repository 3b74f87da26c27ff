// korvane-hand eval, run as a program: five, six and seven cards against the library's
// example hand values, and the best five ordered best first.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli/run_hand.h"

namespace korvane {
namespace {

TEST(HandEval, ValueCategoryAndBestFiveOfFiveToSevenCards) {
    const struct {
        const char* args;
        const char* cards;  // as the program writes them back
        const char* value;  // the value and its category
        const char* best;   // the best five, best first
    } kCases[] = {
        // Five cards: the five-card value itself; the cards ordered by how often their rank
        // occurs, then from high to low, the ace low in a five-high straight.
        {"eval As Ks Qs Js Ts", "As Ks Qs Js Ts", "1 Straight Flush", "As Ks Qs Js Ts"},
        {"eval 5h 4h 3h 2h Ah", "5h 4h 3h 2h Ah", "10 Straight Flush", "5h 4h 3h 2h Ah"},
        {"eval Ah 2h 3h 4h 5h", "Ah 2h 3h 4h 5h", "10 Straight Flush", "5h 4h 3h 2h Ah"},
        {"eval Kc Ac Ad Ah As", "Kc Ac Ad Ah As", "11 Four of a Kind", "Ac Ad Ah As Kc"},
        {"eval 3c 2c 2d 2h 2s", "3c 2c 2d 2h 2s", "166 Four of a Kind", "2c 2d 2h 2s 3c"},
        {"eval 9c Jc Qc Kc Ac", "9c Jc Qc Kc Ac", "323 Flush", "Ac Kc Qc Jc 9c"},
        {"eval 5c 4d 3h 2s Ac", "5c 4d 3h 2s Ac", "1609 Straight", "5c 4d 3h 2s Ac"},
        {"eval 4c 2h 3c 2s 3d", "4c 2h 3c 2s 3d", "3325 Two Pair", "3c 3d 2h 2s 4c"},
        {"eval 5c 4s 3h 2d 2c", "5c 4s 3h 2d 2c", "6185 One Pair", "2d 2c 5c 4s 3h"},
        {"eval 2c 3s 4h 5d 7c", "2c 3s 4h 5d 7c", "7462 High Card", "7c 5d 4h 3s 2c"},
        // Letters in either case, cards written together or apart.
        {"eval as KS qS Js tS", "As Ks Qs Js Ts", "1 Straight Flush", "As Ks Qs Js Ts"},
        {"eval AsKsQs JsTs", "As Ks Qs Js Ts", "1 Straight Flush", "As Ks Qs Js Ts"},
        // Six cards: the best of the six choices of five, wherever its cards stand.
        {"eval 2c Ac Ad Kh Ks Qc", "2c Ac Ad Kh Ks Qc", "2468 Two Pair", "Ac Ad Kh Ks Qc"},
        {"eval Kc 5h 4h 3h 2h Ah", "Kc 5h 4h 3h 2h Ah", "10 Straight Flush", "5h 4h 3h 2h Ah"},
        {"eval 2h Kd Ac Ad Ah Kc", "2h Kd Ac Ad Ah Kc", "167 Full House", "Ac Ad Ah Kd Kc"},
        // Seven cards.
        {"eval As Ks Qs Js Ts 2c 3d", "As Ks Qs Js Ts 2c 3d", "1 Straight Flush", "As Ks Qs Js Ts"},
        {"eval 9h 8h 7h 6h 5h Ah Ad", "9h 8h 7h 6h 5h Ah Ad", "6 Straight Flush", "9h 8h 7h 6h 5h"},
        {"eval Ac Ad Ah Kc Kd Ks 2h", "Ac Ad Ah Kc Kd Ks 2h", "167 Full House", "Ac Ad Ah Kc Kd"},
        {"eval 2c 3d 4h 5s 7c 8d Ah", "2c 3d 4h 5s 7c 8d Ah", "1609 Straight", "5s 4h 3d 2c Ah"},
        {"eval Ac Ad Kh Ks Qc Qd 2h", "Ac Ad Kh Ks Qc Qd 2h", "2468 Two Pair", "Ac Ad Kh Ks Qc"},
        {"eval 7c 5d 4h 3s 2c 9d 8h", "7c 5d 4h 3s 2c 9d 8h", "7414 High Card", "9d 8h 7c 5d 4h"},
        // A flush beside a pair, and beside four to a straight.
        {"eval 2d Jc 9c Ah Qc Kc Ac", "2d Jc 9c Ah Qc Kc Ac", "323 Flush", "Ac Kc Qc Jc 9c"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args);
        const testing::HandRun run = testing::runHand(testing::words(c.args));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, std::string("cards               ") + c.cards +
                               "\nhand value          " + c.value + "\nbest five           " +
                               c.best + "\n");
    }
}

// --json: the same four facts, each under its key, the cards as lists of their names.
TEST(HandEval, JsonHasTheCardsValueCategoryAndBestFive) {
    const struct {
        const char* args;
        const char* json;
    } kCases[] = {
        {"eval As Ks Qs Js Ts 2c 3d --json",
         R"({"cards": ["As", "Ks", "Qs", "Js", "Ts", "2c", "3d"], "value": 1,
             "category": "Straight Flush", "best": ["As", "Ks", "Qs", "Js", "Ts"]})"},
        {"eval --json 2c 3d 4h 5s 7c 8d ah",
         R"({"cards": ["2c", "3d", "4h", "5s", "7c", "8d", "Ah"], "value": 1609,
             "category": "Straight", "best": ["5s", "4h", "3d", "2c", "Ah"]})"},
        {"eval 4c 2h 3c 2s 3d --json",
         R"({"cards": ["4c", "2h", "3c", "2s", "3d"], "value": 3325, "category": "Two Pair",
             "best": ["3c", "3d", "2h", "2s", "4c"]})"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args);
        const testing::HandRun run = testing::runHand(testing::words(c.args));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        const auto got = nlohmann::ordered_json::parse(run.out);
        EXPECT_EQ(got, nlohmann::ordered_json::parse(c.json)) << run.out;
    }
}

}  // namespace
}  // namespace korvane
