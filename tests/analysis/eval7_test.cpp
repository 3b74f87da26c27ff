// The seven-card evaluator: the example hands and a comparison with a direct search.
#include "korvane/analysis/eval7.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <vector>

#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"
#include "support/assertions.h"
#include "support/hands.h"
#include "support/random.h"

namespace korvane {
namespace {

TEST(Eval7, ExampleHands) {
    const struct {
        const char* hand;
        short value;
    } kCases[] = {
        {"As Ks Qs Js Ts 2c 3d", 1},
        {"9h 8h 7h 6h 5h Ah Ad", 6},  // the straight flush beats the pair of aces
        {"Ac Ad Ah Kc Kd Ks 2h", 167},
        {"2c 3d 4h 5s 7c 8d Ah", 1609},
        {"Ac Ad Kh Ks Qc Qd 2h", 2468},
        {"7c 5d 4h 3s 2c 9d 8h", 7414},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.hand);
        EXPECT_EQ(eval_7hand(testing::parse_hand(c.hand).data()), c.value);
    }
}

// Returns the best eval_5cards value over the five-card subsets of seven codes, chosen by the
// bit masks of 0..127 with five bits set.
short best_of_subsets(const int* hand) {
    short best = SHRT_MAX;
    for (unsigned mask = 0; mask < 128; ++mask) {
        if (std::popcount(mask) != 5) continue;
        int five[5];
        int n = 0;
        for (int i = 0; i < 7; ++i)
            if (mask & (1u << i)) five[n++] = hand[i];
        best = std::min(best, eval_5hand(five));
    }
    return best;
}

TEST(Eval7, BestOfTheSubsetsInAnyOrder) {
    int codes[52];
    init_deck(codes);
    SplitMix64 rng(7);
    for (int round = 0; round < 20000; ++round) {
        std::shuffle(codes, codes + 52, rng);
        const short value = eval_7hand(codes);
        ASSERT_EQ(value, best_of_subsets(codes)) << round;
        std::reverse(codes, codes + 7);
        ASSERT_EQ(eval_7hand(codes), value) << round;
    }
}

// Seven cards must be seven different cards: seven equal codes (valued 0 by the 21 searches,
// each with its message) and a card given twice (a plausible value) are refused, as is a code
// that is no card.
TEST(Eval7DeathTest, SevenDistinctCardCodes) {
    if (!testing::kAssertionsOn) GTEST_SKIP() << "assert is off in this build";
    const std::vector<int> aces(7, testing::parse_hand("As")[0]);
    const std::vector<int> twice = testing::parse_hand("As Kd Qh Jc 9s 2d As");
    std::vector<int> noCard = testing::parse_hand("As Kd Qh Jc 9s 2d 3h");
    noCard[6] = 0;
    EXPECT_DEATH(eval_7hand(aces.data()), testing::failed_assertion("all_distinct(hand, 7)"));
    EXPECT_DEATH(eval_7hand(twice.data()), testing::failed_assertion("all_distinct(hand, 7)"));
    EXPECT_DEATH(eval_7hand(noCard.data()), testing::failed_assertion("is_card_code(hand[i])"));
}

}  // namespace
}  // namespace korvane
