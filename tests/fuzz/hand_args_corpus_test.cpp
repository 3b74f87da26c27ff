// korvane-hand's argument fuzzer: its seed corpus replayed through its harness with the normal
// build, and the harness's own judge: each unsound command line is found.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz/corpus.h"
#include "hand_args_harness.h"
#include "korvane/cli/hand_cli.h"
#include "support/captured.h"

namespace korvane {
namespace {

using fuzz::HandArgsRun;
using testing::bytesOf;
using testing::corpus;

TEST(HandArgsCorpus, EveryArgumentListSucceedsOrIsRefusedInOneLine) {
    const auto files = corpus("hand_args");
    ASSERT_GE(files.size(), 5u);
    std::set<int> statuses;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<std::uint8_t> bytes = bytesOf(file);
        HandArgsRun run;
        testing::captured_stdout([&] { run = fuzz::runHandArgs(bytes.data(), bytes.size()); });
        EXPECT_EQ(run.fault, "");
        statuses.insert(run.status);
    }
    EXPECT_EQ(statuses, (std::set<int>{kHandOk, kHandBadInput}));
}

TEST(HandArgs, ArgumentsAreThePiecesBetweenNulBytes) {
    const struct {
        std::string bytes;
        std::vector<std::string> args;
    } kCases[] = {
        {"", {}},
        {"eval", {"eval"}},
        {std::string("eval\0As", 7), {"eval", "As"}},
        {std::string("As\0", 3), {"As", ""}},
        {std::string("\0\0", 2), {"", "", ""}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(fuzz::argumentsOf(reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                                    c.bytes.size()),
                  c.args);
    }
}

TEST(HandArgs, JudgeAcceptsOnlyASuccessOrOneLineAndStatus2) {
    const struct {
        int status;
        const char* out;
        const char* err;
        bool sound;
    } kCases[] = {
        {0, "hand value ...\n", "", true},
        {0, "", "", true},
        {0, "x\n", "korvane-hand: note\n", false},
        {2, "", "korvane-hand: unknown card \"1x\"\n", true},
        {2, "partial\n", "korvane-hand: unknown card \"1x\"\n", false},
        {2, "", "korvane-hand: unknown card \"\n\"\n", false},  // two lines
        {2, "", "korvane-hand: no line end", false},
        {2, "", "unknown card\n", false},
        {2, "", "", false},
        {1, "", "korvane-hand: m\n", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.err)));
        EXPECT_EQ(fuzz::judge(c.status, c.out, c.err).empty(), c.sound);
    }
}

}  // namespace
}  // namespace korvane
