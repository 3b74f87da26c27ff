// Whole games of the standard rules on the console: golden transcripts of scripted hands, the
// name that a hand history refuses, and a written history read back against the game.
#include "korvane/session/game.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/console.h"
#include "support/memory_files.h"
#include "support/scripted_platform.h"
#include "support/scripted_table.h"

namespace korvane::standard {
namespace {

using testing::action_of;
using testing::stack_deck;

// Returns the draws with which shuffled_deck makes this deck: each position from the last down
// takes the card it should hold from the positions at or below it.
std::vector<int> draws_for(const DeckOrder& wanted) {
    DeckOrder d = fresh_deck();
    std::vector<int> draws;
    for (int i = kDeckCards - 1; i > 0; --i) {
        int j = 0;
        while (d[j] != wanted[i]) ++j;
        draws.push_back(j);
        std::swap(d[i], d[j]);
    }
    return draws;
}

// The draws of a hand's shuffle, for a table whose last button was `last_button`.
std::vector<int> hand_draws(int last_button, const std::array<std::string, kSeats>& holes,
                            const std::string& board) {
    Table t = new_table(seat_names("Tester"));
    t.button = last_button;
    return draws_for(stack_deck(t, holes, board));
}

// Computer seats that play a script of "seat:word" moves, in order.
class ScriptedSeats {
public:
    explicit ScriptedSeats(const std::string& moves) : in_(moves) {}
    Action next(const Table& t) {
        std::string move;
        if (!(in_ >> move)) {
            ADD_FAILURE() << "no scripted move left for seat " << t.to_act;
            return {Move::kFold, 0};
        }
        EXPECT_EQ(t.to_act, std::stoi(move)) << move;
        return action_of(move.substr(move.find(':') + 1));
    }
    bool done() { return !(in_ >> std::ws).good() || in_.peek() == EOF; }

private:
    std::istringstream in_;
};

const std::string kIntro =
    "Please type your name: OK Tester let's play some poker!\n"
    "\n"
    "No-limit Texas Hold'em: six seats of $1000, blinds $10 and $20.\n"
    "The computer players play at normal level.\n"
    "\n";

// The first hand's first drawing, with the blinds posted, before our cards.
const std::string kFirstTable =
    "Hand 1: Gorvik has the button; blinds Yaxel $10, qelmin $20.\n"
    "   Gorvik [D]           Yaxel                qelmin\n"
    "   $1000                $990                 $980\n"
    "                        bet $10              bet $20\n"
    "  +--------------------------------------------------------------+\n"
    "  |  Board: [  ] [  ] [  ] [  ] [  ]                             |\n"
    "  |  Pot $30                                                     |\n"
    "  +--------------------------------------------------------------+\n"
    "   Pelzar               Tester               ruvo\n"
    "   $1000                $1000                $1000\n"
    "\n";

// A raise, a call, a bet nobody calls; then the input ends at the next hand's first prompt.
TEST(Game, GoldenHandWonWithoutShowdown) {
    korvane::testing::ScriptedPlatform platform;
    platform.script(
        hand_draws(-1, {"9c 8c", "9d 8d", "Jh Tc", "3h 4h", "Ah Kd", "6c 6d"}, "2s 2c 5s Qh 7d"));
    platform.script(hand_draws(0, {"9c 8c", "9d 8d", "Jh Tc", "3h 4h", "Qc Qd", "6c 6d"}, ""));
    korvane::testing::ConsoleCapture console("Tester\nr 60\nb 100\n");
    ScriptedSeats seats("3:f 5:f 0:f 1:f 2:c 2:k 2:f");
    GameOptions o;
    EXPECT_EQ(play_standard(o, [&](const Table& t) { return seats.next(t); }), 0);
    EXPECT_TRUE(seats.done());
    const std::string expected =
        kIntro + kFirstTable +
        "   Your cards: Ah Kd\n"
        "ruvo folds.\n"
        "Your move (call $20, pot $30, stack $1000): [f]old [c]all [r]aise N [a]ll-in "
        "Tester raises to $60.\n"
        "Pelzar folds.\n"
        "Gorvik folds.\n"
        "Yaxel folds.\n"
        "qelmin calls $40.\n"
        "\n"
        "Flop: 2s 2c 5s\n"
        "   Gorvik [D]           Yaxel                qelmin\n"
        "   $1000                $990                 $940\n"
        "   folded               folded\n"
        "  +--------------------------------------------------------------+\n"
        "  |  Board: [2s] [2c] [5s] [  ] [  ]                             |\n"
        "  |  Pot $130                                                    |\n"
        "  +--------------------------------------------------------------+\n"
        "   Pelzar               Tester               ruvo\n"
        "   $1000                $940                 $1000\n"
        "   folded                                    folded\n"
        "   Your cards: Ah Kd\n"
        "qelmin checks.\n"
        "Your move (pot $130, stack $940): [f]old [c]heck [b]et N [a]ll-in "
        "Tester bets $100.\n"
        "qelmin folds.\n"
        "Tester takes back $100 that nobody called.\n"
        "Tester wins the pot of $130: everyone else folded.\n"
        "\n"
        "Hand 2: Yaxel has the button; blinds qelmin $10, ruvo $20.\n"
        "   Gorvik               Yaxel [D]            qelmin\n"
        "   $1000                $990                 $930\n"
        "                                             bet $10\n"
        "  +--------------------------------------------------------------+\n"
        "  |  Board: [  ] [  ] [  ] [  ] [  ]                             |\n"
        "  |  Pot $30                                                     |\n"
        "  +--------------------------------------------------------------+\n"
        "   Pelzar               Tester               ruvo\n"
        "   $1000                $1070                $980\n"
        "                                             bet $20\n"
        "   Your cards: Qc Qd\n"
        "Your move (call $20, pot $30, stack $1070): [f]old [c]all [r]aise N [a]ll-in \n"
        "Game over.\n"
        "Hands played: 1. Result: +$70 (+350.0 bb/100).\n"
        "Biggest pot won: $130.\n"
        "Your play: VPIP 100%, PFR 100%, went to showdown 0% of 1 flop seen.\n";
    EXPECT_EQ(console.output(), expected);
    // Two seconds after the greeting and at the end of a hand, one after each computer move.
    EXPECT_EQ(platform.pauses(), (std::vector<int>{2, 1, 1, 1, 1, 1, 1, 1, 2}));
}

// All in and called: the board runs out, both hands are shown, and we are out of the game.
TEST(Game, GoldenAllInLostAndOut) {
    korvane::testing::ScriptedPlatform platform;
    platform.script(
        hand_draws(-1, {"Ac Ad", "9d 8d", "Jh Tc", "3h 4h", "Kc Kd", "6c 6d"}, "2s 7h 9c Jd 3s"));
    korvane::testing::ConsoleCapture console("Tester\nwhat\nr 10\na\n");
    ScriptedSeats seats("3:f 5:f 0:c 1:f 2:f");
    GameOptions o;
    EXPECT_EQ(play_standard(o, [&](const Table& t) { return seats.next(t); }), 0);
    EXPECT_TRUE(seats.done());
    const std::string runout_top =
        "   Gorvik [D]           Yaxel                qelmin\n"
        "   $0                   $990                 $980\n"
        "   all in               folded               folded\n"
        "  +--------------------------------------------------------------+\n";
    const std::string runout_bottom =
        "  |  Pot $2030                                                   |\n"
        "  +--------------------------------------------------------------+\n"
        "   Pelzar               Tester               ruvo\n"
        "   $1000                $0                   $1000\n"
        "   folded               all in               folded\n"
        "   Your cards: Kc Kd\n";
    const std::string prompt =
        "Your move (call $20, pot $30, stack $1000): [f]old [c]all [r]aise N [a]ll-in ";
    const std::string accepted =
        "Type f to fold, c to call $20, r N to raise to N ($40 to $1000) or a for all in.\n";
    const std::string expected =
        kIntro + kFirstTable +
        "   Your cards: Kc Kd\n"
        "ruvo folds.\n" +
        prompt + "\"what\" is no move.\n" + accepted + prompt +
        "Too small: the least you can raise to is $40.\n" + accepted + prompt +
        "Tester raises to $1000 and is all in.\n"
        "Pelzar folds.\n"
        "Gorvik calls $1000 and is all in.\n"
        "Yaxel folds.\n"
        "qelmin folds.\n"
        "\n"
        "Flop: 2s 7h 9c\n" +
        runout_top + "  |  Board: [2s] [7h] [9c] [  ] [  ]                             |\n" +
        runout_bottom +
        "\n"
        "Turn: 2s 7h 9c Jd\n" +
        runout_top + "  |  Board: [2s] [7h] [9c] [Jd] [  ]                             |\n" +
        runout_bottom +
        "\n"
        "River: 2s 7h 9c Jd 3s\n" +
        runout_top + "  |  Board: [2s] [7h] [9c] [Jd] [3s]                             |\n" +
        runout_bottom +
        "\n"
        "Showdown:\n"
        "Tester shows Kc Kd: a pair of kings (Kc Kd Jd 9c 7h)\n"
        "Gorvik shows Ac Ad: a pair of aces (Ac Ad Jd 9c 7h)\n"
        "Gorvik wins the pot of $2030 with a pair of aces.\n"
        "Tester has no chips left and leaves the table.\n"
        "\n"
        "You are out of money. Game over.\n"
        "Hands played: 1. Result: -$1000 (-5000.0 bb/100).\n"
        "Biggest pot won: $0.\n"
        "Your play: VPIP 100%, PFR 100%, went to showdown 100% of 1 flop seen.\n";
    EXPECT_EQ(console.output(), expected);
}

// With a history, a name that its readers would split is asked for again.
TEST(Game, HistoryRefusesNamesWithColonOrBracket) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "korvane_refused_names.txt";
    std::filesystem::remove(file);
    korvane::testing::ScriptedPlatform platform;
    platform.fallback_seed(7);
    korvane::testing::ConsoleCapture console("A:b\nx[1]\nTester\n");
    GameOptions o;
    o.history = file.string();
    EXPECT_EQ(play_standard(o), 0);
    const std::string refused = "The hand history cannot take a name with ':' or '[' in it.\n";
    const std::string start =
        "Please type your name: " + refused + "Please type your name: " + refused + kIntro;
    EXPECT_EQ(console.output().substr(0, start.size()), start);
    std::filesystem::remove(file);
}

// A computer player's name, in any case, is asked for again; one that only begins like one is
// taken.
TEST(Game, ComputerPlayersNamesAreRefused) {
    korvane::testing::ScriptedPlatform platform;
    platform.fallback_seed(7);
    korvane::testing::ConsoleCapture console("Gorvik\nQELMIN\nPelzar2\n");
    GameOptions o;
    EXPECT_EQ(play_standard(o), 0);
    const std::string start =
        "Please type your name: Gorvik is the name of a computer player here: please choose "
        "another.\n"
        "Please type your name: qelmin is the name of a computer player here: please choose "
        "another.\n"
        "Please type your name: OK Pelzar2 let's play some poker!\n";
    EXPECT_EQ(console.output().substr(0, start.size()), start);
}

// Computer seats that call or check whatever happens.
Action call_or_check(const Table& t) {
    return {legal_actions(t).can_call ? Move::kCall : Move::kCheck, 0};
}

// Returns the lines of a text.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A tournament of three seats of $100 whose blinds rise at every hand, the human all in at each
// prompt and the others calling: each hand's blinds are its level's, each rise is told before
// its hand, and the places at the end are the order in which the seats left, the last first.
TEST(Game, TournamentBlindsRiseToAFinish) {
    korvane::testing::ScriptedPlatform platform;
    platform.fallback_seed(11);
    std::string input = "Tester\n";
    for (int i = 0; i < 100; ++i) input += "a\n";
    korvane::testing::ConsoleCapture console(input);
    GameOptions o;
    o.mode = Mode::kTournament;
    o.seats = 3;
    o.stack = 100;
    o.blinds_every = 1;
    ASSERT_EQ(play_standard(o, call_or_check), 0);

    const std::array<int, 2> kLevels[] = {{10, 20},  {15, 30},   {25, 50},   {50, 100},
                                          {75, 150}, {100, 200}, {150, 300}, {200, 400}};
    const std::vector<std::string> lines = lines_of(console.output());
    std::vector<std::string> left;  // in the order they left
    int hands = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.ends_with(" has no chips left and leaves the table.")) {
            left.push_back(line.substr(0, line.find(' ')));
        }
        if (line.rfind("Hand ", 0) != 0) continue;
        ++hands;
        SCOPED_TRACE(line);
        ASSERT_EQ(line.rfind("Hand " + std::to_string(hands) + ": ", 0), 0u);
        ASSERT_LT(hands, static_cast<int>(std::size(kLevels)) + 1) << "a longer game: another seed";
        const std::array<int, 2> blinds = kLevels[hands - 1];
        if (hands > 1) {
            EXPECT_EQ(lines[i - 1],
                      "The blinds rise to " + money(blinds[0]) + " and " + money(blinds[1]) + ".");
        }
        // A blind that is every chip of its seat is told with "(all in)" and may be less.
        if (line.find("(all in)") == std::string::npos) {
            EXPECT_NE(line.find(" " + money(blinds[0]) + ", "), std::string::npos);
            EXPECT_TRUE(line.ends_with(" " + money(blinds[1]) + "."));
        }
    }
    ASSERT_EQ(left.size(), 2u) << "the tournament ends with one player";
    // The winner is the seat that never left.
    std::string winner;
    for (const std::string name : {"Gorvik", "Yaxel", "Tester"})
        if (name != left[0] && name != left[1]) winner = name;
    const std::string expected_places =
        "Places: 1st " + winner + ", 2nd " + left[1] + ", 3rd " + left[0] + ".";
    if (winner == "Tester") {
        EXPECT_NE(
            console.output().find("You have every chip: you win the tournament. Game over.\n" +
                                  expected_places + "\n"),
            std::string::npos);
    } else {
        // The game ends as the human leaves: the places so far, from its own.
        const std::string place = left[0] == "Tester" ? "3rd" : "2nd";
        const std::string so_far = left[0] == "Tester" ? "Places: 3rd Tester."
                                                       : "Places: 2nd Tester, 3rd " + left[0] + ".";
        EXPECT_NE(console.output().find("You are out of chips: you finish " + place +
                                        " of 3. Game over.\n" + so_far + "\n"),
                  std::string::npos);
    }
    EXPECT_NE(console.output().find("\nHands played: " + std::to_string(hands) + ". "),
              std::string::npos);
}

