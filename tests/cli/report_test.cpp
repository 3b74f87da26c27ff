// korvane-hand's report of a hand, run as a program: the summary on each street, written from
// counts that are known beside the program (the library's documented examples, and hands
// whose standing no runout can change), and the literal library's lines under --literal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run_hand.h"
#include "korvane/engine/range.h"

namespace korvane {
namespace {

using testing::runHand;
using testing::words;

// The library's report lines for Kc Kd / 2h 7s 9c: 1038 holdings behind us, the other pair of
// kings tied (and tied on all 990 runouts), 42 ahead. p1, p2, p6 and p8 are 0 in both
// potentials, so Ppot = p7 = 8076 / (42 x 990) and Npot = p7 = 142584 / (1038 x 990).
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

// The summary of the same flop from those counts: HS = (1038 + 1/2) / 1081; Ppot = 8076 /
// (41580 + 990/2); Npot = 142584 / (1027620 + 990/2); EHS = HS (1 - Npot) + (1 - HS) Ppot.
// E[HS^2] (any number here) is checked against the engine with the JSON.
const std::string kKingsSummary =
    "hole cards          Kc Kd\n"
    "board               2h 7s 9c\n"
    "against             random (1,081 holdings)\n"
    "hand value          3720 One Pair\n"
    "hand strength        96.07%  (ahead 1,038, tied 1, behind 42)\n"
    "positive potential   19.19%\n"
    "negative potential   13.87%\n"
    "effective strength   83.50%\n"
    "E[HS^2]             #  (the mean square on the river)\n";

const std::string kTableHead =
    "standing now (rows) and at the river (columns): runouts, share of the row\n"
    "                     behind                tied               ahead       total\n";

const std::string kKingsTable = kTableHead +
                                "behind       33,504  80.58%           0   0.00%       8,076  "
                                "19.42%      41,580\n"
                                "tied              0   0.00%         990 100.00%           0   "
                                "0.00%         990\n"
                                "ahead       142,584  13.88%           0   0.00%     885,036  "
                                "86.12%   1,027,620\n";

// The literal library's own four values for the flop, as it documents them.
const std::string kKingsLibrary =
    "library strength    0.960222\n"
    "library Ppot        0.194228\n"
    "library Npot        0.138752\n"
    "library EHS         0.834716\n";

// Four aces on Ac Ad / Ah As Kc: ahead of all 1081 holdings now; 30 runouts (a straight flush
// of the opponent's) end behind.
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
    "board               Ah As Kc\n"
    "against             random (1,081 holdings)\n"
    "hand value          11 Four of a Kind\n"
    "hand strength       100.00%  (ahead 1,081, tied 0, behind 0)\n"
    "positive potential    0.00%\n"
    "negative potential    0.00%\n"
    "effective strength  100.00%\n"
    "E[HS^2]             #  (the mean square on the river)\n" +
    kTableHead +
    "behind            0       -           0       -           0       -           0\n"
    "tied              0       -           0       -           0       -           0\n"
    "ahead            30   0.00%           0   0.00%   1,070,160 100.00%   1,070,190\n"
    "library strength    1.000000\n"
    "library Ppot        0.000000\n"
    "library Npot        0.000028\n"
    "library EHS         0.999972\n";

TEST(HandReport, FlopSummaryAndLiteralLinesOfTheLibraryExamples) {
    const struct {
        const char* args;
        std::string out;
    } kCases[] = {
        // The summary is the default; --quiet, wherever it stands, means the default.
        {"Kc Kd 2h 7s 9c", kKingsSummary + kKingsTable},
        {"--quiet Kc Kd 2h 7s 9c", kKingsSummary + kKingsTable},
        {"Kc Kd 2h 7s 9c -q", kKingsSummary + kKingsTable},
        // Letters in either case, cards together or apart, name the same cards.
        {"kc KD 2H7s9C", kKingsSummary + kKingsTable},
        {"--vs random KcKd 2h 7s 9c", kKingsSummary + kKingsTable},
        // --literal: the library's report lines first, byte for byte, then the summary and the
        // library's own values.
        {"--literal Kc Kd 2h 7s 9c", kKingsReport + kKingsSummary + kKingsTable + kKingsLibrary},
        {"Ac Ad Ah As Kc --literal", kQuadsReport + kQuadsSummary},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args);
        const testing::HandRun run = runHand(words(c.args));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(testing::matchesWithNumbers(run.out, c.out)) << run.out;
    }
}

// A royal flush made with the hole cards: ahead of every holding now and on every runout, so
// the whole report follows from the number of holdings (C(47, 2) = 1081 on the flop, C(46, 2)
// = 1035 on the turn) and of runouts (990 and 44 per holding).
TEST(HandReport, EveryStreetOfAHandNothingCanCatch) {
    const auto summary = [](const char* board, const char* holdings, const char* runouts) {
        return std::string("hole cards          As Ks\n") + "board               " + board +
               "\nagainst             random (" + holdings +
               " holdings)\n"
               "hand value          1 Straight Flush\n"
               "hand strength       100.00%  (ahead " +
               holdings +
               ", tied 0, behind 0)\n"
               "positive potential    0.00%\n"
               "negative potential    0.00%\n"
               "effective strength  100.00%\n"
               "E[HS^2]              1.0000  (the mean square on the river)\n" +
               kTableHead +
               "behind            0       -           0       -           0       -           0\n"
               "tied              0       -           0       -           0       -           0\n"
               "ahead             0   0.00%           0   0.00%" +
               testing::padded(runouts, 12) + " 100.00%" + testing::padded(runouts, 12) + "\n";
    };
    const struct {
        const char* args;
        std::string out;
    } kCases[] = {
        {"AsKs QsJsTs", summary("Qs Js Ts", "1,081", "1,070,190")},
        {"AsKs QsJsTs 2c", summary("Qs Js Ts 2c", "1,035", "45,540")},
        // On the river, strength alone: no potentials, no table.
        {"AsKs QsJsTs 2c 3d",
         "hole cards          As Ks\n"
         "board               Qs Js Ts 2c 3d\n"
         "against             random (990 holdings)\n"
         "hand value          1 Straight Flush\n"
         "hand strength       100.00%  (ahead 990, tied 0, behind 0)\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args);
        const testing::HandRun run = runHand(words(c.args));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.out);
    }
}

// Published counts, the approximation for several opponents from the library's counts, a
// weighted range with dead cards, and a board that plays; '#' stands for a number left to the
// JSON's check against the engine.
TEST(HandReport, PublishedCountsOpponentsRangesAndTies) {
    const struct {
        std::vector<std::string> args;
        std::string out;
    } kCases[] = {
        // As8c on 9d 8h 2s: ahead of 903, tied with 6, behind 172: HS = 906 / 1081; each row of
        // the table is its holdings times 990 runouts.
        {{"As8c", "9d8h2s"},
         "hole cards          As 8c\n"
         "board               9d 8h 2s\n"
         "against             random (1,081 holdings)\n"
         "hand value          # One Pair\n"
         "hand strength        83.81%  (ahead 903, tied 6, behind 172)\n"
         "positive potential  #%\n"
         "negative potential  #%\n"
         "effective strength  #%\n"
         "E[HS^2]             #  (the mean square on the river)\n" +
             kTableHead +
             "behind   # #%  # #%  # #%     170,280\n"
             "tied     # #%  # #%  # #%       5,940\n"
             "ahead    # #%  # #%  # #%     893,970\n"},
        // AdQc on 3h 4c Jh: 91,981 runouts go from behind to ahead.
        {{"AdQc", "3h4cJh"},
         "hole cards          Ad Qc\n"
         "board               3h 4c Jh\n"
         "against             random (1,081 holdings)\n"
         "hand value          # High Card\n"
         "hand strength       #%  (ahead #, tied #, behind #)\n"
         "positive potential  #%\n"
         "negative potential  #%\n"
         "effective strength  #%\n"
         "E[HS^2]             #  (the mean square on the river)\n" +
             kTableHead +
             "behind   # #%  # #%      91,981 #%  #\n"
             "tied     # #%  # #%  # #%  #\n"
             "ahead    # #%  # #%  # #%  #\n"},
        // Two opponents: HS^2 = 0.9229 and EHS from it = 0.8097, from the library's counts.
        {{"KcKd", "2h7s9c", "--opponents", "2"},
         kKingsSummary +
             "HS, 2 opponents      92.29%  (HS^2: the usual approximation)\n"
             "EHS, 2 opponents     80.97%\n" +
             kKingsTable},
        // AA without the dead Ah: 3 holdings; 99 without the board's 9c: 3 at half weight. Both
        // are ahead of the kings now.
        {{"KcKd", "2h7s9c", "--vs", "AA, 99:0.5", "--dead", "Ah"},
         "hole cards          Kc Kd\n"
         "board               2h 7s 9c\n"
         "against             " +
             Range::parse("AA, 99:0.5").to_string() +
             " (6 holdings, weight 4.5)\n"
             "dead cards          Ah\n"
             "hand value          3720 One Pair\n"
             "hand strength         0.00%  (ahead 0, tied 0, behind 4.5)\n"
             "positive potential  #%\n"
             "negative potential    0.00%\n"
             "effective strength  #%\n"
             "E[HS^2]             #  (the mean square on the river)\n" +
             kTableHead +
             "behind # #% # #% # #% #\n"
             "tied              0       -           0       -           0       -           0\n"
             "ahead             0       -           0       -           0       -           0\n"},
        // A royal flush on the board: every holding ties, whatever the opponents.
        {{"2c3d", "AsKsQsJsTs", "--opponents", "3"},
         "hole cards          2c 3d\n"
         "board               As Ks Qs Js Ts\n"
         "against             random (990 holdings)\n"
         "hand value          1 Straight Flush\n"
         "hand strength        50.00%  (ahead 0, tied 990, "
         "behind 0)\n"
         "HS, 3 opponents      12.50%  (HS^3: the usual "
         "approximation)\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const testing::HandRun run = runHand(c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(testing::matchesWithNumbers(run.out, c.out)) << run.out;
    }
}

}  // namespace
}  // namespace korvane
