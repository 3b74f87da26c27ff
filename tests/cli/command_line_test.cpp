// korvane-hand's command line, run as a program: bad input, the usage text, and output that
// cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run_hand.h"

namespace korvane {
namespace {

using testing::runHand;
using testing::words;

const std::string kUnknown =
    "\" (a card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, as in Ah)\n";
const std::string kReportCount =
    "korvane-hand: a report takes 5, 6 or 7 cards (two hole cards, then a board of 3, 4 or 5), "
    "got ";

TEST(HandCommandLine, BadInputGetsOneLineOnStandardErrorAndStatus2) {
    const struct {
        const char* args;
        std::string err;
    } kCases[] = {
        // Unknown cards, named as given; the first bad token counts, before the number of cards.
        {"Ac Ad Ah As 1x", "korvane-hand: unknown card \"1x" + kUnknown},
        {"10h Ad Ah As Kc", "korvane-hand: unknown card \"10h" + kUnknown},
        {"Ac 1x", "korvane-hand: unknown card \"1x" + kUnknown},
        {"AcAd AhAsKx", "korvane-hand: unknown card \"Kx\" in \"AhAsKx" + kUnknown},
        {"eval As Ks Qs Js Tx", "korvane-hand: unknown card \"Tx" + kUnknown},
        {"Ac Ad Ah As Kc --dead 2c3", "korvane-hand: unknown card \"2c3" + kUnknown},
        // A card given twice, in any spelling, also between the hand and the dead cards.
        {"Ac Ad Ah As Ac", "korvane-hand: repeated card \"Ac\" (Ac is given twice)\n"},
        {"Ac Ad ah AH Kc", "korvane-hand: repeated card \"AH\" (Ah is given twice)\n"},
        {"eval As Ks Qs Js Ts 2c as", "korvane-hand: repeated card \"as\" (As is given twice)\n"},
        {"Ac Ad Ah As Kc --dead 2c3cKC",
         "korvane-hand: repeated card \"KC\" in \"2c3cKC\" (Kc is given twice)\n"},
        // The wrong number of cards for the command.
        {"", kReportCount + "0\n"},
        {"Ac Ad Ah As", kReportCount + "4\n"},
        {"Ac Ad Ah As Kc Qc Jc Tc", kReportCount + "8\n"},
        {"--quiet", kReportCount + "0\n"},
        {"eval", "korvane-hand: eval takes 5, 6 or 7 cards, got 0\n"},
        {"eval As Ks Qs Js", "korvane-hand: eval takes 5, 6 or 7 cards, got 4\n"},
        {"eval As Ks Qs Js Ts 2c 3d 4h", "korvane-hand: eval takes 5, 6 or 7 cards, got 8\n"},
        // The program's own cards and options come after no command.
        {"Ac eval As Ks Qs Js Ts",
         "korvane-hand: \"Ac\" comes before eval (a command takes the arguments after its name)\n"},
        {"--json eval As Ks Qs Js Ts",
         "korvane-hand: \"--json\" comes before eval (a command "
         "takes the arguments after its name)\n"},
        // Numbers of opponents, and options that do not go together.
        {"--opponents 0 Ac Ad Ah As Kc", "korvane-hand: --opponents takes 1 to 9, got 0\n"},
        {"--opponents 10 Ac Ad Ah As Kc", "korvane-hand: --opponents takes 1 to 9, got 10\n"},
        {"--literal --json Ac Ad Ah As Kc",
         "korvane-hand: --literal and --json do not go together\n"},
        {"--literal -q Ac Ad Ah As Kc", "korvane-hand: --literal and --quiet do not go together\n"},
        {"--literal Ac Ad Ah As Kc 2c",
         "korvane-hand: --literal needs a flop (the literal library analyses two hole cards and "
         "three board cards), got a board of 4 cards\n"},
        {"--literal Ac Ad Ah As Kc --dead 2c",
         "korvane-hand: --literal analyses against a random holding with no dead cards (leave "
         "out --vs and --dead)\n"},
        // Unknown options and bad option values, in CLI11's words.
        {"--foo Ac Ad Ah As Kc", "korvane-hand: The following argument was not expected: --foo\n"},
        {"Ac Ad Ah As Kc -x", "korvane-hand: The following argument was not expected: -x\n"},
        {"eval As Ks Qs Js Ts --bogus",
         "korvane-hand: The following argument was not expected: --bogus\n"},
        {"eval As Ks Qs Js Ts -q", "korvane-hand: The following argument was not expected: -q\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string("args: ") + c.args);
        const testing::HandRun run = runHand(words(c.args));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(HandCommandLine, HelpPrintsTheUsageOfEveryCommand) {
    for (const char* args : {"--help", "-h", "Ac --help"}) {
        SCOPED_TRACE(args);
        const testing::HandRun run = runHand(words(args));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        const std::string& out = run.out;
        EXPECT_NE(
            out.find("\nUsage: korvane-hand [--vs RANGE] [--opponents N] [--dead CARDS] [--json | "
                     "--literal]\n"
                     "             HOLE HOLE BOARD BOARD BOARD [BOARD [BOARD]]\n"
                     "       korvane-hand eval CARD CARD CARD CARD CARD [CARD [CARD]]\n"
                     "       korvane-hand equity RANGE RANGE [RANGE...] [--board CARDS] [--dead "
                     "CARDS]\n"
                     "             [--exact | --samples N] [--seed S] [--threads N] [--json]\n"
                     "       korvane-hand range RANGE\n"),
            std::string::npos)
            << out;
        for (const char* part :
             {"--vs RANGE", "--opponents N", "--dead CARDS", "--json", "--literal", "-q,--quiet",
              "-h,--help", "\n  eval ", "\n  korvane-hand eval As Ks Qs Js Ts 2c 3d\n"}) {
            EXPECT_NE(out.find(part), std::string::npos) << part;
        }
        EXPECT_EQ(out.back(), '\n');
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
    const struct {
        std::vector<std::string> args;
        std::string err;
    } kCases[] = {
        {{"eva,\n", "s", "Ks"}, "korvane-hand: unknown card \"eva,\\n" + kUnknown},
        {{"Ac", "A\rd", "Ah", "As", "Kc"}, "korvane-hand: unknown card \"A\\rd" + kUnknown},
        {{"eval", "\x1b[2J", "\t"},
         "korvane-hand: unknown card \"\\x1b[\" in \"\\x1b[2J" + kUnknown},
        {{"eval", "\t"}, "korvane-hand: unknown card \"\\t" + kUnknown},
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

// Output that cannot be written is no success: one line names the reason, and the status is 1.
TEST(HandCommandLine, AFailedWriteGivesOneLineAndStatus1) {
    for (const char* args : {"Kc Kd 2h 7s 9c", "--literal Kc Kd 2h 7s 9c", "eval As Ks Qs Js Ts",
                             "--json Kc Kd 2h 7s 9c", "--help"}) {
        SCOPED_TRACE(args);
        const testing::HandRun run = runHand(words(args), testing::Stdout::kFull);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "korvane-hand: cannot write the output: No space left on device\n");
    }
}

}  // namespace
}  // namespace korvane
