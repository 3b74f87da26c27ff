// The drawing of the winning five cards: three community cards of the seat's
// best hand and both its hole cards, lowest value first.
#include "korvane/render/winning_hand_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/game_cards.h"

namespace korvane {
namespace {

using testing::card;
using testing::cards;

// A showdown board, with every seat's best hand unscored.
void lay(PokerGame& g, const std::string& board) {
    const std::vector<Card> dealt = cards(board);
    for (int k = 0; k < 5; ++k) g.tableCards[k] = dealt[k];
    for (auto& row : g.bestHand) std::fill(std::begin(row), std::end(row), -1);
}

std::string show(const PokerGame& g, int seat) { return drawWinningHand(g, seat); }

TEST(WinningHandView, DrawsTheExampleStraight) {
    PokerGame g;
    lay(g, "QC 4D KS JH TD");
    g.players[4].cards[0] = card("KH");
    g.players[4].cards[1] = card("9S");
    g.bestHand[4][0] = 0;
    g.bestHand[4][1] = 3;
    g.bestHand[4][2] = 4;

    EXPECT_EQ(show(g, 4),
              "   The winning hand:\n"
              "   ___   ___   ___   ___   ___\n"
              "  | 9 | | T | | J | | Q | | K |\n"
              "  | S | | D | | H | | C | | H |\n"
              "  |___| |___| |___| |___| |___|\n"
              "\n"
              "\n");
}

// The indexes of the best hand may come in any order: the sort alone orders
// the row, a two first and an ace last, and the two community cards outside
// the best hand are not shown.
TEST(WinningHandView, SortsByValueWhateverTheOrderOfTheIndexes) {
    PokerGame g;
    lay(g, "2C 8D 5H KS 7S");
    g.players[2].cards[0] = card("AS");
    g.players[2].cards[1] = card("3D");
    g.bestHand[2][0] = 4;
    g.bestHand[2][1] = 0;
    g.bestHand[2][2] = 2;

    EXPECT_EQ(show(g, 2),
              "   The winning hand:\n"
              "   ___   ___   ___   ___   ___\n"
              "  | 2 | | 3 | | 5 | | 7 | | A |\n"
              "  | C | | D | | H | | S | | S |\n"
              "  |___| |___| |___| |___| |___|\n"
              "\n"
              "\n");
}

// Cards of equal value stand together; which of them comes first is open, so
// the suits are compared group by group.
TEST(WinningHandView, EqualValuesStandTogether) {
    PokerGame g;
    lay(g, "9C 5D 4H 9D 2S");
    g.players[0].cards[0] = card("5S");
    g.players[0].cards[1] = card("9H");
    g.bestHand[0][0] = 0;
    g.bestHand[0][1] = 1;
    g.bestHand[0][2] = 3;

    const std::string out = show(g, 0);
    const std::string head =
        "   The winning hand:\n"
        "   ___   ___   ___   ___   ___\n"
        "  | 5 | | 5 | | 9 | | 9 | | 9 |\n";
    const std::string tail =
        " |\n"
        "  |___| |___| |___| |___| |___|\n"
        "\n"
        "\n";
    ASSERT_EQ(out.substr(0, head.size()), head);
    ASSERT_EQ(out.substr(out.size() - tail.size()), tail);
    // The suit line between them: "  | a | | b | | c | | d | | e" + tail.
    const std::string suitLine = out.substr(head.size(), out.size() - head.size() - tail.size());
    ASSERT_EQ(suitLine.size(), 29u);
    std::string fives, nines;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(i == 0 ? suitLine.substr(0, 4) : suitLine.substr(6 * i - 1, 5),
                  i == 0 ? "  | " : " | | ");
        (i < 2 ? fives : nines) += suitLine[4 + 6 * i];
    }
    std::sort(fives.begin(), fives.end());
    std::sort(nines.begin(), nines.end());
    EXPECT_EQ(fives, "DS");
    EXPECT_EQ(nines, "CDH");
}

}  // namespace
}  // namespace korvane
