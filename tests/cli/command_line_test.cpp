// korvane-hand's command line, run as a program: bad input and the usage text.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cli/run_hand.h"

namespace korvane {
namespace {

using testing::runHand;
using testing::words;

TEST(HandCommandLine, BadInputGetsOneLineOnStandardErrorAndStatus2) {
    const std::string kUnknown =
        "\" (a card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, as in Ah)\n";
    const struct {
        const char* args;
        std::string err;
    } kCases[] = {
        // Unknown cards, named as given; the first bad token counts, before the number of cards.
        {"Ac Ad Ah As 1x", "korvane-hand: unknown card \"1x" + kUnknown},
        {"10h Ad Ah As Kc", "korvane-hand: unknown card \"10h" + kUnknown},
        {"Ac Ad Ah As Kx", "korvane-hand: unknown card \"Kx" + kUnknown},
        {"Ac 1x", "korvane-hand: unknown card \"1x" + kUnknown},
        {"eval As Ks Qs Js Tx", "korvane-hand: unknown card \"Tx" + kUnknown},
        // A card given twice, in any spelling.
        {"Ac Ad Ah As Ac", "korvane-hand: repeated card \"Ac\" (Ac is given twice)\n"},
        {"Ac Ad ah AH Kc", "korvane-hand: repeated card \"AH\" (Ah is given twice)\n"},
        {"eval As Ks Qs Js Ts 2c as", "korvane-hand: repeated card \"as\" (As is given twice)\n"},
        // The wrong number of cards for the mode.
        {"", "korvane-hand: a report takes 5 cards (two hole cards, then the flop), got 0\n"},
        {"Ac Ad Ah As",
         "korvane-hand: a report takes 5 cards (two hole cards, then the flop), got 4\n"},
        {"Ac Ad Ah As Kc Qc",
         "korvane-hand: a report takes 5 cards (two hole cards, then the flop), got 6\n"},
        {"--quiet",
         "korvane-hand: a report takes 5 cards (two hole cards, then the flop), got 0\n"},
        {"eval", "korvane-hand: eval takes 5, 6 or 7 cards, got 0\n"},
        {"eval As Ks Qs Js", "korvane-hand: eval takes 5, 6 or 7 cards, got 4\n"},
        {"eval As Ks Qs Js Ts 2c 3d 4h", "korvane-hand: eval takes 5, 6 or 7 cards, got 8\n"},
        {"Ac eval As Ks Qs Js Ts",
         "korvane-hand: card \"Ac\" comes before eval (eval takes the cards)\n"},
        // Unknown options, in CLI11's words.
        {"--foo Ac Ad Ah As Kc", "korvane-hand: The following argument was not expected: --foo\n"},
        {"Ac Ad Ah As Kc -x", "korvane-hand: The following argument was not expected: -x\n"},
        {"eval As Ks Qs Js Ts --bogus",
         "korvane-hand: The following argument was not expected: --bogus\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string("args: ") + c.args);
        const testing::HandRun run = runHand(words(c.args));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

// Output that cannot be written, to a full device or a closed descriptor, is one line on
// standard error with the reason and status 1. A run refused for bad input wrote nothing to
// standard output and keeps its status 2 and its line.
TEST(HandCommandLine, OutputThatCannotBeWrittenIsOneLineAndStatus1) {
    const std::string full =
        std::string("korvane-hand: cannot write the output: ") + std::strerror(ENOSPC) + "\n";
    const std::string closed =
        std::string("korvane-hand: cannot write the output: ") + std::strerror(EBADF) + "\n";
    const struct {
        const char* args;
        testing::Stdout to;
        int status;
        std::string err;
    } kCases[] = {
        {"5c 6c 7c 8c Ah", testing::Stdout::kFull, 1, full},
        {"--quiet Kc Kd 2h 7s 9c", testing::Stdout::kFull, 1, full},
        {"eval As Ks Qs Js Ts 2c 3d", testing::Stdout::kFull, 1, full},
        {"--help", testing::Stdout::kFull, 1, full},
        {"5c 6c 7c 8c Ah", testing::Stdout::kClosed, 1, closed},
        {"eval As Ks Qs Js Ts", testing::Stdout::kClosed, 1, closed},
        {"eval As Ks", testing::Stdout::kFull, 2,
         "korvane-hand: eval takes 5, 6 or 7 cards, got 2\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string("args: ") + c.args);
        const testing::HandRun run = runHand(words(c.args), c.to);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(HandCommandLine, HelpPrintsTheUsageOfBothModes) {
    for (const char* args : {"--help", "-h", "Ac --help"}) {
        SCOPED_TRACE(args);
        const testing::HandRun run = runHand(words(args));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        const std::string& out = run.out;
        EXPECT_NE(out.find("\nUsage: korvane-hand [--quiet] HOLE HOLE FLOP FLOP FLOP\n"
                           "       korvane-hand eval CARD CARD CARD CARD CARD [CARD [CARD]]\n"),
                  std::string::npos)
            << out;
        for (const char* part :
             {"-q,--quiet", "-h,--help", "\n  eval ", "\n  korvane-hand 5c 6c 7c 8c Ah\n",
              "\n  korvane-hand eval As Ks Qs Js Ts 2c 3d\n"}) {
            EXPECT_NE(out.find(part), std::string::npos) << part;
        }
    }
    const testing::HandRun eval = runHand(words("eval --help"));
    EXPECT_EQ(eval.status, 0);
    EXPECT_NE(eval.out.find("\nUsage: korvane-hand eval CARD CARD CARD CARD CARD [CARD [CARD]]\n"),
              std::string::npos)
        << eval.out;
    EXPECT_EQ(eval.out.find("HOLE"), std::string::npos) << eval.out;
}

// An argument is quoted in the message with its control characters escaped, so that the
// message stays one line whatever the argument holds.
TEST(HandCommandLine, ControlCharactersOfAQuotedArgumentAreEscaped) {
    const std::string kUnknown =
        "\" (a card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, as in Ah)\n";
    const struct {
        std::vector<std::string> args;
        std::string err;
    } kCases[] = {
        {{"eva,\n", "s", "Ks"}, "korvane-hand: unknown card \"eva,\\n" + kUnknown},
        {{"Ac", "A\rd", "Ah", "As", "Kc"}, "korvane-hand: unknown card \"A\\rd" + kUnknown},
        {{"eval", "\x1b[2J", "\t"}, "korvane-hand: unknown card \"\\x1b[2J" + kUnknown},
        {{"--fo\no", "Ac"}, "korvane-hand: The following argument was not expected: --fo\\no\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const testing::HandRun run = runHand(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
}  // namespace korvane
