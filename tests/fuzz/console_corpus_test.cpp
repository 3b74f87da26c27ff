// The console fuzzer's seed corpus replayed through its harness with the normal build, and the
// harness's own judge: each broken rule of a hand is found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "console_harness.h"
#include "fuzz/corpus.h"
#include "korvane/game/poker_game.h"

namespace korvane {
namespace {

using fuzz::ConsoleRun;
using fuzz::Ending;
using fuzz::HandChecker;
using testing::bytesOf;
using testing::corpus;

bool contains(const std::vector<std::string>& faults, const std::string& piece) {
    return std::any_of(faults.begin(), faults.end(),
                       [&](const std::string& f) { return f.find(piece) != std::string::npos; });
}

// ---- The console ----

// Every seed game holds up to its end; together they end in each of the three ways and meet a
// pot without a blind, a carried pot and a hand that leaves no computer seat in the game, so that
// the rules about them are exercised.
TEST(ConsoleCorpus, EveryGameHoldsUpToItsEnd) {
    const auto files = corpus("console");
    ASSERT_GE(files.size(), 5u);
    std::set<Ending> endings;
    int unpaid = 0;
    int carried = 0;
    int computersGone = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<std::uint8_t> bytes = bytesOf(file);
        const ConsoleRun run = fuzz::playConsole(bytes.data(), bytes.size());
        for (const std::string& f : run.faults) ADD_FAILURE() << f;
        endings.insert(run.ending);
        unpaid += run.unpaidBlinds;
        carried += run.carriedPots;
        if (run.computersGoneAt != 0) {
            ++computersGone;
            EXPECT_EQ(run.hands, run.computersGoneAt);
        }
    }
    EXPECT_EQ(endings,
              (std::set<Ending>{Ending::kEndOfInput, Ending::kHumanOut, Ending::kOneSeatLeft}));
    EXPECT_GT(unpaid, 0);
    EXPECT_GT(carried, 0);
    EXPECT_GT(computersGone, 0);
}

// The same bytes play the same game.
TEST(ConsoleCorpus, SameBytesSameGame) {
    const auto files = corpus("console");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<std::uint8_t> bytes = bytesOf(file);
        const ConsoleRun a = fuzz::playConsole(bytes.data(), bytes.size());
        const ConsoleRun b = fuzz::playConsole(bytes.data(), bytes.size());
        EXPECT_EQ(a.hands, b.hands);
        EXPECT_EQ(a.ending, b.ending);
        EXPECT_EQ(a.unpaidBlinds, b.unpaidBlinds);
    }
}

// A game as the first hand leaves it: dealer seat 0 paid the blind and called the $20 that seat
// 5 bet, and seat 3, the last seat in the hand, won the pot of $60.
PokerGame afterFirstHand() {
    PokerGame g;
    for (Player& p : g.players) {
        p.money = STARTING_MONEY;
        p.playing = 1;
        p.inHand = 0;
        p.goodToGo = 0;
    }
    g.players[0].money -= BLIND + 20;
    g.players[5].money -= 20;
    g.players[3].money += 60;
    g.players[3].inHand = 1;
    g.dealer = 0;
    g.pot = 60;
    return g;
}

