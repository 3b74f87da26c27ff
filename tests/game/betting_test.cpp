// The betting round, driven by scripted draws and typed answers and compared
// as whole transcripts; "{sleep N}" marks where a pause falls. Typed answers
// do not show in a transcript, so a prompt and the message after it share a
// line; transcripts are laid out one output line per source line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvane/console/front_end.h"
#include "korvane/game/poker_game.h"
#include "support/console.h"
#include "support/scripted_platform.h"

namespace korvane {
namespace {

const std::string kFullMenu = "Your action: (1) FLOP (2) CHECK (3) BET/CALL ";
const std::string kCallMenu = "Your action: (1) FLOP (3) BET/CALL ";
const std::string kAmount = "How much do you want to bet: ";
const std::string kPressed = "Invalid number pressed.\n";
const std::string kToBet = "Invalid number to bet.\n";
const std::string kNoMoney = "You have no money to bet\n";
const std::string kGameOver = "\nGame over.\n";

// Computer draws: the coin (0 chance, 1 the card rule), then, on chance, the
// action (0 fold, 1 check or call, 2 bet or call).
constexpr int kChance = 0;
constexpr int kRule = 1;
constexpr int kFold = 0;
constexpr int kCheck = 1;
constexpr int kBet = 2;

Card card(int suit, int value) { return Card{suit, value}; }

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Six seats in the hand with $1000 each and a pot of 20. The computers hold
// a two and a seven, which the card rule folds. currentBet, goodToGo, action
// and bet hold leftovers of an earlier round: the round must clear the first
// two, and an answer that is no number must not leave the last two standing.
PokerGame table(int dealer) {
    PokerGame g{};
    g.frontEnd = classicFrontEnd();
    const char* const names[SEATS] = {"Gorvik", "Yaxel", "qelmin", "ruvo", "Red", "Pelzar"};
    for (int s = 0; s < SEATS; ++s) {
        Player& p = g.players[s];
        p.name = names[s];
        p.money = 1000;
        p.playing = 1;
        p.inHand = 1;
        p.goodToGo = 1;
        p.cards[0] = card(0, 0);
        p.cards[1] = card(1, 5);
    }
    g.dealer = dealer;
    g.pot = 20;
    g.currentBet = 77;
    g.action = 3;
    g.bet = 500;
    return g;
}

// The same table after seats 0, 1 and 2 have folded: ruvo, the human and
// Pelzar are left.
PokerGame three_seats(int dealer) {
    PokerGame g = table(dealer);
    for (int s : {0, 1, 2}) g.players[s].inHand = 0;
    return g;
}

// Runs one round and returns its transcript; every scripted draw must be taken.
std::string play(PokerGame& g, const std::string& input, const std::vector<int>& draws,
                 std::string* unread = nullptr) {
    testing::ScriptedPlatform scripted;
    scripted.script(draws);
    scripted.mark_pauses(true);
    testing::ConsoleCapture console(input);
    g.takeBets();
    EXPECT_EQ(scripted.draws_left(), 0u) << "draws not taken";
    if (unread != nullptr) *unread = console.remaining_input();
    return console.output();
}

// clang-format off

TEST(Betting, SeatsActFromTheSeatAfterTheDealerToTheDealer) {
    // Everybody checks, so no bet stands and no second pass follows; a check
    // makes no pause. Raw draws are taken modulo 2 and 3.
    const std::vector<int> draws = {2, 4, 6, 7, 0, 1, 8, 10, 4, 13};
    const struct {
        int dealer;
        std::string transcript;
    } kCases[] = {
        {5, "Gorvik checks.\n"
            "\n"
            "Yaxel checks.\n"
            "\n"
            "qelmin checks.\n"
            "\n"
            "ruvo checks.\n"
            "\n" +
            kFullMenu + "\n" +
            "Pelzar checks.\n"
            "\n"},
        {2, "ruvo checks.\n"
            "\n" +
            kFullMenu + "\n" +
            "Pelzar checks.\n"
            "\n"
            "Gorvik checks.\n"
            "\n"
            "Yaxel checks.\n"
            "\n"
            "qelmin checks.\n"
            "\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.dealer);
        PokerGame g = table(c.dealer);
        EXPECT_EQ(play(g, "2\n", draws), c.transcript);
        EXPECT_EQ(g.currentBet, 0);
        EXPECT_EQ(g.pot, 20);
        for (const Player& p : g.players) {
            EXPECT_EQ(p.money, 1000);
            EXPECT_EQ(p.inHand, 1);
            EXPECT_EQ(p.goodToGo, 0);
        }
    }
}

TEST(Betting, SeatsThatCheckedBeforeABetCallOrFoldInASecondPass) {
    // ruvo and the human check, Pelzar bets 10 + 40 % 333; with the bet
    // standing, codes 1 and 2 call, by chance or by the rule (a queen).
    // The second pass asks ruvo (one draw, no pause) and the human (the
    // two-choice menu, no line end after a valid answer).
    const std::string first_pass =
        "ruvo checks.\n"
        "\n" +
        kFullMenu + "\n" +
        "\aPelzar bets 50\n"
        "\n"
        "{sleep 1}Gorvik calls!\n"
        "\n"
        "{sleep 1}Yaxel calls!\n"
        "\n"
        "{sleep 1}qelmin calls!\n"
        "\n"
        "{sleep 1}";
    const struct {
        int second_draw;
        const char* answer;
        std::string second_pass;
        int pot;
    } kCases[] = {
        {1, "3", "ruvo calls!\n"
                 "\n" +
                 kCallMenu,
         20 + 6 * 50},
        {0, "1", "ruvo flops...\n"
                 "\n" +
                 kCallMenu,
         20 + 4 * 50},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.answer);
        PokerGame g = table(2);
        g.players[1].cards[0] = card(2, 10);  // Yaxel: queen and two, the rule bets
        g.players[1].cards[1] = card(3, 0);
        const std::vector<int> draws = {kChance, kCheck,          // ruvo
                                        kChance, kBet, 40,        // Pelzar
                                        kChance, kCheck,          // Gorvik
                                        kRule,                    // Yaxel
                                        kChance, kBet,            // qelmin
                                        c.second_draw};           // ruvo again
        EXPECT_EQ(play(g, "2\n" + std::string(c.answer) + "\n", draws), first_pass + c.second_pass);
        EXPECT_EQ(g.currentBet, 50);
        EXPECT_EQ(g.pot, c.pot);
        const bool called = c.second_draw == 1;
        for (int s : {0, 1, 2, 5}) EXPECT_EQ(g.players[s].money, 950) << s;
        for (int s : {3, 4}) {
            EXPECT_EQ(g.players[s].money, called ? 950 : 1000) << s;
            EXPECT_EQ(g.players[s].inHand, called ? 1 : 0) << s;
            EXPECT_EQ(g.players[s].goodToGo, called ? 1 : 0) << s;
        }
    }
}

TEST(Betting, MenusRepeatUntilAnOfferedNumber) {
    // Out-of-range numbers, words and numbers beyond an int are all refused;
    // 2 is not offered while a bet stands. The second pass writes two line
    // ends after each answer read again.
    const struct {
        const char* name;
        int dealer;
        std::string input;
        std::vector<int> draws;
        std::string transcript;
    } kCases[] = {
        {"no bet standing", 3, "abc 0 4 -1 99999999999 -99999999999 2",
         {kChance, kCheck, kChance, kCheck},
         repeat(kFullMenu + kPressed, 6) +
         kFullMenu + "\n" +
         "Pelzar checks.\n"
         "\n"
         "ruvo checks.\n"
         "\n"},
        {"a bet standing", 2, "2 0 x7 3",
         {kChance, kBet, 0, kChance, kFold},
         "\aruvo bets 10\n"
         "\n"
         "{sleep 1}" +
         repeat(kCallMenu + kPressed, 3) +
         kCallMenu + "\n" +
         "Pelzar flops...\n"
         "\n"
         "{sleep 1}"},
        {"second pass", 3, "2 2 abc 3",
         {kChance, kCheck, kChance, kBet, 0, 1},
         kFullMenu + "\n" +
         "Pelzar checks.\n"
         "\n"
         "\aruvo bets 10\n"
         "\n"
         "{sleep 1}" +
         kCallMenu + kPressed +
         kCallMenu + "\n" +
         "\n" +
         kPressed +
         kCallMenu + "\n" +
         "\n"
         "Pelzar calls!\n"
         "\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PokerGame g = three_seats(c.dealer);
        EXPECT_EQ(play(g, c.input, c.draws), c.transcript);
        EXPECT_EQ(g.inputClosed, 0);
    }
}

TEST(Betting, AmountPromptRepeatsUntilOneToTheHumansMoney) {
    // The human bets all $1000 after five refusals; each answer read again is
    // followed by two line ends. Pelzar calls, ruvo's rule folds.
    PokerGame g = three_seats(3);
    EXPECT_EQ(play(g, "3\nxyz\n0\n-5\n1001\n99999999999\n1000\n", {kChance, kCheck, kRule}),
              kFullMenu + "\n" +
              kAmount + kToBet +
              repeat(kAmount + "\n" +
                     "\n" +
                     kToBet, 4) +
              kAmount + "\n" +
              "\n"
              "Pelzar calls!\n"
              "\n"
              "{sleep 1}ruvo flops...\n"
              "\n"
              "{sleep 1}");
    EXPECT_EQ(g.players[HUMAN_SEAT].money, 0);
    EXPECT_EQ(g.players[5].money, 0);
    EXPECT_EQ(g.pot, 2020);
    EXPECT_EQ(g.currentBet, 1000);
}

TEST(Betting, AnAmountReadsOnlyItsDigits) {
    PokerGame g = three_seats(3);
    std::string unread;
    EXPECT_EQ(play(g, "3 12abc", {kChance, kCheck, kChance, kFold}, &unread),
              kFullMenu + "\n" +
              kAmount + "Pelzar calls!\n"
              "\n"
              "{sleep 1}ruvo flops...\n"
              "\n"
              "{sleep 1}");
    EXPECT_EQ(unread, "abc");
    EXPECT_EQ(g.players[HUMAN_SEAT].money, 988);
    EXPECT_EQ(g.pot, 44);
}

TEST(Betting, EndOfInputEndsTheGameAtEveryPrompt) {
    // Nothing follows "Game over.": no later seat acts (none of them has a
    // draw scripted) and no retry line ends are written.
    const std::string ruvo_bets = "\aruvo bets 10\n"
                                  "\n"
                                  "{sleep 1}";
    const std::string pelzar_checks = "Pelzar checks.\n"
                                      "\n";
    const struct {
        const char* name;
        int dealer;
        int human_money;
        std::string input;
        std::vector<int> draws;
        std::string transcript;
    } kCases[] = {
        {"menu", 3, 1000, "", {},
         kFullMenu + kGameOver},
        {"menu, white space left", 3, 1000, " 7 \n\n\t ", {},
         kFullMenu + kPressed +
         kFullMenu + kGameOver},
        {"call menu", 2, 1000, "", {kChance, kBet, 0},
         ruvo_bets +
         kCallMenu + kGameOver},
        {"call menu after a word", 2, 1000, "abc", {kChance, kBet, 0},
         ruvo_bets +
         kCallMenu + kPressed +
         kCallMenu + kGameOver},
        {"amount", 3, 1000, "3", {},
         kFullMenu + "\n" +
         kAmount + kGameOver},
        {"amount read again", 3, 1000, "3 5000\n", {},
         kFullMenu + "\n" +
         kAmount + kToBet +
         kAmount + kGameOver},
        {"amount without money", 3, 0, "3\n", {},
         kFullMenu + "\n" +
         kAmount + kGameOver},
        {"second pass", 3, 1000, "2", {kChance, kCheck, kChance, kBet, 0},
         kFullMenu + "\n" +
         pelzar_checks +
         ruvo_bets +
         kCallMenu + kGameOver},
        {"second pass read again", 3, 1000, "2 9", {kChance, kCheck, kChance, kBet, 0},
         kFullMenu + "\n" +
         pelzar_checks +
         ruvo_bets +
         kCallMenu + kPressed +
         kCallMenu + kGameOver},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PokerGame g = three_seats(c.dealer);
        g.players[HUMAN_SEAT].money = c.human_money;
        EXPECT_EQ(play(g, c.input, c.draws), c.transcript);
        EXPECT_EQ(g.inputClosed, 1);
        EXPECT_EQ(g.players[HUMAN_SEAT].money, c.human_money);
        EXPECT_EQ(g.pot, 20 + (c.draws.empty() ? 0 : 10));
    }
}

TEST(Betting, AHumanWithoutMoneyBetsNothingAndIsNotAskedToCall) {
    // Whatever the answer, the bet is 0 and no bet stands: Pelzar may bet
    // (10 + 5 % 333), and the human, who counts as having bet, is not asked.
    for (const char* answer : {"50", "0", "-7", "abc", "99999999999"}) {
        SCOPED_TRACE(answer);
        PokerGame g = three_seats(3);
        g.players[HUMAN_SEAT].money = 0;
        std::string unread;
        EXPECT_EQ(play(g, std::string("3\n") + answer, {kChance, kBet, 5, kChance, kCheck}, &unread),
                  kFullMenu + "\n" +
                  kAmount + kNoMoney +
                  "\aPelzar bets 15\n"
                  "\n"
                  "{sleep 1}ruvo calls!\n"
                  "\n"
                  "{sleep 1}");
        EXPECT_EQ(unread, "");
        EXPECT_EQ(g.players[HUMAN_SEAT].money, 0);
        EXPECT_EQ(g.pot, 50);
        EXPECT_EQ(g.currentBet, 15);
    }
}

TEST(Betting, ACallIntoDebtLeavesNoMoneyToBetLaterInTheHand) {
    PokerGame g = three_seats(2);
    g.players[HUMAN_SEAT].money = 30;
    EXPECT_EQ(play(g, "3\n", {kChance, kBet, 40, kChance, kFold}),
              "\aruvo bets 50\n"
              "\n"
              "{sleep 1}" +
              kCallMenu + "\n" +
              "Pelzar flops...\n"
              "\n"
              "{sleep 1}");
    EXPECT_EQ(g.players[HUMAN_SEAT].money, -20);

    // The next round starts with no bet standing: the full menu again.
    EXPECT_EQ(play(g, "3\n60\n", {kChance, kCheck}),
              "ruvo checks.\n"
              "\n" +
              kFullMenu + "\n" +
              kAmount + kNoMoney);
    EXPECT_EQ(g.players[HUMAN_SEAT].money, -20);
    EXPECT_EQ(g.pot, 120);
    EXPECT_EQ(g.currentBet, 0);
}

TEST(Betting, AComputerBetIsTenPlusADrawModuloAThirdOfItsMoney) {
    // Below a third of a dollar either way the bet is 10, and the amount draw
    // is taken all the same. With $12 a bet pays 10 to 13.
    const struct {
        int money;
        int draw;
        int amount;
    } kCases[] = {
        {1000, 400, 77},
        {12, 0, 10}, {12, 3, 13}, {12, 4, 10}, {12, 2147483647, 13},
        {3, 99, 10},
        {2, 99, 10}, {1, 5, 10}, {0, 7, 10}, {-1, 1, 10}, {-2, 8, 10},
        {-6, 5, 11}, {-9, 7, 11},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.money);
        SCOPED_TRACE(c.draw);
        PokerGame g = table(0);
        for (int s = 0; s < SEATS; ++s) g.players[s].inHand = s == 5 ? 1 : 0;
        g.players[5].money = c.money;
        EXPECT_EQ(play(g, "", {kChance, kBet, c.draw}),
                  "\aPelzar bets " + std::to_string(c.amount) + "\n"
                  "\n"
                  "{sleep 1}");
        EXPECT_EQ(g.players[5].money, c.money - c.amount);
        EXPECT_EQ(g.pot, 20 + c.amount);
        EXPECT_EQ(g.currentBet, c.amount);
        EXPECT_EQ(g.bet, c.amount);
    }
}

TEST(Betting, TheLastSeatInTheHandStillTakesItsTurn) {
    // All fold; ruvo, alone in the hand, folds too and nobody is left.
    PokerGame g = table(3);
    g.players[0].cards[0] = card(0, 7);  // Gorvik: nine and eight, the rule folds
    g.players[0].cards[1] = card(1, 6);
    const std::vector<int> draws = {kChance, kFold,  // Pelzar
                                    kRule,           // Gorvik
                                    3,               // Yaxel: the rule, a two and a seven
                                    kChance, 3,      // qelmin: 3 % 3 folds
                                    kChance, 6};     // ruvo
    EXPECT_EQ(play(g, "1\n", draws),
              kFullMenu + "\n" +
              "Pelzar flops...\n"
              "\n"
              "{sleep 1}Gorvik flops...\n"
              "\n"
              "{sleep 1}Yaxel flops...\n"
              "\n"
              "{sleep 1}qelmin flops...\n"
              "\n"
              "{sleep 1}ruvo flops...\n"
              "\n"
              "{sleep 1}");
    for (const Player& p : g.players) EXPECT_EQ(p.inHand, 0);
    EXPECT_EQ(g.pot, 20);
}

TEST(Betting, ComputerRuleReadsTheTwoHoleCards) {
    // Values: 0 two ... 7 nine, 8 ten, 9 jack, 10 queen, 11 king, 12 ace.
    const struct {
        int v, w, code;
    } kCases[] = {
        {7, 7, 1}, {0, 0, 1},                          // a pair, two to nine
        {7, 6, 0}, {0, 5, 0},                          // two to nine, no pair
        {9, 9, 2}, {8, 8, 2},                          // a pair of tens or jacks
        {8, 2, 1}, {2, 8, 1}, {7, 9, 1},               // a ten or jack high
        {0, 10, 2}, {10, 0, 2}, {9, 10, 2}, {11, 3, 2}, {12, 12, 2},  // a queen or above
    };
    PokerGame g{};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.v) + " " + std::to_string(c.w));
        g.players[3].cards[0] = card(0, c.v);
        g.players[3].cards[1] = card(2, c.w);
        EXPECT_EQ(g.computerAction(3), c.code);
    }
}

// clang-format on

}  // namespace
}  // namespace korvane
