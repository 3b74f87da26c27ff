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
         "Your move (call $40, pot $130, stack $960): [f]old [c]all [r]aise N [a]ll-in "},
        {"checked to us", short_human, 0, "Kc 8d 4s", "3:c 4:c 5:c 0:f 1:f 2:k 2:k 3:k",
         "Your move (pot $90, stack $960): [f]old [c]heck [b]et N [a]ll-in "},
        {"the big blind's option", full, 2, "", "5:c 0:c 1:c 2:c 3:c",
         "Your move (pot $120, stack $980): [f]old [c]heck [r]aise N [a]ll-in "},
        {"a call of every chip",
         {1000, 1000, 1000, 1000, 30, 1000},
         0,
         "",
         "3:r100",
         "Your move (call $30, pot $130, stack $30): [f]old [c]all "},
        {"too little for a full raise",
         {1000, 1000, 1000, 1000, 150, 1000},
         0,
         "",
         "3:r100",
         "Your move (call $100, pot $130, stack $150): [f]old [c]all [a]ll-in "},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.spot);
        const Table t = played(kNames, c.stacks, c.button, kHoles, c.board, c.moves);
        ASSERT_EQ(t.to_act, kHumanSeat);
        EXPECT_EQ(prompt_text(legal_actions(t)), c.prompt);
    }

    // A prompt that would pass 80 columns puts its moves on a line of their own.
    const Table rich = played(kNames, {10000000, 10000000, 10000000, 10000000, 10000000, 10000000},
                              0, kHoles, "", "3:r5000000");
    EXPECT_EQ(prompt_text(legal_actions(rich)),
              "Your move (call $5000000, pot $5000030, stack $10000000):\n"
              "[f]old [c]all [r]aise N [a]ll-in ");

    // An all-in below a full raise after our raise, with a seat still to answer it: we may only
    // call it or fold.
    const Table closed = played(kNames, {1000, 1000, 1000, 1000, 1000, 90}, 2, kHoles, "",
                                "5:c 0:c 1:f 2:f 3:f 4:r60 5:a 0:c");
    ASSERT_EQ(closed.to_act, kHumanSeat);
    EXPECT_EQ(prompt_text(legal_actions(closed)),
              "Your move (call $30, pot $250, stack $940): [f]old [c]all ");
}

