// korvane-hand's report mode, run as a program: the library's report lines and the summary,
// compared as whole text with the library's example values. Only the time on the summary's
// last line is masked.
#include <gtest/gtest.h>

#include <string>

#include "cli/run_hand.h"

namespace korvane {
namespace {

using testing::maskTiming;
using testing::runHand;
using testing::words;

// The report lines that the effective strength prints for Ac Ad / Ah As Kc: ahead of all 1081
// holdings now; Ppot finds its rows empty and prints 0 for every term; Npot counts 30 runouts
// that end behind out of the whole row ahead (1081 x 990), and Ppot's last line, which has no
// line end, runs into Npot's "ourrank" line.
const std::string kQuadsReport =
    "ahead  is 1081  \n"
    "tied   is 0  \n"
    "behind is 0  \n"
    "strength is 1.000000  \n"
    "ourrank 11\n"
    "1081count \n"
    "0:p1 0:p2 0:p3 0:p4 \n"
    "0:p5 0:p6 0:p7 0:p8 0:p9 ourrank 11\n"
    "1081count \n"
    "0:p1 0:p2 30:p3 1.07019e+06:p4 \n"
    "0:p5 0:p6 2.80324e-05:p7 0:p8 2.80324e-05:p9 \n"
    "\n";

const std::string kQuadsSummary =
    "hole cards          Ac Ad\n"
    "flop                Ah As Kc\n"
    "hand value          11 Four of a Kind\n"
    "hand strength       1.000000 (ahead 1081, tied 0, behind 0 of 1081 holdings)\n"
    "positive potential  0.000000\n"
    "negative potential  0.000028\n"
    "effective strength  0.999972\n"
    "standing now (rows) and at the river (columns): runouts, share of the row\n"
    "                  behind              tied             ahead     total\n"
    "behind        0        -        0        -        0        -         0\n"
    "tied          0        -        0        -        0        -         0\n"
    "ahead        30 0.000028        0 0.000000  1070160 0.999972   1070190\n"
    "analysis took <t> ms\n";

// Kc Kd / 2h 7s 9c: 1038 holdings behind us, the other pair of kings tied (and tied on all 990
// runouts), 42 ahead. p1, p2, p6 and p8 are 0 in both potentials, so Ppot = p7 = 8076 / (42 x
// 990) and Npot = p7 = 142584 / (1038 x 990): the counts that give 0.194228 and 0.138752.
const std::string kKingsReport =
    "ahead  is 1038  \n"
    "tied   is 1  \n"
    "behind is 42  \n"
    "strength is 0.960222  \n"
    "ourrank 3720\n"
    "1081count \n"
    "0:p1 0:p2 8076:p3 41580:p4 \n"
    "990:p5 0:p6 0.194228:p7 0:p8 0.194228:p9 ourrank 3720\n"
    "1081count \n"
    "0:p1 0:p2 142584:p3 1.02762e+06:p4 \n"
    "990:p5 0:p6 0.138752:p7 0:p8 0.138752:p9 \n"
    "\n";

const std::string kKingsSummary =
    "hole cards          Kc Kd\n"
    "flop                2h 7s 9c\n"
    "hand value          3720 One Pair\n"
    "hand strength       0.960222 (ahead 1038, tied 1, behind 42 of 1081 holdings)\n"
    "positive potential  0.194228\n"
    "negative potential  0.138752\n"
    "effective strength  0.834716\n"
    "standing now (rows) and at the river (columns): runouts, share of the row\n"
    "                  behind              tied             ahead     total\n"
    "behind    33504 0.805772        0 0.000000     8076 0.194228     41580\n"
    "tied          0 0.000000      990 1.000000        0 0.000000       990\n"
    "ahead    142584 0.138752        0 0.000000   885036 0.861248   1027620\n"
    "analysis took <t> ms\n";

TEST(HandReport, WholeTextOfTheLibraryExamples) {
    const struct {
        const char* args;
        std::string out;
    } kCases[] = {
        {"Ac Ad Ah As Kc", kQuadsReport + kQuadsSummary},
        {"Kc Kd 2h 7s 9c", kKingsReport + kKingsSummary},
        // --quiet leaves out the report lines, wherever it stands.
        {"--quiet Ac Ad Ah As Kc", kQuadsSummary},
        {"Kc Kd 2h 7s 9c -q", kKingsSummary},
        // Letters in either case name the same cards; the summary writes them as the library does.
        {"kc KD 2H 7s 9C --quiet", kKingsSummary},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args);
        const testing::HandRun run = runHand(words(c.args));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(maskTiming(run.out), c.out);
    }
}

TEST(HandReport, FlushDrawGivesTheLibraryTermsAndResults) {
    // 5c 6c / 7c 8c Ah, a flush and straight draw. The library documents p6..p9 of both
    // potentials, hand strength and the effective strength, not every count: each '#' stands for
    // one of the numbers left open. In the table, the share of runouts behind now that end ahead
    // is Ppot's p7.
    const testing::HandRun run = runHand(words("5c 6c 7c 8c Ah"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string expected =
        "ahead  is #  \n"
        "tied   is #  \n"
        "behind is #  \n"
        "strength is 0.114709  \n"
        "ourrank #\n"
        "1081count \n"
        "#:p1 #:p2 #:p3 #:p4 \n"
        "#:p5 0.00545847:p6 0.585226:p7 0.181818:p8 0.772503:p9 ourrank #\n"
        "1081count \n"
        "#:p1 #:p2 #:p3 #:p4 \n"
        "#:p5 0.130412:p6 0.0774495:p7 0.00252525:p8 0.210387:p9 \n"
        "\n"
        "hole cards          5c 6c\n"
        "flop                7c 8c Ah\n"
        "hand value          # High Card\n"
        "hand strength       0.114709 (ahead #, tied #, behind # of 1081 holdings)\n"
        "positive potential  0.772503\n"
        "negative potential  0.210387\n"
        "effective strength  0.774466\n"
        "standing now (rows) and at the river (columns): runouts, share of the row\n"
        "                  behind              tied             ahead     total\n"
        "behind##### 0.585226#\n"
        "tied  #######\n"
        "ahead #######\n"
        "analysis took <t> ms\n";
    EXPECT_TRUE(testing::matchesWithNumbers(maskTiming(run.out), expected)) << run.out;
}

}  // namespace
}  // namespace korvane
