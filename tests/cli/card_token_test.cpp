// Card arguments of korvane-hand: every card in every spelling, tokens that are no card, and
// arguments of several cards, with or without blanks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvane/cli/card_args.h"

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

TEST(CardArguments, OneArgumentHoldsCardsWithOrWithoutBlanks) {
    const struct {
        std::vector<std::string> args;
        std::vector<int> indexes;
    } kCases[] = {
        {{"3h 4c Jh"}, {27, 2, 35}},
        {{"3h4cJh"}, {27, 2, 35}},
        {{" 3H\t4c  jh "}, {27, 2, 35}},
        {{"AdQc", "3h 4cJh"}, {25, 10, 27, 2, 35}},
        {{"Ad", "Qc", "3h", "4c", "Jh"}, {25, 10, 27, 2, 35}},
        {{}, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::vector<int> indexes;
        EXPECT_EQ(readCards(c.args, indexes), "");
        EXPECT_EQ(indexes, c.indexes);
    }
    // The cards come after those already read, which they may not repeat.
    std::vector<int> indexes{51};
    EXPECT_EQ(readCards({"2c"}, indexes), "");
    EXPECT_EQ(indexes, (std::vector<int>{51, 0}));
    EXPECT_EQ(readCards({"Kd AS"}, indexes), "repeated card \"AS\" (As is given twice)");
}

TEST(CardArguments, TheFirstBadWordOrTokenIsNamedAsGiven) {
    const std::string kHelp =
        " (a card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, as in Ah)";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } kCases[] = {
        // A word of odd length is named whole, a bad token of a longer word with its word.
        {{"10h"}, "unknown card \"10h\"" + kHelp},
        {{"3h4cJ"}, "unknown card \"3h4cJ\"" + kHelp},
        {{"3h4xJh"}, "unknown card \"4x\" in \"3h4xJh\"" + kHelp},
        {{"3h 4x Jh"}, "unknown card \"4x\"" + kHelp},
        {{"Ah", "1x", "Kq"}, "unknown card \"1x\"" + kHelp},
        // A card given twice, in one argument or across two, in any spelling.
        {{"AhKdah"}, "repeated card \"ah\" in \"AhKdah\" (Ah is given twice)"},
        {{"Ah Kd", "KD"}, "repeated card \"KD\" (Kd is given twice)"},
        // An argument with no card at all.
        {{""}, "unknown card \"\"" + kHelp},
        {{"Ah", "  "}, "unknown card \"  \"" + kHelp},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::vector<int> indexes;
        EXPECT_EQ(readCards(c.args, indexes), c.message);
    }
}

}  // namespace
}  // namespace korvane
