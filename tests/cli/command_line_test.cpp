// korvane-hand's command line, run as a program: bad input, the usage text, and output that
// cannot be written.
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

const std::string kUnknown =
    "\" (a card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, as in Ah)\n";
// The usage lines of every command, in the program's help and after the line of a refusal that
// leaves the user lost.
const std::string kUsage =
    "Usage: korvane-hand [options] HOLE HOLE BOARD BOARD BOARD [BOARD [BOARD]]\n"
    "       korvane-hand eval CARD CARD CARD CARD CARD [CARD [CARD]] [--json]\n"
    "       korvane-hand equity RANGE RANGE [RANGE...] [--board CARDS] [--dead CARDS]\n"
    "             [--exact | --samples N | --precision P%] [--seed S] [--threads N]\n"
    "             [--by-holding] [--json]\n"
    "       korvane-hand range RANGE [--vs RANGE [--vs RANGE...]] [--board CARDS] [--dead CARDS]\n"
    "             [--threads N] [--no-color] [--json]\n"
    "       korvane-hand outs HOLE HOLE BOARD BOARD BOARD [BOARD] [--vs RANGE] [--dead CARDS]\n"
    "             [--json]\n"
    "       korvane-hand serve [--port N] [--open] [--bind ADDR]\n"
    "       korvane-hand solve --board CARDS --pot N --stack N --oop RANGE --ip RANGE\n"
    "             [--bets SIZES] [--raises SIZES] [--oop-bets, --flop-bets, ... SIZES]\n"
    "             [--add-allin 150%] [--force-allin 15%] [--merge 10%] [--donk]\n"
    "             [--accuracy 0.5%] [--max-iterations N] [--threads N] [--compress]\n"
    "             [--line LINE] [--json] [--save FILE | --load FILE] [--print-tree]\n"
    "             [--config FILE]\n";
// Ends before the number, which each case appends with its newline: no cards give "got 0", eight
// cards "got 8".
const std::string kReportCount =
    "korvane-hand: a report takes 5, 6 or 7 cards (two hole cards, then a board of 3, 4 or 5), "
    "got ";

