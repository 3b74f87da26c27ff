// The real program against a machine that fails it: standard output on a full device or
// closed, a history file that may grow no more, a named pipe that nobody reads, a pipe whose
// reader leaves. Each gets one line on standard error and a status that is not 0, and no hand
// is left cut in a file.
#include <gtest/gtest.h>
#include <sys/stat.h>  // for mkfifo
#include <unistd.h>    // for close, unlink

#include <cstdlib>  // for mkstemp
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace korvane {
namespace {

using testing::ChildOptions;
using testing::ChildRun;
using testing::runChild;

// Returns the name of a new empty file in /tmp.
std::string temporary_file() {
    char path[] = "/tmp/korvane-faults-XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    return path;
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns how many hands a history holds, or -1 when any part of it is no whole hand (each
// hand begins with its header, has a summary and ends with a blank line).
int whole_hands(const std::string& history) {
    int hands = 0;
    for (std::size_t at = 0; at < history.size(); ++hands) {
        const std::size_t end = history.find("\n\n", at);
        if (end == std::string::npos) return -1;
        const std::string hand = history.substr(at, end - at);
        if (hand.rfind("PokerStars Hand #", 0) != 0 ||
            hand.find("\n*** SUMMARY ***\n") == hand.npos)
            return -1;
        at = end + 2;
    }
    return hands;
}

std::string standard_input(int answers) {
    std::string input = "Zorbix\n";
    for (int i = 0; i < answers; ++i) input += "f\n";
    return input;
}

// Output that cannot be written: one line that says why, and status 1, in both games.
TEST(Faults, OutputThatCannotBeWritten) {
    const std::vector<std::string> classic = {"--seed", "1", "--pace", "0"};
    const std::vector<std::string> standard = {"--rules", "standard", "--seed", "1", "--pace", "0"};
    const struct {
        const std::vector<std::string>& args;
        ChildOptions::Output output;
        const char* error;
    } kCases[] = {
        {classic, ChildOptions::Output::kFile,
         "korvane: cannot write the output: No space left on device\n"},
        {classic, ChildOptions::Output::kClosed,
         "korvane: cannot write the output: Bad file descriptor\n"},
        {standard, ChildOptions::Output::kFile,
         "korvane: cannot write the output: No space left on device\n"},
        {standard, ChildOptions::Output::kClosed,
         "korvane: cannot write the output: Bad file descriptor\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.args.size() > 4 ? "standard" : "classic") +
                     (c.output == ChildOptions::Output::kFile ? ", /dev/full" : ", closed"));
        ChildOptions options;
        options.input = standard_input(10);
        options.output = c.output;
        options.outputPath = "/dev/full";
        options.secondsLimit = 20;
        const ChildRun run = runChild(KORVANE_BINARY, c.args, options);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.error);
    }
}

// A history file that may grow no more (as a full disk): the hand whose write fails leaves
// nothing of itself, one line says so, the game goes on without the file and ends with 1.
TEST(Faults, AHistoryThatCannotGrowHoldsWholeHandsOnly) {
    const std::string path = temporary_file();
    ChildOptions options;
    options.input = standard_input(30);
    options.fileSizeLimit = 4000;
    options.secondsLimit = 20;
    const ChildRun run =
        runChild(KORVANE_BINARY,
                 {"--rules", "standard", "--seed", "3", "--pace", "0", "--history", path}, options);
    const std::string history = contents(path);
    unlink(path.c_str());
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "korvane: cannot write the hand history " + path +
                           ": File too large; the game goes on without it\n");
    EXPECT_NE(run.out.find("\nGame over.\n"), std::string::npos) << "the game went on";
    EXPECT_GE(whole_hands(history), 1);
    EXPECT_LE(history.size(), 4000u);
}

// A named pipe that nobody reads: refused at once, before any output, with status 2.
TEST(Faults, ANamedPipeThatNobodyReads) {
    const std::string path = temporary_file();
    unlink(path.c_str());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    ChildOptions options;
    options.input = standard_input(2);
    options.secondsLimit = 10;  // then it waited in the open
    const ChildRun run = runChild(
        KORVANE_BINARY, {"--rules", "standard", "--pace", "0", "--history", path}, options);
    unlink(path.c_str());
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "korvane: cannot open the hand history " + path +
                           ": it is a named pipe that nobody reads\n");
    EXPECT_EQ(run.out, "");
}

// A pipe whose reader leaves after the first hand's first byte: the game is not ended by
// SIGPIPE; one line says so, the game goes on and ends with 1.
TEST(Faults, APipeWhoseReaderLeft) {
    ChildOptions options;
    options.input = standard_input(3);
    options.secondsLimit = 30;
    // The pauses (20 ms each) leave the reader the time to go before the second hand is written.
    const ChildRun run = runChild(
        "/bin/bash",
        {"-c",
         "exec 3> >(head -c 1 >/dev/null); exec \"$0\" --rules standard --seed 3 --pace 0.02 "
         "--history /dev/fd/3",
         KORVANE_BINARY},
        options);
    ASSERT_TRUE(run.exited) << "ended by a signal";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "korvane: cannot write the hand history /dev/fd/3: Broken pipe; the game goes on "
              "without it\n");
    EXPECT_NE(run.out.find("\nGame over.\n"), std::string::npos) << "the game went on";
}

}  // namespace
}  // namespace korvane
