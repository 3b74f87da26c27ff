// Ranges: the notation's terms by their holdings, weights, the canonical form read back, the
// grid, and the messages of bad terms.
#include "korvane/engine/range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "korvane/core/random.h"
#include "korvane/engine/error.h"

namespace korvane {
namespace {

// Checks range text by parsing it and looking at the outcome from several sides: holding counts,
// single weights, the printed form, the grid and the error text. Most tests run a table of cases
// through Range::parse, and the canonical and random tests also print a range and parse it again.
// Every test builds its own ranges, so their order does not matter. The helper here goes from card
// text to holding index to weight. It reads two cards without checking how many were parsed, so
// its text must name two.
double weight_of(const Range& r, const char* two_cards) {
    const std::vector<int> c = parse_cards(two_cards);
    return r.weight(holding_index(c[0], c[1]));
}

TEST(Range, HoldingNumbers) {
    // Both functions must be inverses over the whole index range, with the lower card in low and
    // the index the same whichever card is given first. The other tests address holdings through
    // these numbers.
    for (int h = 0; h < kHoldings; ++h) {
        const HoldingCards c = holding_cards(h);
        ASSERT_LT(c.low, c.high);
        ASSERT_EQ(holding_index(c.low, c.high), h);
        ASSERT_EQ(holding_index(c.high, c.low), h);
        ASSERT_EQ(holding_set(h).size(), 2);
    }
}

TEST(Range, TermsCountTheirHoldings) {
    // The counts follow from 6 holdings to a pair, 4 to a suited rank pair and 12 to an offsuit
    // one. "K9o+" keeps the king and raises the nine as far as the queen: 4 kickers times 12 is
    // 48. "22+,AQs+,AKo" is 78 + 8 + 12 = 98.
    const struct {
        const char* text;
        int count;
    } kCases[] = {
        {"AA", 6},          {"AKs", 4},
        {"AKo", 12},        {"AK", 16},
        {"TT+", 30},        {"A2s+", 48},
        {"K9o+", 48},       {"K9+", 64},
        {"22-55", 24},      {"55-22", 24},
        {"A2s-A5s", 16},    {"A5s-A2s", 16},
        {"KTo-K7o", 48},    {"KT-K7", 64},
        {"AhKh", 1},        {"KhAh", 1},
        {"random", 1326},   {"any", 1326},
        {"RANDOM", 1326},   {"aks", 4},
        {"qq+, aks", 22},   {"22+,AQs+,AKo", 98},
        {" AA , KK ", 12},  {"AA, AA, AhAd", 6},  // a holding named twice counts once
        {"32o", 12},        {"AKs:0.5", 4},
        {"random:1", 1326},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Range::parse(c.text).count(), c.count);
    }
}

TEST(Range, TermsHoldTheRightHoldings) {
    const Range r = Range::parse("AKs, TT+, K9o+, 22-33, A2s-A3s");
    for (const char* in :
         {"AhKh", "AsKs", "AcAd", "KcKd", "TsTh", "KdQc", "Kc9d", "2c2d", "3h3s", "Ac2c", "As3s"})
        EXPECT_EQ(weight_of(r, in), 1.0) << in;
    // Near misses, one step outside a term: 99 under TT+, K8o under K9o+, A4s past the A2s-A3s
    // span, and hands of the right ranks but the wrong suitedness.
    for (const char* out : {"AhKd", "9c9d", "Kc8d", "Kc9c", "4c4d", "Ac4c", "Ac2d", "AcQc"})
        EXPECT_EQ(weight_of(r, out), 0.0) << out;
}

TEST(Range, WeightsAndTheLastTerm) {
    // A later term overwrites the weight of an earlier one and does not add to it. Here random
    // resets AA and KK to 0.1, and QQ, coming last, is back at the default weight of 1.
    const Range r = Range::parse("AA:0.5, AhAd, KK:.25, random:0.1, QQ");
    EXPECT_EQ(weight_of(r, "AcAs"), 0.1);  // random came later than AA
    EXPECT_EQ(weight_of(r, "QcQd"), 1.0);
    EXPECT_EQ(weight_of(r, "7c2d"), 0.1);
    const Range s = Range::parse("AA:0.5, AhAd, KK:.25");
    EXPECT_EQ(weight_of(s, "AcAs"), 0.5);
    EXPECT_EQ(weight_of(s, "AhAd"), 1.0);
    EXPECT_EQ(weight_of(s, "KhKd"), 0.25);
    EXPECT_EQ(s.count(), 12);
    // AhAd was raised to 1, so five of the six AA holdings keep 0.5; with six KK at 0.25 the total
    // is 2.5 + 1 + 1.5 = 5.
    EXPECT_DOUBLE_EQ(s.total_weight(), 5 * 0.5 + 1 + 6 * 0.25);
    EXPECT_TRUE(Range().empty());
    Range t;
    t.set_weight(5, 0.5);
    EXPECT_EQ(t.weight(5), 0.5);
    EXPECT_EQ(t.count(), 1);
    EXPECT_THROW(t.set_weight(kHoldings, 1), EngineError);
    EXPECT_THROW(t.set_weight(-1, 1), EngineError);
    EXPECT_THROW(t.set_weight(5, 1.5), EngineError);
    EXPECT_THROW(t.set_weight(5, -0.5), EngineError);
    // NaN compares false with everything, so a check that only asks for below 0 or above 1 would
    // let it through.
    EXPECT_THROW(t.set_weight(5, std::nan("")), EngineError);
    EXPECT_EQ(t.weight(5), 0.5);  // a refused weight leaves the last one
    try {
        t.set_weight(5, 1.5);
        // Without this line the test would pass silently if nothing were thrown, since the message
        // is compared only in the handler.
        ADD_FAILURE() << "a weight of 1.5 was taken";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(), "weight 1.5 is outside 0..1");
    }
    EXPECT_EQ(Range::single(38, 51).count(), 1);
    EXPECT_THROW(Range::single(3, 3), EngineError);
    // Card indexes run from 0 to 51, so 52 is the first one refused.
    EXPECT_THROW(Range::single(3, 52), EngineError);
    EXPECT_EQ(Range::random().count(), kHoldings);
}

