// The game's options through the real program: the errors, --help, the seed and the pace of
// both games, and a standard game played to the end of its input.
#include <gtest/gtest.h>
#include <unistd.h>  // for close, unlink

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

// Runs the program with its standard output left at the helper's default, so that `run.out` can be
// compared. `seconds` becomes the child's time limit, 30 unless the caller gives another; input
// that the program never reads comes back in `run.unread`.
ChildRun run_korvane(const std::vector<std::string>& args, const std::string& input = "",
                     double seconds = 30) {
    ChildOptions options;
    options.input = input;
    options.secondsLimit = seconds;
    return runChild(KORVANE_BINARY, args, options);
}

// A bad option: one line on standard error, status 2, nothing read and nothing played.
TEST(Options, BadOptionsGetOneLineAndStatus2) {
    // Ends every error line. The table below holds only the words between "korvane: " and this
    // hint, and the check joins the three, so a change to the hint's wording is made here once.
    const std::string help = " (korvane --help lists the options)\n";
    // Besides malformed values, the rows cover limits and combinations. 4294967296 is one more
    // than the largest seed; 7 and 1 lie just outside the 2 to 6 seats; a stack of 30 and blinds
    // of 25/50 are each accepted alone but refused together. `--hints` without `--rules` is
    // refused because the classic game is the default, and `--no-color` before `--rules classic`
    // shows that the check does not depend on the order of the arguments.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } kCases[] = {
        {{"--rules", "holdem"}, "--rules takes classic or standard, not \"holdem\""},
        {{"--rules"}, "--rules needs a value"},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not \"-1\""},
        {{"--seed", "4294967296"},
         "--seed takes a whole number from 0 to 4294967295, not \"4294967296\""},
        {{"--seed", "12x"}, "--seed takes a whole number from 0 to 4294967295, not \"12x\""},
        {{"--pace", "soon"}, "--pace takes a number of seconds from 0 to 3600, not \"soon\""},
        {{"--pace", "-0.5"}, "--pace takes a number of seconds from 0 to 3600, not \"-0.5\""},
        {{"--rules", "standard", "--level", "expert"},
         "--level takes easy, normal or hard, not \"expert\""},
        {{"--rules", "standard", "--history="}, "--history needs a file name"},
        {{"--hints"}, "--hints is an option of --rules standard"},
        {{"--rules", "classic", "--level", "hard"}, "--level is an option of --rules standard"},
        {{"--no-color", "--rules", "classic"}, "--no-color is an option of --rules standard"},
        {{"--mode", "cash"}, "--mode is an option of --rules standard"},
        {{"--rules", "standard", "--mode", "sitngo"},
         "--mode takes cash or tournament, not \"sitngo\""},
        {{"--rules", "standard", "--mode", "tournament", "--rebuy"},
         "--rebuy is an option of --mode cash"},
        {{"--rules", "standard", "--blinds-every", "5"},
         "--blinds-every is an option of --mode tournament"},
        {{"--rules", "standard", "--mode", "tournament", "--blinds-every", "0"},
         "--blinds-every takes a number of hands from 1 to 1000, not \"0\""},
        {{"--rules", "standard", "--seats", "7"}, "--seats takes a number from 2 to 6, not \"7\""},
        {{"--rules", "standard", "--seats", "1"}, "--seats takes a number from 2 to 6, not \"1\""},
        {{"--rules", "standard", "--stack", "1e3"},
         "--stack takes a number of dollars from 1 to 1000000, not \"1e3\""},
        {{"--rules", "standard", "--blinds", "20/10"},
         "--blinds takes the small and the big blind as S/B, with 1 <= S <= B <= 100000, not "
         "\"20/10\""},
        {{"--rules", "standard", "--blinds", "10"},
         "--blinds takes the small and the big blind as S/B, with 1 <= S <= B <= 100000, not "
         "\"10\""},
        {{"--rules", "standard", "--stack", "30", "--blinds", "25/50"},
         "--stack of $30 is less than the big blind of $50"},
        {{"--colour"}, "unknown option \"--colour\""},
        {{"-h"}, "unknown option \"-h\""},
        {{"--help=yes"}, "unknown option \"--help=yes\""},
        {{"standard"}, "unexpected argument \"standard\""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.error);
        const ChildRun run = run_korvane(c.args, "Zorbix\n");
        // A failed ASSERT leaves the whole test, so the rows after it are not run; the trace names
        // the row by its expected error.
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 2);
        // The whole of standard error is compared, so a second line or a missing newline fails
        // too.
        EXPECT_EQ(run.err, std::string("korvane: ") + c.error + help);
        EXPECT_EQ(run.out, "");
        // The name must come back whole: a program that had read its input before checking the
        // options would leave less here.
        EXPECT_EQ(run.unread, "Zorbix\n");
    }
}

