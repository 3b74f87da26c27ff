// Hand strength: the counts of holdings and the strength, as printed and as returned.
#include "korvane/analysis/strength.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"
#include "support/assertions.h"
#include "support/captured.h"
#include "support/hands.h"

namespace korvane {
namespace {

// Each case's counts add up to 1081, the number of two-card holdings left in 47 unseen cards (47 *
// 46 / 2). Ties are halved in integers: in the third case 9 ties give 4, so the strength is (144 +
// 4) / 1081 = 0.136910.
TEST(Strength, ExamplesPrintTheirCountsAndStrength) {
    const struct {
        const char* cards;  // hole cards, then the board
        // The value eval_5cards gives these five cards; lower is better, so four aces with a king
        // are 11 and a mere jack high is 7221.
        short ours;
        const char* printed;
    } kCases[] = {
        {"Ac Ad Ah As Kc", 11,
         "ahead  is 1081  \n"
         "tied   is 0  \n"
         "behind is 0  \n"
         "strength is 1.000000  \n"},
        // The single tie adds nothing: 1038 / 1081, not 1038.5 / 1081 (0.960685).
        {"Kc Kd 2h 7s 9c", 3720,
         "ahead  is 1038  \n"
         "tied   is 1  \n"
         "behind is 42  \n"
         "strength is 0.960222  \n"},
        {"2c 7d Ah Ks 9c", 6304,
         "ahead  is 144  \n"
         "tied   is 9  \n"
         "behind is 928  \n"
         "strength is 0.136910  \n"},
        {"Jh Ts 9c 8d 2h", 7221,
         "ahead  is 280  \n"
         "tied   is 9  \n"
         "behind is 792  \n"
         "strength is 0.262720  \n"},
    };
    init_deck(deck);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.cards);
        const std::vector<int> i = testing::parse_indexes(c.cards);
        EXPECT_EQ(eval_5cards(deck[i[0]], deck[i[1]], deck[i[2]], deck[i[3]], deck[i[4]]), c.ours);
        // A strength lies between 0 and 1, so -1 cannot pass for a result if the lambda never
        // assigns one.
        float strength = -1;
        EXPECT_EQ(testing::captured_stdout(
                      [&] { strength = handStrength(i[0], i[1], i[2], i[3], i[4]); }),
                  c.printed);
        // The returned value, formatted like the printed line, must occur in the expected text;
        // this ties the return value to the output.
        char text[32];
        std::snprintf(text, sizeof text, "strength is %f  \n", strength);
        EXPECT_NE(std::string(c.printed).find(text), std::string::npos);
    }
}

TEST(Strength, ReturnsTheSinglePrecisionQuotient) {
    init_deck(deck);
    const std::vector<int> i = testing::parse_indexes("2c 7d Ah Ks 9c");
    float strength = -1;
    testing::captured_stdout([&] { strength = handStrength(i[0], i[1], i[2], i[3], i[4]); });
    // Exact equality holds because 148 and 1081 are both exact as floats and the one division
    // rounds the same way on both sides.
    EXPECT_EQ(strength, (144.0f + 4.0f) / 1081.0f);  // nine ties count as four
}

// Each index is checked before deck is read with it, and the five must differ; deck must be
// filled.
TEST(StrengthDeathTest, FiveDistinctDeckIndexesOfAFilledDeck) {
    if (!testing::kAssertionsOn) GTEST_SKIP() << "assert is off in this build";
    init_deck(deck);
    // Each row breaks a single rule, so the assertion that fires is the one named: 52 is the first
    // index past the deck, and the last row repeats 2.
    const struct {
        int cards[5];
        const char* check;
    } kCases[] = {
        {{0, 1, 2, 3, 60}, "is_deck_index(board3)"},
        {{-1, 1, 2, 3, 4}, "is_deck_index(hole1)"},
        {{0, 52, 2, 3, 4}, "is_deck_index(hole2)"},
        {{0, 1, 2, 3, 2}, "all_distinct(given, 5)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.check);
        const int* i = c.cards;
        EXPECT_DEATH(handStrength(i[0], i[1], i[2], i[3], i[4]),
                     testing::failed_assertion(c.check));
    }
    // The deck is cleared inside the death statement, which runs in a child process, so this
    // process keeps its filled deck.
    EXPECT_DEATH(
        {
            std::fill(deck, deck + 52, 0);
            handStrength(0, 1, 2, 3, 4);
        },
        testing::failed_assertion("deck_is_filled(deck)"));
}

}  // namespace
}  // namespace korvane
