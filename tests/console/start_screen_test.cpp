// The start screen: welcome line, banner, name prompt and greeting, then the
// game, here ended by the end of input at the first prompt.
#include "korvane/console/start_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/console.h"
#include "support/scripted_platform.h"

namespace korvane {
namespace {

using testing::ConsoleCapture;
using testing::ScriptedPlatform;

// The banner as it stands on the screen.
const char* const kBannerRows[7] = {
    "  ##    ##",
    "  ##   ##    #####   ## ###   ##   ##   #####   ## ###    #####",
    "  ##  ##    ##   ##  ###  ##  ##   ##       ##  ###  ##  ##   ##",
    "  #####     ##   ##  ##       ##   ##   ######  ##   ##  #######",
    "  ##  ##    ##   ##  ##        ## ##   ##   ##  ##   ##  ##",
    "  ##   ##   ##   ##  ##         ###    ##   ##  ##   ##  ##   ##",
    "  ##    ##   #####   ##          #      ######  ##   ##   #####",
};

std::string banner() {
    std::string text;
    for (const char* row : kBannerRows) text += std::string(row) + "\n";
    return text;
}

const std::string kFullMenu = "Your action: (1) FLOP (2) CHECK (3) BET/CALL ";

// The draws of the first hand up to the human's turn: a shuffle that leaves
// the deck in its fresh order (every exchange with the position itself), then
// seats 1 to 3 check (a coin of 0, then the action 1).
std::vector<int> firstHandToTheHuman() {
    std::vector<int> draws;
    for (int i = 0; i < 52; ++i) draws.push_back(i);
    for (int seat = 1; seat <= 3; ++seat) draws.insert(draws.end(), {0, 1});
    return draws;
}

struct Session {
    int status;
    std::string output;
    std::chrono::milliseconds waited;  // on the steady clock, in the pauses' naps
};

// Runs the program on the input; the calendar clock moves calendarStep seconds
// at each poll.
Session runWith(const std::string& input, int calendarStep = 1) {
    ScriptedPlatform platform;
    platform.script(firstHandToTheHuman());
    platform.mark_pauses(true);
    platform.calendar_step(calendarStep);
    ConsoleCapture console(input);
    const int status = runKorvane();
    EXPECT_EQ(platform.draws_left(), 0u);
    return Session{status, console.output(), platform.waited()};
}

TEST(StartScreen, BannerKeepsItsRules) {
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r + 1);
        EXPECT_EQ(std::string(kBanner[r]), kBannerRows[r]);
        EXPECT_EQ(std::string(kBanner[r]).find_first_not_of("# "), std::string::npos);
    }
    // Columns with no '#' in any row part the letters.
    std::size_t width = 0;
    for (const char* row : kBanner) width = std::max(width, std::string(row).size());
    const auto inked = [](int r, std::size_t c) {
        const std::string row = kBanner[r];
        return c < row.size() && row[c] == '#';
    };
    struct Letter {
        bool top = false, second = false, bottom = false;
    };
    std::vector<Letter> letters;
    bool inLetter = false;
    for (std::size_t c = 0; c < width; ++c) {
        bool any = false;
        for (int r = 0; r < 7; ++r) any = any || inked(r, c);
        if (any && !inLetter) letters.emplace_back();
        inLetter = any;
        if (!any) continue;
        letters.back().top = letters.back().top || inked(0, c);
        letters.back().second = letters.back().second || inked(1, c);
        letters.back().bottom = letters.back().bottom || inked(6, c);
    }
    ASSERT_EQ(letters.size(), 7u) << "K o r v a n e, each apart";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        SCOPED_TRACE("letter " + std::to_string(i + 1));
        EXPECT_EQ(letters[i].top, i == 0) << "only the capital reaches row 1";
        EXPECT_TRUE(letters[i].second) << "every letter reaches row 2";
        EXPECT_TRUE(letters[i].bottom) << "every letter stands on row 7";
    }
}

// The whole screen from the welcome line to the end of input at the first
// prompt of the first hand; the program's status is 0.
TEST(StartScreen, WelcomesGreetsAndPlaysUntilInputEnds) {
    const Session run = runWith("Zorbix\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "Welcome to...\n"
              "\n"
              "{sleep 0}" +
                  banner() +
                  "\n"
                  "Please type your name: OK Zorbix let's play some poker!\n"
                  "\n"
                  "{sleep 2}Get ready for round 1...\n"
                  "{sleep 1}Shuffling the cards and dealing...\n"
                  "\n"
                  "{sleep 2}  Gorvik         Yaxel           qelmin\n"
                  "   $ 980         $1000           $1000\n"
                  "     _____________________________\n"
                  "    / @                           \\\n"
                  "   /  ___   ___   ___   ___   ___  \\\n"
                  "   | |   | |   | |   | |   | |   | |\n"
                  "   | |   | |   | |   | |   | |   | |\n"
                  "   | |___| |___| |___| |___| |___| |\n"
                  "   |                               |\n"
                  "   |\t       Pot = $  20         |\n"
                  "   \\                               /\n"
                  "    \\_____________________________/\n"
                  "\n"
                  "  Pelzar          Zorbix         ruvo\n"
                  "   $1000          $1000         $1000\n"
                  "\n"
                  "   Your hand:\n"
                  "    ___    ___\n"
                  "   | 6 |  | 5 |\n"
                  "   | C |  | C |\n"
                  "   |___|  |___|\n"
                  "\n"
                  "{sleep 3}Yaxel checks.\n"
                  "\n"
                  "qelmin checks.\n"
                  "\n"
                  "ruvo checks.\n"
                  "\n" +
                  kFullMenu +
                  "\n"
                  "Game over.\n");
}

