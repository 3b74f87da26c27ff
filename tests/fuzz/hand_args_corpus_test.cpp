// korvane-hand's argument fuzzer: its seed corpus replayed through its harness with the normal
// build, and the harness's own judge: each unsound command line is found.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz/corpus.h"
#include "hand_args_harness.h"
#include "korvane/cli/hand_cli.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/error.h"
#include "korvane/engine/range.h"
#include "support/captured.h"

namespace korvane {
namespace {

using fuzz::HandArgsRun;
using testing::bytesOf;
using testing::corpus;

// Replays each seed through runHandArgs and expects no fault. The minimum of five files keeps a
// missing or emptied corpus from passing with nothing run.
TEST(HandArgsCorpus, EveryArgumentListSucceedsOrIsRefusedInOneLine) {
    const auto files = corpus("hand_args");
    ASSERT_GE(files.size(), 5u);
    std::set<int> statuses;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<std::uint8_t> bytes = bytesOf(file);
        HandArgsRun run;
        // The command's standard output is captured so that it doesn't mix with the test's own;
        // only the run's status and fault are looked at.
        testing::captured_stdout([&] { run = fuzz::runHandArgs(bytes.data(), bytes.size()); });
        EXPECT_EQ(run.fault, "");
        statuses.insert(run.status);
    }
    // The seeds must reach both outcomes between them and no third status. A corpus of refusals
    // alone would fail here, even with every run sound.
    EXPECT_EQ(statuses, (std::set<int>{kHandOk, kHandBadInput}));
}

// Each NUL separates two arguments, so n of them give n + 1 arguments, empty ones included: two
// NULs alone give three empty arguments. Input of no bytes is the exception and gives none. The
// strings with a NUL are built with their length, since otherwise they would end at the first one.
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
        // A line and the usage, for a user who seems lost.
        {2, "", "korvane-hand: unknown command \"evl\"\nUsage: korvane-hand eval CARD\n", true},
        {2, "", "korvane-hand: unknown command \"evl\"\nUsage: another\n", false},
        {2, "", "unknown card\n", false},
        {2, "", "", false},
        {1, "", "korvane-hand: m\n", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.err)));
        EXPECT_EQ(fuzz::judge(c.status, c.out, c.err).empty(), c.sound);
    }
}

// The bound on an equity run's outcomes: the live holdings of each player times the board's
// completions. For one holding each that no other card meets it is the engine's own count.
TEST(HandArgs, OutcomeBoundIsTheHoldingsTimesTheCompletions) {
    const auto ranges = [](std::initializer_list<const char*> texts) {
        std::vector<Range> out;
        for (const char* t : texts) out.push_back(Range::parse(t));
        return out;
    };
    // Completions are drawn from the deck less the board, the dead cards and two cards for each
    // player: on a flop with two players 52 - 3 - 4 = 45 cards remain, and 45 choose 2 is 990.
    // Holdings that meet the board or a dead card drop out, so AA with Ah on the board keeps 3 of
    // its 6. Weights play no part. Pairs of holdings that share a card still count, which is why
    // 1081 * 1081 is a bound and not the exact number.
    const struct {
        std::vector<Range> players;
        const char* board;
        const char* dead;
        double bound;
    } kCases[] = {
        {ranges({"AhAs", "KdKc"}), "", "", 1'712'304},  // 48 choose 5
        {ranges({"AA", "KK"}), "", "", 36.0 * 1'712'304},
        {ranges({"AhAs", "KdKc"}), "3h 4c Jh", "", 990},  // 45 choose 2
        {ranges({"AhAs", "KdKc", "QQ"}), "3h 4c Jh 2s", "", 6 * 42},
        {ranges({"random", "random"}), "3h 4c Jh 2s 2d", "", 1081.0 * 1081},  // 47 choose 2 each
        {ranges({"AA", "KK:0.5"}), "Ah 4c Jh 2s 2d", "Kd", 3 * 3},
        {ranges({"AA", "KK"}), "Ah 4c Jh 2s 2d 3d", "", 0},  // no board of six
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.board) + " / " + c.dead);
        // Exact comparison of doubles is sound here because all these products are whole numbers
        // far below 2^53.
        EXPECT_EQ(fuzz::outcomeBound(c.players, CardSet::parse(c.board), CardSet::parse(c.dead)),
                  c.bound);
    }
    // Ties the bound to the engine: these single holdings share no card, so the exact count visits
    // the same 990 boards as the table's flop row.
    const std::vector<Range> heads = ranges({"AhAs", "KdKc"});
    EquityOptions exact;
    exact.method = EquityOptions::Method::kExact;
    exact.threads = 1;
    EXPECT_EQ(equity(heads, CardSet::parse("3h 4c Jh"), {}, exact).outcomes, 990u);
}