// The messages about cards and ranges are the engine's, as it documents them; the others are
// korvane-hand's own or CLI11's.
TEST(HandCommandLine, BadInputGetsOneLineOnStandardErrorAndStatus2) {
    const std::string kTerm =
        "\" (a term is a pair such as TT, a rank pair such as AKs, AKo or AK, one of them with + "
        "or a span such as 22-55 or A5s-A2s, a holding such as AhKh, a percentage such as 15%, "
        "or random; a weight such as :0.5 may follow)\n";
    const struct {
        const char* args;
        std::string err;
    } kCases[] = {
        // Unknown cards, named as given; the first bad card counts, before the number of cards.
        // Cards written together are read two characters at a time, and the word is named too.
        {"Ac Ad Ah As 1x", "korvane-hand: unknown card \"1x" + kUnknown},
        {"100h Ad Ah As Kc", "korvane-hand: unknown card \"100\" in \"100h" + kUnknown},
        {"Ac 1x", "korvane-hand: unknown card \"1x" + kUnknown},
        {"AcAd AhAsKx", "korvane-hand: unknown card \"Kx\" in \"AhAsKx" + kUnknown},
        {"eval As Ks Qs Js Tx", "korvane-hand: unknown card \"Tx" + kUnknown},
        {"Ac Ad Ah As Kc --dead 2c3", "korvane-hand: unknown card \"3\" in \"2c3" + kUnknown},
        {"equity AA KK --board 2c3c4x", "korvane-hand: unknown card \"4x\" in \"2c3c4x" + kUnknown},
        // A card given twice, in any spelling, or in two places.
        {"Ac Ad Ah As Ac", "korvane-hand: repeated card \"Ac\" (Ac is given twice)\n"},
        {"Ac Ad ah AH Kc", "korvane-hand: repeated card \"AH\" (Ah is given twice)\n"},
        {"eval As Ks Qs Js Ts 2c as", "korvane-hand: repeated card \"as\" (As is given twice)\n"},
        {"Ac Ad Ah As Kc --dead 2c3cKC", "korvane-hand: Kc is both a board card and a dead card\n"},
        {"Ac Ad Ah As Kc --dead ad", "korvane-hand: Ad is both a hole card and a dead card\n"},
        {"equity AA KK --board 2c3c4c --dead 4C",
         "korvane-hand: 4c is both a board card and a dead card\n"},
        // The wrong number of cards or players for the command.
        {"Ac Ad Ah As", kReportCount + "4\n"},
        {"Ac Ad Ah As Kc Qc Jc Tc", kReportCount + "8\n"},
        {"--quiet", kReportCount + "0\n"},
        // Two cards alone ask for numbers before the flop, which equity gives; so does a range.
        {"AdQc",
         kReportCount + "2; for their equity before the flop: korvane-hand equity AdQc random\n"},
        {"qc AD",
         kReportCount + "2; for their equity before the flop: korvane-hand equity QcAd random\n"},
        {"AKs",
         "korvane-hand: \"AKs\" is a range, not cards; for its equity before the flop: "
         "korvane-hand equity AKs random\n"},
        {"QQ+,AKs 2c 3c 4c",
         "korvane-hand: \"QQ+,AKs\" is a range, not cards; for its equity before the flop: "
         "korvane-hand equity QQ+,AKs random\n"},
        {"eval", "korvane-hand: eval takes 5, 6 or 7 cards, got 0\n"},
        {"eval As Ks Qs Js", "korvane-hand: eval takes 5, 6 or 7 cards, got 4\n"},
        {"eval As Ks Qs Js Ts 2c 3d 4h", "korvane-hand: eval takes 5, 6 or 7 cards, got 8\n"},
        {"equity AA", "korvane-hand: equity needs 2 to 10 players, not 1\n"},
        {"equity AA KK QQ JJ TT 99 88 77 66 55 44",
         "korvane-hand: equity needs 2 to 10 players, not 11\n"},
        {"equity AA KK --board 2c4d", "korvane-hand: a board has 0, 3, 4 or 5 cards, not 2\n"},
        {"equity AA KK --board 2c 4d 5h 6s 7c 8d",
         "korvane-hand: a board has 0, 3, 4 or 5 cards, not 6\n"},
        // A holding in two words is two players, each a card short of a holding.
        {"equity Ah Kh QQ",
         "korvane-hand: bad range term \"Ah\" (a holding is two cards, not 1)\n"},
        {"equity AA KK --board Kd 7c 7c",
         "korvane-hand: repeated card \"7c\" (7c is given twice)\n"},
        {"range", "korvane-hand: range is required\n"},
        // Bad ranges, named by their term.
        {"--vs AKx Ac Ad Ah As Kc", "korvane-hand: bad range term \"AKx" + kTerm},
        {"equity AA,KA QQ",
         "korvane-hand: bad range term \"KA\" (name the higher rank first, as in AKs)\n"},
        {"equity AA:1.5 KK",
         "korvane-hand: bad range term \"AA:1.5\" (a weight is a decimal "
         "number above 0 and at most 1, as in :0.5)\n"},
        {"range AhAh",
         "korvane-hand: bad range term \"AhAh\" (a holding is two different cards)\n"},
        {"range QQ+,",
         "korvane-hand: bad range term \"\" (an empty term, between two commas or "
         "at an end)\n"},
        // Ranges that leave nothing to count.
        {"--vs AhKd Ah Kd 2c 3c 4c",
         "korvane-hand: no holding of the range \"AhKd\" misses our "
         "cards, the board and the dead cards\n"},
        {"equity AhAs AhKd",
         "korvane-hand: equity: the players' holdings always share a card; there is no deal\n"},
        {"equity AhAs KK --dead KcKdKhKs",
         "korvane-hand: player 2 has no holding that misses the board and the dead cards\n"},
        // The program's own cards and options come after no command.
        {"Ac eval As Ks Qs Js Ts",
         "korvane-hand: \"Ac\" comes before eval (a command takes the arguments after its name)\n"},
        {"--json eval As Ks Qs Js Ts",
         "korvane-hand: \"--json\" comes before eval (a command "
         "takes the arguments after its name)\n"},
        // (CLI11 gives what follows "--" to the program's own cards.)
        {"equity AA KK -- KdK",
         "korvane-hand: \"KdK\" comes before equity (a command takes "
         "the arguments after its name)\n"},
        {"--vs QQ equity AA KK",
         "korvane-hand: \"--vs\" comes before equity (a command takes "
         "the arguments after its name)\n"},
        // Numbers out of range, and options that do not go together.
        {"--opponents 0 Ac Ad Ah As Kc", "korvane-hand: opponents: 1 to 9, not 0\n"},
        {"--opponents 10 Ac Ad Ah As Kc", "korvane-hand: opponents: 1 to 9, not 10\n"},
        {"equity AA KK --samples 0",
         "korvane-hand: --samples takes a whole number from 1 to 1000000000000, got \"0\"\n"},
        {"equity AA KK --threads 1000",
         "korvane-hand: --threads takes 0 (one per core) to 256, got \"1000\"\n"},
        {"equity AA KK --exact --samples 10",
         "korvane-hand: --exact and --samples do not go together\n"},
        {"--literal --json Ac Ad Ah As Kc",
         "korvane-hand: --literal and --json do not go together\n"},
        {"--literal -q Ac Ad Ah As Kc", "korvane-hand: --literal and --quiet do not go together\n"},
        {"--literal Ac Ad Ah As Kc 2c",
         "korvane-hand: --literal needs a flop (the literal library analyses two hole cards and "
         "three board cards), got a board of 4 cards\n"},
        {"--literal Ac Ad Ah As Kc --dead 2c",
         "korvane-hand: --literal analyses against a random holding with no dead cards (leave "
         "out --vs and --dead)\n"},
        {"--literal --vs QQ+ Ac Ad Ah As Kc",
         "korvane-hand: --literal analyses against a random holding with no dead cards (leave "
         "out --vs and --dead)\n"},
        // Unknown options, in CLI11's words.
        {"--foo Ac Ad Ah As Kc", "korvane-hand: The following argument was not expected: --foo\n"},
        {"Ac Ad Ah As Kc -x", "korvane-hand: The following argument was not expected: -x\n"},
        {"eval As Ks Qs Js Ts --bogus",
         "korvane-hand: The following argument was not expected: --bogus\n"},
        {"eval As Ks Qs Js Ts -q", "korvane-hand: The following argument was not expected: -q\n"},
        {"range QQ+ --exact", "korvane-hand: The following argument was not expected: --exact\n"},
        {"range QQ+ KK", "korvane-hand: The following argument was not expected: KK\n"},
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
        EXPECT_NE(out.find("\n" + kUsage), std::string::npos) << out;
        for (const char* part :
             {"--vs RANGE", "--opponents N", "--dead CARDS", "--json", "--literal", "-q,--quiet",
              "-h,--help", "--version", "\n  eval ", "\n  equity ", "\n  range ",
              "\n  korvane-hand eval As Ks Qs Js Ts 2c 3d\n"}) {
            EXPECT_NE(out.find(part), std::string::npos) << part;
        }
        EXPECT_EQ(out.back(), '\n');
    }
    // A command's help has its own usage alone.
    const struct {
        const char* args;
        const char* usage;
    } kCommands[] = {
        {"eval --help",
         "\nUsage: korvane-hand eval CARD CARD CARD CARD CARD [CARD [CARD]] [--json]\n"},
        {"equity -h",
         "\nUsage: korvane-hand equity RANGE RANGE [RANGE...] [--board CARDS] [--dead CARDS]\n"
         "             [--exact | --samples N | --precision P%] [--seed S] [--threads N]\n"
         "             [--by-holding] [--json]\n"},
        {"help outs",
         "\nUsage: korvane-hand outs HOLE HOLE BOARD BOARD BOARD [BOARD] [--vs RANGE] [--dead "
         "CARDS]\n"
         "             [--json]\n"},
        {"range --help",
         "\nUsage: korvane-hand range RANGE [--vs RANGE [--vs RANGE...]] [--board CARDS] [--dead "
         "CARDS]\n"
         "             [--threads N] [--no-color] [--json]\n"},
        {"help serve", "\nUsage: korvane-hand serve [--port N] [--open] [--bind ADDR]\n"},
        {"solve --help",
         "\nUsage: korvane-hand solve --board CARDS --pot N --stack N --oop RANGE --ip RANGE\n"},
    };
    for (const auto& c : kCommands) {
        SCOPED_TRACE(c.args);
        const testing::HandRun run = runHand(words(c.args));
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(c.usage), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("[options] HOLE"), std::string::npos) << run.out;
    }
}

