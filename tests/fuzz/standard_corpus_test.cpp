// The standard fuzzer's seed corpus replayed through its harness with the normal build, and the
// harness's own judge of a table.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/corpus.h"
#include "korvane/standard/table.h"
#include "standard_harness.h"

namespace korvane::standard {
namespace {

using korvane::testing::bytesOf;
using korvane::testing::corpus;

// Every seed holds up; together they play side pots, split pots and refused moves.
TEST(StandardCorpus, EverySeedHoldsUp) {
    const std::vector<std::filesystem::path> files = corpus("standard");
    ASSERT_GE(files.size(), 5u);
    int side_pots = 0, splits = 0, refused = 0, hands = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<std::uint8_t> bytes = bytesOf(file);
        const fuzz::StandardRun run = fuzz::play_standard_bytes(bytes.data(), bytes.size());
        EXPECT_TRUE(run.faults.empty()) << run.faults.front();
        EXPECT_GE(run.hands, 1);
        side_pots += run.side_pots;
        splits += run.splits;
        refused += run.refused;
        hands += run.hands;
    }
    EXPECT_GT(side_pots, 0);
    EXPECT_GT(splits, 0);
    EXPECT_GT(refused, 0);
    EXPECT_GT(hands, 50);
}

// The judge finds each broken rule of a table in play.
TEST(StandardCorpus, JudgeFindsBrokenTables) {
    Table t = new_table({"A", "B", "C", "D", "E", "F"});
    start_hand(t, fresh_deck());
    EXPECT_TRUE(fuzz::table_faults(t).empty());

    Table lost = t;
    lost.seats[3].stack -= 5;
    EXPECT_EQ(fuzz::table_faults(lost), std::vector<std::string>{"the table holds $5995"});

    Table all_in = t;
    all_in.seats[5].all_in = true;
    EXPECT_EQ(fuzz::table_faults(all_in), std::vector<std::string>{"seat 5 is all in with $1000"});

    Table folded = t;
    folded.seats[t.to_act].in_hand = false;
    const std::vector<std::string> faults = fuzz::table_faults(folded);
    EXPECT_NE(std::find(faults.begin(), faults.end(),
                        "seat " + std::to_string(t.to_act) + " is to act but cannot"),
              faults.end());

    Table over = t;
    over.seats[0].bet = over.highest + 1;
    over.seats[0].committed = over.seats[0].bet;
    over.seats[0].stack -= over.highest + 1;
    EXPECT_EQ(fuzz::table_faults(over), std::vector<std::string>{"seat 0 bet more than the bet"});
}

}  // namespace
}  // namespace korvane::standard
