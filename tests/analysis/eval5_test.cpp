// The five-card evaluator: the example hands, every hand of the deck, and the product search.
#include "korvane/analysis/eval5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "korvane/analysis/cards.h"
#include "korvane/analysis/tables.h"
#include "support/assertions.h"
#include "support/captured.h"
#include "support/hands.h"
#include "support/three_way_search.h"

namespace korvane {
namespace {

// Every row runs through both entry points: eval_5hand takes the array in the written order,
// eval_5cards takes the five codes in all 120 orders, since a hand's value must not depend on the
// order of its cards.
TEST(Eval5, ExampleHandsInEveryOrder) {
    const struct {
        const char* hand;
        short value;
    } kCases[] = {
        // Straight flushes, the wheel last; four of a kind; full house.
        {"As Ks Qs Js Ts", 1},
        {"5h 4h 3h 2h Ah", 10},
        {"Ac Ad Ah As Kc", 11},
        {"2c 2d 2h 2s 3c", 166},
        {"Ac Ad Ah Kc Kd", 167},
        // Flush; straight; two pair; one pair; high card.
        {"Ac Kc Qc Jc 9c", 323},
        {"7h 5h 4h 3h 2h", 1599},
        {"Ad Kc Qh Js Tc", 1600},
        {"5c 4d 3h 2s Ac", 1609},
        {"Ac Ad Kh Ks Qc", 2468},
        {"3c 3d 2h 2s 4c", 3325},
        {"Ac Ad Kh Qs Jc", 3326},
        {"2c 2d 3h 4s 5c", 6185},
        {"Ac Kd Qh Js 9c", 6186},
        {"7c 5d 4h 3s 2c", 7462},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.hand);
        std::vector<int> hand = testing::parse_hand(c.hand);
        EXPECT_EQ(eval_5hand(hand.data()), c.value);
        // next_permutation stops after the last ascending arrangement, so starting unsorted would
        // skip every order that sorts before the first one.
        std::sort(hand.begin(), hand.end());
        do {
            ASSERT_EQ(eval_5cards(hand[0], hand[1], hand[2], hand[3], hand[4]), c.value);
        } while (std::next_permutation(hand.begin(), hand.end()));
    }
}

TEST(Eval5, EveryHandOfTheDeck) {
    int codes[52];
    init_deck(codes);
    std::array<int, 10> per_category{};
    // Indexed by hand value from 1; slot 0 stays unused, which is why the search for gaps below
    // starts at begin() + 1.
    std::vector<int> per_value(kWorstHandValue + 1);
    int hands = 0;
    // Strictly rising indexes visit each set of five cards once, which gives 52 choose 5 = 2598960
    // hands.
    for (int a = 0; a < 48; ++a)
        for (int b = a + 1; b < 49; ++b)
            for (int c = b + 1; c < 50; ++c)
                for (int d = c + 1; d < 51; ++d)
                    for (int e = d + 1; e < 52; ++e) {
                        const short v =
                            eval_5cards(codes[a], codes[b], codes[c], codes[d], codes[e]);
                        // Must come before the counting: v indexes per_value, and ASSERT leaves
                        // the test before a value out of range could write outside it.
                        ASSERT_TRUE(v >= 1 && v <= kWorstHandValue) << a << b << c << d << e;
                        ++per_category[hand_rank(v)];
                        ++per_value[v];
                        ++hands;
                    }
    EXPECT_EQ(hands, 2598960);
    // Slot 0 is no category. The nine counts add up to 2598960; the 5108 flushes, for example, are
    // 4 suits times the 1277 values 323 to 1599.
    EXPECT_EQ(per_category, (std::array<int, 10>{0, 40, 624, 3744, 5108, 10200, 54912, 123552,
                                                 1098240, 1302540}));
    // No value from 1 to kWorstHandValue is left unreached.
    EXPECT_EQ(std::count(per_value.begin() + 1, per_value.end(), 0), 0);
    // A flush value is reached by the four suits, four of a kind by the four kickers' suits.
    EXPECT_EQ(per_value[1], 4);
    EXPECT_EQ(per_value[323], 4);
    EXPECT_EQ(per_value[11], 4);
    EXPECT_EQ(per_value[7462], 1020);  // 4^5 suits, less the 4 flushes
}

TEST(Eval5, FinditFindsEveryProductAtItsPosition) {
    // The two ends of the product range: four deuces and a three give 2^4 * 3 = 48, four aces and
    // a king 41^4 * 37 = 104553157.
    EXPECT_EQ(findit(48), 0);
    EXPECT_EQ(findit(104553157), 4887);
    const std::string errors = testing::captured_stderr([] {
        // ASSERT returns from the lambda only, so the check of the captured text still runs after
        // a failure.
        for (int i = 0; i < kRepeatedRankClasses; ++i) ASSERT_EQ(findit(products[i]), i);
    });
    EXPECT_EQ(errors, "");
}

using testing::three_way_search;

TEST(Eval5, FinditReportsEveryKeyThatNoHandHas) {
    std::vector<int> misses = {0, 1, -1, 47, 104553158, INT_MAX, INT_MIN};
    // The neighbours of a product are the nearest misses. One may itself be a product, so
    // three_way_search filters those out. A key can be listed twice, as 47 is, which does no harm
    // because the expected text is built from the same list.
    for (int i = 0; i < kRepeatedRankClasses; ++i)
        for (int key : {products[i] - 1, products[i] + 1})
            if (three_way_search(key) < 0) misses.push_back(key);
    std::string expected;
    for (int key : misses)
        expected += "ERROR:  no match found; key = " + std::to_string(key) + "\n";
    const std::string errors = testing::captured_stderr([&] {
        for (int key : misses) ASSERT_EQ(findit(key), -1) << key;
    });
    EXPECT_EQ(errors, expected);
    // Guards against a filter that drops nearly every neighbour and leaves the comparison with
    // little to check.
    EXPECT_GT(misses.size(), 4000u);
}

TEST(Eval5, CodesThatAreNoHandGiveNoHandValue) {
    // Five zero codes (a deck before init_deck) have the key 0; five deuces the key 2^5.
    const std::vector<int> deuces = testing::parse_hand("2c 2d 2h 2s 2c");
    short zeros = -1;
    short five_deuces = -1;
    const std::string errors = testing::captured_stderr([&] {
        // The argument check admits 0 beside the card codes, so these calls reach the product
        // search instead of stopping at an assertion.
        zeros = eval_5cards(0, 0, 0, 0, 0);
        five_deuces = eval_5hand(deuces.data());
    });
    EXPECT_EQ(zeros, kNoHandValue);
    EXPECT_EQ(five_deuces, kNoHandValue);
    EXPECT_EQ(errors,
              "ERROR:  no match found; key = 0\n"
              "ERROR:  no match found; key = 32\n");
    // Lets a caller tell the result apart from every real hand value.
    EXPECT_TRUE(kNoHandValue < 1 || kNoHandValue > kWorstHandValue);
}

// Codes that are no card would index flushes and unique5 by a pattern outside them: each
// argument is checked, and the check names it.
TEST(Eval5DeathTest, CodesThatAreNotCards) {
    if (!testing::kAssertionsOn) GTEST_SKIP() << "assert is off in this build";
    const std::vector<int> hand = testing::parse_hand("As Ks Qs Js Ts");
    // Row n replaces the card at position n. The last four rows start from that card's own code
    // and spoil one field: the ten's prime 23, for example, becomes 22.
    const struct {
        int code;
        const char* what;
    } kCases[] = {
        {-1, "every bit set"},
        {hand[1] | (1 << 29), "a bit above the rank bits"},
        {(hand[2] & ~0xF00) | 0xD00, "rank field 13"},
        {hand[3] | 0x4000, "two suit bits"},
        {hand[4] ^ 1, "the wrong prime"},
    };
    for (int position = 0; position < 5; ++position) {
        SCOPED_TRACE(kCases[position].what);
        // A fresh copy keeps the other four codes valid, so only the assertion for this position
        // can fail.
        std::vector<int> codes = hand;
        codes[position] = kCases[position].code;
        const std::string c = "c" + std::to_string(position + 1);
        EXPECT_DEATH(eval_5cards(codes[0], codes[1], codes[2], codes[3], codes[4]),
                     testing::failed_assertion(c + " == 0 || is_card_code(" + c + ")"));
    }
}

}  // namespace
}  // namespace korvane