// Cards as people type them, wherever korvane-hand reads cards: "10" for a ten, suit symbols,
// commas, a holding with a blank in it, and the cards of --board and --dead as several words
// (equity's and range's own arguments are ranges, which a card alone is not).
TEST(HandCommandLine, SpellingsThatMeanTheSame) {
    const struct {
        std::vector<std::string> args, same_as;
    } kCases[] = {
        {{"equity", "Ah Kh", "qs qd", "--board", "Kd", "7c", "2s"},
         {"equity", "AhKh", "QsQd", "--board", "Kd 7c 2s"}},
        {{"equity", "A♥K♥", "Q♠Q♦", "--board", "Kd,7c,2s", "--dead", "3c", "4C"},
         {"equity", "AhKh", "QsQd", "--board", "Kd 7c 2s", "--dead", "3c4c"}},
        {{"equity", "--board=K♦", "7♣", "2♠", "AhKh", "Q♤Q♢", "--json"},
         {"equity", "AhKh", "QsQd", "--board", "Kd7c2s", "--json"}},
        {{"equity", "10s 10h", "AK", "--board", "2c", "3d", "4h", "5s"},
         {"equity", "TsTh", "AK", "--board", "2c 3d 4h 5s"}},
        {{"range", "ah kh, 1010+, A10s"}, {"range", "AhKh, TT+, ATs"}},
        {{"10h", "9h", "J♥", "Q♥️", "2c"}, {"Th", "9h", "Jh", "Qh", "2c"}},
        {{"--dead", "2d,3d", "A♠K♠", "Q♠,J♠,10♠"}, {"--dead", "2d 3d", "AsKs", "QsJsTs"}},
        {{"eval", "A♠", "K♠", "Q♠", "J♠", "10♠"}, {"eval", "As", "Ks", "Qs", "Js", "Ts"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const testing::HandRun run = runHand(c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, runHand(c.same_as).out);
    }
}

// The word help prints the help that --help prints, of the program or of the command it names.
TEST(HandCommandLine, HelpIsAWordToo) {
    const struct {
        const char *args, *same_as;
    } kCases[] = {
        {"help", "--help"},
        {"help eval", "eval --help"},
        {"help equity", "equity --help"},
        {"help range", "range --help"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args);
        const testing::HandRun run = runHand(words(c.args));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, runHand(words(c.same_as)).out);
    }
}

// Nothing at all, a command word that names no command, or help for one: a line that says so,
// then the usage, on standard error, and status 2.
TEST(HandCommandLine, ALostUserGetsTheUsage) {
    const std::string kHint =
        "korvane-hand help describes every option, korvane-hand help COMMAND one command's.\n";
    const struct {
        const char *args, *line;
    } kCases[] = {
        {"", "give a command, or two hole cards and a board"},
        // A word of three letters or more that begins with no card, with the nearest command
        // when it is one or two edits away.
        {"evl As Ks Qs Js Ts", "unknown command \"evl\" (did you mean eval?)"},
        {"equty AA KK", "unknown command \"equty\" (did you mean equity?)"},
        {"rnage AA", "unknown command \"rnage\" (did you mean range?)"},
        {"serv --open", "unknown command \"serv\" (did you mean serve?)"},
        {"otus AhKh Qh7h2c", "unknown command \"otus\" (did you mean outs?)"},
        {"solv --pot 10", "unknown command \"solv\" (did you mean solve?)"},
        {"Eval As Ks Qs Js Ts", "unknown command \"Eval\" (did you mean eval?)"},
        {"report AdQc 3h4cJh", "unknown command \"report\""},
        {"help evl", "unknown command \"evl\" (did you mean eval?)"},
        {"help eval range", "help takes one command at most"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string("args: ") + c.args);
        const testing::HandRun run = runHand(words(c.args));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "korvane-hand: " + std::string(c.line) + "\n" + kUsage + kHint);
    }
}

