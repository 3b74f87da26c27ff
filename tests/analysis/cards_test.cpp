// Card codes, the library's deck, categories and the conversions to deck indexes.
#include "korvane/analysis/cards.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>

#include "korvane/analysis/tables.h"
#include "support/assertions.h"
#include "support/captured.h"
#include "support/hands.h"

namespace korvane {
namespace {

TEST(Cards, InitDeckWritesTheCodeOfEachDeckIndex) {
    init_deck(deck);
    EXPECT_EQ(deck[0], 0x18002);      // deuce of clubs
    EXPECT_EQ(deck[12], 0x10008C29);  // ace of clubs
    EXPECT_EQ(deck[24], 0x8004B25);   // king of diamonds
    EXPECT_EQ(deck[51], 0x10001C29);  // ace of spades
    // Every code: one suit bit for its suit, one rank bit, and the rank's prime.
    for (int i = 0; i < 52; ++i) {
        SCOPED_TRACE(i);
        const int code = deck[i];
        EXPECT_EQ(code & 0xF000, 0x8000 >> (i / 13));
        EXPECT_EQ((code >> 8) & 0xF, i % 13);
        EXPECT_EQ(code >> 16, 1 << (i % 13));
        EXPECT_EQ(code & 0xFF, primes[i % 13]);
    }
}

TEST(Cards, FindCardReturnsTheFirstMatchOrMinusOne) {
    init_deck(deck);
    const struct {
        int rank, suit, position;
    } kCases[] = {
        {12, 0x1000, 51}, {0, 0x8000, 0},  {11, 0x4000, 24},
        {13, 0x8000, -1}, {0, 0x0F00, -1},  // no suit bit
        {5, 0xF000, 5},                     // any suit: clubs come first
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(find_card(c.rank, c.suit, deck), c.position);
    }
}

TEST(Cards, PrintHandWritesRankAndSuitLetterWithoutNewline) {
    init_deck(deck);
    EXPECT_EQ(testing::captured_stdout([] { print_hand(deck, 2); }), "2c 3c ");
    const std::vector<int> hand = testing::parse_hand("Ah Kd Ts 9c 2s");
    EXPECT_EQ(testing::captured_stdout([&] { print_hand(hand.data(), 5); }), "Ah Kd Ts 9c 2s ");
    EXPECT_EQ(testing::captured_stdout([&] { print_hand(hand.data(), 0); }), "");
}

// Codes that are no card still print when their rank field names a rank: the suit letter comes
// from the first suit bit set, clubs to hearts, and spades without one; prime and rank bits are
// not read.
TEST(Cards, PrintHandOfOddCodes) {
    const struct {
        int code;
        const char* text;
    } kCases[] = {
        {0x0000, "2s "},                    // nothing but a rank field of 0
        {12 << 8, "As "},                   // the rank field alone: no suit bit
        {(8 << 8) | 0xF000, "Tc "},         // every suit bit: clubs comes first
        {(5 << 8) | 0x6000, "7d "},         // diamonds and hearts
        {(11 << 8) | 0x3000, "Kh "},        // hearts and spades
        {(3 << 8) | 0x1000 | 0x7F, "5s "},  // a wrong prime
        {static_cast<int>(0xFFFF0000u) | (9 << 8) | 0x2000, "Jh "},  // every high bit set
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(testing::captured_stdout([&] { print_hand(&c.code, 1); }), c.text);
    }
}

TEST(Cards, HandRankAtTheCategoryLimits) {
    const struct {
        short value;
        int category;
    } kCases[] = {
        {-5, 1},   {0, 1},    {1, 1},    {10, 1},   {11, 2},   {166, 2},  {167, 3},
        {322, 3},  {323, 4},  {1599, 4}, {1600, 5}, {1609, 5}, {1610, 6}, {2467, 6},
        {2468, 7}, {3325, 7}, {3326, 8}, {6185, 8}, {6186, 9}, {7462, 9},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(hand_rank(c.value), c.category);
    }
}

TEST(Cards, ValueStrNamesTheCategories) {
    const char* const kNames[10] = {"",         "Straight Flush", "Four of a Kind",  "Full House",
                                    "Flush",    "Straight",       "Three of a Kind", "Two Pair",
                                    "One Pair", "High Card"};
    for (int category = 0; category < 10; ++category)
        EXPECT_EQ(std::string(value_str[category]), kNames[category]) << category;
}

TEST(Cards, FindDeckIndexOfSuitLetterAndRankCharacter) {
    const struct {
        char suit, rank;
        int index;
    } kCases[] = {
        {'c', '2', 0},         {'s', 'A', 51}, {'d', 'T', 21}, {'h', '9', 33},
        {'c', 'A', 12},        {'d', '2', 13}, {'s', 'J', 48}, {'h', 'Q', 36},
        {'d', 'K', 24},        {'x', 'A', 51},  // any other suit letter: spades
        {'c', 'a', 'a' - '2'},  // letters matched exactly: a small a counts from '2'
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(1, c.rank) + c.suit);
        EXPECT_EQ(finddeckindex(c.suit, c.rank), c.index);
    }
}

TEST(Cards, CardToIndexPairsGameSuitsWithDeckSuits) {
    const struct {
        Card card;
        int index;
    } kCases[] = {
        {{3, 0}, 0},
        {{0, 12}, 25},
        {{2, 12}, 51},  // suit 0 diamonds, 2 spades, 3 clubs
        {{1, 8}, 34},
        {{1, 0}, 26},
        {{3, 12}, 12},
        {{0, 0}, 13},
        // Not dealt: no index, and no index of another card.
        {{0, -1}, -1},
        {{2, 13}, -1},
        {{-1, 5}, -1},
        {{4, 5}, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.card.suit << "," << c.card.value);
        EXPECT_EQ(cardToIndex(c.card), c.index);
    }
    // Every dealt card gets its own index.
    bool seen[52] = {};
    for (int suit = 0; suit < 4; ++suit)
        for (int value = 0; value < 13; ++value) {
            const int index = cardToIndex({suit, value});
            ASSERT_TRUE(index >= 0 && index < 52 && !seen[index]) << suit << "," << value;
            seen[index] = true;
        }
}

// The card codes are exactly the 52 codes of the deck: turning any one bit of one of them makes
// a code that is no card.
TEST(Cards, IsCardCodeAcceptsExactlyTheCodesOfTheDeck) {
    init_deck(deck);
    for (int i = 0; i < 52; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(is_card_code(deck[i]));
        for (int bit = 0; bit < 32; ++bit)
            EXPECT_FALSE(
                is_card_code(static_cast<int>(static_cast<unsigned>(deck[i]) ^ (1u << bit))))
                << "bit " << bit;
    }
    EXPECT_FALSE(is_card_code(0));
    EXPECT_FALSE(is_card_code(-1));
    EXPECT_FALSE(is_card_code(0xF00 | (1 << 16) | 0x8000 | 2));  // the deuce's bits, rank field 15

    EXPECT_TRUE(deck_is_filled(deck));
    std::swap(deck[3], deck[30]);
    EXPECT_FALSE(deck_is_filled(deck));
    std::swap(deck[3], deck[30]);
    const int zeros[52] = {};
    EXPECT_FALSE(deck_is_filled(zeros));
}

// print_hand checks every code before it prints the first: a rank field of 13 to 15 would read
// past its rank characters.
TEST(CardsDeathTest, PrintHandTakesRankFieldsOfRanks) {
    if (!testing::kAssertionsOn) GTEST_SKIP() << "assert is off in this build";
    init_deck(deck);
    for (const int rank_field : {13, 15}) {
        const int hand[2] = {deck[0], (deck[1] & ~0xF00) | (rank_field << 8)};
        EXPECT_DEATH(print_hand(hand, 2), testing::failed_assertion("rank_of(hand[i]) <= 12"));
    }
}

}  // namespace
}  // namespace korvane
