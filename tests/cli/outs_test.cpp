// korvane-hand outs, run as a program: the lines of hands whose outs are counted by hand, the
// JSON beside the engine's answer, and the refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_hand.h"
#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/range.h"

namespace korvane {
namespace {

using Json = nlohmann::ordered_json;

// Returns the "hand value" line of five or six cards, by the literal evaluators: the best of
// the choices of five.
std::string valueLine(const char* cards) {
    init_deck(deck);
    const std::vector<int> c = parse_cards(cards);
    short best = 0x7FFF;
    for (std::size_t out = 0; out <= c.size(); ++out) {
        // Five cards: the one choice, all of them; six: each card left out in turn.
        if ((c.size() == 5) != (out == c.size())) continue;
        int five[5], n = 0;
        for (std::size_t i = 0; i < c.size(); ++i)
            if (i != out) five[n++] = deck[c[i]];
        if (n == 5) best = std::min(best, eval_5hand(five));
    }
    return "hand value          " + std::to_string(best) + " " + value_str[hand_rank(best)] + "\n";
}

TEST(HandOuts, LinesOfHandsCountedByHand) {
    const struct {
        std::vector<std::string> args;
        const char* cards;  // ours and the board, for the value
        std::string lines;  // the lines after the hand value
    } kCases[] = {
        // The nut flush draw against a set: eight hearts, not the 2h that pairs the board; the
        // set's two cards are known, 45 cards may come: 8 / 45.
        {{"outs", "Ah", "Kh", "Qh", "7h", "2c", "--vs", "QsQd"},
         "Ah Kh Qh 7h 2c",
         "now                 ahead 0, tied 0, behind 1\n"
         "outs                8: 3h 4h 5h 6h 8h 9h Th Jh\n"
         "next card an out    17.78%\n"},
        // An open-ended straight draw against three holdings of kings, two nines dead: the
        // four fours and two nines, of 43 cards each holding leaves.
        {{"outs", "5c6c", "7d8sKh", "--vs", "KK", "--dead", "9c 9d"},
         "5c 6c 7d 8s Kh",
         "now                 ahead 0, tied 0, behind 3\n"
         "outs                6: 4c 4d 4h 9h 4s 9s\n"
         "next card an out    13.95%\n"},
        // Ahead on the turn already: no outs.
        {{"outs", "AcAd", "Ah7s2c5d", "--vs", "KK"},
         "Ac Ad Ah 7s 2c 5d",
         "now                 ahead 6, tied 0, behind 0\n"
         "outs                0\n"
         "next card an out    0.00%\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.cards);
        const testing::HandRun run = testing::runHand(c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        const std::size_t value = run.out.find("hand value");
        ASSERT_NE(value, std::string::npos) << run.out;
        const std::size_t after = run.out.find('\n', value) + 1;
        EXPECT_EQ(run.out.substr(value, after - value), valueLine(c.cards));
        EXPECT_EQ(run.out.substr(after), c.lines);
    }
    // The heading: the cards as the library writes them, the dead cards, the range and its live
    // holdings (KK's six less the three with the Kh).
    const testing::HandRun run =
        testing::runHand({"outs", "5c6c7d8sKh", "--vs", "KK", "--dead", "9c,9d"});
    EXPECT_EQ(run.out.substr(0, run.out.find("hand value")),
              "hole cards          5c 6c\n"
              "board               7d 8s Kh\n"
              "dead cards          9c 9d\n"
              "against             KK (3 holdings)\n");
}

// The JSON holds every card that may come, its gain and loss, and the outs among them.
TEST(HandOuts, JsonOfEveryNextCard) {
    const testing::HandRun run =
        testing::runHand({"outs", "AhKh", "Qh", "7h", "2c", "--vs", "QsQd", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json j = Json::parse(run.out);
    EXPECT_EQ(j["hole"], Json({"Ah", "Kh"}));
    EXPECT_EQ(j["board"], Json({"Qh", "7h", "2c"}));
    EXPECT_EQ(j["vs"], Range::parse("QsQd").to_string());
    EXPECT_EQ(j["holdings"], 1);
    EXPECT_EQ(j["behind"], 1.0);
    EXPECT_EQ(j["outs"], Json({"3h", "4h", "5h", "6h", "8h", "9h", "Th", "Jh"}));
    EXPECT_NEAR(j["chance"].get<double>(), 8.0 / 45, 1e-12);
    // 52 - 2 - 3 cards may come; the set's two are among them (for the range they could be).
    ASSERT_EQ(j["cards"].size(), 47u);
    int outs = 0;
    for (const Json& c : j["cards"]) {
        const bool out = c["out"];
        outs += out;
        EXPECT_EQ(out, c["gain"].get<double>() > c["loss"].get<double>()) << c;
    }
    EXPECT_EQ(outs, 8);
}

TEST(HandOuts, Refusals) {
    const struct {
        std::vector<std::string> args;
        const char* err;
    } kCases[] = {
        {{"outs", "AhKh", "Qh7h"},
         "korvane-hand: outs take 5 or 6 cards (two hole cards, then a flop or a turn of 3 or "
         "4), got 4\n"},
        {{"outs", "AhKh", "Qh7h2c3d4s"},
         "korvane-hand: outs take 5 or 6 cards (two hole cards, then a flop or a turn of 3 or "
         "4), got 7\n"},
        {{"outs", "AhKh", "Qh7h2c", "--dead", "Ah"},
         "korvane-hand: Ah is both a hole card and a dead card\n"},
        {{"outs", "AhKh", "Qh7h2c", "--vs", "AKx"},
         "korvane-hand: bad range term \"AKx\" (a term is a pair such as TT, a rank pair such as "
         "AKs, AKo or AK, one of them with + or a span such as 22-55 or A5s-A2s, a holding such "
         "as AhKh, a percentage such as 15%, or random; a weight such as :0.5 may follow)\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.err);
        const testing::HandRun run = testing::runHand(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
}  // namespace korvane