TEST(Options, HelpListsTheOptions) {
    const ChildRun run = run_korvane({"--help"}, "Zorbix\n");
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // `rfind` with position 0 can match only at the start, so a result of 0 means that the text
    // begins with the usage line.
    EXPECT_EQ(run.out.rfind("Usage: korvane [OPTION]...\n", 0), 0u);
    // Each option is looked for with two spaces before it and one after. The space after it keeps
    // a longer word with the same beginning from passing as the option.
    for (const char* option :
         {"--rules classic|standard", "--seed N", "--pace SECONDS", "--help", "--version",
          "--level easy|normal|hard", "--hints", "--history FILE", "--no-color"}) {
        EXPECT_NE(run.out.find(std::string("  ") + option + " "), std::string::npos) << option;
    }
    // Measures each line without its newline: `end - start` is its length in bytes, and the next
    // line starts one past the newline. A line of exactly 80 passes.
    std::size_t start = 0;
    for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_LE(end - start, 80u);
    }
}

// --help and --version that cannot write: one line on standard error and status 1.
TEST(Options, HelpAndVersionCheckTheirWrite) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        // /dev/full can be opened like any file, but each write to it fails with ENOSPC, whose
        // text is the reason in the expected error. The failure therefore shows only if the
        // program checks the result of its write.
        ChildOptions options;
        options.output = ChildOptions::Output::kFile;
        options.outputPath = "/dev/full";
        const ChildRun run = runChild(KORVANE_BINARY, {option}, options);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "korvane: cannot write the output: No space left on device\n");
    }
}

// The same seed deals the same game: the classic one and the standard one, each paced to no
// pauses at all (the classic game alone pauses over ten seconds before its first prompt).
TEST(Options, SeedReplaysAGameAndPaceRemovesThePauses) {
    std::string classic_input = "Zorbix\n";
    for (int i = 0; i < 20; ++i) classic_input += "3\n5\n";
    std::string standard_input = "Zorbix\n";
    for (int i = 0; i < 30; ++i) standard_input += "c\nf\n";
    // `input` is a reference, so the two strings above must outlive this table and stay unchanged
    // while it is in use.
    const struct {
        std::vector<std::string> args;
        const std::string& input;
    } kGames[] = {
        {{"--seed", "7", "--pace", "0"}, classic_input},
        {{"--rules", "standard", "--seed", "7", "--pace", "0"}, standard_input},
    };
    for (const auto& g : kGames) {
        // The argument count tells the games apart in a failure: 4 is the classic one, 6 the
        // standard one.
        SCOPED_TRACE(g.args.size());
        const ChildRun first = run_korvane(g.args, g.input, 20);
        const ChildRun again = run_korvane(g.args, g.input, 20);
        ASSERT_TRUE(first.exited && again.exited);
        EXPECT_EQ(first.status, 0);
        EXPECT_EQ(first.out, again.out);
        EXPECT_EQ(first.err, "");
        // The limit of 20 seconds only stops a run that hangs; this tighter bound is what shows
        // that the pauses are gone.
        EXPECT_LT(first.seconds, 5.0);
        std::vector<std::string> other = g.args;
        // The seed's value stands third from the end in both rows: index 1 of 4 and index 3 of 6.
        // A new row must also end with the seed, its value, `--pace` and its value, or this
        // replaces the wrong argument.
        other[other.size() - 3] = "8";
        // Without this check, a game that ignored the seed and dealt the same cards each time
        // would pass the comparison above.
        EXPECT_NE(run_korvane(other, g.input, 20).out, first.out);
    }
}