// A cash game with rebuys, two seats of $40, the human all in at each prompt: each time it is
// out it buys in again, the buy-ins counted; when it has every dollar, the result is the
// table's chips (two stacks and one for each rebuy) less what it paid, $40.
TEST(Game, RebuysCounted) {
    korvane::testing::ScriptedPlatform platform;
    platform.fallback_seed(1);
    std::string input = "Tester\n";
    for (int i = 0; i < 300; ++i) input += "a\n";
    korvane::testing::ConsoleCapture console(input);
    GameOptions o;
    o.rebuy = true;
    o.seats = 2;
    o.stack = 40;
    ASSERT_EQ(play_standard(o, call_or_check), 0);
    const std::string out = console.output();
    int rebuys = 0;
    for (const std::string& line : lines_of(out)) {
        if (line.rfind("You are out of money and buy in again for $40 (buy-in ", 0) == 0) {
            ++rebuys;
            EXPECT_EQ(line, "You are out of money and buy in again for $40 (buy-in " +
                                std::to_string(rebuys + 1) + ").");
        }
    }
    ASSERT_GE(rebuys, 1) << "no rebuy: choose another seed";
    ASSERT_NE(out.find("You have won every dollar at the table. Game over.\n"), std::string::npos)
        << "choose another seed";
    const std::string paid = "$" + std::to_string(40 * (rebuys + 1));
    EXPECT_NE(out.find("Buy-ins: " + std::to_string(rebuys + 1) + ", " + paid + " in all.\n"),
              std::string::npos);
    EXPECT_NE(out.find(". Result: +$40 ("), std::string::npos);
}

