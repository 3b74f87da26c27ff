// korvane-hand solve, run as a program: the JSON's keys and what must hold between its numbers,
// a line through a dealt card, a saved game answering as the solved one, the options read from
// a JSON file, the tree's size without a solve, and the refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "cli/run_hand.h"

namespace korvane {
namespace {

using Json = nlohmann::ordered_json;

// A turn game small enough to solve in a moment.
const std::vector<std::string> kGame = {"solve",
                                        "--board",
                                        "Td 9d 6h 2c",
                                        "--pot",
                                        "40",
                                        "--stack",
                                        "100",
                                        "--oop",
                                        "AA,KK,T9,98s,A5s",
                                        "--ip",
                                        "JJ,TT,AT,KQs",
                                        "--bets",
                                        "50%,a",
                                        "--raises",
                                        "2.5x",
                                        "--threads",
                                        "2"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

Json solveJson(const std::vector<std::string>& args) {
    const testing::HandRun run = testing::runHand(with(args, {"--json"}));
    EXPECT_EQ(run.status, 0) << run.err;
    return Json::parse(run.out.empty() ? "{}" : run.out);
}

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

std::string tempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

TEST(SolveJson, KeysAndTheSumsThatHold) {
    const Json j = solveJson(with(kGame, {"--line", "x b20"}));
    EXPECT_EQ(keysOf(j), (std::vector<std::string>{"exploitability", "iterations", "seconds",
                                                   "memory_bytes", "node"}));
    const Json& n = j["node"];
    EXPECT_EQ(keysOf(n),
              (std::vector<std::string>{"line", "kind", "player", "board", "pot", "stacks",
                                        "actions", "cards", "oop", "ip", "holdings"}));
    EXPECT_EQ(n["kind"], "action");
    EXPECT_EQ(n["board"], Json::array({"2c", "9d", "Td", "6h"}));  // by deck index
    EXPECT_EQ(n["cards"], Json::array());  // cards come only at a chance node
    EXPECT_LE(j["exploitability"].get<double>(), 0.005);
    EXPECT_EQ(n["line"], "x b20");
    EXPECT_EQ(n["player"], "oop");
    EXPECT_EQ(n["pot"], 60);
    EXPECT_EQ(n["stacks"], Json::array({100, 80}));
    std::vector<std::string> actions;
    double total = 0;
    for (const Json& a : n["actions"]) {
        actions.push_back(a["action"]);
        total += a["frequency"].get<double>();
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"f", "c", "r50"}));  // 100 behind > 150% of 60
    EXPECT_NEAR(total, 1, 1e-6);
    // The values add up to the pot at the node; each holding's strategy adds up to 1.
    EXPECT_NEAR(n["oop"]["ev"].get<double>() + n["ip"]["ev"].get<double>(), 60, 1e-3);
    EXPECT_NEAR(n["oop"]["equity"].get<double>() + n["ip"]["equity"].get<double>(), 1, 1e-6);
    for (const Json& h : n["holdings"]) {
        EXPECT_EQ(keysOf(h), (std::vector<std::string>{"holding", "player", "weight", "strategy",
                                                       "ev", "equity"}));
        const std::vector<double> s = h["strategy"];
        if (h["player"] == "oop") {
            EXPECT_NEAR(std::accumulate(s.begin(), s.end(), 0.0), 1, 1e-5);
        } else {
            EXPECT_TRUE(s.empty());
        }
    }
}

// A later option replaces an earlier one of the same name (the refusals below rely on it).
// A card dealt in a line, the game saved and loaded back, and the same game from a file of
// options: the same node.
TEST(SolveJson, SavedLoadedAndConfigured) {
    const std::string saved = tempPath("korvane_solve_test.solve");
    const std::string config = tempPath("korvane_solve_test.json");
    const Json solved = solveJson(with(kGame, {"--line", "x x 7s", "--save", saved}));
    EXPECT_EQ(solved["node"]["line"], "x x 7s");
    EXPECT_EQ(solved["node"]["player"], "oop");
    EXPECT_EQ(solved["node"]["board"], Json::array({"2c", "9d", "Td", "6h", "7s"}));
    // Before the river comes: every card but the board's may come.
    const Json chance = solveJson(with(kGame, {"--line", "x x"}));
    EXPECT_EQ(chance["node"]["kind"], "chance");
    EXPECT_EQ(chance["node"]["player"], nullptr);
    EXPECT_EQ(chance["node"]["cards"].size(), 48u);
    EXPECT_EQ(chance["node"]["actions"], Json::array());
    const Json loaded = solveJson({"solve", "--load", saved, "--line", "x x 7s"});
    EXPECT_EQ(loaded["node"], solved["node"]);
    EXPECT_EQ(loaded["iterations"], solved["iterations"]);
    std::ofstream(config) << R"({"board": "Td 9d 6h 2c", "pot": 40, "stack": 100,
        "oop": "AA,KK,T9,98s,A5s", "ip": "JJ,TT,AT,KQs", "bets": "50%,a", "raises": "2.5x",
        "threads": 2})";
    const Json configured = solveJson({"solve", "--config", config, "--line", "x x 7s"});
    EXPECT_EQ(configured["node"], solved["node"]);
    std::filesystem::remove(saved);
    std::filesystem::remove(config);
}

TEST(SolveText, TreeSizeWithoutASolve) {
    const testing::HandRun run = testing::runHand(with(kGame, {"--print-tree"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("action nodes"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("memory"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("exploitability"), std::string::npos) << run.out;
}

TEST(SolveText, NodeGridAndHoldings) {
    const testing::HandRun run = testing::runHand(with(kGame, {"--line", "b20"}));
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* piece : {"line                b20\n",
                              "node                IP to act; pot 60, behind: OOP 80, IP 100\n",
                              "r50: share of each cell (%)\n", "AsAh", "IP         "})
        EXPECT_NE(run.out.find(piece), std::string::npos) << piece << "\n" << run.out;
}

TEST(SolveText, Refusals) {
    struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"solve", "--pot", "10"}, "korvane-hand: solve needs --board (or --load FILE)\n"},
        {with(kGame, {"--line", "b7"}),
         "korvane-hand: no move \"b7\" after \"\" (open: x b20 a)\n"},
        {with(kGame, {"--bets", "60"}),
         "korvane-hand: bad bet size \"60\" (sizes are N% of the pot, e, a or none, "
         "comma-separated)\n"},
        {with(kGame, {"--pot", "ten"}),
         "korvane-hand: --pot takes a whole number of at least 1, got \"ten\"\n"},
        {{"solve", "--load", "/nonexistent/x.solve"},
         "korvane-hand: cannot read \"/nonexistent/x.solve\"\n"},
        {{"solve", "--load", "x.solve", "--pot", "10"},
         "korvane-hand: --load takes the game from its file; --pot does not go with it\n"},
    };
    for (const auto& c : cases) {
        const testing::HandRun run = testing::runHand(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace korvane
