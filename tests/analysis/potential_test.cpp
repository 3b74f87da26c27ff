// Hand potential and effective strength on the three examples: whole reports and results.
//
// The expected reports follow from the counts of the examples. With five distinct cards there
// are 1081 holdings and 990 runouts for each, so a row of the transition table holds 990 times
// the number of holdings in its state now: the rows behind, tied and ahead of a call of Ppot and
// Npot add up to 1081 * 990 = 1070190.
#include "korvane/analysis/potential.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "korvane/analysis/cards.h"
#include "support/assertions.h"
#include "support/captured.h"
#include "support/hands.h"

namespace korvane {
namespace {

// Returns a float as the output stream writes it by default (six significant digits).
std::string streamed(float x) {
    std::ostringstream out;
    out << x;
    return out.str();
}

class Potential : public ::testing::Test {
protected:
    void SetUp() override { init_deck(deck); }
};

// 5c 6c / 7c 8c Ah: ace-eight-seven-six-five high, value 6645 (459 high-card rank sets rank above
// it). Now 120 holdings are worse, 9 tie (a five and a six of the other suits) and 952 are
// better: rows behind 952 * 990 = 942480, tied 9 * 990 = 8910, ahead 120 * 990 = 118800.
const char kFlushDrawStrength[] =
    "ahead  is 120  \n"
    "tied   is 9  \n"
    "behind is 952  \n"
    "strength is 0.114709  \n";
const char kFlushDrawPpot[] =
    "ourrank 6645\n"
    "1081count \n"
    "1620:p1 5144.5:p2 551564:p3 942480:p4 \n"
    "8910:p5 0.00545847:p6 0.585226:p7 0.181818:p8 0.772503:p9 ";
const char kFlushDrawNpot[] =
    "ourrank 6645\n"
    "1081count \n"
    "15493:p1 22.5:p2 9201:p3 118800:p4 \n"
    "8910:p5 0.130412:p6 0.0774495:p7 0.00252525:p8 0.210387:p9 ";

TEST_F(Potential, FlushDrawReportsAndResults) {
    const std::vector<int> cards = testing::parse_indexes("5c 6c 7c 8c Ah");
    float pp = -1;
    float np = -1;
    EXPECT_EQ(testing::captured_stdout([&] { pp = Ppot(cards.data()); }), kFlushDrawPpot);
    EXPECT_EQ(testing::captured_stdout([&] { np = Npot(cards.data()); }), kFlushDrawNpot);

    // p9 is the sum of three single-precision terms, rounded once.
    EXPECT_EQ(pp, static_cast<float>(static_cast<double>(5144.5f / 942480.0f) +
                                     static_cast<double>(551564.0f / 942480.0f) +
                                     static_cast<double>(1620.0f / 8910.0f)));
    EXPECT_EQ(np, static_cast<float>(static_cast<double>(15493.0f / 118800.0f) +
                                     static_cast<double>(9201.0f / 118800.0f) +
                                     static_cast<double>(22.5f / 8910.0f)));

    // Ppot's report leaves its line open, so Npot's "ourrank" continues it.
    float ehs = -1;
    EXPECT_EQ(testing::captured_stdout([&] { ehs = EHS(cards.data()); }),
              std::string(kFlushDrawStrength) + kFlushDrawPpot + kFlushDrawNpot);
    const float hs = 124.0f / 1081.0f;  // 120 + 9 / 2 (integer halving) of 1081
    EXPECT_EQ(ehs, static_cast<float>((1.0 - np) * hs + (1.0 - hs) * pp));
    EXPECT_EQ(streamed(ehs), "0.774466");
}

// Kc Kd / 2h 7s 9c: 1038 holdings worse, 1 tied (the other kings, tied on every runout), 42
// better. Rows: behind 42 * 990 = 41580, tied 990 (all staying tied), ahead 1038 * 990.
// Ppot 0.194228 = 8076 / 41580 and Npot 0.138752 = 142584 / 1027620: no other whole count of
// runouts prints so.
TEST_F(Potential, KingsReportsAndResult) {
    const std::vector<int> cards = testing::parse_indexes("Kc Kd 2h 7s 9c");
    float ehs = -1;
    EXPECT_EQ(testing::captured_stdout([&] { ehs = EHS(cards.data()); }),
              "ahead  is 1038  \n"
              "tied   is 1  \n"
              "behind is 42  \n"
              "strength is 0.960222  \n"
              "ourrank 3720\n"
              "1081count \n"
              "0:p1 0:p2 8076:p3 41580:p4 \n"
              "990:p5 0:p6 0.194228:p7 0:p8 0.194228:p9 "
              "ourrank 3720\n"
              "1081count \n"
              "0:p1 0:p2 142584:p3 1.02762e+06:p4 \n"
              "990:p5 0:p6 0.138752:p7 0:p8 0.138752:p9 ");
    EXPECT_EQ(streamed(ehs), "0.834716");
}

// Ac Ad / Ah As Kc: ahead of every holding now, so the rows behind and tied are empty and their
// terms are 0 without a division; 30 runouts end behind (a straight flush for the opponent).
TEST_F(Potential, FourAcesReportsAndResult) {
    const std::vector<int> cards = testing::parse_indexes("Ac Ad Ah As Kc");
    float ehs = -1;
    EXPECT_EQ(testing::captured_stdout([&] { ehs = EHS(cards.data()); }),
              "ahead  is 1081  \n"
              "tied   is 0  \n"
              "behind is 0  \n"
              "strength is 1.000000  \n"
              "ourrank 11\n"
              "1081count \n"
              "0:p1 0:p2 0:p3 0:p4 \n"
              "0:p5 0:p6 0:p7 0:p8 0:p9 "
              "ourrank 11\n"
              "1081count \n"
              "0:p1 0:p2 30:p3 1.07019e+06:p4 \n"
              "0:p5 0:p6 2.80324e-05:p7 0:p8 2.80324e-05:p9 ");
    EXPECT_EQ(streamed(ehs), "0.999972");
    EXPECT_EQ(ehs, static_cast<float>(1.0 - static_cast<double>(30.0f / 1070190.0f)));
}

TEST(EffectiveStrength, RoundsOnceFromDoublePrecision) {
    // Inputs for which evaluating the formula in single precision gives another float.
    const struct {
        float hs, pp, np;
    } kCases[] = {{1.0f / 1081, 0.004f, 0.25f}, {1.0f / 1081, 0.007f, 0.25f}};
    for (const auto& c : kCases) {
        // One operation per statement, so that no compiler fuses a multiply and an add.
        volatile float kept = (1.0f - c.np) * c.hs;
        volatile float gained = (1.0f - c.hs) * c.pp;
        const float single = kept + gained;
        volatile double kept_exactly = (1.0 - static_cast<double>(c.np)) * c.hs;
        volatile double gained_exactly = (1.0 - static_cast<double>(c.hs)) * c.pp;
        const float once = static_cast<float>(kept_exactly + gained_exactly);
        ASSERT_NE(once, single);
        EXPECT_EQ(detail::effective_strength(c.hs, c.pp, c.np), once);
    }
}

// Each index is checked before it marks a card as used (60 would write past that array), the five
// must differ, and deck must be filled. EHS is checked by handStrength, which it calls first.
TEST(PotentialDeathTest, FiveDistinctDeckIndexesOfAFilledDeck) {
    if (!testing::kAssertionsOn) GTEST_SKIP() << "assert is off in this build";
    init_deck(deck);
    const int sixty[5] = {0, 1, 2, 3, 60};
    const int below[5] = {-1, 1, 2, 3, 4};
    const int twice[5] = {7, 1, 2, 3, 7};
    const int fine[5] = {0, 1, 2, 3, 4};
    EXPECT_DEATH(Ppot(sixty), testing::failed_assertion("is_deck_index(cards[n])"));
    EXPECT_DEATH(Npot(below), testing::failed_assertion("is_deck_index(cards[n])"));
    EXPECT_DEATH(Ppot(twice), testing::failed_assertion("all_distinct(cards, 5)"));
    EXPECT_DEATH(EHS(sixty), testing::failed_assertion("is_deck_index(board3)"));
    EXPECT_DEATH(
        {
            std::fill(deck, deck + 52, 0);
            Npot(fine);
        },
        testing::failed_assertion("deck_is_filled(deck)"));
}

}  // namespace
}  // namespace korvane