// With the coach, every move of the human is weighed in its hand's review, and the session
// ends with what they cost.
TEST(Game, ReviewWeighsEveryMove) {
    korvane::testing::ScriptedPlatform platform;
    platform.fallback_seed(5);
    std::string input = "Tester\n";
    for (int i = 0; i < 30; ++i) input += "c\nf\nr 3x\n";
    korvane::testing::ConsoleCapture console(input);
    GameOptions o;
    o.review = true;
    ASSERT_EQ(play_standard(o), 0);
    const std::string out = console.output();
    // The human's moves as the console tells them (after the prompt, on its line).
    const auto moves_in = [](const std::string& text) {
        int n = 0;
        for (const char* verb : {"folds.", "checks.", "calls $", "bets $", "raises to $"}) {
            const std::string told = std::string("Tester ") + verb;
            for (std::size_t at = text.find(told); at != std::string::npos;
                 at = text.find(told, at + 1)) {
                ++n;
            }
        }
        return n;
    };
    int weighed = 0;
    int reviews = 0;
    for (const std::string& line : lines_of(out)) {
        for (const char* street : {"Pre-flop, ", "Flop, ", "Turn, ", "River, "}) {
            if (line.rfind(std::string("  ") + street, 0) == 0) ++weighed;
        }
        if (line.rfind("Review of hand ", 0) == 0) ++reviews;
    }
    EXPECT_GE(reviews, 2);
    // The moves of a hand that the input's end cut short are in no review.
    const std::size_t after = out.find("\nHand ", out.rfind("Review of hand "));
    const int cut_short = after == std::string::npos ? 0 : moves_in(out.substr(after));
    EXPECT_EQ(weighed, moves_in(out) - cut_short);
    EXPECT_NE(out.find("\nReview: your decisions cost $"), std::string::npos);
}

