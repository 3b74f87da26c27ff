// Hand cycles driven by scripted draws and scripted input: the blind, the
// deal, the four streets, the last seat standing, the showdown and the ways a
// game ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "korvane/console/front_end.h"
#include "korvane/game/poker_game.h"
#include "support/console.h"
#include "support/game_cards.h"
#include "support/scripted_platform.h"
#include "support/table_picture.h"

namespace korvane {
namespace {

using testing::cards;
using testing::ConsoleCapture;
using testing::ScriptedPlatform;
using testing::summarize;

// ---- The draws ----

// The random draws of a stretch of play, in the order the game takes them.
// Computer turns below let chance decide (a coin of 0) unless said otherwise.
class DrawScript {
public:
    // The 52 draws of a shuffle that leaves the given cards on top of the
    // deck, in the order they are dealt; the other cards stay below them in
    // their fresh order.
    DrawScript& shuffle(const std::string& dealtFirst = "") {
        const std::vector<Card> top = cards(dealtFirst);
        std::vector<Card> target;
        for (int i = 0; i < 52; ++i) {
            const Card c{i / 13, i % 13};
            const bool chosen = std::any_of(top.begin(), top.end(), [&](const Card& t) {
                return t.suit == c.suit && t.value == c.value;
            });
            if (!chosen) target.push_back(c);
        }
        target.insert(target.end(), top.rbegin(), top.rend());
        // The exchange shuffle visits positions 0 to 51; bringing each
        // position's target card from where it lies now builds the target.
        std::vector<Card> deck;
        for (int i = 0; i < 52; ++i) deck.push_back(Card{i / 13, i % 13});
        for (int i = 0; i < 52; ++i) {
            int r = i;
            while (deck[r].suit != target[i].suit || deck[r].value != target[i].value) ++r;
            std::swap(deck[i], deck[r]);
            list.push_back(r);
        }
        return *this;
    }
    DrawScript& folds(int seats = 1) { return repeat({0, 0}, seats); }
    // A check while no bet stands, a call once one does.
    DrawScript& checks(int seats = 1) { return repeat({0, 1}, seats); }
    DrawScript& calls(int seats = 1) { return checks(seats); }
    // A bet of 10 plus r modulo a third of the seat's money.
    DrawScript& bets(int r) { return repeat({0, 2, r}, 1); }
    // A turn decided by the seat's card rule: the coin alone.
    DrawScript& byRule() { return repeat({1}, 1); }