// Three spots: a bet of $40 to call on the flop (pot $130 with it, $960 behind, nothing in
// yet: a pot raise is to $40 + $130 + $40 = $210); checked to us on the flop (pot $90: a pot bet
// is $90); the big blind's option pre-flop ($20 in, pot $120: 3x is to $60).
TEST(Screen, AnswersOfOneLine) {
    const std::array<int, kSeats> stacks = {1000, 1000, 1000, 1000, 980, 1000};
    const Legal bet = legal_actions(
        played(kNames, stacks, 0, kHoles, "Kc 8d 4s", "3:c 4:c 5:c 0:f 1:f 2:k 2:r40 3:f"));
    const Legal checked = legal_actions(
        played(kNames, stacks, 0, kHoles, "Kc 8d 4s", "3:c 4:c 5:c 0:f 1:f 2:k 2:k 3:k"));
    const Legal option = legal_actions(
        played(kNames, {1000, 1000, 1000, 1000, 1000, 1000}, 2, kHoles, "", "5:c 0:c 1:c 2:c 3:c"));
    const std::string accepted =
        "Type f to fold, c to call $40, r N to raise to N ($80 to $960) or a for all in.";
    EXPECT_EQ(accepted_text(bet), accepted);
    const std::string free =
        "Type f to fold, c to check, b N to bet N ($20 to $960) or a for all in.";
    EXPECT_EQ(accepted_text(checked), free);
    const std::string no_move = "\"hello\" is no move.\n" + accepted;
    const std::string escaped = "\"\\x1b]0;pwned\\x07\" is no move.\n" + accepted;
    const std::string whole = "Whole dollars only: \"20.5\" is not a whole number.\n" + free;
    const std::string below = "An amount is a number of dollars above 0, not \"-5\".\n" + free;
    const std::string times =
        "There is no bet to multiply: bet an amount, a share of the pot, min "
        "or max.\n" +
        free;
    const std::string fold_note = "Checking was free; you fold all the same.";
    // clang-format off
    const struct {
        const Legal& l; const char* line; bool ok; Move move; int to; std::string error;
        std::string note;
    } kCases[] = {
        // Fold, check and call, in any case and with blanks round them.
        {bet, "f", true, Move::kFold, 0, "", ""},
        {bet, "FOLD", true, Move::kFold, 0, "", ""},
        {checked, "f", true, Move::kFold, 0, "", fold_note},
        {bet, "  c  ", true, Move::kCall, 0, "", ""},
        {bet, "call", true, Move::kCall, 0, "", ""},
        {checked, "c", true, Move::kCheck, 0, "", ""},
        {checked, "call", true, Move::kCheck, 0, "", ""},
        {checked, "x", true, Move::kCheck, 0, "", ""},
        {checked, "K", true, Move::kCheck, 0, "", ""},
        {bet, "check", true, Move::kCheck, 0, "", ""},  // the rules refuse it: there is a bet
        // Amounts, with or without a blank and a '$'; "raise to".
        {bet, "r 100", true, Move::kRaise, 100, "", ""},
        {bet, "r100", true, Move::kRaise, 100, "", ""},
        {bet, "Raise $250", true, Move::kRaise, 250, "", ""},
        {bet, "raise to 100", true, Move::kRaise, 100, "", ""},
        {bet, "b 100", true, Move::kRaise, 100, "", ""},
        {checked, "b$45", true, Move::kRaise, 45, "", ""},
        // Sizes: the pot, a share of it, times the bet, min and max.
        {bet, "r pot", true, Move::kRaise, 210, "", ""},
        {bet, "pot", true, Move::kRaise, 210, "", ""},
        {bet, "r 1/2", true, Move::kRaise, 125, "", ""},
        {bet, "r half pot", true, Move::kRaise, 125, "", ""},
        {bet, "r 1/3", true, Move::kRaise, 97, "", ""},     // $40 + $170 / 3, rounded
        {bet, "r 3x", true, Move::kRaise, 120, "", ""},
        {bet, "r2.5x", true, Move::kRaise, 100, "", ""},
        {bet, "r 30x", true, Move::kAllIn, 0, "", ""},      // more than we have
        {bet, "min", true, Move::kRaise, 80, "", ""},
        {bet, "r max", true, Move::kAllIn, 0, "", ""},
        {bet, "max", true, Move::kAllIn, 0, "", ""},
        {checked, "b pot", true, Move::kRaise, 90, "", ""},
        {checked, "b 1/2", true, Move::kRaise, 45, "", ""},
        {checked, "half", true, Move::kRaise, 45, "", ""},
        {checked, "b 3/4 pot", true, Move::kRaise, 68, "", ""},  // $67.50, rounded
        {checked, "b min", true, Move::kRaise, 20, "", ""},
        {option, "r 3x", true, Move::kRaise, 60, "", ""},
        {option, "r pot", true, Move::kRaise, 140, "", ""},
        // All in.
        {bet, "a", true, Move::kAllIn, 0, "", ""},
        {bet, "all in", true, Move::kAllIn, 0, "", ""},
        {bet, "All-In", true, Move::kAllIn, 0, "", ""},
        {bet, "all", true, Move::kAllIn, 0, "", ""},
        // Anything else on the line, or another word, is no answer: what was wrong, when it
        // can be told, then what is accepted.
        {bet, "", false, Move::kFold, 0, accepted, ""},
        {bet, "c c", false, Move::kFold, 0, accepted, ""},
        {bet, "f now", false, Move::kFold, 0, accepted, ""},
        {bet, "r 100 x", false, Move::kFold, 0, accepted, ""},
        {bet, "r ten", false, Move::kFold, 0, accepted, ""},
        {bet, "100", false, Move::kFold, 0,
         "A number alone is no move: r 100 raises to it.\n" + accepted, ""},
        {bet, "hello", false, Move::kFold, 0, no_move, ""},
        {bet, "\x1b]0;pwned\a", false, Move::kFold, 0, escaped, ""},  // control bytes shown
        {bet, "r 12345678901", false, Move::kFold, 0,
         "\"12345678901\" is more dollars than there are at the table.\n" + accepted, ""},
        {checked, "b 20.5", false, Move::kFold, 0, whole, ""},
        {checked, "b -5", false, Move::kFold, 0, below, ""},
        {checked, "b 3x", false, Move::kFold, 0, times, ""},
        {bet, "r 1/0", false, Move::kFold, 0,
         "\"1/0\" is no share of the pot (such as 1/2 or 3/4).\n" + accepted, ""},
        {bet, "r", false, Move::kFold, 0, "How much? Type r and an amount, e.g. r 80.\n" + accepted,
         ""},
    };
    // clang-format on
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        const Answer a = parse_answer(c.line, c.l);
        EXPECT_EQ(a.ok, c.ok);
        EXPECT_EQ(a.error, c.error);
        EXPECT_EQ(a.note, c.note);
        if (a.ok) {
            EXPECT_EQ(a.action.move, c.move);
            EXPECT_EQ(a.action.to, c.to);
        }
    }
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
    EXPECT_EQ(prompt_text(p), "Your move (pot $90, stack $15): [f]old [c]heck [a]ll-in ");
    EXPECT_EQ(refusal_text(Refusal::kRaiseClosed, p),
              "You have too little for a full bet: a puts in all you have.\n"
              "Type f to fold, c to check or a for all in.");
    // A call of every chip: no raise is open, and the call is what puts every chip in.
    const Table all = played(kNames, {1000, 1000, 1000, 1000, 30, 1000}, 0, kHoles, "", "3:r100");
    EXPECT_EQ(refusal_text(Refusal::kRaiseClosed, legal_actions(all)),
              "You have too little to raise: c calls with all you have.\n"
              "Type f to fold or c to call $30, all you have.");
}

// Lines longer than a terminal's are broken at blanks, the later parts indented; shorter ones
// and each line of a text of several are kept as they are.
TEST(Screen, WrappedWithinEightyColumns) {
    EXPECT_EQ(wrapped("Hints: HS 50.0%, Ppot 0.0%, Npot 0.0%, EHS 50.0% against a random hand; pot "
                      "odds 40.0% ($20 to call into $30).",
                      80, "       "),
              "Hints: HS 50.0%, Ppot 0.0%, Npot 0.0%, EHS 50.0% against a random hand; pot odds\n"
              "       40.0% ($20 to call into $30).\n");
    EXPECT_EQ(wrapped("Too small.\nType f to fold.", 80, ""), "Too small.\nType f to fold.\n");
    EXPECT_EQ(wrapped("one two three", 7, "> "), "one two\n> three\n");
    EXPECT_EQ(wrapped("  kept  as  it is", 17, ""), "  kept  as  it is\n");
    EXPECT_EQ(wrapped("", 80, ""), "\n");
    // Colour codes take no columns.
    EXPECT_EQ(wrapped("\033[31mAh\033[0m Kd Qc", 8, ""), "\033[31mAh\033[0m Kd Qc\n");
    EXPECT_EQ(wrapped("\033[31mAh\033[0m Kd Qc", 7, ""), "\033[31mAh\033[0m Kd\nQc\n");
}

}  // namespace
}  // namespace korvane::standard