TEST(Game, HistoryThatCannotBeOpened) {
    korvane::testing::ConsoleCapture console("Tester\n");
    GameOptions o;
    o.history = "/nonexistent-folder/history.txt";
    EXPECT_EQ(play_standard(o), 2);
    EXPECT_EQ(console.errors(),
              "korvane: cannot open the hand history /nonexistent-folder/history.txt: No such "
              "file or directory\n");
    EXPECT_EQ(console.output(), "");
}

// The draws are seeded once, before the first line: with the clock's first reading, or with the
// number given.
TEST(Game, SeedsTheDrawsOnceBeforeTheFirstLine) {
    const struct {
        std::optional<unsigned> given;
        const char* seed;
    } kCases[] = {{std::nullopt, "1700000000"}, {9u, "9"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.seed);
        korvane::testing::ScriptedPlatform platform;
        platform.fallback_seed(3);
        platform.mark_seeds(true);
        korvane::testing::ConsoleCapture console("Tester\n");
        GameOptions o;
        o.seed = c.given;
        EXPECT_EQ(play_standard(o), 0);
        const std::string start = std::string("{seed ") + c.seed + "}" + kIntro;
        EXPECT_EQ(console.output().substr(0, start.size()), start);
        EXPECT_EQ(platform.seeds().size(), 1u);
    }
}