// Every equity run of the harness is small: a count of few outcomes stays as the command line
// asked, anything more samples (the samples as asked, or to the precision), on at most kThreads
// threads; and a run that would go on is stopped soon after kMostSeconds, the program's own
// progress called until then.
TEST(HandArgs, EquityIsBoundedToASmallRun) {
    using Method = EquityOptions::Method;
    const struct {
        const char* why;
        std::vector<const char*> players;
        const char* board;
        Method method;
        std::uint64_t samples;
        int threads;
        Method boundMethod;
        int boundThreads;
    } kCases[] = {
        {"the automatic choice",
         {"AA", "KK"},
         "",
         Method::kAuto,
         0,
         0,
         Method::kSample,
         fuzz::kThreads},
        {"--exact before the flop", {"AA", "KK"}, "", Method::kExact, 0, 1, Method::kSample, 1},
        {"many samples",
         {"AA", "KK"},
         "",
         Method::kSample,
         kMaxSamples,
         200,
         Method::kSample,
         fuzz::kThreads},
        {"few samples", {"AA", "KK"}, "", Method::kSample, 50, 2, Method::kSample, 2},
        {"samples by count",
         {"AA", "KK"},
         "Kh 7c 2s",
         Method::kAuto,
         100,
         0,
         Method::kAuto,
         fuzz::kThreads},
        {"a small count",
         {"AhAs", "KdKc"},
         "3h 4c Jh",
         Method::kExact,
         0,
         0,
         Method::kExact,
         fuzz::kThreads},
        {"a small choice", {"AA", "KK"}, "3h 4c Jh 2s 2d", Method::kAuto, 0, 1, Method::kAuto, 1},
        {"a large count",
         {"random", "random"},
         "3h 4c Jh 2s 2d",
         Method::kExact,
         0,
         0,
         Method::kSample,
         fuzz::kThreads},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        std::vector<Range> players;
        for (const char* p : c.players) players.push_back(Range::parse(p));
        EquityOptions options;
        options.method = c.method;
        options.samples = c.samples;
        options.threads = c.threads;
        fuzz::boundEquity(players, CardSet::parse(c.board), {}, options);
        EXPECT_EQ(options.method, c.boundMethod);
        EXPECT_EQ(options.samples, c.samples);
        EXPECT_EQ(options.threads, c.boundThreads);
    }
    // The largest count is stopped, the program's progress heard before.
    const std::vector<Range> players = {Range::parse("AA"), Range::parse("KK")};
    EquityOptions options;
    options.method = Method::kSample;
    options.samples = kMaxSamples;
    int reports = 0;
    options.progress = [&](const EquityProgress&) { return ++reports > 0; };
    fuzz::boundEquity(players, {}, {}, options);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(equity(players, {}, {}, options), EngineError);
    const std::chrono::duration<double> run = std::chrono::steady_clock::now() - start;
    EXPECT_LT(run.count(), fuzz::kMostSeconds + 1.0);
    EXPECT_GE(reports, 1);
}

}  // namespace
}  // namespace korvane
