// The deck: its fresh order, the exchange shuffle and the deal from the top.
#include "korvane/core/deck.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/console.h"
#include "support/scripted_platform.h"

namespace korvane {
namespace {

// Position k of the fresh order, as a (suit, value) pair.
std::pair<int, int> fresh(int k) { return {k / 13, k % 13}; }

std::pair<int, int> of(const Card& c) { return {c.suit, c.value}; }

// 52 draws in which every position draws itself (r == i): no card moves.
std::vector<int> staying_draws() {
    std::vector<int> draws;
    for (int i = 0; i < 52; ++i) draws.push_back(i);
    return draws;
}

TEST(Deck, NewDeckHoldsTheFiftyTwoCardsInFreshOrder) {
    const Deck deck;
    std::set<std::pair<int, int>> seen;
    for (int k = 0; k < 52; ++k) {
        EXPECT_EQ(of(deck.cards[k]), fresh(k)) << k;
        seen.insert(of(deck.cards[k]));
    }
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(of(deck.cards[0]), std::make_pair(0, 0));    // two of diamonds
    EXPECT_EQ(of(deck.cards[12]), std::make_pair(0, 12));  // ace of diamonds
    EXPECT_EQ(of(deck.cards[51]), std::make_pair(3, 12));  // ace of clubs
}

TEST(Deck, ConstructingADeckAssignsTheLabels) {
    const Deck first;
    suits[2].clear();
    ranks[8].clear();
    const Deck second;
    const std::vector<std::string> expected_suits = {"D", "S", "H", "C"};
    const std::vector<std::string> expected_ranks = {"2", "3", "4", "5", "6", "7", "8",
                                                     "9", "T", "J", "Q", "K", "A"};
    EXPECT_EQ(std::vector<std::string>(suits, suits + 4), expected_suits);
    EXPECT_EQ(std::vector<std::string>(ranks, ranks + 13), expected_ranks);
    for (int k = 0; k < 52; ++k) EXPECT_EQ(of(second.cards[k]), fresh(k)) << k;
}

TEST(Deck, ShuffleMakesFiftyTwoExchangesInSilence) {
    // Position 0 swaps with 5 (draw 57 % 52), position 1 stays (r == i),
    // position 2 swaps with the visited position 0 (draw 104 % 52): the card
    // from 5 moves again. Every other position draws itself.
    std::vector<int> draws = staying_draws();
    draws[0] = 57;
    draws[2] = 104;
    testing::ScriptedPlatform scripted;
    scripted.script(draws);
    scripted.mark_pauses(true);
    testing::ConsoleCapture console;

    Deck deck;
    deck.shuffle();

    // Telling the player and pausing are the game's part (the hand-cycle transcripts show them).
    EXPECT_EQ(console.output(), "");
    EXPECT_TRUE(scripted.pauses().empty());
    EXPECT_EQ(scripted.draws_taken(), 52u);
    EXPECT_EQ(deck.top, 51);
    std::vector<std::pair<int, int>> expected;
    for (int k = 0; k < 52; ++k) expected.push_back(fresh(k));
    expected[0] = fresh(2);
    expected[2] = fresh(5);
    expected[5] = fresh(0);

    // The deal runs from position 51 down to 0, each card once.
    std::set<std::pair<int, int>> dealt;
    for (int k = 51; k >= 0; --k) {
        const Card c = deck.hitme();
        EXPECT_EQ(of(c), expected[k]) << k;
        dealt.insert(of(c));
    }
    EXPECT_EQ(dealt.size(), 52u);
    EXPECT_EQ(deck.top, -1);
}

TEST(Deck, EveryShuffleStartsFromTheFreshOrder) {
    // The same draws give the same order, whatever was shuffled and dealt before.
    std::vector<int> draws = staying_draws();
    draws[10] = 40;
    draws[51] = 40;
    testing::ScriptedPlatform scripted;
    scripted.script(draws);
    scripted.script(std::vector<int>(52, 7));  // a first, different shuffle
    scripted.script(draws);
    testing::ConsoleCapture console;

    Deck deck;
    deck.shuffle();
    std::vector<std::pair<int, int>> once;
    for (const Card& c : deck.cards) once.push_back(of(c));
    deck.shuffle();
    for (int k = 0; k < 17; ++k) deck.hitme();
    deck.shuffle();
    EXPECT_EQ(deck.top, 51);
    for (int k = 0; k < 52; ++k) EXPECT_EQ(of(deck.cards[k]), once[k]) << k;
    EXPECT_EQ(of(deck.cards[10]), fresh(40));
    EXPECT_EQ(of(deck.cards[40]), fresh(51));
    EXPECT_EQ(of(deck.cards[51]), fresh(10));
}

}  // namespace
}  // namespace korvane