// A name is printable text: escapes, control bytes and broken UTF-8 are refused with a line that
// says what a name may hold, and asked for again. A name longer than 255 bytes keeps what fits
// up to the last whole character.
TEST(Game, NamesArePrintableAndCutAtACharacter) {
    const std::string refused =
        "Please type your name: A name may hold printable characters only, no blanks: please "
        "choose another.\n";
    const struct {
        std::string typed;
        std::string kept;  // empty: refused
    } kCases[] = {
        {"\x1b]0;pwned\x07", ""},  // sets a terminal's title
        {"\x1b[2J", ""},
        {"a\x01z", ""},
        {"Tes\x7fter", ""},
        {"\xc2\x85x", ""},     // U+0085, a control character of its own
        {"\xff", ""},          // no UTF-8
        {"Jos\xc3", ""},       // a character cut short
        {"\xc0\xaf", ""},      // '/' written long
        {"\xed\xa0\x80", ""},  // a surrogate
        {"Jos\xc3\xa9", "Jos\xc3\xa9"},
        {"\xe2\x99\xa0Queen", "\xe2\x99\xa0Queen"},
        {std::string(300, 'a'), std::string(255, 'a')},
        {std::string(254, 'a') + "\xc3\xa9", std::string(254, 'a')},
        {std::string(253, 'b') + "\xe2\x82\xac", std::string(253, 'b')},
        {std::string(252, 'c') + "\xf0\x9f\x82\xa1", std::string(252, 'c')},
        {std::string(251, 'd') + "\xf0\x9f\x82\xa1", std::string(251, 'd') + "\xf0\x9f\x82\xa1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed.size() > 20 ? c.typed.substr(c.typed.size() - 8) : c.typed);
        korvane::testing::ScriptedPlatform platform;
        platform.fallback_seed(3);
        korvane::testing::ConsoleCapture console(c.typed + "\nTester\n");
        GameOptions o;
        EXPECT_EQ(play_standard(o), 0);
        const std::string name = c.kept.empty() ? "Tester" : c.kept;
        const std::string start = (c.kept.empty() ? refused : "") + "Please type your name: OK " +
                                  name + " let's play some poker!\n";
        EXPECT_EQ(console.output().substr(0, start.size()), start);
    }
}

// The history fails while the game goes on: the disk fills inside the second hand's write, the
// pipe's reader leaves, the file is deleted. One line on standard error says so, the game plays
// on without the file, the file holds the first hand whole and nothing of the second, and the
// game ends with status 1.
TEST(Game, AHistoryThatFailsInPlay) {
    const std::string path = "/memory/history.txt";
    const std::string went_on = "; the game goes on without it\n";
    const struct {
        const char* what;
        void (*fault)(korvane::testing::MemoryFiles::File&);
        std::string error;
    } kCases[] = {
        {"a full disk", [](korvane::testing::MemoryFiles::File& f) { f.room = 300; },
         "korvane: cannot write the hand history " + path + ": No space left on device" + went_on},
        {"a pipe whose reader left",
         [](korvane::testing::MemoryFiles::File& f) { f.reader = false; },
         "korvane: cannot write the hand history " + path + ": Broken pipe" + went_on},
        {"a deleted file", [](korvane::testing::MemoryFiles::File& f) { f.deleted = true; },
         "korvane: the hand history " + path + " was deleted" + went_on},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        korvane::testing::ScriptedPlatform platform;
        platform.fallback_seed(5);
        korvane::testing::MemoryFiles files;
        if (std::string(c.what).find("pipe") != std::string::npos) files.file(path).type = S_IFIFO;
        std::string input = "Tester\n";
        for (int i = 0; i < 30; ++i) input += "c\n";
        korvane::testing::ConsoleCapture console(input);
        GameOptions o;
        o.history = path;
        // The computer seats check or fold; the fault comes with the second hand's first move.
        const auto computers = [&](const Table& t) {
            if (t.hands == 2) c.fault(files.file(path));
            const Legal l = legal_actions(t);
            return Action{l.can_check ? Move::kCheck : Move::kFold, 0};
        };
        EXPECT_EQ(play_standard(o, computers), 1);
        EXPECT_EQ(console.errors(), c.error);
        const std::string out = console.output();
        EXPECT_NE(out.find("\nHand 3:"), std::string::npos) << "the game went on";
        const std::string& written = files.file(path).bytes;
        EXPECT_EQ(written.rfind("PokerStars Hand #", 0), 0u);
        EXPECT_EQ(written.find("PokerStars Hand #", 1), std::string::npos) << "one hand";
        EXPECT_TRUE(written.ends_with("\n\n"));
    }
}

// A history that ends inside a hand (a game ended in its write) is mended when it is opened:
// the cut hand is removed, with a line that says so, and the new hands follow the whole ones.
TEST(Game, AHistoryThatEndsInsideAHandIsMended) {
    const std::string path = "/memory/history.txt";
    const std::string whole = "PokerStars Hand #5: earlier\n*** SUMMARY ***\n\n";
    const std::string cut = "PokerStars Hand #6: Hold'em No Limit\nBoard [Ac 7c ";
    korvane::testing::ScriptedPlatform platform;
    platform.fallback_seed(5);
    korvane::testing::MemoryFiles files;
    files.file(path).bytes = whole + cut;
    korvane::testing::ConsoleCapture console("Tester\nf\nc\n");
    GameOptions o;
    o.history = path;
    EXPECT_EQ(play_standard(o), 0);
    EXPECT_EQ(console.errors(), "korvane: the hand history " + path + " ended inside a hand; its " +
                                    std::to_string(cut.size()) + " bytes were removed\n");
    const std::string& written = files.file(path).bytes;
    EXPECT_EQ(written.substr(0, whole.size() + 17), whole + "PokerStars Hand #");
    EXPECT_EQ(written.find("Board [Ac 7c \n"), std::string::npos);
    EXPECT_EQ(written.find("Board [Ac 7c P"), std::string::npos);
}

// Once a write to standard output has failed, no answer is read and no pause is made: the game
// ends with 1 at the first of them.
TEST(Game, EndsAtAFailedWrite) {
    korvane::testing::ScriptedPlatform platform;
    platform.fallback_seed(3);
    korvane::testing::ConsoleCapture console("Tester\nc\nc\n", 40);
    GameOptions o;
    EXPECT_EQ(play_standard(o), 1);
    EXPECT_EQ(console.remaining_input(), "c\nc\n");
    EXPECT_TRUE(platform.pauses().empty());
}

// Through the platform alone: at a terminal, what was typed ahead of each prompt for a move is
// dropped before the prompt (and nothing is dropped with no terminal); the hand history goes to
// the platform's files, one write for each hand played to its end.
TEST(Game, TheTerminalAndTheHistoryThroughThePlatform) {
    for (const bool terminal : {true, false}) {
        SCOPED_TRACE(terminal ? "a terminal" : "no terminal");
        korvane::testing::ScriptedPlatform platform;
        platform.fallback_seed(5);
        if (terminal) platform.terminal(0);
        korvane::testing::MemoryFiles files;
        std::string input = "Tester\n";
        for (int i = 0; i < 20; ++i) input += "f\nc\n";
        korvane::testing::ConsoleCapture console(input);
        GameOptions o;
        o.history = "/memory/history.txt";
        ASSERT_EQ(play_standard(o), 0);

        const std::string out = console.output();
        std::size_t prompts = 0, hands = 0;
        for (std::size_t at = 0; (at = out.find("Your move (", at)) != std::string::npos; ++at)
            ++prompts;
        for (std::size_t at = 0; (at = out.find("\nHand ", at)) != std::string::npos; ++at) ++hands;
        ASSERT_GE(prompts, 1u);
        EXPECT_EQ(platform.drops(), std::vector<int>(terminal ? prompts : 0, 0));

        // Every hand played to its end (all but one when the input ended in a hand), each in one
        // whole write.
        const bool ended_in_a_hand = out.find(" \nGame over.\n") != std::string::npos;
        ASSERT_GE(hands, 2u);
        ASSERT_EQ(files.writes().size(), hands - (ended_in_a_hand ? 1 : 0));
        std::string written;
        for (const auto& w : files.writes()) {
            EXPECT_EQ(w.result, static_cast<ssize_t>(w.asked));
            written += files.file(w.path).bytes.substr(written.size(), w.asked);
        }
        EXPECT_EQ(files.file("/memory/history.txt").bytes, written);
        EXPECT_TRUE(written.ends_with("\n\n"));
        EXPECT_EQ(files.open_count(), 0u);  // closed when the game ended
    }
}

// Two games started in the same second append to one file: the second numbers its hands on
// from the first's, so that no number repeats and they increase through the file.
TEST(Game, HandNumbersIncreaseAcrossGamesInOneFile) {
    korvane::testing::ScriptedPlatform platform;
    platform.calendar_step(0);  // the clock stands still: both games start in the same second
    korvane::testing::MemoryFiles files;
    std::size_t hands_written = 0;
    for (int game = 0; game < 2; ++game) {
        platform.fallback_seed(5 + game);
        std::string input = "Tester\n";
        for (int i = 0; i < 8; ++i) input += "f\nc\n";
        korvane::testing::ConsoleCapture console(input);
        GameOptions o;
        o.history = "/memory/history.txt";
        ASSERT_EQ(play_standard(o), 0);
        hands_written = files.writes().size();
    }
    std::istringstream text(files.file("/memory/history.txt").bytes);
    std::vector<std::uint64_t> numbers;
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("PokerStars Hand #", 0) == 0)
            numbers.push_back(std::stoull(line.substr(17)));
    }
    ASSERT_EQ(numbers.size(), hands_written);
    ASSERT_GE(numbers.size(), 4u);
    for (std::size_t i = 1; i < numbers.size(); ++i) EXPECT_LT(numbers[i - 1], numbers[i]) << i;
}

