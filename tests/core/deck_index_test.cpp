// The deck-index vocabulary: letters, names and fields.
#include "korvane/core/deck_index.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane {
namespace {

// Every character read as a rank and as a suit letter, against the letters typed here.
TEST(DeckIndex, LettersReadInEitherCaseAndNothingElse) {
    const std::string ranks = "23456789TJQKA", lower_ranks = "23456789tjqka";
    const std::string suits = "cdhs", upper_suits = "CDHS";
    for (int c = -128; c < 128; ++c) {
        const char ch = static_cast<char>(c);
        SCOPED_TRACE(c);
        std::size_t at = ranks.find(ch);
        if (at == std::string::npos) at = lower_ranks.find(ch);
        EXPECT_EQ(letter_rank(ch), at == std::string::npos ? -1 : static_cast<int>(at));
        at = suits.find(ch);
        if (at == std::string::npos) at = upper_suits.find(ch);
        EXPECT_EQ(letter_suit(ch), at == std::string::npos ? -1 : static_cast<int>(at));
    }
}

TEST(DeckIndex, NamesRankThenSuit) {
    const struct {
        int index;
        const char* name;
    } kCases[] = {{0, "2c"}, {12, "Ac"}, {13, "2d"}, {34, "Th"}, {51, "As"}};
    for (const auto& c : kCases) {
        EXPECT_EQ(card_name(c.index), c.name);
        EXPECT_EQ(deck_index(letter_rank(c.name[0]), letter_suit(c.name[1])), c.index);
        EXPECT_EQ(card_rank(c.index) + 13 * card_suit(c.index), c.index);
    }
}

}  // namespace
}  // namespace korvane