    std::vector<int> list;

private:
    DrawScript& repeat(std::initializer_list<int> turn, int times) {
        for (int t = 0; t < times; ++t) list.insert(list.end(), turn);
        return *this;
    }
};

// ---- Transcripts ----

const std::string kFullMenu = "Your action: (1) FLOP (2) CHECK (3) BET/CALL ";
const std::string kCallMenu = "Your action: (1) FLOP (3) BET/CALL ";
const std::string kGameOver = "\nGame over.\n";

// The announcement of a round up to the first table drawing.
std::string round(int n) {
    return "Get ready for round " + std::to_string(n) + "...\n{sleep 1}" +
           "Shuffling the cards and dealing...\n\n{sleep 2}";
}

int count(const std::string& text, const std::string& piece) {
    int n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// ---- The table ----

// Seats the six players as the game does, with the given money, and plays
// with the given draws and typed input. Every scripted draw must be used.
class HandCycleTest : public ::testing::Test {
protected:
    void seat(std::initializer_list<int> money) {
        const char* const names[SEATS] = {"Gorvik", "Yaxel", "qelmin", "ruvo", "Zorbix", "Pelzar"};
        auto m = money.begin();
        for (int s = 0; s < SEATS; ++s) {
            game.players[s].name = names[s];
            game.players[s].money = *m++;
            game.players[s].playing = 1;
        }
    }

    // Returns the summarized transcript.
    std::string play(const DrawScript& draws, const std::string& input) {
        ScriptedPlatform platform;
        platform.script(draws.list);
        platform.mark_pauses(true);
        ConsoleCapture console(input);
        game.frontEnd = classicFrontEnd();
        game.startGame();
        EXPECT_EQ(platform.draws_left(), 0u) << "scripted draws left unused";
        return summarize(console.output());
    }

    PokerGame game;
};

TEST_F(HandCycleTest, ShuffleScriptPutsTheChosenCardsOnTop) {
    ScriptedPlatform platform;
    platform.script(DrawScript().shuffle("KH 9S 2D AC").list);
    ConsoleCapture console;
    Deck deck;
    deck.shuffle();
    for (const char* want : {"KH", "9S", "2D", "AC", "KC"}) {
        const Card c = deck.hitme();
        EXPECT_EQ(std::string(ranks[c.value] + suits[c.suit]), want);
    }
}

// Round 1, dealer seat 0: all but seat 0 fold before the flop. No community
// card is dealt and the table is not drawn again; seat 0 takes the pot, and
// round 2 moves the dealer and its blind to seat 1.
TEST_F(HandCycleTest, AllButOneFoldBeforeTheFlop) {
    seat({1000, 1000, 1000, 1000, 1000, 1000});
    DrawScript draws;
    draws.shuffle("AS KS 2D 3C 4D 5C 6D 8C 7H 2H 9D TC");
    draws.folds(2).byRule();  // seats 1, 2 by chance; seat 3's six and eight fold by rule
    draws.folds();            // seat 5, after the human
    draws.checks();           // seat 0
    draws.shuffle().checks(2);

    EXPECT_EQ(play(draws, "1\n"),
              round(1) +
                  "[Gorvik Yaxel qelmin | $980 $1000 $1000 | @0 | -- -- -- -- -- | pot $20 | "
                  "Pelzar Zorbix ruvo | $1000 $1000 $1000 | hand 7H 2H]\n"
                  "{sleep 3}Yaxel flops...\n\n"
                  "{sleep 1}qelmin flops...\n\n"
                  "{sleep 1}ruvo flops...\n\n"
                  "{sleep 1}" +
                  kFullMenu +
                  "\n"
                  "Pelzar flops...\n\n"
                  "{sleep 1}Gorvik checks.\n\n"
                  "Gorvik wins $20\n\n" +
                  round(2) +
                  "[Gorvik Yaxel qelmin | $1000 $980 $1000 | @1 | -- -- -- -- -- | pot $20 | "
                  "Pelzar Zorbix ruvo | $1000 $1000 $1000 | hand 6C 5C]\n"
                  "{sleep 3}qelmin checks.\n\n"
                  "ruvo checks.\n\n" +
                  kFullMenu + kGameOver);
    EXPECT_EQ(game.players[0].money, 1000);
    EXPECT_EQ(game.players[1].money, 980);
}

// Seats 1 and 3 reach the showdown with equal scores (ace high): the lower
// seat takes the whole pot. Each street after the first is preceded by a
// line end and shows its cards.
TEST_F(HandCycleTest, ShowdownTieGoesToTheLowestSeat) {
    seat({1000, 1000, 1000, 1000, 1000, 1000});
    DrawScript draws;
    draws.shuffle("2C 3C QH 9D 4S 6S QC 9S 5D 8H 3D 4H AS KD 7H 4C 2S");
    draws.bets(5).folds().calls();  // seat 1 bets 10 + 5 % 333, seat 2 folds, seat 3 calls
    draws.folds(2);                 // seats 5 and 0, after the human
    draws.checks(2).checks(2).checks(2);
    draws.shuffle().checks(2);

    const std::string bottom = "Pelzar Zorbix ruvo | $1000 $1000 $985 | no hand]\n";
    EXPECT_EQ(play(draws, "1\n"),
              round(1) +
                  "[Gorvik Yaxel qelmin | $980 $1000 $1000 | @0 | -- -- -- -- -- | pot $20 | "
                  "Pelzar Zorbix ruvo | $1000 $1000 $1000 | hand 5D 8H]\n"
                  "{sleep 3}\aYaxel bets 15\n\n"
                  "{sleep 1}qelmin flops...\n\n"
                  "{sleep 1}ruvo calls!\n\n"
                  "{sleep 1}" +
                  kCallMenu +
                  "\n"
                  "Pelzar flops...\n\n"
                  "{sleep 1}Gorvik flops...\n\n"
                  "{sleep 1}\n"
                  "[Gorvik Yaxel qelmin | $980 $985 $1000 | @0 | AS KD 7H -- -- | pot $50 | " +
                  bottom +
                  "{sleep 3}Yaxel checks.\n\n"
                  "ruvo checks.\n\n"
                  "\n"
                  "[Gorvik Yaxel qelmin | $980 $985 $1000 | @0 | AS KD 7H 4C -- | pot $50 | " +
                  bottom +
                  "{sleep 3}Yaxel checks.\n\n"
                  "ruvo checks.\n\n"
                  "\n"
                  "[Gorvik Yaxel qelmin | $980 $985 $1000 | @0 | AS KD 7H 4C 2S | pot $50 | " +
                  bottom +
                  "{sleep 3}Yaxel checks.\n\n"
                  "ruvo checks.\n\n"
                  "\n"
                  "Yaxel wins $50 with HIGH CARD\n\n"
                  "   The winning hand:\n"
                  "   ___   ___   ___   ___   ___\n"
                  "  | 7 | | 9 | | Q | | K | | A |\n"
                  "  | H | | D | | H | | D | | S |\n"
                  "  |___| |___| |___| |___| |___|\n"
                  "\n"
                  "\n"
                  "{sleep 3}" +
                  round(2) +
                  "[Gorvik Yaxel qelmin | $980 $1015 $1000 | @1 | -- -- -- -- -- | pot $20 | "
                  "Pelzar Zorbix ruvo | $1000 $1000 $985 | hand 6C 5C]\n"
                  "{sleep 3}qelmin checks.\n\n"
                  "ruvo checks.\n\n" +
                  kFullMenu + kGameOver);
    EXPECT_EQ(game.roundWinner, 1);
}

// The human folds on the river: seat 0 is left alone after the last betting
// round, and still goes through the showdown, with its category word and its
// winning hand.
TEST_F(HandCycleTest, LastSeatAfterTheRiverGoesToTheShowdown) {
    seat({1000, 0, 0, 0, 1000, 0});
    DrawScript draws;
    draws.shuffle("AS KD 2C 3S QC JD 4S 2H TH").checks(4).shuffle();

    const std::string top = "[Gorvik | $980 $0 $0 | @0 | ";
    const std::string bottom = " | pot $20 | Zorbix | $0 $1000 $0 | hand 2C 3S]\n{sleep 3}";
    const std::string checks = kFullMenu + "\nGorvik checks.\n\n";
    EXPECT_EQ(play(draws, "2\n2\n2\n1\n"),
              round(1) + top + "-- -- -- -- --" + bottom + checks + "\n" +  //
                  top + "QC JD 4S -- --" + bottom + checks + "\n" +         //
                  top + "QC JD 4S 2H --" + bottom + checks + "\n" +         //
                  top + "QC JD 4S 2H TH" + bottom + checks + "\n" +         //
                  "Gorvik wins $20 with STRAIGHT\n\n"
                  "   The winning hand:\n"
                  "   ___   ___   ___   ___   ___\n"
                  "  | T | | J | | Q | | K | | A |\n"
                  "  | H | | D | | C | | D | | S |\n"
                  "  |___| |___| |___| |___| |___|\n"
                  "\n"
                  "\n"
                  "{sleep 3}" +
                  round(2) +
                  "[Gorvik | $1000 $0 $0 | @1 | -- -- -- -- -- | pot $20 | Zorbix | $0 $1000 $0 | "
                  "hand QC JC]\n"
                  "{sleep 3}" +
                  kFullMenu + kGameOver);
}

// The winner's line names the band of the best score: each case is the
// lowest hand of its category (ace high for the high card), won by seat 0
// alone after the human folds on the river.
TEST_F(HandCycleTest, WinnerLineNamesTheCategoryOfTheScore) {
    const struct {
        const char* hole;
        const char* board;
        int score;
        const char* word;
    } kCases[] = {
        {"AS 9D", "2C 4H 6S 8D JC", 12, "HIGH CARD"},
        {"2S 2D", "4H 6S 8D JC KH", 30, "SINGLE PAIR"},
        {"2S 3D", "2C 3H 9S JD KC", 51, "TWO PAIRS"},
        {"2S 2D", "2C 5H 9S JD KC", 70, "THREE OF A KIND"},
        {"2S 3D", "4C 5H 6S JD KC", 94, "STRAIGHT"},
        {"2S 4S", "6S 8S TS JD KC", 110, "FLUSH"},
        {"2S 2D", "2C 3H 3S JD KC", 130, "FULL HOUSE"},
        {"2S 2D", "2C 2H 5S JD KC", 150, "FOUR OF A KIND"},
        {"2S 3S", "4S 5S 6S JD KC", 174, "STRAIGHT FLUSH"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.word);
        game = PokerGame();
        seat({1000, 0, 0, 0, 1000, 0});
        DrawScript draws;
        draws.shuffle(std::string(c.hole) + " 9H 9C " + c.board).checks(4).shuffle();
        const std::string out = play(draws, "2\n2\n2\n1\n");
        EXPECT_EQ(count(out, std::string("\n\nGorvik wins $20 with ") + c.word +
                                 "\n\n   The winning hand:\n"),
                  1);
        EXPECT_EQ(game.maxPoints, c.score);
        EXPECT_EQ(game.players[0].money, 1000);
    }
}

// Seat 0, the last computer in the game, holds $15 when it deals: it pays
// nothing, leaves the game for good with its money and is not dealt in; the
// pot is 20 all the same. The human plays the hand alone and takes the pot;
// the loop test then finds the human the only seat in the game with money,
// and the game ends without a word: no further round, no "Game over.".
TEST_F(HandCycleTest, LastComputerLeavingAtTheBlindEndsTheGame) {
    seat({15, 0, 0, 0, 100, 0});
    DrawScript draws;
    draws.shuffle("KD KH");

    EXPECT_EQ(
        play(draws, "2\n2\n2\n"),
        round(1) +
            "[- | $0 $0 $0 | @0 | -- -- -- -- -- | pot $20 | Zorbix | $0 $100 $0 | hand KD KH]\n"
            "{sleep 3}" +
            kFullMenu +
            "\n"
            "Zorbix wins $20\n\n");
    EXPECT_EQ(game.players[0].money, 15);
    EXPECT_EQ(game.players[0].playing, 0);
    EXPECT_EQ(game.players[HUMAN_SEAT].money, 120);
    EXPECT_EQ(game.playersLeft(), 1);
}

// The same test from the other side: the human, holding $15, deals in round 5
// and leaves the game with its money, while seat 0 is the only computer left.
// The loop test after that hand finds one seat in the game with money, so the
// game ends without a word, before a round 6 could say the human is out.
TEST_F(HandCycleTest, HumanLeavingAtTheBlindAgainstOneComputerEndsTheGame) {
    seat({1000, 0, 0, 0, 15, 0});
    DrawScript draws;
    for (int hand = 1; hand <= 4; ++hand) draws.shuffle().checks();  // seat 0 after the human
    draws.shuffle().checks();                                        // seat 0 alone

    const std::string out = play(draws, "1\n1\n1\n1\n");
    EXPECT_EQ(count(out, "Gorvik wins $20\n"), 5);
    const auto tail = out.find(round(5));
    ASSERT_NE(tail, std::string::npos);
    EXPECT_EQ(out.substr(tail), round(5) +
                                    "[Gorvik | $1060 $0 $0 | @4 | -- -- -- -- -- | pot $20 | "
                                    "- | $0 $0 $0 | no hand]\n"
                                    "{sleep 3}Gorvik checks.\n\n"
                                    "Gorvik wins $20\n\n");
    EXPECT_EQ(game.players[HUMAN_SEAT].money, 15);
    EXPECT_EQ(game.players[HUMAN_SEAT].playing, 0);
    EXPECT_EQ(game.players[0].money, 1080);
}

// The blind at its edge, and the bust test: the dealer pays with $20 and
// stays in the hand at $0; with $19 it leaves. A seat with $1 stays in the
// game; with $0 or less it is out before the blind.
TEST_F(HandCycleTest, BlindNeedsTwentyDollarsAndBustNeedsNoMoney) {
    const struct {
        int money;
        int left;
        int playing;
        int dealtCards;
    } kCases[] = {{20, 0, 1, 6}, {19, 19, 0, 4}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("dealer with $" + std::to_string(c.money));
        game = PokerGame();
        seat({c.money, 1, -5, 0, 100, 0});
        DrawScript draws;
        draws.shuffle().checks();  // seat 1, before the human
        const std::string out = play(draws, "");
        EXPECT_TRUE(out.ends_with(kGameOver));
        EXPECT_EQ(game.players[0].money, c.left);
        EXPECT_EQ(game.players[0].playing, c.playing);
        EXPECT_EQ(game.players[0].inHand, c.playing);
        EXPECT_EQ(game.pot, 20);
        EXPECT_EQ(51 - game.deck.top, c.dealtCards);
        EXPECT_EQ(game.players[1].playing, 1);
        EXPECT_EQ(game.players[2].playing, 0);
        EXPECT_EQ(game.players[3].playing, 0);
    }
}

// The human with no money at the start of a hand ends the game at once, however
// many computer players still have money: no blind, no draw, no pause.
TEST_F(HandCycleTest, HumanWithoutMoneyEndsTheGame) {
    for (int money : {0, -30}) {
        SCOPED_TRACE(money);
        seat({1000, 1000, 1000, 1000, money, 1000});
        EXPECT_EQ(play(DrawScript(), ""), "You are out of money, sorry.\nGame over.\n");
        EXPECT_EQ(game.players[HUMAN_SEAT].playing, 0);
        EXPECT_EQ(game.players[0].money, 1000);
    }
}

// The human holds $15 and folds every hand until its turn to deal comes in
// round 5: it cannot pay, leaves the game (no name, $0, no hand box) and the
// hand is played without it; round 6 finds the human out.
TEST_F(HandCycleTest, HumanWhoCannotPayTheBlindIsOutAtTheNextHand) {
    seat({1000, 0, 0, 0, 15, 1000});
    DrawScript draws;
    for (int hand = 1; hand <= 5; ++hand) draws.shuffle().folds().checks();  // seats 5 and 0

    const std::string out = play(draws, "1\n1\n1\n1\n");
    const auto tail = out.find(round(5));
    ASSERT_NE(tail, std::string::npos);
    EXPECT_EQ(out.substr(tail), round(5) +
                                    "[Gorvik | $1060 $0 $0 | @4 | -- -- -- -- -- | pot $20 | "
                                    "Pelzar | $1000 $0 $0 | no hand]\n"
                                    "{sleep 3}Pelzar flops...\n\n"
                                    "{sleep 1}Gorvik checks.\n\n"
                                    "Gorvik wins $20\n\n"
                                    "You are out of money, sorry.\n"
                                    "Game over.\n");
    EXPECT_EQ(count(out, "Gorvik wins $20\n"), 5);
    EXPECT_EQ(game.players[HUMAN_SEAT].money, 15);
    EXPECT_EQ(game.players[0].money, 1080);
}

// The human goes all in and busts in a hand that leaves seat 0 the only seat
// with money: the game ends without a word after the payout.
TEST_F(HandCycleTest, HumanBustThatLeavesOneSeatEndsSilently) {
    seat({1000, 0, 0, 0, 30, 0});
    DrawScript draws;
    draws.shuffle().calls();  // seat 0 calls the human's bet
    draws.checks();           // seat 0 on the flop, after the human folds

    EXPECT_EQ(play(draws, "3\n30\n1\n"), round(1) +
                                             "[Gorvik | $980 $0 $0 | @0 | -- -- -- -- -- | pot $20 "
                                             "| Zorbix | $0 $30 $0 | hand QC JC]\n"
                                             "{sleep 3}" +
                                             kFullMenu +
                                             "\n"
                                             "How much do you want to bet: Gorvik calls!\n\n"
                                             "{sleep 1}\n"
                                             "[Gorvik | $950 $0 $0 | @0 | TC 9C 8C -- -- | pot $80 "
                                             "| Zorbix | $0 $0 $0 | hand QC JC]\n"
                                             "{sleep 3}" +
                                             kFullMenu +
                                             "\n"
                                             "Gorvik checks.\n\n"
                                             "Gorvik wins $80\n\n");
    EXPECT_EQ(game.players[0].money, 1030);
    EXPECT_EQ(game.players[HUMAN_SEAT].money, 0);
}

// Everybody folds: seat 1 bets and seat 5 calls before the flop, then both
// fold on it. The turn and the river are dealt and drawn with nobody to act,
// and the pot of $50 carries over. Round 2's dealer, seat 1, cannot pay, yet
// its pot is 20 + 50; once paid out, the pot of round 3 is 20 again.
TEST_F(HandCycleTest, PotOfAHandWithNobodyLeftCarriesOver) {
    seat({1000, 30, 1000, 1000, 1000, 1000});
    DrawScript draws;
    draws.shuffle().bets(5).folds(2);  // seat 1 bets 10 + 5 % 10; seats 2, 3 fold
    draws.calls().folds();             // seats 5 and 0, after the human
    draws.folds(2);                    // seats 1 and 5 on the flop
    draws.shuffle().folds(2);          // round 2: seats 2, 3
    draws.folds().checks();            // seats 5 and 0
    draws.shuffle().checks();          // round 3: seat 3

    const std::string money1 = "Pelzar Zorbix ruvo | $985 $1000 $1000 | no hand]\n";
    EXPECT_EQ(play(draws, "1\n1\n"),
              round(1) +
                  "[Gorvik Yaxel qelmin | $980 $30 $1000 | @0 | -- -- -- -- -- | pot $20 | "
                  "Pelzar Zorbix ruvo | $1000 $1000 $1000 | hand 6C 5C]\n"
                  "{sleep 3}\aYaxel bets 15\n\n"
                  "{sleep 1}qelmin flops...\n\n"
                  "{sleep 1}ruvo flops...\n\n"
                  "{sleep 1}" +
                  kCallMenu +
                  "\n"
                  "Pelzar calls!\n\n"
                  "{sleep 1}Gorvik flops...\n\n"
                  "{sleep 1}\n"
                  "[Gorvik Yaxel qelmin | $980 $15 $1000 | @0 | 2C AH KH -- -- | pot $50 | " +
                  money1 +
                  "{sleep 3}Yaxel flops...\n\n"
                  "{sleep 1}Pelzar flops...\n\n"
                  "{sleep 1}\n"
                  "[Gorvik Yaxel qelmin | $980 $15 $1000 | @0 | 2C AH KH QH -- | pot $50 | " +
                  money1 +
                  "{sleep 3}\n"
                  "[Gorvik Yaxel qelmin | $980 $15 $1000 | @0 | 2C AH KH QH JH | pot $50 | " +
                  money1 +
                  "{sleep 3}\n"
                  "Nobody is left in the hand; the pot of $50 carries over to the next hand.\n\n" +
                  round(2) +
                  "[Gorvik qelmin | $980 $0 $1000 | @1 | -- -- -- -- -- | pot $70 | "
                  "Pelzar Zorbix ruvo | $985 $1000 $1000 | hand 8C 7C]\n"
                  "{sleep 3}qelmin flops...\n\n"
                  "{sleep 1}ruvo flops...\n\n"
                  "{sleep 1}" +
                  kFullMenu +
                  "\n"
                  "Pelzar flops...\n\n"
                  "{sleep 1}Gorvik checks.\n\n"
                  "Gorvik wins $70\n\n" +
                  round(3) +
                  "[Gorvik qelmin | $1050 $0 $980 | @2 | -- -- -- -- -- | pot $20 | "
                  "Pelzar Zorbix ruvo | $985 $1000 $1000 | hand 8C 7C]\n"
                  "{sleep 3}ruvo checks.\n\n" +
                  kFullMenu + kGameOver);
    EXPECT_EQ(game.carriedPot, 0);
    EXPECT_EQ(game.players[1].money, 15);
}

// End of input at the human's prompt on each street: the game ends at once,
// with nothing after "Game over." (no further street, showdown or hand).
TEST_F(HandCycleTest, EndOfInputEndsTheGameOnAnyStreet) {
    const char* const kLastBoard[4] = {"-- -- -- -- --", "2C AH KH -- --", "2C AH KH QH --",
                                       "2C AH KH QH JH"};
    for (int street = 0; street < 4; ++street) {
        SCOPED_TRACE("street " + std::to_string(street));
        game = PokerGame();
        seat({1000, 1000, 1000, 1000, 1000, 1000});
        DrawScript draws;
        draws.shuffle().folds(3);                         // seats 1 to 3
        if (street > 0) draws.checks().folds();           // seats 5 and 0 before the flop
        for (int s = 1; s < street; ++s) draws.checks();  // seat 5 on later streets
        std::string input;
        for (int s = 0; s < street; ++s) input += "2\n";

        const std::string out = play(draws, input);
        EXPECT_TRUE(out.ends_with(kFullMenu + kGameOver));
        EXPECT_EQ(count(out, "Game over."), 1);
        EXPECT_EQ(count(out, "[Gorvik"), street + 1);
        EXPECT_EQ(count(out, std::string("@0 | ") + kLastBoard[street]), 1);
        EXPECT_EQ(count(out, " wins $"), 0);
        EXPECT_EQ(game.inputClosed, 1);
    }
}

// Standard output fails after the round's first line, in the shuffle message:
// the game draws and plays on without a word up to the human's first prompt,
// where it reads no answer and ends. Reading one would play on blind and take
// draws that are not scripted.
TEST_F(HandCycleTest, FailedWriteEndsTheGameAtTheNextPrompt) {
    seat({1000, 1000, 1000, 1000, 1000, 1000});
    DrawScript draws;
    draws.shuffle().folds(3);  // seats 1 to 3, before the human
    ScriptedPlatform platform;
    platform.script(draws.list);
    const std::string firstLine = "Get ready for round 1...\n";
    ConsoleCapture console("2\n2\n2\n", firstLine.size() + 5);
    game.frontEnd = classicFrontEnd();
    game.startGame();
    EXPECT_EQ(console.output(), firstLine + "Shuff");
    EXPECT_EQ(console.remaining_input(), "2\n2\n2\n");
    EXPECT_EQ(game.inputClosed, 1);
    EXPECT_EQ(platform.draws_left(), 0u);
    EXPECT_EQ(game.pot, 20);  // the hand ended where it stood
}

// Whole games from the seating to their end, with repeatable draws and a
// human who bets $1 or calls when it can and folds otherwise. One game ends
// with the human out (on its way a pot is carried over), the other when one
// seat alone has money.
TEST_F(HandCycleTest, WholeGamesPlayToTheirEnd) {
    const struct {
        std::uint32_t seed;
        bool humanOut;
        bool carries;
    } kGames[] = {{2, true, true}, {4, false, false}};
    const char* const names[SEATS] = {"Gorvik", "Yaxel", "qelmin", "ruvo", "Zorbix", "Pelzar"};
    int unpaidInAll = 0;
    for (const auto& c : kGames) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        game = PokerGame();
        ScriptedPlatform platform;
        platform.fallback_seed(c.seed);
        platform.mark_pauses(true);
        std::string input;
        for (int i = 0; i < 5000; ++i) input += "3\n1\n";
        std::string out;
        {
            ConsoleCapture console(input);
            game.frontEnd = classicFrontEnd();
            game.start("Zorbix");
            out = summarize(console.output());
        }
        ASSERT_EQ(game.inputClosed, 0) << "the scripted input ran out";

        // The game ended in the expected one of its two ways.
        EXPECT_EQ(out.ends_with("You are out of money, sorry.\nGame over.\n"), c.humanOut);
        EXPECT_EQ(game.players[HUMAN_SEAT].playing == 0, c.humanOut);
        EXPECT_EQ(game.playersLeft() <= 1, !c.humanOut);
        EXPECT_EQ(count(out, "Game over."), c.humanOut ? 1 : 0);
        EXPECT_EQ(count(out, "Nobody is left in the hand") > 0, c.carries);

        // Rounds run 1, 2, 3 ... and each one ends once, with a payout or a carry.
        int hands = 0;
        while (out.find(round(hands + 1)) != std::string::npos) ++hands;
        EXPECT_EQ(count(out, "Get ready for round "), hands);
        EXPECT_GT(hands, SEATS) << "the dealer has gone round the table";
        EXPECT_EQ(count(out, " wins $") + count(out, "Nobody is left in the hand"), hands);

        // Money is kept: bets and calls move it into the pot and payouts out
        // of it, so all that appears from nowhere is the blind of each hand
        // whose dealer could not pay it: the hand whose first picture lacks
        // the dealer's name.
        int unpaid = 0;
        for (int h = 1; h <= hands; ++h) {
            const auto from = out.find(round(h)) + round(h).size();
            std::istringstream picture(out.substr(from + 1, out.find('\n', from) - from - 1));
            bool named = false;
            for (std::string w; picture >> w;) named = named || w == names[(h - 1) % SEATS];
            unpaid += named ? 0 : 1;
        }
        unpaidInAll += unpaid;
        int total = game.carriedPot;
        for (const Player& p : game.players) total += p.money;
        EXPECT_EQ(total, SEATS * STARTING_MONEY + BLIND * unpaid);
    }
    EXPECT_GT(unpaidInAll, 0)
        << "no dealer failed to pay: the bookkeeping saw no blind from nowhere";
}

}  // namespace
}  // namespace korvane