TEST(HandCommandLine, VersionPrintsTheNameAndTheProjectVersion) {
    const testing::HandRun run = runHand({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The version comes from a macro instead of being written here, so a new version needs no edit
    // in this test. The first part is made a std::string because two literals cannot be joined
    // with +.
    EXPECT_EQ(run.out, std::string("korvane-hand ") + KORVANE_EXPECTED_VERSION + "\n");
}

// An argument is quoted in the message with its control characters escaped, so that the
// message stays one line whatever the argument holds.
TEST(HandCommandLine, ControlCharactersOfAQuotedArgumentAreEscaped) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } kCases[] = {
        {{"eva,\n", "s", "Ks"}, "korvane-hand: unknown card \"ev\" in \"eva,\\n" + kUnknown},
        {{"Ac", "A\rd", "Ah", "As", "Kc"},
         "korvane-hand: unknown card \"A\\r\" in \"A\\rd" + kUnknown},
        {{"eval", "\x1b[2J", "\t"},
         "korvane-hand: unknown card \"\\x1b[\" in \"\\x1b[2J" + kUnknown},
        {{"Ac", "Ad", "\n"}, "korvane-hand: unknown card \"\\n" + kUnknown},
        {{"--vs", "Q\nQ", "Ac", "Ad", "Ah", "As", "Kc"},
         "korvane-hand: bad range term \"Q\\nQ\" (a term is a pair such as TT, a rank pair such "
         "as AKs, AKo or AK, one of them with + or a span such as 22-55 or A5s-A2s, a holding "
         "such as AhKh, a percentage such as 15%, or random; a weight such as :0.5 may "
         "follow)\n"},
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

// Output that cannot be written, to a full device or a closed descriptor, is one line on
// standard error with the reason and status 1, whether the program printed it or the literal
// library did. A run refused for bad input wrote nothing to standard output and keeps its
// status 2 and its line.
TEST(HandCommandLine, OutputThatCannotBeWrittenIsOneLineAndStatus1) {
    // The reason is taken from strerror, so the expected line follows the system's wording. ENOSPC
    // is what a write to the full device reports.
    const std::string full =
        std::string("korvane-hand: cannot write the output: ") + std::strerror(ENOSPC) + "\n";
    // EBADF is the error for writing to a descriptor that is not open, which is what the program
    // finds when it starts with standard output closed.
    const std::string closed =
        std::string("korvane-hand: cannot write the output: ") + std::strerror(EBADF) + "\n";
    // The rows for the full device cover the report in its four forms, the three commands, the
    // help and the version, so a new kind of output should get a row as well. Output this short
    // can sit in a buffer until it is flushed, and the printing calls then succeed; a program that
    // did not check the flush would end with status 0.
    const struct {
        const char* args;
        testing::Stdout to;
        // 1 when the output was lost, 2 when the input was refused. The last row has both a full
        // device and too few cards, and the refusal decides.
        int status;
        std::string err;
    } kCases[] = {
        {"5c 6c 7c 8c Ah", testing::Stdout::kFull, 1, full},
        {"--quiet Kc Kd 2h 7s 9c", testing::Stdout::kFull, 1, full},
        {"--literal Kc Kd 2h 7s 9c", testing::Stdout::kFull, 1, full},
        {"--json Kc Kd 2h 7s 9c", testing::Stdout::kFull, 1, full},
        {"eval As Ks Qs Js Ts 2c 3d", testing::Stdout::kFull, 1, full},
        {"equity AhAs KdKc --board 2c3c4c", testing::Stdout::kFull, 1, full},
        {"range QQ+", testing::Stdout::kFull, 1, full},
        {"--help", testing::Stdout::kFull, 1, full},
        {"--version", testing::Stdout::kFull, 1, full},
        {"5c 6c 7c 8c Ah", testing::Stdout::kClosed, 1, closed},
        {"--literal Kc Kd 2h 7s 9c", testing::Stdout::kClosed, 1, closed},
        {"eval As Ks Qs Js Ts", testing::Stdout::kClosed, 1, closed},
        {"eval As Ks", testing::Stdout::kFull, 2,
         "korvane-hand: eval takes 5, 6 or 7 cards, got 2\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string("args: ") + c.args);
        const testing::HandRun run = runHand(words(c.args), c.to);
        EXPECT_EQ(run.status, c.status);
        // Standard error is compared as a whole, so the failure must be reported once, even when
        // the literal library did the printing. Standard output is not compared, since nothing can
        // arrive there.
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
}  // namespace korvane