// ---- The history read back ----

// What a history says of one hand.
struct WrittenHand {
    std::map<std::string, int> start;      // stacks as the hand began
    std::map<std::string, int> put_in;     // chips each seat put in, less what came back
    std::map<std::string, int> collected;  // chips each seat collected
    std::vector<int> pots;                 // main pot then side pots, from the summary
    int total = -1;                        // "Total pot"
};

int dollars_at(const std::string& line, std::size_t at) {
    return std::stoi(line.substr(line.find('$', at) + 1));
}

std::vector<WrittenHand> read_history(const std::string& text) {
    std::vector<WrittenHand> hands;
    std::istringstream in(text);
    std::map<std::string, int> round;  // each seat's total in the betting round
    bool summary = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("PokerStars Hand #", 0) == 0) {
            hands.emplace_back();
            round.clear();
            summary = false;
            continue;
        }
        if (hands.empty() || line.empty()) continue;
        WrittenHand& h = hands.back();
        if (line == "*** SUMMARY ***") summary = true;
        if (line.rfind("*** ", 0) == 0) {
            if (line.find(" [") != std::string::npos) round.clear();  // a street: a new round
            continue;
        }
        if (summary) {
            if (line.rfind("Total pot ", 0) == 0) {
                h.total = dollars_at(line, 0);
                for (std::size_t at = line.find(" pot", 9); at != std::string::npos;
                     at = line.find(" pot", at + 1)) {
                    h.pots.push_back(dollars_at(line, at));
                }
                if (h.pots.empty()) h.pots.push_back(h.total);
            }
            continue;
        }
        const std::size_t colon = line.find(": ");
        if (line.rfind("Seat ", 0) == 0 && line.find(" in chips)") != std::string::npos) {
            const std::string name = line.substr(colon + 2, line.rfind(" ($") - colon - 2);
            h.start[name] = dollars_at(line, line.rfind(" ($"));
        } else if (line.rfind("Uncalled bet ($", 0) == 0) {
            h.put_in[line.substr(line.find(" returned to ") + 13)] -= dollars_at(line, 0);
        } else if (const std::size_t c = line.find(" collected $"); c != std::string::npos) {
            h.collected[line.substr(0, c)] += dollars_at(line, c);
        } else if (colon != std::string::npos) {
            const std::string name = line.substr(0, colon);
            const std::string what = line.substr(colon + 2);
            int chips = 0;
            if (what.rfind("posts ", 0) == 0 || what.rfind("calls ", 0) == 0 ||
                what.rfind("bets ", 0) == 0) {
                chips = dollars_at(what, 0);
            } else if (what.rfind("raises ", 0) == 0) {
                chips = dollars_at(what, what.find(" to ")) - round[name];
            }
            h.put_in[name] += chips;
            round[name] += chips;
        }
    }
    return hands;
}