// The canonical form, written from its rules; every form reads back to its range.
TEST(Range, CanonicalForm) {
    // Runs are joined before suited and offsuit are: AKo with AQo gives AQo+, which leaves AKs on
    // its own instead of forming AK. A rank pair whose holdings differ in weight falls apart into
    // single holdings.
    const struct {
        const char *text, *canonical;
    } kCases[] = {
        {"QQ+, AKs", "QQ+, AKs"},
        {"22+,AQs+,AKo", "22+, AQs+, AKo"},
        {"AKs, AKo", "AK"},
        {"AKo, AQo, AKs", "AKs, AQo+"},
        {"KK, QQ, JJ", "KK-JJ"},
        {"A2s-A5s", "A5s-A2s"},
        {"K9+, K2o", "K9+, K2o"},
        {"KhAh", "AhKh"},
        {"any", "random"},
        {"any:0.5", "random:0.5"},
        {"KK, AA:0.25", "AA:0.25, KK"},
        {"AKs, AhKh:0.5", "AcKc, AdKd, AhKh:0.5, AsKs"},
        {"T9s:0.125, 98s:0.125, 87s", "T9s:0.125, 98s:0.125, 87s"},  // no span across tops
        {"J9s:0.125, JTs:0.125, J8s", "J9s+:0.125, J8s"},
        {"J7s:0.5, J8s:0.5, J2s", "J8s-J7s:0.5, J2s"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const Range r = Range::parse(c.text);
        EXPECT_EQ(r.to_string(), c.canonical);
        EXPECT_EQ(Range::parse(r.to_string()), r);
    }
    EXPECT_EQ(Range().to_string(), "");
}

TEST(Range, RandomRangesReadBack) {
    // The fixed seed makes a failing range come up again on the next run.
    SplitMix64 draws(3);
    // One third has no finite decimal form, so it tests that weights are printed with enough
    // digits to be read back.
    const double kWeights[] = {1, 0.5, 0.25, 0.3, 1.0 / 3, 0.7};
    for (int n = 0; n < 200; ++n) {
        Range r;
        // Whole cells at a weight, then single holdings at another.
        for (int cells = draws.below(30); cells-- > 0;) {
            const int a = draws.below(52);
            // Each holding pairs card a with a card of its own rank or the next one up, where % 13
            // wraps from ace to deuce. The draw is made anew for every b, so only some of the
            // matching cards are taken.
            for (int b = 0; b < 52; ++b)
                if (b != a && card_rank(b) == (card_rank(a) + draws.below(2)) % 13)
                    r.set_weight(holding_index(a, b), kWeights[n % 6]);
        }
        // These come second, so a single holding can overwrite one set above and split a cell into
        // different weights.
        for (int singles = draws.below(20); singles-- > 0;)
            r.set_weight(draws.below(kHoldings), kWeights[draws.below(6)]);
        ASSERT_EQ(Range::parse(r.to_string()), r) << r.to_string();
    }
}

TEST(Range, Grid) {
    const RangeGrid g = Range::parse("AKs, QQ, 72o:0.5").grid();
    // Rows and columns count down from the ace, so rank r sits at 12 - r. Suited cells take the
    // high card as row, offsuit cells the low card: 72o has ranks 5 and 0 and lands in row 12,
    // column 7.
    const RangeCell& aks = g.cells[0][1];  // row A, column K, above the diagonal
    EXPECT_EQ(aks.high, 12);
    EXPECT_EQ(aks.low, 11);
    EXPECT_TRUE(aks.suited);
    EXPECT_EQ(aks.size, 4);
    EXPECT_EQ(aks.holdings, 4);
    EXPECT_EQ(aks.weight, 4);
    const RangeCell& qq = g.cells[2][2];
    EXPECT_EQ(qq.size, 6);
    EXPECT_EQ(qq.holdings, 6);
    const RangeCell& seven_deuce = g.cells[12][7];  // row 2, column 7: below the diagonal
    EXPECT_EQ(seven_deuce.high, 5);
    EXPECT_EQ(seven_deuce.low, 0);
    EXPECT_FALSE(seven_deuce.suited);
    EXPECT_EQ(seven_deuce.size, 12);
    // The weight is a sum over holdings, not an average: 12 at 0.5 make 6.
    EXPECT_EQ(seven_deuce.weight, 6);
    EXPECT_EQ(g.cells[1][0].holdings, 0);  // AKo
    EXPECT_EQ(g.holdings, 22);
    EXPECT_EQ(g.weight, 16);
    // 13 pairs of 6, 78 suited cells of 4 and 78 offsuit cells of 12 add up to 1326, so no holding
    // is left out or counted in two cells.
    int sizes = 0;
    for (const auto& row : g.cells)
        for (const RangeCell& c : row) sizes += c.size;
    EXPECT_EQ(sizes, kHoldings);
}

// The spellings people type for one range: a holding with a blank, in lower case, with the suit
// symbols; "10" for a ten in cards and in rank pairs.
TEST(Range, SpellingsOfOneRange) {
    const struct {
        const char* want;
        std::vector<const char*> spellings;
    } kCases[] = {
        {"AhKh", {"Ah Kh", "ah kh", "KH AH", "A♥K♥", "a♡ k♥\ufe0f", " Ah  Kh :1"}},
        {"TsTh:0.5", {"10s10h:0.5", "10♠ T♥:.5", "th ts:0.50"}},
        {"ATs", {"A10s", "a10S"}},
        {"TT+", {"1010+", "tt+"}},
        {"KTo-K7o", {"K10o-K7o", "K7o-K10o"}},
        {"T9", {"109"}},
        {"AhKh, QQ, 2c2d", {"Ah Kh,QQ,2♣ 2♦", "ah kh , qq , 2c 2d"}},
    };
    for (const auto& c : kCases) {
        const Range want = Range::parse(c.want);
        for (const char* text : c.spellings) {
            SCOPED_TRACE(text);
            EXPECT_EQ(Range::parse(text), want);
        }
    }
}

TEST(Range, BadTermsAreErrorsNamingThem) {
    // Only the offending term is quoted, as typed and with its weight but without the blanks
    // around it: "QQ, Ah" reports "Ah", and "10A" is not rewritten as "TA". An exponent is refused
    // even where its value would be in range, as in 1e-1.
    const struct {
        const char *text, *message;
    } kCases[] = {
        {"AKx",
         "bad range term \"AKx\" (a term is a pair such as TT, a rank pair such as AKs, "
         "AKo or AK, one of them with + or a span such as 22-55 or A5s-A2s, a holding such "
         "as AhKh, a percentage such as 15%, or random; a weight such as :0.5 may follow)"},
        {"QQ+, KA", "bad range term \"KA\" (name the higher rank first, as in AKs)"},
        {"AA, ", "bad range term \"\" (an empty term, between two commas or at an end)"},
        {"AKs:0",
         "bad range term \"AKs:0\" (a weight is a decimal number above 0 and at most 1, as in "
         ":0.5)"},
        {"AKs:1.5",
         "bad range term \"AKs:1.5\" (a weight is a decimal number above 0 and at most 1, as in "
         ":0.5)"},
        {"AKs:1e-1",
         "bad range term \"AKs:1e-1\" (a weight is a decimal number above 0 and at most 1, as in "
         ":0.5)"},
        {"AhAh", "bad range term \"AhAh\" (a holding is two different cards)"},
        {"Ah ah", "bad range term \"Ah ah\" (a holding is two different cards)"},
        {"AhKhQh", "bad range term \"AhKhQh\" (a holding is two cards, not 3)"},
        {"QQ, Ah", "bad range term \"Ah\" (a holding is two cards, not 1)"},
        {"A10x",
         "bad range term \"A10x\" (a term is a pair such as TT, a rank pair such as AKs, "
         "AKo or AK, one of them with + or a span such as 22-55 or A5s-A2s, a holding such "
         "as AhKh, a percentage such as 15%, or random; a weight such as :0.5 may follow)"},
        {"Ah K",
         "bad range term \"Ah K\" (a term is a pair such as TT, a rank pair such as AKs, "
         "AKo or AK, one of them with + or a span such as 22-55 or A5s-A2s, a holding such "
         "as AhKh, a percentage such as 15%, or random; a weight such as :0.5 may follow)"},
        {"10A", "bad range term \"10A\" (name the higher rank first, as in AKs)"},
        {"AAs", "bad range term \"AAs\" (a pair is neither suited nor offsuit)"},
        {"22-AKs",
         "bad range term \"22-AKs\" (a span joins two pairs, or two rank pairs of one kind and top "
         "rank)"},
        {"A2s-K5s",
         "bad range term \"A2s-K5s\" (a span joins two pairs, or two rank pairs of one kind and "
         "top rank)"},
        {"", "empty range (no term)"},
        {" ", "empty range (no term)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        try {
            Range::parse(c.text);
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            // The whole message is compared, so any change of wording in the parser has to be made
            // in this table too.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace korvane
