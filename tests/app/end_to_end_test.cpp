// The real korvane program through a pipe: a name, then the end of input. It
// pauses for real, so this is the one test that waits; it also shows that
// the pauses cost no processor time.
#include <gtest/gtest.h>
#include <unistd.h>  // for close, unlink

#include <cstdlib>  // for mkstemp
#include <fstream>
#include <iterator>
#include <string>

#include "support/child_process.h"

namespace korvane {
namespace {

using testing::ChildOptions;
using testing::ChildRun;
using testing::runChild;

// The title banner as it stands on the screen.
const char* const kBannerRows[7] = {
    "  ##    ##",
    "  ##   ##    #####   ## ###   ##   ##   #####   ## ###    #####",
    "  ##  ##    ##   ##  ###  ##  ##   ##       ##  ###  ##  ##   ##",
    "  #####     ##   ##  ##       ##   ##   ######  ##   ##  #######",
    "  ##  ##    ##   ##  ##        ## ##   ##   ##  ##   ##  ##",
    "  ##   ##   ##   ##  ##         ###    ##   ##  ##   ##  ##   ##",
    "  ##    ##   #####   ##          #      ######  ##   ##   #####",
};

// Runs the program on the given standard input, which is then closed.
ChildRun runProgram(const std::string& input, const std::vector<std::string>& args = {}) {
    ChildOptions options;
    options.input = input;
    return runChild(KORVANE_BINARY, args, options);
}

TEST(EndToEnd, NameThenEndOfInput) {
    const ChildRun run = runProgram("Zorbix\n");
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut) << run.out.substr(0, 2000);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);

    std::string screen = "Welcome to...\n\n";
    for (const char* row : kBannerRows) screen += std::string(row) + "\n";
    screen +=
        "\n"
        "Please type your name: OK Zorbix let's play some poker!\n"
        "\n"
        "Get ready for round 1...\n"
        "Shuffling the cards and dealing...\n"
        "\n"
        "  Gorvik         Yaxel           qelmin\n";
    EXPECT_EQ(run.out.substr(0, screen.size()), screen);
    EXPECT_TRUE(run.out.ends_with("\nGame over.\n")) << run.out;
    EXPECT_EQ(run.err, "");

    // Before the first prompt the program pauses 2, 1, 2 and 3 seconds (and
    // one second after each computer fold, call or bet); on a whole-second
    // clock a pause of n lasts more than n - 1 seconds, so at least four
    // seconds pass. A pause that spun would burn processor time all along.
    EXPECT_GT(run.seconds, 4.0);
    EXPECT_LT(run.processor, 0.25) << "processor seconds over " << run.seconds << " seconds";
    EXPECT_LT(run.processor * 20, run.seconds);
}

// A game that cannot write its output ends with status 1 before it reads the
// name, instead of playing on blind to the end of its input.
TEST(EndToEnd, OutputThatCannotBeWrittenEndsTheGameWithStatus1) {
    std::string input = "Zorbix\n";
    for (int i = 0; i < 100; ++i) input += "3\n1\n";
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "/dev/full" : "closed");
        ChildOptions options;
        options.input = input;
        options.output = full ? ChildOptions::Output::kFile : ChildOptions::Output::kClosed;
        options.outputPath = "/dev/full";
        options.secondsLimit = 10;
        const ChildRun run = runChild(KORVANE_BINARY, {}, options);
        ASSERT_TRUE(run.exited) << (run.timedOut ? "timed out" : "killed");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.unread, input);
    }
}

// Standard output fails once the name prompt is written (a file that may grow no further): the
// greeting cannot be written, and the run ends with status 1 at the pause after it, before that
// pause of two seconds.
TEST(EndToEnd, AFailedWriteEndsTheRunBeforeTheNextPause) {
    char path[] = "/tmp/korvane-end-to-end-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::string screen = "Welcome to...\n\n";
    for (const char* row : kBannerRows) screen += std::string(row) + "\n";
    screen += "\nPlease type your name: ";

    ChildOptions options;
    options.input = "Zorbix\n2\n2\n";
    options.output = ChildOptions::Output::kFile;
    options.outputPath = path;
    options.fileSizeLimit = static_cast<long long>(screen.size());
    const ChildRun run = runChild(KORVANE_BINARY, {}, options);
    std::ifstream written(path, std::ios::binary);
    const std::string out{std::istreambuf_iterator<char>(written),
                          std::istreambuf_iterator<char>()};
    unlink(path);

    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(out, screen);
    EXPECT_LT(run.seconds, 1.5);
}

// --version prints the name and the project's version and starts no game.
TEST(EndToEnd, VersionPrintsTheNameAndVersion) {
    const ChildRun run = runProgram("Zorbix\n", {"--version"});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("korvane ") + KORVANE_EXPECTED_VERSION + "\n");
    EXPECT_EQ(run.unread, "Zorbix\n");
}

}  // namespace
}  // namespace korvane
