// What the standard game shows and reads: the drawing, the prompt in every kind of spot, the
// answers a line can give and the messages for the others.
#include "korvane/screen/screen.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/scripted_table.h"

namespace korvane::standard {
namespace {

using testing::kHoles;
using testing::kNames;
using testing::played;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Screen, DrawingWithSidePotAndLongNames) {
    const std::array<std::string, kSeats> names = {
        "Gorvik", "Yaxel", "Abcdefghijkl", "Bartholomew-the-Great", "Tester", "Pelzar"};
    const Table t = played(names, {1000, 1000, 1000, 300, 1000, 1000}, 5,
                           {"2c 3c", "2d 3d", "Qs Jh", "9s 9c", "Ah Ad", "4d 5d"}, "7c 8d Kh 2s 3d",
                           "2:r60 3:a 4:c 5:f 0:f 1:f 2:c 2:r100");
    ASSERT_EQ(t.to_act, kHumanSeat);
    const std::vector<std::string> expected = {
        "   Gorvik               Yaxel                Abcdefghijkl",
        "   $990                 $980                 $600",
        "   folded               folded               bet $100",
        "  +--------------------------------------------------------------+",
        "  |  Board: [7c] [8d] [Kh] [  ] [  ]                             |",
        "  |  Pot $1030: main $930, side pot $100                         |",
        "  +--------------------------------------------------------------+",
        "   Pelzar [D]           Tester               Bartholomew~",
        "   $1000                $700                 $0",
        "   folded                                    all in",
        "   Your cards: Ah Ad",
    };
    EXPECT_EQ(lines_of(draw_table(t, kHumanSeat, false)), expected);

    // In colour only the cards change: hearts red, diamonds blue, clubs green, spades bold.
    const std::string colored = draw_table(t, kHumanSeat, true);
    EXPECT_NE(colored.find("[\033[32m7c\033[0m] [\033[34m8d\033[0m] [\033[31mKh\033[0m]"),
              std::string::npos);
    std::string plain;
    for (std::size_t i = 0; i < colored.size(); ++i) {
        if (colored[i] == '\033') {
            i = colored.find('m', i);
            continue;
        }
        plain += colored[i];
    }
    EXPECT_EQ(plain, draw_table(t, kHumanSeat, false));
}

TEST(Screen, TwelveCharacterNamesStayWithinEightyColumns) {
    std::array<std::string, kSeats> names;
    for (std::string& n : names) n = "Twelve-chars";
    for (int button = 0; button < kSeats; ++button) {
        const Table t = played(names, {1000, 1000, 1000, 1000, 1000, 1000}, button, kHoles, "", "");
        for (const std::string& line : lines_of(draw_table(t, kHumanSeat, false))) {
            EXPECT_LE(line.size(), 80u) << line;
            EXPECT_EQ(line.find("Twelve-char~"), std::string::npos) << line;
        }
    }
}

TEST(Screen, PromptNamesEveryOpenMove) {
    const std::array<int, kSeats> full = {1000, 1000, 1000, 1000, 1000, 1000};
    const std::array<int, kSeats> short_human = {1000, 1000, 1000, 1000, 980, 1000};
    const struct {
        const char* spot;
        std::array<int, kSeats> stacks;
        int button;
        const char* board;
        const char* moves;
        const char* prompt;
    } kCases[] = {
        {"a bet to call", short_human, 0, "Kc 8d 4s", "3:c 4:c 5:c 0:f 1:f 2:k 2:r40 3:f",
         "Your move (to call $40, pot $130, you have $960): [f]old [c]all [r]aise N [a]ll-in "},
        {"checked to us", short_human, 0, "Kc 8d 4s", "3:c 4:c 5:c 0:f 1:f 2:k 2:k 3:k",
         "Your move (pot $90, you have $960): [c]heck [b]et N [a]ll-in "},
        {"the big blind's option", full, 2, "", "5:c 0:c 1:c 2:c 3:c",
         "Your move (pot $120, you have $980): [c]heck [r]aise N [a]ll-in "},
        {"a call of every chip",
         {1000, 1000, 1000, 1000, 30, 1000},
         0,
         "",
         "3:r100",
         "Your move (to call $30, pot $130, you have $30): [f]old [c]all "},
        {"too little for a full raise",
         {1000, 1000, 1000, 1000, 150, 1000},
         0,
         "",
         "3:r100",
         "Your move (to call $100, pot $130, you have $150): [f]old [c]all [a]ll-in "},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.spot);
        const Table t = played(kNames, c.stacks, c.button, kHoles, c.board, c.moves);
        ASSERT_EQ(t.to_act, kHumanSeat);
        EXPECT_EQ(prompt_text(legal_actions(t)), c.prompt);
    }

