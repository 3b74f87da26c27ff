// Percentage ranges: the classes of starting hands against a plain ranking of the 1326 holdings,
// bands that meet sharing no class, the sizes that the nearest whole classes allow, and ranges
// known from the published equities of the best pairs against a random hand.
#include "korvane/engine/preflop_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "korvane/engine/error.h"
#include "korvane/engine/range.h"

namespace korvane {
namespace {

// A plain ranking: every holding with its points from the table, by its ranks and suits as the
// table's layout places them, the holdings sorted from the best class down.
struct Ranked {
    int holding;
    std::uint32_t points;
    int cell;  // the table's index, which tells the holdings of one class from another
};

std::vector<Ranked> plain_ranking() {
    std::vector<Ranked> all;
    for (int a = 0; a < kDeckCards; ++a)
        for (int b = a + 1; b < kDeckCards; ++b) {
            const int ra = card_rank(a), rb = card_rank(b);
            const int high = std::max(ra, rb), low = std::min(ra, rb);
            // Pairs on the diagonal, suited hands with the higher rank as row, offsuit hands with
            // the higher rank as column.
            const int cell = high == low                    ? high * 14
                             : card_suit(a) == card_suit(b) ? high * 13 + low
                                                            : low * 13 + high;
            all.push_back({holding_index(a, b), kPreflopPoints[cell], cell});
        }
    std::stable_sort(all.begin(), all.end(), [](const Ranked& x, const Ranked& y) {
        return x.points != y.points ? x.points > y.points : x.cell < y.cell;
    });
    return all;
}

// The holdings of the classes whose holdings' middle place in the plain ranking, in percent of
// 1326, is at or above from and below to.
std::vector<int> plain_band(const std::vector<Ranked>& ranked, double from, double to) {
    std::vector<int> out;
    for (std::size_t i = 0; i < ranked.size();) {
        std::size_t j = i;
        while (j < ranked.size() && ranked[j].cell == ranked[i].cell) ++j;
        const double middle = (static_cast<double>(i + j) / 2) * 100 / kHoldings;
        if (middle >= from && middle < to)
            for (std::size_t k = i; k < j; ++k) out.push_back(ranked[k].holding);
        i = j;
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<int> holdings_of(const Range& r) {
    std::vector<int> out;
    for (int h = 0; h < kHoldings; ++h)
        if (r.weight(h) > 0) out.push_back(h);
    return out;
}

TEST(PreflopOrder, PercentagesAgainstAPlainRanking) {
    const std::vector<Ranked> ranked = plain_ranking();
    const struct {
        const char* term;
        double from, to;
    } kCases[] = {
        {"15%", 0, 15},     {"top 10%", 0, 10}, {"TOP2.5%", 0, 2.5},        {"5-20%", 5, 20},
        {"5%-20%", 5, 20},  {"0-100%", 0, 100}, {"33.3-66.7%", 33.3, 66.7}, {"99-100%", 99, 100},
        {"top 50%", 0, 50}, {"0.5%", 0, 0.5},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.term);
        EXPECT_EQ(holdings_of(Range::parse(c.term)), plain_band(ranked, c.from, c.to));
    }
}

// Bands that meet share no class and together are every holding; the top p % holds the whole
// classes nearest to p % of the holdings, within half of a class of 12.
TEST(PreflopOrder, BandsThatMeetCoverEveryHoldingOnce) {
    const std::vector<double> ends = {0, 0.9, 4, 10, 17.5, 30, 55, 80, 99.5, 100};
    std::vector<int> seen(kHoldings, 0);
    for (std::size_t i = 0; i + 1 < ends.size(); ++i)
        for (const int h : holdings_of(preflop_band(ends[i], ends[i + 1]))) ++seen[h];
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), kHoldings);
    for (const double p : {1.0, 3.0, 7.5, 15.0, 25.0, 42.0, 64.0, 90.0}) {
        SCOPED_TRACE(p);
        const double wanted = p / 100 * kHoldings;
        EXPECT_LE(std::abs(preflop_band(0, p).count() - wanted), 6.0);
    }
}

// Against a random hand the pairs lead: AA 85.2 %, KK 82.4 %, QQ 79.9 %, JJ 77.5 %, TT 75.0 %,
// and the best hand that is no pair, AKs, 67.0 %, comes after 88 (69.2 %).
TEST(PreflopOrder, KnownRanges) {
    const struct {
        const char* term;
        const char* same_as;
    } kCases[] = {
        // AA is the first 6 of 1326 holdings (0.45 %), its middle at 3 (0.23 %).
        {"0.5%", "AA"},
        // 2 % is 26.5 holdings: AA to JJ take 24, and the middle of TT (27) is past it.
        {"2%", "JJ+"},
        {"0.5-2%", "KK-JJ"},
        // The pairs down to 88 take 42 holdings, 3.17 %: AKs's middle is at 44.
        {"3.2%", "88+"},
        {"3.5%", "88+, AKs"},
        {"100%", "random"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.term);
        EXPECT_EQ(Range::parse(c.term).weights(), Range::parse(c.same_as).weights());
    }
    // A weight on a percentage, and a later term over part of it.
    const Range r = Range::parse("10%:0.5, 2%"), ten = Range::parse("10%"),
                top2 = Range::parse("JJ+");
    for (int h = 0; h < kHoldings; ++h)
        EXPECT_EQ(r.weight(h), top2.weight(h) > 0 ? 1.0 : ten.weight(h) * 0.5) << h;
}

TEST(PreflopOrder, BadPercentages) {
    const std::string kHelp =
        "(a percentage of the holdings is 15%, top 15% or a band such as 5-20%, above 0 and at "
        "most 100)";
    const struct {
        const char* text;
        std::string message;
    } kCases[] = {
        {"0%", "bad range term \"0%\" " + kHelp},
        {"101%", "bad range term \"101%\" " + kHelp},
        {"top%", "bad range term \"top%\" " + kHelp},
        {"AA, x%", "bad range term \"x%\" " + kHelp},
        {"1e1%", "bad range term \"1e1%\" " + kHelp},
        {"5-%", "bad range term \"5-%\" " + kHelp},
        {"20-5%",
         "bad range term \"20-5%\" (a band of percentages names the lower end first, as in "
         "5-20%)"},
        {"0.1%",
         "bad range term \"0.1%\" (no class of starting hands has the middle of its holdings in "
         "it)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        try {
            Range::parse(c.text);
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace korvane
