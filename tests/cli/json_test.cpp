// korvane-hand --json for a hand, run as a program: exactly the documented keys, each number the
// engine's own (unrounded), and the counts that are known beside the engine: published values,
// the literal library's fast flop walk, and totals that every runout table must reach.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_hand.h"
#include "korvane/analysis/cards.h"
#include "korvane/engine/analyse.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/fast_flop.h"
#include "korvane/engine/range.h"

namespace korvane {
namespace {

using Json = nlohmann::ordered_json;

// Returns the JSON that korvane-hand prints for these arguments (with --json added).
Json handJson(const std::vector<std::string>& args) {
    std::vector<std::string> all{"--json"};
    all.insert(all.end(), args.begin(), args.end());
    const testing::HandRun run = testing::runHand(all);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return Json::parse(run.out);
}

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

const char* const kStandings[3] = {"behind", "tied", "ahead"};

TEST(HandJson, HasExactlyTheDocumentedKeysInOrder) {
    const std::vector<std::string> kKeys = {
        "hole", "board", "vs",  "opponents", "holdings", "value", "category", "strength",
        "ppot", "npot",  "ehs", "ehs2",      "ahead",    "tied",  "behind",   "transitions"};
    const Json one = handJson({"AdQc", "3h4cJh"});
    EXPECT_EQ(keysOf(one), kKeys);
    EXPECT_EQ(keysOf(one["transitions"]), (std::vector<std::string>{"behind", "tied", "ahead"}));
    for (const char* now : kStandings) {
        SCOPED_TRACE(now);
        EXPECT_EQ(keysOf(one["transitions"][now]),
                  (std::vector<std::string>{"behind", "tied", "ahead"}));
    }
    // The multiway estimate comes with --opponents, even for one opponent.
    std::vector<std::string> withOpponents = kKeys;
    withOpponents.insert(withOpponents.end(), {"strength_n", "ehs_n"});
    EXPECT_EQ(keysOf(handJson({"--opponents", "1", "AdQc", "3h4cJh"})), withOpponents);
    EXPECT_EQ(keysOf(handJson({"AdQc", "3h4cJh", "2s", "--opponents", "4"})), withOpponents);
}

// Each case asks the engine the same question in this process and compares every number.
TEST(HandJson, EveryNumberIsTheEnginesOwn) {
    const struct {
        const char* hole;
        const char* board;
        const char* vs;    // "" for the default
        const char* dead;  // "" for none
        int opponents;     // 0 for no --opponents
    } kCases[] = {
        {"AdQc", "3h 4c Jh", "", "", 0},
        {"8d7d", "9d 6c 2d", "QQ+, AKs, 98s:0.5", "", 3},  // a flush draw against a range
        {"As8c", "9d 8h 2s Td", "random", "Ah Kh", 0},     // a turn with dead cards
        {"KcKd", "2h 7s 9c 9d", "TT+:0.25, AK", "", 2},    // weights on a turn
        {"2c3d", "As Ks Qs Js Ts", "", "", 0},             // a board that plays on the river
        {"5c6c", "7c 8c Ah 2d 9c", "22-55, 76s", "4c", 9},
    };
    for (const auto& c : kCases) {
        std::vector<std::string> args{c.hole, c.board};
        if (*c.vs != '\0') args.insert(args.end(), {"--vs", c.vs});
        if (*c.dead != '\0') args.insert(args.end(), {"--dead", c.dead});
        if (c.opponents > 0) args.insert(args.end(), {"--opponents", std::to_string(c.opponents)});
        SCOPED_TRACE(::testing::PrintToString(args));
        const Range range = Range::parse(*c.vs != '\0' ? c.vs : "random");
        const Analysis a =
            analyse(CardSet::parse(c.hole), CardSet::parse(c.board), range, CardSet::parse(c.dead));
        const Json j = handJson(args);
        std::vector<std::string> board;
        for (const int index : parse_cards(c.board)) board.push_back(card_name(index));
        EXPECT_EQ(j["hole"], Json(std::vector<std::string>{std::string(c.hole, 2), c.hole + 2}));
        EXPECT_EQ(j["board"], Json(board));
        EXPECT_EQ(j["vs"], range.to_string());
        EXPECT_EQ(j["opponents"], c.opponents > 0 ? c.opponents : 1);
        EXPECT_EQ(j["holdings"], a.holdings);
        EXPECT_EQ(j["value"], a.value);
        EXPECT_EQ(j["category"], value_str[hand_rank(a.value)]);
        EXPECT_EQ(j["strength"], a.strength);
        EXPECT_EQ(j["ppot"], a.ppot);
        EXPECT_EQ(j["npot"], a.npot);
        EXPECT_EQ(j["ehs"], a.ehs);
        EXPECT_EQ(j["ehs2"], a.ehs2);
        EXPECT_EQ(j["ahead"], a.ahead);
        EXPECT_EQ(j["tied"], a.tied);
        EXPECT_EQ(j["behind"], a.behind);
        for (int now = 0; now < 3; ++now)
            for (int end = 0; end < 3; ++end)
                EXPECT_EQ(j["transitions"][kStandings[now]][kStandings[end]], a.hp[now][end]);
        if (c.opponents > 0) {
            const MultiwayEstimate m = multiway_estimate(a, c.opponents);
            EXPECT_EQ(j["strength_n"], m.strength);
            EXPECT_EQ(j["ehs_n"], m.ehs);
        }
    }
}

// Returns the sum of the runout table, and of its row now.
double tableTotal(const Json& j) {
    double total = 0;
    for (const char* now : kStandings)
        for (const char* end : kStandings) total += j["transitions"][now][end].get<double>();
    return total;
}

TEST(HandJson, PublishedValuesAndTotals) {
    // AdQc on 3h 4c Jh: 91,981 of its 1,070,190 runouts go from behind to ahead.
    const Json adqc = handJson({"AdQc", "3h4cJh"});
    EXPECT_EQ(adqc["transitions"]["behind"]["ahead"], 91981);
    EXPECT_EQ(tableTotal(adqc), 1070190);
    // As8c on 9d 8h 2s: ahead of 903, tied with 6, behind 172 holdings.
    const Json as8c = handJson({"As8c", "9d 8h 2s"});
    EXPECT_EQ(as8c["ahead"], 903);
    EXPECT_EQ(as8c["tied"], 6);
    EXPECT_EQ(as8c["behind"], 172);
    EXPECT_EQ(as8c["strength"], (903 + 6 / 2.0) / 1081);
    // 8d7d on 9d 6c 2d: HS 0.1152, ahead of 120 and tied with 9.
    const Json d87 = handJson({"8d7d", "9d6c2d"});
    EXPECT_EQ(d87["ahead"], 120);
    EXPECT_EQ(d87["tied"], 9);
    EXPECT_NEAR(d87["strength"].get<double>(), 0.1152, 0.00005);
    // Every holding of the other cards with every completion: C(46, 2) = 1035 holdings and 44
    // rivers on a turn, C(45, 2) = 990 on a river (whose table is its standing now); dead cards
    // take their holdings and runouts out.
    const Json turn = handJson({"As8c", "9d8h2sTd"});
    EXPECT_EQ(turn["holdings"], 1035);
    EXPECT_EQ(tableTotal(turn), 1035 * 44);
    const Json deadTurn = handJson({"As8c", "9d8h2sTd", "--dead", "3c"});
    EXPECT_EQ(deadTurn["holdings"], 990);
    EXPECT_EQ(tableTotal(deadTurn), 990 * 43);
    const Json river = handJson({"As8c", "9d8h2sTd3c"});
    EXPECT_EQ(river["holdings"], 990);
    EXPECT_EQ(tableTotal(river), 990);
    for (const char* s : kStandings) EXPECT_EQ(river["transitions"][s][s], river[s]);
    EXPECT_EQ(river["ppot"], 0);
    EXPECT_EQ(river["npot"], 0);
    EXPECT_EQ(river["ehs"], river["strength"]);
}

// Against random on a flop, the counts are those of the library's fast flop walk, which its own
// tests hold to the literal operations.
TEST(HandJson, RandomOnAFlopCountsAsTheLibraryDoes) {
    init_deck(deck);
    for (const char* cards : {"AdQc3h4cJh", "KcKd2h7s9c", "5c6c7c8cAh", "As8c9d8h2s"}) {
        SCOPED_TRACE(cards);
        const std::vector<int> indexes = parse_cards(cards);
        const FlopAnalysis f = analyse_flop(indexes.data());
        const std::string text(cards);
        const Json j = handJson({text.substr(0, 4), text.substr(4)});
        EXPECT_EQ(j["value"], f.ourValue);
        EXPECT_EQ(j["holdings"], f.holdings);
        EXPECT_EQ(j["ahead"], f.ahead);
        EXPECT_EQ(j["tied"], f.tied);
        EXPECT_EQ(j["behind"], f.behind);
        for (int now = 0; now < 3; ++now)
            for (int end = 0; end < 3; ++end)
                EXPECT_EQ(j["transitions"][kStandings[now]][kStandings[end]], f.hp[now][end]);
    }
}

}  // namespace
}  // namespace korvane
