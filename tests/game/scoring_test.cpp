// The showdown score of five cards, and the best of a seat's ten hands.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "korvane/game/poker_game.h"
#include "support/game_cards.h"

namespace korvane {
namespace {

// "KS" is the king of spades: a rank letter and one of the game's suit labels.
using testing::card;

// Five cards written "KS KD 5H 5C KH".
std::array<Card, 5> five(const std::string& text) {
    std::array<Card, 5> hand{};
    for (std::size_t i = 0; i < 5; ++i) hand[i] = card(text.substr(3 * i, 2));
    return hand;
}

TEST(Scoring, ScoreOfFiveCards) {
    const struct {
        const char* hand;
        int score;
    } kCases[] = {
        // High card: the highest value only; the ace is never low.
        {"AD 2S 3H 4C 5D", 12},
        {"3D 5S 7H 9C JD", 9},
        {"7H 4D 2S 5C 3D", 5},
        // One pair: the value of the pair, twos included.
        {"2D 2S 7H 9C JD", 30},
        {"2C KD 5H 8S 2H", 30},
        {"3D 5S 7H AC AD", 42},
        // Two pairs: only the higher pair counts.
        {"KD KS 5H 5C AD", 61},
        {"KD KS 2H 2C QD", 61},
        {"3D 9S 2H 3C 2D", 51},
        {"QD 4S 8H QC 4D", 60},
        // Three of a kind, wherever the three lie after sorting.
        {"5D 5S 5H 9C KD", 73},
        {"3D 5S 5H 5C KD", 73},
        {"KD 2S KH 4C KC", 81},
        // Straights: 90 and the highest value.
        {"2D 3S 4H 5C 6D", 94},
        {"TD JS QH KC AD", 102},
        // Flushes all score the same; ace to five of one suit is only a flush.
        {"2H 4H 6H 8H TH", 110},
        {"AS KS QS JS 9S", 110},
        {"AH 2H 3H 4H 5H", 110},
        // Full house: the value of the three.
        {"KD KS KH 5C 5D", 141},
        {"5D 5S 5H KC KD", 133},
        // Four of a kind, low or high in the sorted hand.
        {"AD AS AH AC KD", 162},
        {"2D 9S 2H 2C 2S", 150},
        // Straight flush: 170 and the highest value.
        {"6C 2C 4C 3C 5C", 174},
        {"TS JS QS KS AS", 182},
    };
    PokerGame game{};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.hand);
        std::array<Card, 5> hand = five(c.hand);
        EXPECT_EQ(game.getScore(hand.data()), c.score);
        for (int i = 0; i < 4; ++i) EXPECT_LE(hand[i].value, hand[i + 1].value);  // sorted in place
    }
}

// A game whose every seat is out of the hand and unscored, with the board set.
void deal_board(PokerGame& game, const std::string& board) {
    const std::array<Card, 5> cards = five(board);
    for (int k = 0; k < 5; ++k) game.tableCards[k] = cards[k];
    for (int s = 0; s < SEATS; ++s) {
        game.players[s].inHand = 0;
        game.handPoints[s] = -1;
        for (int& index : game.bestHand[s]) index = -1;
    }
}

void seat_in_hand(PokerGame& game, int seat, const std::string& first, const std::string& second) {
    game.players[seat].inHand = 1;
    game.players[seat].cards[0] = card(first);
    game.players[seat].cards[1] = card(second);
}

std::vector<int> best_hand(const PokerGame& game, int seat) {
    return std::vector<int>(game.bestHand[seat], game.bestHand[seat] + 3);
}

TEST(Scoring, EverySubsetOfThreeIsTried) {
    // Two hole hearts; the board's hearts sit at exactly one subset of three,
    // the only five-card hand that makes a flush. No value repeats and no five
    // values are in a row, so every other hand scores below 110.
    const int kSubsets[10][3] = {{0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 2, 3}, {0, 2, 4},
                                 {0, 3, 4}, {1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}};
    const char* const kValues[5] = {"6", "8", "T", "Q", "A"};
    for (const auto& subset : kSubsets) {
        std::string board;
        for (int k = 0; k < 5; ++k) {
            const bool heart = k == subset[0] || k == subset[1] || k == subset[2];
            board += std::string(kValues[k]) + (heart ? "H " : "S ");
        }
        SCOPED_TRACE(board);
        PokerGame game{};
        deal_board(game, board);
        seat_in_hand(game, 2, "2H", "4H");
        game.evaluateHands();
        EXPECT_EQ(game.handPoints[2], 110);
        EXPECT_EQ(best_hand(game, 2), std::vector<int>(subset, subset + 3));
    }
}

TEST(Scoring, TheFirstBestSubsetIsKept) {
    // The pair of sevens scores 35 in all ten hands: the first one stays.
    PokerGame game{};
    deal_board(game, "2D 5S 9H JC KD");
    seat_in_hand(game, 0, "7H", "7C");
    game.evaluateHands();
    EXPECT_EQ(game.handPoints[0], 35);
    EXPECT_EQ(best_hand(game, 0), (std::vector<int>{0, 1, 2}));

    // Hearts at 0, 1, 3 and 4: four subsets flush, the earliest is (0, 1, 3).
    deal_board(game, "6H 8H TS QH AH");
    seat_in_hand(game, 0, "2H", "4H");
    game.evaluateHands();
    EXPECT_EQ(game.handPoints[0], 110);
    EXPECT_EQ(best_hand(game, 0), (std::vector<int>{0, 1, 3}));
}

TEST(Scoring, BothHoleCardsAlwaysPlay) {
    // The board alone is a royal flush, but each hand holds 2D and 3C.
    PokerGame game{};
    deal_board(game, "AS KS QS JS TS");
    seat_in_hand(game, 5, "2D", "3C");
    game.evaluateHands();
    EXPECT_EQ(game.handPoints[5], 12);
    EXPECT_EQ(best_hand(game, 5), (std::vector<int>{0, 1, 2}));
}

TEST(Scoring, OnlySeatsInTheHandAreScored) {
    PokerGame game{};
    deal_board(game, "2D 5S 9H JC KD");
    seat_in_hand(game, 1, "KS", "3H");
    seat_in_hand(game, 4, "KH", "4C");      // the same score as seat 1
    game.players[3].cards[0] = card("AD");  // out of the hand: never looked at
    game.players[3].cards[1] = card("AS");
    game.evaluateHands();
    const std::vector<int> unscored = {-1, -1, -1};
    for (int s : {0, 2, 3, 5}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(game.handPoints[s], -1);
        EXPECT_EQ(best_hand(game, s), unscored);
    }
    EXPECT_EQ(game.handPoints[1], 41);
    EXPECT_EQ(game.handPoints[4], 41);
    // The first hand holding the board's king: (0, 1, 4).
    EXPECT_EQ(best_hand(game, 1), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(best_hand(game, 4), (std::vector<int>{0, 1, 4}));
}

}  // namespace
}  // namespace korvane