// A standard game through the real program: its start screen, its first hand and its history.
TEST(Options, StandardGameWithHistory) {
    // `mkstemp` writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal. The descriptor is closed at once because the program opens the file by
    // its name.
    char path[] = "/tmp/korvane-options-history-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::string input = "Zorbix\n";
    for (int i = 0; i < 40; ++i) input += "f\n";  // the blinds alone: the input ends first
    const ChildRun run = run_korvane(
        {"--rules", "standard", "--seed", "3", "--pace", "0", "--history", path, "--hints"}, input);
    // The history is read into memory and the file removed before the checks on the run, so a
    // failed ASSERT, which returns at once, leaves no file behind.
    std::ifstream written(path);
    const std::string history{std::istreambuf_iterator<char>(written),
                              std::istreambuf_iterator<char>()};
    unlink(path);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Welcome to...\n\n", 0), 0u);
    // The greeting follows the prompt on the same line because the name comes from a pipe and no
    // terminal echoes its newline.
    EXPECT_NE(run.out.find("Please type your name: OK Zorbix let's play some poker!\n\n"
                           "No-limit Texas Hold'em: six seats of $1000, blinds $10 and $20.\n"
                           "The computer players play at normal level.\n\n"
                           "Hand 1: Gorvik has the button; blinds Yaxel $10, qelmin $20.\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("\nHints: a call of $20 needs "), std::string::npos);
    // `--no-color` is not among the arguments, so the lack of escape sequences must come from the
    // program noticing that its output is no terminal.
    EXPECT_EQ(run.out.find('\033'), std::string::npos) << "colour on a pipe";
    EXPECT_NE(run.out.find("\nGame over.\nHands played: "), std::string::npos);
    EXPECT_EQ(history.rfind("PokerStars Hand #", 0), 0u);
    EXPECT_NE(history.find("\nDealt to Zorbix ["), std::string::npos);
    // Each hand ends with a blank line, so this shows that the file does not stop in the middle of
    // one when the input ends.
    EXPECT_TRUE(history.ends_with("\n\n"));
}

// The modes' options reach the game: its greeting and its first hand.
TEST(Options, TournamentOfTwoSeats) {
    // Seats, stack and blinds all differ from the six seats, $1000 and $10/$20 of the game above,
    // so an option that was dropped on the way would show in the greeting. The name is the only
    // input: the text checked here is printed before the first answer is needed, and the end of
    // input then ends the game with status 0.
    const ChildRun run =
        run_korvane({"--rules", "standard", "--seed", "3", "--pace", "0", "--mode", "tournament",
                     "--seats", "2", "--stack", "500", "--blinds", "5/10", "--blinds-every", "3"},
                    "Zorbix\n");
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    // With two seats the button itself posts the small blind, so Gorvik has both the button and
    // the $5; with six seats the blinds fall to the two seats after the button.
    EXPECT_NE(run.out.find("A no-limit Texas Hold'em tournament: two seats of $500, blinds $5 and "
                           "$10.\n"
                           "The blinds rise every 3 hands; the game ends when one player has "
                           "every chip.\n"
                           "The computer players play at normal level.\n\n"
                           "Hand 1: Gorvik has the button; blinds Gorvik $5, Zorbix $10.\n"),
              std::string::npos);
}

}  // namespace
}  // namespace korvane