    // An all-in below a full raise after our raise, with a seat still to answer it: we may only
    // call it or fold.
    const Table closed = played(kNames, {1000, 1000, 1000, 1000, 1000, 90}, 2, kHoles, "",
                                "5:c 0:c 1:f 2:f 3:f 4:r60 5:a 0:c");
    ASSERT_EQ(closed.to_act, kHumanSeat);
    EXPECT_EQ(prompt_text(legal_actions(closed)),
              "Your move (to call $30, pot $250, you have $940): [f]old [c]all ");
}

TEST(Screen, AnswersOfOneLine) {
    const Table t = played(kNames, {1000, 1000, 1000, 1000, 980, 1000}, 0, kHoles, "Kc 8d 4s",
                           "3:c 4:c 5:c 0:f 1:f 2:k 2:r40 3:f");
    const Legal l = legal_actions(t);
    const std::string accepted =
        "Type f to fold, c to call $40, r N to raise to N ($80 to $960) or a for all in.";
    EXPECT_EQ(accepted_text(l), accepted);
    // clang-format off
    const struct { const char* line; bool ok; Move move; int to; const char* error; } kCases[] = {
        {"f", true, Move::kFold, 0, ""},
        {"FOLD", true, Move::kFold, 0, ""},
        {"  c  ", true, Move::kCall, 0, ""},
        {"call", true, Move::kCall, 0, ""},
        {"check", true, Move::kCheck, 0, ""},  // the rules refuse it: there is a bet
        {"r 100", true, Move::kRaise, 100, ""},
        {"Raise $250", true, Move::kRaise, 250, ""},
        {"b 100", true, Move::kRaise, 100, ""},
        {"a", true, Move::kAllIn, 0, ""},
        {"all in", true, Move::kAllIn, 0, ""},
        {"All-In", true, Move::kAllIn, 0, ""},
        // Anything else on the line, or another word, is no answer.
        {"", false, Move::kFold, 0, accepted.c_str()},
        {"c c", false, Move::kFold, 0, accepted.c_str()},
        {"f now", false, Move::kFold, 0, accepted.c_str()},
        {"r 100 x", false, Move::kFold, 0, accepted.c_str()},
        {"r ten", false, Move::kFold, 0, accepted.c_str()},
        {"r 12345678901", false, Move::kFold, 0, accepted.c_str()},
        {"r -5", false, Move::kFold, 0, accepted.c_str()},
        {"x", false, Move::kFold, 0, accepted.c_str()},
        {"r", false, Move::kFold, 0, "How much? Type r and an amount, e.g. r 80."},
    };
    // clang-format on
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        const Answer a = parse_answer(c.line, l);
        EXPECT_EQ(a.ok, c.ok);
        EXPECT_EQ(a.error, c.error);
        if (a.ok) {
            EXPECT_EQ(a.action.move, c.move);
            EXPECT_EQ(a.action.to, c.to);
        }
    }
    EXPECT_EQ(parse_answer(
                  "c", legal_actions(played(kNames, {1000, 1000, 1000, 1000, 980, 1000}, 0, kHoles,
                                            "Kc 8d 4s", "3:c 4:c 5:c 0:f 1:f 2:k 2:k 3:k")))
                  .action.move,
              Move::kCheck);
}

TEST(Screen, RefusalsSayWhatIsAccepted) {
    const Table t = played(kNames, {1000, 1000, 1000, 1000, 980, 1000}, 0, kHoles, "Kc 8d 4s",
                           "3:c 4:c 5:c 0:f 1:f 2:k 2:r40 3:f");
    const Legal l = legal_actions(t);
    const std::string accepted =
        "\nType f to fold, c to call $40, r N to raise to N ($80 to $960) or a for all in.";
    EXPECT_EQ(refusal_text(Refusal::kMustCall, l),
              "You cannot check: it costs $40 to call." + accepted);
    EXPECT_EQ(refusal_text(Refusal::kBelowMinimum, l),
              "Too small: the least you can raise to is $80." + accepted);
    EXPECT_EQ(refusal_text(Refusal::kAboveStack, l),
              "Too much: the most you can raise to is $960." + accepted);
    // Checked to us, with too little for a bet of the big blind: only check or all in.
    const Table poor = played(kNames, {1000, 1000, 1000, 1000, 35, 1000}, 0, kHoles, "Kc 8d 4s",
                              "3:c 4:c 5:c 0:f 1:f 2:k 2:k 3:k");
    const Legal p = legal_actions(poor);
    EXPECT_EQ(prompt_text(p), "Your move (pot $90, you have $15): [c]heck [a]ll-in ");
    EXPECT_EQ(refusal_text(Refusal::kRaiseClosed, p),
              "You have too little for a full bet: a puts in all you have.\n"
              "Type c to check or a for all in.");
}

}  // namespace
}  // namespace korvane::standard
