// Card tokens and card sets: reading in every accepted spelling, writing, set operations and
// the messages of bad input.
#include "korvane/engine/card_set.h"

#include <gtest/gtest.h>

#include <string>

#include "korvane/engine/error.h"

namespace korvane {
namespace {

TEST(CardSet, EveryCardReadsAndWritesBack) {
    for (int i = 0; i < kDeckCards; ++i) {
        const std::string name = card_name(i);
        EXPECT_EQ(card_index(name), i) << name;
        EXPECT_EQ(card_rank(i) * 1 + card_suit(i) * 13, i);
        std::string lower = name, upper = name;
        lower[0] = static_cast<char>(std::tolower(lower[0]));
        upper[1] = static_cast<char>(std::toupper(upper[1]));
        EXPECT_EQ(card_index(lower), i) << lower;
        EXPECT_EQ(card_index(upper), i) << upper;
    }
    EXPECT_EQ(card_name(0), "2c");
    EXPECT_EQ(card_name(38), "Ah");  // hearts are suit 2: 2 * 13 + 12
    EXPECT_EQ(card_index("Td"), 13 + 8);
    for (const char* bad :
         {"", "A", "Ahh", "1h", "Ax", "hA", "10", "100h", "Ah ", " Ah", "♥A", "A♥♥", "A\xe2\x99"})
        EXPECT_EQ(card_index(bad), -1) << bad;
}

// Each card in every spelling a reader types: "10" for a ten, and the suit symbols, black or
// white, with or without the emoji selector, after a rank in either case.
TEST(CardSet, EveryCardInEverySpelling) {
    const char* const kSymbols[4][2] = {{"♣", "♧"}, {"♦", "♢"}, {"♥", "♡"}, {"♠", "♤"}};
    const std::string kEmoji = "\xef\xb8\x8f";  // U+FE0F
    for (int i = 0; i < kDeckCards; ++i) {
        const std::string name = card_name(i);
        std::vector<std::string> ranks = {name.substr(0, 1)};
        ranks.push_back(std::string(1, static_cast<char>(std::tolower(name[0]))));
        if (name[0] == 'T') ranks.push_back("10");
        for (const std::string& rank : ranks)
            for (const char* symbol : kSymbols[card_suit(i)])
                for (const std::string& spelling :
                     {rank + name[1], rank + symbol, rank + symbol + kEmoji}) {
                    SCOPED_TRACE(spelling);
                    EXPECT_EQ(card_index(spelling), i);
                    EXPECT_EQ(parse_cards(spelling), std::vector<int>{i});
                }
    }
}

TEST(CardSet, SpellingsOfOneSet) {
    const CardSet want = CardSet::of(card_index("3h")) | CardSet::of(card_index("4c")) |
                         CardSet::of(card_index("Jh"));
    for (const char* text : {"3h 4c Jh", "3h4cJh", "3H4c  jh", "\t3h 4c\tJh ", "Jh3h4c",
                             // Commas between cards, with blanks or without, and the suit symbols.
                             "3h,4c,Jh", "3h, 4c, Jh", ",3h,,4c Jh,", "3♥ 4♣ J♥", "3♥4♣J♡",
                             "3\u2665\ufe0f4cJ\u2661"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CardSet::parse(text), want);
    }
    EXPECT_EQ(want.to_string(), "Jh 4c 3h");
    EXPECT_EQ(CardSet::parse(want.to_string()), want);
    EXPECT_EQ(parse_cards("3h4cJh"),
              (std::vector<int>{card_index("3h"), card_index("4c"), card_index("Jh")}));
    // read_cards reads the same pieces, repeats and all, and refuses nothing but a bad piece.
    EXPECT_EQ(read_cards("3h,4c Jh"), parse_cards("3h4cJh"));
    EXPECT_EQ(read_cards("AhAH"), (std::vector<int>{38, 38}));
    EXPECT_EQ(read_cards(" "), std::vector<int>{});
    EXPECT_FALSE(read_cards("AKs"));
    EXPECT_FALSE(read_cards("Ah 1"));
    EXPECT_TRUE(CardSet::parse("").empty());
    EXPECT_TRUE(CardSet::parse("  ").empty());
    EXPECT_EQ(CardSet::parse("Ac Ad Ah As").to_string(), "Ac Ad Ah As");
}

TEST(CardSet, SetOperations) {
    const CardSet a = CardSet::parse("2c 3c Ah"), b = CardSet::parse("3c Ks");
    EXPECT_EQ(a.size(), 3);
    EXPECT_EQ((a | b).size(), 4);
    EXPECT_EQ(a & b, CardSet::parse("3c"));
    EXPECT_EQ(a - b, CardSet::parse("2c Ah"));
    EXPECT_TRUE(a.intersects(b));
    EXPECT_FALSE((a - b).intersects(b));
    EXPECT_TRUE(a.contains(card_index("Ah")));
    EXPECT_FALSE(a.contains(card_index("As")));
    EXPECT_EQ(a.first(), 0);
    // Indexes come out ascending, so first() is the lowest one, here the 2c at 0.
    EXPECT_EQ(a.indexes(), (std::vector<int>{0, 1, 38}));
    EXPECT_EQ(CardSet::from_mask(kFullDeck).size(), 52);
    EXPECT_EQ(CardSet::of_indexes({38, 0, 1}), a);
    EXPECT_TRUE(CardSet::of_indexes({}).empty());
    EXPECT_EQ(CardSet::from_mask(a.mask()), a);
}

TEST(CardSet, BadInputIsAnErrorNamingIt) {
    const std::string help =
        " (a card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, as in Ah)";
    const struct {
        const char *text, *message;
    } kCases[] = {
        {"1h", "unknown card \"1h\""},
        {"Ah 10", "unknown card \"10\""},                 // a ten without its suit
        {"Ah 100h", "unknown card \"100\" in \"100h\""},  // read a rank and a suit at a time
        {"3h4", "unknown card \"4\" in \"3h4\""},
        {"Ah Tss", "unknown card \"s\" in \"Tss\""},
        {"3h 4", "unknown card \"4\""},
        {"Ah Xx", "unknown card \"Xx\""},
        {"Ah \xc3\xa9t", "unknown card \"\xc3\xa9t\""},  // whole characters, never half of one
        {"Ah ♥A", "unknown card \"♥A\""},                // a suit where a rank goes
        {"A♡♡", "unknown card \"♡\" in \"A♡♡\""},
        {"Ah \xe2\x99", "unknown card \"\xe2\x99\""},         // a symbol cut short
        {"Kd,7x,2s", "unknown card \"7x\" in \"Kd,7x,2s\""},  // the word runs between blanks
        {"Kd,7c,kd", "repeated card \"kd\" (Kd is given twice)"},
        {"T♠ 10s", "repeated card \"10s\" (Ts is given twice)"},
        {"Ah Kd ah", "repeated card \"ah\" (Ah is given twice)"},
        {"3h3H", "repeated card \"3H\" (3h is given twice)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const std::string want =
            std::string(c.message) + (std::string(c.message).rfind("unknown", 0) == 0 ? help : "");
        try {
            CardSet::parse(c.text);
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.what(), want);
        }
        EXPECT_THROW(parse_cards(c.text), std::invalid_argument);
    }
    const struct {
        std::vector<int> indexes;
        const char* message;
    } kIndexes[] = {
        {{3, 52}, "card index 52 is outside 0..51"},
        {{-1}, "card index -1 is outside 0..51"},
        {{38, 1, 38}, "repeated card Ah"},
    };
    for (const auto& c : kIndexes) {
        try {
            CardSet::of_indexes(c.indexes);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const EngineError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace korvane