// What the console said each hand's pots paid: "X wins ... of $N" and "X and Y split ...: $a
// and $b".
std::vector<std::map<std::string, int>> read_console_winnings(const std::string& text) {
    std::vector<std::map<std::string, int>> hands;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Hand ", 0) == 0) hands.emplace_back();
        if (hands.empty()) continue;
        // A result longer than the terminal goes on in lines indented by four blanks.
        while ((line.find(" wins ") != std::string::npos ||
                line.find(" split ") != std::string::npos) &&
               !line.ends_with(".") && in.peek() == ' ') {
            std::string more;
            std::getline(in, more);
            line += " " + more.substr(more.find_first_not_of(' '));
        }
        if (const std::size_t w = line.find(" wins "); w != std::string::npos) {
            hands.back()[line.substr(0, w)] += dollars_at(line, line.find(" of $"));
        } else if (const std::size_t s = line.find(" split "); s != std::string::npos) {
            std::vector<std::string> names;
            std::string who = line.substr(0, s);
            for (std::size_t cut; (cut = who.find(',')) != std::string::npos;) {
                names.push_back(who.substr(0, cut));
                who = who.substr(cut + 2);
            }
            // "A, B and C": the last two are joined by " and ".
            const std::size_t a = who.find(" and ");
            names.push_back(who.substr(0, a));
            names.push_back(who.substr(a + 5));
            std::size_t at = line.rfind(": ");
            for (const std::string& n : names) {
                at = line.find('$', at);
                hands.back()[n] += std::stoi(line.substr(at + 1));
                ++at;
            }
        }
    }
    return hands;
}

