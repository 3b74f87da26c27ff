// The evaluator's tables: the entries their rules fix, and the order of hands they encode.
#include "korvane/analysis/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <tuple>
#include <vector>

namespace korvane {
namespace {

// A wrong entry fails the build here, without a run.
static_assert(primes == std::array<int, 13>{2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41});
static_assert(flushes[0x1F00] == 1 && flushes[0x100F] == 10 && flushes[0x1F] == 9);
static_assert(flushes[7808] == 323 && flushes[47] == 1599);  // A K Q J 9 and 7 5 4 3 2
static_assert(unique5[0x1F00] == 1600 && unique5[0x1F] == 1608 && unique5[0x100F] == 1609);
static_assert(unique5[7808] == 6186 && unique5[47] == 7462);
static_assert(flushes[0xF00] == 0 && unique5[0xF00] == 0 && flushes[0] == 0 && unique5[0] == 0);
static_assert(products[0] == 48 && values[0] == 166);
static_assert(products[4887] == 104553157 && values[4887] == 11);
static_assert(perm7[0] == std::array<int, 5>{0, 1, 2, 3, 4});
static_assert(perm7[7] == std::array<int, 5>{0, 1, 3, 4, 6});
static_assert(perm7[14] == std::array<int, 5>{0, 3, 4, 5, 6});
static_assert(perm7[15] == std::array<int, 5>{1, 2, 3, 4, 5});
static_assert(perm7[20] == std::array<int, 5>{2, 3, 4, 5, 6});

TEST(Tables, FirstProductsAndTheirValues) {
    const std::array<int, 10> kProducts = {48, 72, 80, 108, 112, 120, 162, 168, 176, 180};
    const std::array<int, 10> kValues = {166, 322, 165, 310, 164, 2467, 154, 2466, 163, 3325};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(products[i], kProducts[i]) << i;
        EXPECT_EQ(values[i], kValues[i]) << i;
    }
}

TEST(Tables, PatternTablesHoldAValueExactlyForFiveRanks) {
    int flush_entries = 0;
    int unique_entries = 0;
    for (int pattern = 0; pattern < kPatternEntries; ++pattern) {
        SCOPED_TRACE(pattern);
        const bool five_ranks = std::popcount(static_cast<unsigned>(pattern)) == 5;
        EXPECT_EQ(flushes[pattern] != 0, five_ranks);
        EXPECT_EQ(unique5[pattern] != 0, five_ranks);
        flush_entries += flushes[pattern] != 0;
        unique_entries += unique5[pattern] != 0;
    }
    EXPECT_EQ(flush_entries, 1287);
    EXPECT_EQ(unique_entries, 1287);
    EXPECT_EQ(kPatternEntries, 7937);
}

TEST(Tables, EveryHandValueOccursExactlyOnce) {
    std::vector<int> seen(kWorstHandValue + 1);
    for (int pattern = 0; pattern < kPatternEntries; ++pattern) {
        if (flushes[pattern]) ++seen.at(flushes[pattern]);
        if (unique5[pattern]) ++seen.at(unique5[pattern]);
    }
    for (short v : values) ++seen.at(v);
    for (int v = 1; v <= kWorstHandValue; ++v) EXPECT_EQ(seen[v], 1) << v;
    EXPECT_EQ(seen[0], 0);
}

// Returns the category 1..9 that a hand value lies in, from the first values of the categories.
int category_of(int value) {
    const int kFrom[] = {kStraightFlushFrom, kFourOfAKindFrom, kFullHouseFrom,
                         kFlushFrom,         kStraightFrom,    kThreeOfAKindFrom,
                         kTwoPairFrom,       kOnePairFrom,     kHighCardFrom};
    return static_cast<int>(std::upper_bound(std::begin(kFrom), std::end(kFrom), value) -
                            std::begin(kFrom));
}

// What a hand with a repeated rank is, read from its prime product: the category it belongs to
// and its ranks ordered by how often they occur, then from the highest. Two such hands of one
// category compare by the ranks in this order, the first difference deciding.
struct Shape {
    int category;
    std::vector<int> ranks;
};

Shape shape_of(int product) {
    std::vector<std::pair<int, int>> groups;  // (count, rank)
    for (int r = 12; r >= 0; --r) {
        int count = 0;
        while (product % primes[r] == 0) {
            product /= primes[r];
            ++count;
        }
        if (count) groups.push_back({count, r});
    }
    EXPECT_EQ(product, 1);
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> counts;
    Shape shape;
    for (const auto& [count, rank] : groups) {
        counts.push_back(count);
        shape.ranks.push_back(rank);
    }
    using V = std::vector<int>;
    shape.category = counts == V{4, 1}         ? 2
                     : counts == V{3, 2}       ? 3
                     : counts == V{3, 1, 1}    ? 6
                     : counts == V{2, 2, 1}    ? 7
                     : counts == V{2, 1, 1, 1} ? 8
                                               : 0;
    return shape;
}

TEST(Tables, ProductsAscendAndValuesFollowTheOrderOfHands) {
    for (int i = 1; i < kRepeatedRankClasses; ++i) EXPECT_LT(products[i - 1], products[i]) << i;

    // Each product factors into a hand of the category its value lies in; taken by value, the
    // hands of a category come from the best to the worst.
    std::vector<std::pair<int, Shape>> by_value;
    for (int i = 0; i < kRepeatedRankClasses; ++i) {
        const Shape shape = shape_of(products[i]);
        EXPECT_EQ(shape.category, category_of(values[i])) << products[i];
        by_value.push_back({values[i], shape});
    }
    std::sort(by_value.begin(), by_value.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < by_value.size(); ++i) {
        const auto& [v0, better] = by_value[i - 1];
        const auto& [v1, worse] = by_value[i];
        if (better.category == worse.category) {
            EXPECT_EQ(v1, v0 + 1);
            EXPECT_GT(better.ranks, worse.ranks) << v0;
        }
    }
}

TEST(Tables, FiveRankValuesFollowThePatternOrder) {
    // Within each range of values, a better hand has the larger pattern, except the five-high
    // straight, which is the last straight.
    const auto check = [](const std::array<std::int16_t, kPatternEntries>& table, int straights,
                          int others) {
        std::vector<std::pair<int, int>> by_value;  // (value, pattern)
        for (int pattern = 0; pattern < kPatternEntries; ++pattern)
            if (table[pattern]) by_value.push_back({table[pattern], pattern});
        std::sort(by_value.begin(), by_value.end());
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(by_value[i].first, straights + i);
            const int expected = i < 9 ? 0x1F00 >> i : 0x100F;
            EXPECT_EQ(by_value[i].second, expected) << i;
        }
        for (std::size_t i = 10; i < by_value.size(); ++i) {
            EXPECT_EQ(by_value[i].first, others + static_cast<int>(i) - 10);
            if (i > 10) {
                EXPECT_GT(by_value[i - 1].second, by_value[i].second) << by_value[i].first;
            }
        }
    };
    check(flushes, kStraightFlushFrom, kFlushFrom);
    check(unique5, kStraightFrom, kHighCardFrom);
}

TEST(Tables, Perm7ListsTheFiveOfSevenChoicesInLexicographicOrder) {
    for (std::size_t row = 0; row < perm7.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_GE(perm7[row][0], 0);
        EXPECT_LE(perm7[row][4], 6);
        EXPECT_TRUE(std::is_sorted(perm7[row].begin(), perm7[row].end()));
        EXPECT_EQ(std::adjacent_find(perm7[row].begin(), perm7[row].end()), perm7[row].end());
        if (row > 0) {
            EXPECT_LT(perm7[row - 1], perm7[row]);
        }
    }
    EXPECT_EQ(perm7.size(), 21u);  // with strictly ascending rows: every choice once
}

}  // namespace
}  // namespace korvane