TEST(HandChecker, FindsEachBrokenRule) {
    const struct {
        const char* broken;
        std::function<void(PokerGame&)> change;
        int completed;
        std::int64_t read;  // input bytes read by the end of the hand
        const char* fault;
    } kCases[] = {
        {"nothing", [](PokerGame&) {}, 1, 2, nullptr},
        {"a dollar from nowhere", [](PokerGame& g) { ++g.players[2].money; }, 1, 2,
         "the seats hold $6001"},
        {"a dollar lost", [](PokerGame& g) { --g.players[3].money; }, 1, 2, "not $6000"},
        // A dealer out of the game opened the pot without a blind: $20 more is expected.
        {"a dealer charged though out", [](PokerGame& g) { g.players[0].playing = 0; }, 1, 2,
         "not $6020"},
        {"out of the game, in the hand",
         [](PokerGame& g) { g.players[1].playing = 0, g.players[1].inHand = 1; }, 1, 2,
         "seat 1 is in the hand but out of the game"},
        {"a flag of 2", [](PokerGame& g) { g.players[4].goodToGo = 2; }, 1, 2, "seat 4 has a flag"},
        {"the wrong dealer", [](PokerGame& g) { g.dealer = 1; }, 1, 2, "dealer is seat 1"},
        {"told out of order", [](PokerGame&) {}, 2, 2, "told after hand 0"},
        {"a carried pot with a seat in the hand", [](PokerGame& g) { g.carriedPot = 60; }, 1, 2,
         "carries $60"},
        {"a lost pot with nobody in the hand", [](PokerGame& g) { g.players[3].inHand = 0; }, 1, 2,
         "carries $0"},
        {"no input read", [](PokerGame&) {}, 1, 0, "read no input"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.broken);
        PokerGame g = afterFirstHand();
        c.change(g);
        HandChecker checker(100);
        checker.afterHand(g, c.completed, c.read);
        if (c.fault == nullptr) {
            EXPECT_TRUE(checker.faults().empty()) << checker.faults().front();
        } else {
            EXPECT_TRUE(contains(checker.faults(), c.fault))
                << ::testing::PrintToString(checker.faults());
        }
    }
}

// A seat never comes back, a second hand must read input too, and a hand may not outnumber
// the input's bytes; the end of input is judged with the open pot.
TEST(HandChecker, FollowsTheGameFromHandToHand) {
    PokerGame g = afterFirstHand();
    HandChecker checker(1);
    g.players[2].playing = 0;
    checker.afterHand(g, 1, 1);
    EXPECT_TRUE(checker.faults().empty());
    g.players[2].playing = 1;
    g.dealer = 1;
    checker.afterHand(g, 2, 1);
    EXPECT_TRUE(contains(checker.faults(), "seat 2 came back"));
    EXPECT_TRUE(contains(checker.faults(), "hand 2: read no input"));
    g.dealer = 2;
    checker.afterHand(g, 3, 1);
    EXPECT_TRUE(contains(checker.faults(), "hand 3: more hands than the input has bytes"));

    // End of input in hand 2: seat 1, the dealer, paid, and $50 is in the pot.
    PokerGame open = afterFirstHand();
    HandChecker atEnd(10);
    atEnd.afterHand(open, 1, 2);
    open.dealer = 1;
    open.players[1].money -= BLIND + 30;
    open.pot = BLIND + 30;
    open.players[3].inHand = 0;
    atEnd.atEndOfInput(open, true);
    EXPECT_TRUE(atEnd.faults().empty()) << atEnd.faults().front();
    open.pot += 1;
    atEnd.atEndOfInput(open, false);
    EXPECT_TRUE(contains(atEnd.faults(), "not $6000 in all"));
    EXPECT_TRUE(contains(atEnd.faults(), "input left unread"));
}

// The hand in which the last computer seat leaves the game may be played; one after it may not,
// since the human would be playing alone.
TEST(HandChecker, NoHandAfterEveryComputerSeatLeft) {
    PokerGame g = afterFirstHand();
    for (int s : {1, 2, 5}) g.players[s].playing = 0;
    HandChecker checker(10);
    checker.afterHand(g, 1, 1);
    // Hand 2: seats 0 and 3 leave, and the human, alone in the hand, takes the pot.
    g.dealer = 1;
    g.players[0].playing = 0;
    g.players[3].playing = 0;
    g.players[3].inHand = 0;
    g.players[HUMAN_SEAT].inHand = 1;
    checker.afterHand(g, 2, 2);
    EXPECT_FALSE(contains(checker.faults(), "every computer seat"))
        << ::testing::PrintToString(checker.faults());
    g.dealer = 2;
    checker.afterHand(g, 3, 3);
    EXPECT_TRUE(contains(checker.faults(),
                         "hand 3: played after every computer seat left the game in hand 2"))
        << ::testing::PrintToString(checker.faults());
}

}  // namespace
}  // namespace korvane
