// The table drawing, byte for byte: seats, money, dealer mark, pot, community
// cards and the human's hand.
#include "korvane/render/table_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/game_cards.h"

namespace korvane {
namespace {

using testing::card;

// A table of six playing seats with the computer names and the given human
// name, nobody dealt yet on the board.
void seat(PokerGame& g, const std::string& human) {
    const char* const names[SEATS] = {"Gorvik", "Yaxel", "qelmin", "ruvo", "", "Pelzar"};
    for (int s = 0; s < SEATS; ++s) {
        g.players[s].name = names[s];
        g.players[s].money = 1000;
        g.players[s].playing = 1;
        g.players[s].inHand = 1;
    }
    g.players[HUMAN_SEAT].name = human;
    // A card not dealt yet has a meaningless suit; a valid one here shows up
    // if the view ever printed a label for it.
    for (Card& c : g.tableCards) c = Card{2, -1};
    g.dealer = 0;
    g.pot = 20;
}

// Returns the picture of the table.
std::string draw(const PokerGame& g) { return drawTable(g); }

TEST(TableView, DrawsTheExampleAfterTheFlop) {
    PokerGame g;
    seat(g, "Zorbix");
    g.dealer = 1;
    g.players[0].money = 1240;
    g.players[1].money = 620;
    g.players[2].playing = 0;  // left the game; its money is not shown
    g.players[2].inHand = 0;
    g.players[2].money = 15;
    g.players[3].money = 85;
    g.players[3].inHand = 0;  // folded, still shown
    g.players[4].money = 1315;
    g.players[4].cards[0] = card("KH");
    g.players[4].cards[1] = card("9S");
    g.players[5].money = 2300;
    g.pot = 440;
    g.tableCards[0] = card("QC");
    g.tableCards[1] = card("4D");
    g.tableCards[2] = card("KS");

    EXPECT_EQ(draw(g),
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
              "\n");
}

// The first picture of a hand: five blank boxes. A two-letter human name
// moves the name of seat 3 and nothing on the money line; the dealer mark
// stands on the top rim in front of seat 0.
TEST(TableView, FirstPictureOfAHandHasBlankBoxes) {
    PokerGame g;
    seat(g, "Al");
    g.players[0].money = 980;
    g.players[4].cards[0] = card("2C");
    g.players[4].cards[1] = card("AD");

    EXPECT_EQ(draw(g),
              "  Gorvik         Yaxel           qelmin\n"
              "   $ 980         $1000           $1000\n"
              "     _____________________________\n"
              "    / @                           \\\n"
              "   /  ___   ___   ___   ___   ___  \\\n"
              "   | |   | |   | |   | |   | |   | |\n"
              "   | |   | |   | |   | |   | |   | |\n"
              "   | |___| |___| |___| |___| |___| |\n"
              "   |                               |\n"
              "   |\t       Pot = $  20         |\n"
              "   \\                               /\n"
              "    \\_____________________________/\n"
              "\n"
              "  Pelzar          Al         ruvo\n"
              "   $1000          $1000         $1000\n"
              "\n"
              "   Your hand:\n"
              "    ___    ___\n"
              "   | 2 |  | A |\n"
              "   | C |  | D |\n"
              "   |___|  |___|\n"
              "\n");
}

// Every seat out of the game: each name cell is its fixed blank (six, five,
// four, four, six and six spaces for seats 0 to 5) and each money cell 0,
// whatever the seat holds. The dealer mark still stands in front of seat 4,
// and with the human folded the picture ends at its sixteenth line.
TEST(TableView, SeatsOutOfTheGameShowBlanksAndZero) {
    PokerGame g;
    seat(g, "Zorbix");
    const int held[SEATS] = {15, -40, 0, 7, 19, 1000};
    for (int s = 0; s < SEATS; ++s) {
        g.players[s].playing = 0;
        g.players[s].inHand = 0;
        g.players[s].money = held[s];
    }
    g.dealer = 4;
    for (int k = 0; k < 5; ++k) g.tableCards[k] = card(std::string("2345A").substr(k, 1) + "S");

    const std::string six(6, ' '), five(5, ' '), four(4, ' ');
    EXPECT_EQ(draw(g), "  " + six + "         " + five + "           " + four + "\n" +
                           "   $   0         $   0           $   0\n"
                           "     _____________________________\n"
                           "    /                             \\\n"
                           "   /  ___   ___   ___   ___   ___  \\\n"
                           "   | | 2 | | 3 | | 4 | | 5 | | A | |\n"
                           "   | | S | | S | | S | | S | | S | |\n"
                           "   | |___| |___| |___| |___| |___| |\n"
                           "   |                               |\n"
                           "   |\t       Pot = $  20         |\n"
                           "   \\                               /\n"
                           "    \\_______________@_____________/\n"
                           "\n"
                           "  " +
                           six + "          " + six + "         " + four + "\n" +
                           "   $   0          $   0         $   0\n"
                           "\n");
}

// Five digits, or a minus sign and four digits, widen their cell and move the
// rest of the line; shorter negative amounts still fit in four characters.
TEST(TableView, WideAmountsMoveTheRestOfTheirLine) {
    PokerGame g;
    seat(g, "Zorbix");
    g.dealer = 3;
    g.players[0].money = 12345;
    g.players[1].money = -1234;
    g.players[2].money = 7;
    g.players[3].money = -50;
    g.players[4].money = 10000;
    g.players[4].inHand = 0;
    g.players[5].money = -999;
    g.pot = 10500;
    const char* const board[5] = {"TH", "JC", "QD", "KS", "9H"};
    for (int k = 0; k < 5; ++k) g.tableCards[k] = card(board[k]);

    EXPECT_EQ(draw(g),
              "  Gorvik         Yaxel           qelmin\n"
              "   $12345         $-1234           $   7\n"
              "     _____________________________\n"
              "    /                             \\\n"
              "   /  ___   ___   ___   ___   ___  \\\n"
              "   | | T | | J | | Q | | K | | 9 | |\n"
              "   | | H | | C | | D | | S | | H | |\n"
              "   | |___| |___| |___| |___| |___| |\n"
              "   |                               |\n"
              "   |\t       Pot = $10500         |\n"
              "   \\                               /\n"
              "    \\___________________________@_/\n"
              "\n"
              "  Pelzar          Zorbix         ruvo\n"
              "   $-999          $10000         $ -50\n"
              "\n");
}

// The hand box follows the human's inHand alone, not whether the seat is
// still in the game; the pause comes in every case.
TEST(TableView, HandBoxFollowsTheHumansInHandAlone) {
    const struct {
        int playing;
        int inHand;
        bool box;
    } kCases[] = {{1, 1, true}, {0, 1, true}, {1, 0, false}, {0, 0, false}};
    const std::string kBox =
        "   Your hand:\n"
        "    ___    ___\n"
        "   | 7 |  | 7 |\n"
        "   | D |  | C |\n"
        "   |___|  |___|\n"
        "\n";
    for (const auto& c : kCases) {
        SCOPED_TRACE("playing " + std::to_string(c.playing) + ", inHand " +
                     std::to_string(c.inHand));
        PokerGame g;
        seat(g, "Zorbix");
        g.players[HUMAN_SEAT].playing = c.playing;
        g.players[HUMAN_SEAT].inHand = c.inHand;
        g.players[HUMAN_SEAT].cards[0] = card("7D");
        g.players[HUMAN_SEAT].cards[1] = card("7C");
        const std::string human = c.playing ? "  Pelzar          Zorbix         ruvo\n"
                                            : "  Pelzar                "
                                              "         ruvo\n";
        const std::string money = c.playing ? "   $1000          $1000         $1000\n"
                                            : "   $1000          $   0         $1000\n";
        const std::string picture = draw(g);
        const std::string tail = "\n" + human + money + "\n" + (c.box ? kBox : "");
        ASSERT_GE(picture.size(), tail.size());
        EXPECT_EQ(picture.substr(picture.size() - tail.size()), tail);
        EXPECT_EQ(std::count(picture.begin(), picture.end(), '\n'), c.box ? 22 : 16);
    }
}

}  // namespace
}  // namespace korvane
