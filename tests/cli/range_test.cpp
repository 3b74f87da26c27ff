// korvane-hand range, run as a program: the grid of a range written cell by cell from the
// notation's rules, its holdings and their share of all 1,326.
#include "korvane/engine/range.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_hand.h"

namespace korvane {
namespace {

const std::string kHeading =
    "\n     A    K    Q    J    T    9    8    7    6    5    4    3    2\n";
const std::string kLegend =
    "\npairs on the diagonal, suited above it, offsuit below; each cell the mean weight\n"
    "of its holdings (1 all, . none)\n";
// A row of the grid with no holding.
std::string empty(char rank) {
    return rank +
           std::string("    .    .    .    .    .    .    .    .    .    .    .    .    .\n");
}

TEST(HandRange, GridOfPairsSuitedAndOffsuitHoldings) {
    // AA (6 holdings) and KK on the diagonal, AKs (4) above it (the row the higher rank), KQo
    // at half weight (12) and 72o (12) below it (the column the higher rank), and one holding of
    // QJs, a quarter of its cell: 6 + 6 + 4 + 12 + 12 + 1 = 41 holdings (3.09% of 1,326) of weight
    // 6 + 6 + 4 + 6 + 12 + 1 = 35 (2.64%).
    const char* range = "AA, KK, AKs, KQo:0.5, 72o, QhJh";
    const testing::HandRun run = testing::runHand({"range", range});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string expected =
        "range               " + Range::parse(range).to_string() +
        "\n"
        "holdings            41 of 1,326 (3.09%), weight 35 (2.64%)\n" +
        kHeading +
        "A    1    1    .    .    .    .    .    .    .    .    .    .    .\n"
        "K    .    1    .    .    .    .    .    .    .    .    .    .    .\n"
        "Q    .   .5    .  .25    .    .    .    .    .    .    .    .    .\n" +
        empty('J') + empty('T') + empty('9') + empty('8') + empty('7') + empty('6') + empty('5') +
        empty('4') + empty('3') +
        "2    .    .    .    .    .    .    .    1    .    .    .    .    .\n" + kLegend;
    EXPECT_EQ(run.out, expected);
}

// A percentage is shown as the classes it became.
TEST(HandRange, APercentageShowsItsClasses) {
    const testing::HandRun run = testing::runHand({"range", "top 2%"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "range               JJ+\n");
}

TEST(HandRange, HoldingsAndTheirShareOfAll1326) {
    const struct {
        const char* range;
        const char* holdings;  // the second line
    } kCases[] = {
        {"random", "holdings            1,326 of 1,326 (100.00%)\n"},
        {"any:0.5", "holdings            1,326 of 1,326 (100.00%), weight 663 (50.00%)\n"},
        // QQ+ is 18 pairs, AKs 4 holdings: 22 of 1,326.
        {"QQ+, AKs", "holdings            22 of 1,326 (1.66%)\n"},
        // 22-55: four pairs, 24 holdings; A2s-A5s: 16; KTo-K7o: 4 x 12 = 48.
        {"22-55,A2s-A5s, KTo-K7o", "holdings            88 of 1,326 (6.64%)\n"},
        // A holding named twice takes its last weight: 16 holdings of AK, 4 of them at 0.25.
        {"AK, AKs:0.25", "holdings            16 of 1,326 (1.21%), weight 13 (0.98%)\n"},
        // The best 2% against a random hand: AA to JJ, 24 holdings, nearest to 26.5.
        {"2%", "holdings            24 of 1,326 (1.81%)\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.range);
        const testing::HandRun run = testing::runHand({"range", c.range});
        EXPECT_EQ(run.status, 0);
        const std::size_t second = run.out.find('\n') + 1;
        EXPECT_EQ(run.out.substr(second, run.out.find('\n', second) + 1 - second), c.holdings);
    }
}

// The same range as JSON: the same counts, and each cell's mean weight as a number, the grid's
// rows from the ace down (suited above the diagonal, offsuit below).
TEST(HandRange, JsonOfTheSameRange) {
    const char* range = "AA, KK, AKs, KQo:0.5, 72o, QhJh";
    const testing::HandRun run = testing::runHand({"range", "--json", range});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"range", "holdings", "weight", "grid"}));
    EXPECT_EQ(j["range"], Range::parse(range).to_string());
    EXPECT_EQ(j["holdings"], 41);
    EXPECT_EQ(j["weight"], 35.0);
    ASSERT_EQ(j["grid"].size(), 13u);
    double cells = 0;
    for (const auto& row : j["grid"]) {
        ASSERT_EQ(row.size(), 13u);
        for (const auto& cell : row) cells += cell.get<double>();
    }
    // The six non-empty cells: 1 + 1 + 1 + 0.5 + 1 + 0.25.
    EXPECT_EQ(cells, 4.75);
    const auto& g = j["grid"];
    EXPECT_EQ(g[0][0], 1.0);   // AA
    EXPECT_EQ(g[0][1], 1.0);   // AKs
    EXPECT_EQ(g[2][1], 0.5);   // KQo
    EXPECT_EQ(g[2][3], 0.25);  // QJs: one holding of four
    EXPECT_EQ(g[12][7], 1.0);  // 72o
    EXPECT_EQ(g[1][0], 0.0);   // AKo
}

}  // namespace
}  // namespace korvane
