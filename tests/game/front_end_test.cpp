// The front end plugged into a game: the views print its pictures and pause, and the betting
// round reads its answers through it; a game without one draws nothing and reads nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvane/game/poker_game.h"
#include "support/console.h"
#include "support/scripted_platform.h"

namespace korvane {
namespace {

using testing::ConsoleCapture;
using testing::ScriptedPlatform;

std::string tablePicture(const PokerGame& game) {
    return "table, pot $" + std::to_string(game.pot) + "\n";
}

std::string handPicture(const PokerGame& game, int seat) {
    return "hand of " + game.players[seat].name + "\n";
}

// Answers 1 (fold) to every prompt.
bool alwaysFold(int& value) {
    value = 1;
    return true;
}

TEST(FrontEnd, ViewsPrintThePicturesThenPauseThreeSeconds) {
    PokerGame game;
    game.pot = 40;
    game.players[2].name = "qelmin";
    game.frontEnd = {&tablePicture, &handPicture, nullptr};
    ScriptedPlatform platform;
    platform.mark_pauses(true);
    ConsoleCapture console;
    game.printTable();
    game.printWinningHand(2);
    EXPECT_EQ(console.output(), "table, pot $40\n{sleep 3}hand of qelmin\n{sleep 3}");
}

TEST(FrontEnd, WithoutOneTheViewsOnlyPause) {
    PokerGame game;
    ScriptedPlatform platform;
    ConsoleCapture console;
    game.printTable();
    game.printWinningHand(0);
    EXPECT_EQ(console.output(), "");
    EXPECT_EQ(platform.pauses(), (std::vector<int>{3, 3}));
}

// The human's answers come from the front end's reader, not from standard input; without a
// reader the first prompt meets the end of input.
TEST(FrontEnd, TheBettingRoundReadsThroughIt) {
    for (const bool withReader : {true, false}) {
        SCOPED_TRACE(withReader ? "a reader that folds" : "no reader");
        PokerGame game;
        for (Player& p : game.players) p.inHand = 0;
        game.players[HUMAN_SEAT].inHand = 1;
        game.dealer = HUMAN_SEAT;
        if (withReader) game.frontEnd.readNumber = &alwaysFold;
        ScriptedPlatform platform;
        ConsoleCapture console("3\n5\n");  // never read
        game.takeBets();
        const std::string menu = "Your action: (1) FLOP (2) CHECK (3) BET/CALL ";
        EXPECT_EQ(console.output(), withReader ? menu + "\n" : menu + "\nGame over.\n");
        EXPECT_EQ(game.players[HUMAN_SEAT].inHand, withReader ? 0 : 1);
        EXPECT_EQ(game.inputClosed, withReader ? 0 : 1);
        EXPECT_EQ(console.remaining_input(), "3\n5\n");
    }
}

}  // namespace
}  // namespace korvane
