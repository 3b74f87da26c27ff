// The hand observer: told once after every completed hand, in order, with the game as the
// hand left it; never told of a hand that the end of input cut short.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "korvane/console/front_end.h"
#include "korvane/game/poker_game.h"
#include "support/console.h"
#include "support/scripted_platform.h"

namespace korvane {
namespace {

using testing::ConsoleCapture;
using testing::ScriptedPlatform;

int count(const std::string& text, const std::string& piece) {
    int n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// What the observer saw at one call.
struct Seen {
    int completed;
    int dealer;
    int rounds;   // round announcements written so far
    int endings;  // payouts and carried pots announced so far
};

struct Watch {
    const ConsoleCapture* console;
    std::vector<Seen> seen;
};

void record(const PokerGame& game, int completed, void* context) {
    Watch& watch = *static_cast<Watch*>(context);
    const std::string out = watch.console->output();
    watch.seen.push_back({completed, game.dealer, count(out, "Get ready for round "),
                          count(out, " wins $") + count(out, "Nobody is left in the hand")});
}

TEST(HandObserver, NoneByDefault) {
    PokerGame game;  // as the program makes it: default-initialised
    EXPECT_EQ(game.observer.afterHand, nullptr);
    EXPECT_EQ(game.observer.context, nullptr);
}

// Whole games with repeatable draws and a human who bets $1 or calls when it can and folds
// otherwise: one played to its end, the same one cut short by the end of input.
TEST(HandObserver, ToldAfterEveryCompletedHandInOrder) {
    const struct {
        int answers;  // how many "3\n1\n" pairs are typed
        bool toTheEnd;
    } kCases[] = {{5000, true}, {20, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("answers " + std::to_string(c.answers));
        ScriptedPlatform platform;
        platform.fallback_seed(4);
        std::string input;
        for (int i = 0; i < c.answers; ++i) input += "3\n1\n";
        ConsoleCapture console(input);
        Watch watch{&console, {}};
        PokerGame game;
        game.frontEnd = classicFrontEnd();
        game.observer = {&record, &watch};
        game.start("Zorbix");

        const std::string out = console.output();
        EXPECT_EQ(game.inputClosed == 0, c.toTheEnd);
        const int rounds = count(out, "Get ready for round ");
        ASSERT_GT(rounds, SEATS);
        // Every hand is told of but one that the end of input cut short.
        ASSERT_EQ(static_cast<int>(watch.seen.size()), c.toTheEnd ? rounds : rounds - 1);
        for (std::size_t i = 0; i < watch.seen.size(); ++i) {
            const Seen& s = watch.seen[i];
            SCOPED_TRACE("call " + std::to_string(i));
            EXPECT_EQ(s.completed, static_cast<int>(i) + 1);
            EXPECT_EQ(s.dealer, static_cast<int>(i) % SEATS);
            // After the hand's ending was announced, before the next hand began.
            EXPECT_EQ(s.rounds, s.completed);
            EXPECT_EQ(s.endings, s.completed);
        }
    }
}

}  // namespace
}  // namespace korvane
