// Card tokens of korvane-hand: every card in every spelling, and tokens that are no card.
#include <gtest/gtest.h>

#include <string>

#include "korvane/cli/hand_cli.h"

namespace korvane {
namespace {

TEST(CardToken, EveryCardInEveryCaseGivesItsDeckIndex) {
    const std::string ranks = "23456789TJQKA";
    const std::string lower_ranks = "23456789tjqka";
    const std::string suits = "cdhs";
    const std::string upper_suits = "CDHS";
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            const int index = suit * 13 + rank;
            const std::string name{ranks[rank], suits[suit]};
            SCOPED_TRACE(name);
            EXPECT_EQ(parseCard(name), index);
            EXPECT_EQ(parseCard(std::string{lower_ranks[rank], suits[suit]}), index);
            EXPECT_EQ(parseCard(std::string{ranks[rank], upper_suits[suit]}), index);
            EXPECT_EQ(parseCard(std::string{lower_ranks[rank], upper_suits[suit]}), index);
            EXPECT_EQ(cardName(index), name);
        }
    }
}

TEST(CardToken, LibraryExamplesOfDeckIndexes) {
    // Deck index 0 is the deuce of clubs, 12 the ace of clubs, 13 the deuce of diamonds, 21 the
    // ten of diamonds and 51 the ace of spades.
    const struct {
        const char* token;
        int index;
    } kCases[] = {{"2c", 0}, {"Ac", 12}, {"2d", 13}, {"Td", 21}, {"ah", 38}, {"AS", 51}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(parseCard(c.token), c.index);
    }
}

TEST(CardToken, TokensThatAreNoCard) {
    const char* const kBad[] = {
        "",    "A",   "h",                                               // too short
        "Ahh", "10h", "Ah ", " Ah",                                      // too long
        "1x",  "1h",  "0s",  "Ax",  "Ae", "Bh", "Xs", "hA", "cc", "22",  // unknown rank or suit
        "-h",  "?s",  "A\n",
    };
    for (const char* token : kBad) {
        SCOPED_TRACE(std::string("\"") + token + "\"");
        EXPECT_EQ(parseCard(token), -1);
    }
}

}  // namespace
}  // namespace korvane