// A game of bots round a human who folds at one prompt in three (even when checking is free)
// and calls or checks at the others, with its history: every hand's chips add up, each hand's
// stacks follow from the one before, and the history's winners and amounts are those the console
// told.
TEST(Game, HistoryReadBackAgreesWithTheGame) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "korvane_history_read_back.txt";
    std::filesystem::remove(file);
    std::string input = "Tester\n";
    for (int i = 0; i < 300; ++i) input += "f\nc\nc\n";
    korvane::testing::ScriptedPlatform platform;
    platform.fallback_seed(2059);
    korvane::testing::ConsoleCapture console(input);
    GameOptions o;
    o.history = file.string();
    o.level = Level::kHard;
    ASSERT_EQ(play_standard(o), 0);

    std::ifstream f(file);
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");  // complete lines, a blank after each hand
    const std::vector<WrittenHand> hands = read_history(text);
    const std::vector<std::map<std::string, int>> told = read_console_winnings(console.output());
    ASSERT_GE(hands.size(), 10u);
    // The console began one more hand than the history holds when the input ended in it.
    ASSERT_GE(told.size(), hands.size());
    bool side_pots = false;
    for (std::size_t i = 0; i < hands.size(); ++i) {
        SCOPED_TRACE("hand " + std::to_string(i + 1));
        const WrittenHand& h = hands[i];
        int chips = 0;
        for (const auto& [name, stack] : h.start) chips += stack;
        EXPECT_EQ(chips, kTotalChips);
        int put_in = 0;
        for (const auto& [name, n] : h.put_in) put_in += n;
        int collected = 0;
        for (const auto& [name, n] : h.collected) collected += n;
        int pots = 0;
        for (int p : h.pots) pots += p;
        EXPECT_EQ(put_in, h.total);
        EXPECT_EQ(collected, h.total);
        EXPECT_EQ(pots, h.total);
        side_pots = side_pots || h.pots.size() > 1;
        EXPECT_EQ(h.collected, told[i]);
        if (i + 1 == hands.size()) continue;
        // The stacks of the next hand are these stacks after this hand.
        for (const auto& [name, stack] : h.start) {
            const int after = stack - (h.put_in.count(name) ? h.put_in.at(name) : 0) +
                              (h.collected.count(name) ? h.collected.at(name) : 0);
            const auto next = hands[i + 1].start.find(name);
            if (after == 0) {
                EXPECT_EQ(next, hands[i + 1].start.end()) << name;
            } else {
                ASSERT_NE(next, hands[i + 1].start.end()) << name;
                EXPECT_EQ(next->second, after) << name;
            }
        }
    }
    EXPECT_TRUE(side_pots) << "no hand had a side pot: choose another seed";
}

}  // namespace
}  // namespace korvane::standard