// The draws are seeded once, before the welcome line: with the calendar clock's
// first reading (later pauses move the clock, but not the seed), or with the
// number given.
TEST(StartScreen, SeedsTheDrawsOnceBeforeTheWelcomeLine) {
    const struct {
        std::optional<unsigned> given;
        const char* seed;
    } kCases[] = {{std::nullopt, "1700000000"}, {42u, "42"}, {0u, "0"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.seed);
        ScriptedPlatform platform;
        platform.script(firstHandToTheHuman());
        platform.mark_seeds(true);
        ConsoleCapture console("Zorbix\n");
        EXPECT_EQ(runKorvane(c.given), 0);
        const std::string start = std::string("{seed ") + c.seed + "}Welcome to...\n";
        EXPECT_EQ(console.output().substr(0, start.size()), start);
        EXPECT_EQ(platform.seeds().size(), 1u);
    }
}

// Standard output fails: at once, in the banner, or in the first table. The
// run ends with status 1 at its next read or its next pause, whichever comes
// first, and takes neither: at the first pause (before the banner), before
// reading the name, or at the pause after the table, before the betting.
TEST(StartScreen, FailedWriteEndsTheRunWithStatus1BeforeTheNextReadOrPause) {
    const std::string screen = "Welcome to...\n\n" + banner() + "\nPlease type your name: ";
    const std::string greeting = "OK Zorbix let's play some poker!\n\n";
    const std::string round = "Get ready for round 1...\nShuffling the cards and dealing...\n\n";
    const struct {
        const char* where;
        std::size_t writable;
        std::vector<int> pauses;  // taken before the run ended
        std::size_t draws;        // taken from the script
        const char* unread;       // of the input "Zorbix\n2\n"
    } kCases[] = {
        {"the welcome line", 0, {}, 0, "Zorbix\n2\n"},
        {"the banner", 40, {0}, 0, "Zorbix\n2\n"},
        {"the first table",
         screen.size() + greeting.size() + round.size() + 10,
         {0, 2, 1, 2},
         52,
         "\n2\n"},
    };
    const std::string whole =
        screen + greeting + round + "  Gorvik         Yaxel           qelmin\n";
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.where);
        ScriptedPlatform platform;
        platform.script(firstHandToTheHuman());
        ConsoleCapture console("Zorbix\n2\n", c.writable);
        EXPECT_EQ(runKorvane(), 1);
        EXPECT_EQ(console.output(), whole.substr(0, c.writable));
        EXPECT_EQ(platform.pauses(), c.pauses);
        EXPECT_EQ(console.remaining_input(), c.unread);
        EXPECT_EQ(platform.draws_taken(), c.draws);
        // The run gives the platform's own pause hook back: a pause after it, with the
        // output still failed, is only logged.
        EXPECT_NO_THROW(sleep(5));
        EXPECT_EQ(platform.pauses().back(), 5);
    }
}

// A calendar clock that stands still, or goes back at every poll, holds no
// pause: the screen is the same, and each pause of n seconds (0, 2, 1, 2 and
// 3 before the first prompt) ends after n + 1 seconds on the steady clock.
TEST(StartScreen, StoppedOrBackwardCalendarClockHoldsNoPause) {
    const Session running = runWith("Zorbix\n");
    for (int step : {0, -1}) {
        SCOPED_TRACE("calendar step " + std::to_string(step));
        const Session run = runWith("Zorbix\n", step);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, running.output);
        EXPECT_EQ(run.waited, std::chrono::seconds(3 + 2 + 3 + 4));
    }
}

// A word of 300 bytes, "abc...zabc...", of which a name keeps the first 255.
std::string longWord() {
    std::string word;
    for (int i = 0; i < 300; ++i) word += static_cast<char>('a' + i % 26);
    return word;
}

// How the name is read: one word after any white space, and nothing at all
// when the input has ended; of a long word only the first 255 bytes. What
// follows the word waits for the first prompt.
TEST(StartScreen, ReadsTheNameAsOneWord) {
    const std::string kept = longWord().substr(0, 255);
    const struct {
        std::string input;
        std::string greeting;
        std::string human;    // the human's name line of the first picture
        std::string prompts;  // from the first prompt on
    } kCases[] = {
        {"Red Fox\n", "OK Red let's play some poker!\n\n", "  Pelzar          Red         ruvo\n",
         kFullMenu + "Invalid number pressed.\n" + kFullMenu + "\nGame over.\n"},
        {"\n\n \t\nZorbix\n", "OK Zorbix let's play some poker!\n\n",
         "  Pelzar          Zorbix         ruvo\n", kFullMenu + "\nGame over.\n"},
        {"", "OK  let's play some poker!\n\n", "  Pelzar                   ruvo\n",
         kFullMenu + "\nGame over.\n"},
        // The rest of the word is dropped: the prompt meets the line end, not "vwx...".
        {longWord() + "\n", "OK " + kept + " let's play some poker!\n\n",
         "  Pelzar          " + kept + "         ruvo\n", kFullMenu + "\nGame over.\n"},
    };
    const std::string screen =
        "Welcome to...\n\n{sleep 0}" + banner() + "\nPlease type your name: ";
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.input);
        const Session run = runWith(c.input);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output.substr(0, screen.size()), screen);
        EXPECT_EQ(run.output.substr(screen.size(), c.greeting.size()), c.greeting);
        EXPECT_NE(run.output.find("\n\n" + c.human), std::string::npos);
        EXPECT_TRUE(run.output.ends_with("ruvo checks.\n\n" + c.prompts));
    }
}

}  // namespace
}  // namespace korvane
