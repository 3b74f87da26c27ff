// The reader of table pictures on pictures typed as the table looks: after the flop with the
// human's hand, before it without, behind pause marks, and a broken one.
#include "support/table_picture.h"

#include <gtest/gtest-spi.h>  // for EXPECT_NONFATAL_FAILURE
#include <gtest/gtest.h>

#include <string>

namespace korvane {
namespace {

using testing::summarize;

// The table after the flop: seat 2 out of the game, seat 1 the dealer, the human holding KH 9S.
const std::string kAfterTheFlop =
    "  Gorvik         Yaxel               \n"
    "   $1240         $ 620           $   0\n"
    "     _____________________________\n"
    "    /              @              \\\n"
    "   /  ___   ___   ___   ___   ___  \\\n"
    "   | | Q | | 4 | | K | |   | |   | |\n"
    "   | | C | | D | | S | |   | |   | |\n"
    "   | |___| |___| |___| |___| |___| |\n"
    "   |                               |\n"
    "   |\t       Pot = $ 440         |\n"
    "   \\                               /\n"
    "    \\_____________________________/\n"
    "\n"
    "  Pelzar          Zorbix         ruvo\n"
    "   $2300          $1315         $  85\n"
    "\n"
    "   Your hand:\n"
    "    ___    ___\n"
    "   | K |  | 9 |\n"
    "   | H |  | S |\n"
    "   |___|  |___|\n"
    "\n";

// A first picture of a hand without the human's box: seat 4 deals.
const std::string kBeforeTheFlop =
    "  Gorvik         Yaxel           qelmin\n"
    "   $1000         $1000           $1000\n"
    "     _____________________________\n"
    "    /                             \\\n"
    "   /  ___   ___   ___   ___   ___  \\\n"
    "   | |   | |   | |   | |   | |   | |\n"
    "   | |   | |   | |   | |   | |   | |\n"
    "   | |___| |___| |___| |___| |___| |\n"
    "   |                               |\n"
    "   |\t       Pot = $  20         |\n"
    "   \\                               /\n"
    "    \\_______________@_____________/\n"
    "\n"
    "  Pelzar          Zorbix         ruvo\n"
    "   $1000          $ 980         $1000\n"
    "\n";

TEST(TablePicture, EachPictureBecomesItsSummaryLine) {
    EXPECT_EQ(summarize("before\n" + kAfterTheFlop + "after"),
              "before\n"
              "[Gorvik Yaxel | $1240 $620 $0 | @1 | QC 4D KS -- -- | pot $440 | "
              "Pelzar Zorbix ruvo | $2300 $1315 $85 | hand KH 9S]\n"
              "after");
    EXPECT_EQ(summarize("{sleep 1}{sleep 2}" + kBeforeTheFlop + kBeforeTheFlop),
              "{sleep 1}{sleep 2}"
              "[Gorvik Yaxel qelmin | $1000 $1000 $1000 | @4 | -- -- -- -- -- | pot $20 | "
              "Pelzar Zorbix ruvo | $1000 $980 $1000 | no hand]\n"
              "[Gorvik Yaxel qelmin | $1000 $1000 $1000 | @4 | -- -- -- -- -- | pot $20 | "
              "Pelzar Zorbix ruvo | $1000 $980 $1000 | no hand]\n");
}

TEST(TablePicture, OtherTextStaysAsItIs) {
    const std::string text = "Get ready for round 1...\n\n  Gorvik\n   $1000\n";
    EXPECT_EQ(summarize(text), text);
    // Fifteen lines of a picture are no picture.
    const std::string cut =
        kBeforeTheFlop.substr(0, kBeforeTheFlop.rfind('\n', kBeforeTheFlop.size() - 2));
    EXPECT_EQ(summarize(cut), cut);
}

// A frame whose cells are wrong is a broken picture, not text: the test that reads it fails.
TEST(TablePicture, ABrokenPictureFailsTheTest) {
    std::string twoMarks = kBeforeTheFlop;
    twoMarks[twoMarks.find("    /    ") + 6] = '@';  // a mark on the top rim too
    EXPECT_NONFATAL_FAILURE(summarize(twoMarks), "a malformed table picture at line 0");
    std::string badCard = kBeforeTheFlop;
    badCard[badCard.find("| |   |") + 1] = 'x';  // beside a box, not in it
    EXPECT_NONFATAL_FAILURE(summarize(badCard), "a malformed table picture at line 0");
}

}  // namespace
}  // namespace korvane
