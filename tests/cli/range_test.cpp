// korvane-hand range, run as a program: the grid of a range written cell by cell from the
// notation's rules, its holdings and their share of all 1,326; with --vs, each cell's equity
// against the equity command's own figures, and its colours at a terminal (run in process).
#include "korvane/engine/range.h"

#include <gtest/gtest.h>
#include <unistd.h>  // for STDOUT_FILENO

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "cli/run_hand.h"
#include "korvane/cli/hand_cli.h"
#include "support/console.h"
#include "support/scripted_platform.h"

namespace korvane {
namespace {

const std::string kHeading =
    "\n     A    K    Q    J    T    9    8    7    6    5    4    3    2\n";
const std::string kLegend =
    "\npairs on the diagonal, suited above it, offsuit below; each cell the mean weight\n"
    "of its holdings (1 all, . none)\n";
// A row of the grid with no holding.
std::string empty(char rank) {
    return rank +
           std::string("    .    .    .    .    .    .    .    .    .    .    .    .    .\n");
}

TEST(HandRange, GridOfPairsSuitedAndOffsuitHoldings) {
    // AA (6 holdings) and KK on the diagonal, AKs (4) above it (the row the higher rank), KQo
    // at half weight (12) and 72o (12) below it (the column the higher rank), and one holding of
    // QJs, a quarter of its cell: 6 + 6 + 4 + 12 + 12 + 1 = 41 holdings (3.09% of 1,326) of weight
    // 6 + 6 + 4 + 6 + 12 + 1 = 35 (2.64%).
    const char* range = "AA, KK, AKs, KQo:0.5, 72o, QhJh";
    const testing::HandRun run = testing::runHand({"range", range});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string expected =
        "range               " + Range::parse(range).to_string() +
        "\n"
        "holdings            41 of 1,326 (3.09%), weight 35 (2.64%)\n" +
        kHeading +
        "A    1    1    .    .    .    .    .    .    .    .    .    .    .\n"
        "K    .    1    .    .    .    .    .    .    .    .    .    .    .\n"
        "Q    .   .5    .  .25    .    .    .    .    .    .    .    .    .\n" +
        empty('J') + empty('T') + empty('9') + empty('8') + empty('7') + empty('6') + empty('5') +
        empty('4') + empty('3') +
        "2    .    .    .    .    .    .    .    1    .    .    .    .    .\n" + kLegend;
    EXPECT_EQ(run.out, expected);
}

// A percentage is shown as the classes it became.
TEST(HandRange, APercentageShowsItsClasses) {
    const testing::HandRun run = testing::runHand({"range", "top 2%"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "range               JJ+\n");
}

TEST(HandRange, HoldingsAndTheirShareOfAll1326) {
    const struct {
        const char* range;
        const char* holdings;  // the second line
    } kCases[] = {
        {"random", "holdings            1,326 of 1,326 (100.00%)\n"},
        {"any:0.5", "holdings            1,326 of 1,326 (100.00%), weight 663 (50.00%)\n"},
        // QQ+ is 18 pairs, AKs 4 holdings: 22 of 1,326.
        {"QQ+, AKs", "holdings            22 of 1,326 (1.66%)\n"},
        // 22-55: four pairs, 24 holdings; A2s-A5s: 16; KTo-K7o: 4 x 12 = 48.
        {"22-55,A2s-A5s, KTo-K7o", "holdings            88 of 1,326 (6.64%)\n"},
        // A holding named twice takes its last weight: 16 holdings of AK, 4 of them at 0.25.
        {"AK, AKs:0.25", "holdings            16 of 1,326 (1.21%), weight 13 (0.98%)\n"},
        // The best 2% against a random hand: AA to JJ, 24 holdings, nearest to 26.5.
        {"2%", "holdings            24 of 1,326 (1.81%)\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.range);
        const testing::HandRun run = testing::runHand({"range", c.range});
        EXPECT_EQ(run.status, 0);
        const std::size_t second = run.out.find('\n') + 1;
        EXPECT_EQ(run.out.substr(second, run.out.find('\n', second) + 1 - second), c.holdings);
    }
}

// The same range as JSON: the same counts, and each cell's mean weight as a number, the grid's
// rows from the ace down (suited above the diagonal, offsuit below).
TEST(HandRange, JsonOfTheSameRange) {
    const char* range = "AA, KK, AKs, KQo:0.5, 72o, QhJh";
    const testing::HandRun run = testing::runHand({"range", "--json", range});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"range", "holdings", "weight", "grid"}));
    EXPECT_EQ(j["range"], Range::parse(range).to_string());
    EXPECT_EQ(j["holdings"], 41);
    EXPECT_EQ(j["weight"], 35.0);
    ASSERT_EQ(j["grid"].size(), 13u);
    double cells = 0;
    for (const auto& row : j["grid"]) {
        ASSERT_EQ(row.size(), 13u);
        for (const auto& cell : row) cells += cell.get<double>();
    }
    // The six non-empty cells: 1 + 1 + 1 + 0.5 + 1 + 0.25.
    EXPECT_EQ(cells, 4.75);
    const auto& g = j["grid"];
    EXPECT_EQ(g[0][0], 1.0);   // AA
    EXPECT_EQ(g[0][1], 1.0);   // AKs
    EXPECT_EQ(g[2][1], 0.5);   // KQo
    EXPECT_EQ(g[2][3], 0.25);  // QJs: one holding of four
    EXPECT_EQ(g[12][7], 1.0);  // 72o
    EXPECT_EQ(g[1][0], 0.0);   // AKo
}

// A river that settles every deal by the kicker beside four kings: against QcQd, AA wins, QhQs
// ties and 3c3d loses; the eight holdings' shares are alike (QcQd meets none), so the range's
// equity is (6 x 1 + 1 x 0.5 + 1 x 0) / 8 = 81.25%.
const char* const kRiver[] = {
    "range", "AA, 3c3d, QhQs", "--vs", "QcQd", "--board", "Ks", "Kh", "Kd", "Kc", "2h"};

// Returns a row of the grid: the rank, then each cell "." but those given by column (0 the ace).
std::string row(char rank, const std::map<int, std::string>& cells) {
    std::string out(1, rank);
    for (int column = 0; column < 13; ++column)
        out += testing::padded(cells.count(column) ? cells.at(column) : ".", 5);
    return out + "\n";
}

std::string riverText() {
    std::string grid;
    for (const char rank : std::string("AKQJT98765432"))
        grid += rank == 'A'   ? row(rank, {{0, "100"}})
                : rank == 'Q' ? row(rank, {{2, "50.0"}})
                : rank == '3' ? row(rank, {{11, "0.0"}})
                              : row(rank, {});
    return "range               " + Range::parse("AA, 3c3d, QhQs").to_string() +
           "\n"
           "holdings            8 of 1,326 (0.60%)\n"
           "against             " +
           Range::parse("QcQd").to_string() +
           "\n"
           "board               Ks Kh Kd Kc 2h\n" +
           kHeading + grid +
           "\nequity              81.25% (exact enumeration)\n"
           "each cell the equity (%) of its live holdings against the other ranges (. none)\n";
}

TEST(HandRange, VsGridOfADealCountedByHand) {
    const testing::HandRun run =
        testing::runHand({std::begin(kRiver), std::end(kRiver)});  // a pipe: no colours
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, riverText());
}

// Each cell's equity is that of the cell's holdings alone against the same players (the equity
// command's, counted exactly), and the range's that of the equity command; the other cells are
// null, the range's own keys come first as without --vs. The --vs ranges name some holdings
// alone, so the holdings of one cell miss different shares of them: a cell weighs its holdings
// by their shares of the outcomes, not by their weights alone.
TEST(HandRange, VsJsonCellsAreTheirHoldingsAlone) {
    const std::vector<std::string> others = {"JJ+, AhKs, AdKc", "T9s, 55, 7h7d"};
    const std::vector<std::string> where = {"--board", "Kh 7c 2s 5d", "--dead", "3d"};
    const auto equityOf = [&](const std::string& range) {
        std::vector<std::string> args = {"equity", "--exact", "--json", range};
        args.insert(args.end(), others.begin(), others.end());
        args.insert(args.end(), where.begin(), where.end());
        const testing::HandRun run = testing::runHand(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return nlohmann::json::parse(run.out)["players"][0]["equity"].get<double>();
    };
    const std::string range = "QQ+, AKs, AQo:0.5, QhJh";
    std::vector<std::string> args = {"range", range,     "--vs",  others[0],
                                     "--vs",  others[1], "--json"};
    args.insert(args.end(), where.begin(), where.end());
    const testing::HandRun run = testing::runHand(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"range", "holdings", "weight", "grid", "vs", "board",
                                              "dead", "exact", "equity", "stderr", "equities"}));
    EXPECT_EQ(j["vs"], nlohmann::ordered_json({Range::parse(others[0]).to_string(),
                                               Range::parse(others[1]).to_string()}));
    EXPECT_EQ(j["board"], nlohmann::ordered_json({"Kh", "7c", "2s", "5d"}));
    EXPECT_EQ(j["dead"], nlohmann::ordered_json({"3d"}));
    EXPECT_EQ(j["exact"], true);  // a turn: every run counts fast
    EXPECT_EQ(j["stderr"], 0.0);
    EXPECT_NEAR(j["equity"].get<double>(), equityOf(range), 1e-12);
    // The cells of the range (row, column from the ace), each as a range of its own.
    const std::map<std::pair<int, int>, std::string> cells = {{{0, 0}, "AA"},  {{1, 1}, "KK"},
                                                              {{2, 2}, "QQ"},  {{0, 1}, "AKs"},
                                                              {{2, 0}, "AQo"}, {{2, 3}, "QhJh"}};
    const auto& equities = j["equities"];
    ASSERT_EQ(equities.size(), 13u);
    for (int r = 0; r < 13; ++r) {
        ASSERT_EQ(equities[r].size(), 13u);
        for (int c = 0; c < 13; ++c) {
            SCOPED_TRACE(std::to_string(r) + ", " + std::to_string(c));
            const auto cell = cells.find({r, c});
            if (cell == cells.end()) {
                EXPECT_TRUE(equities[r][c].is_null());
            } else {
                ASSERT_TRUE(equities[r][c].is_number());
                EXPECT_NEAR(equities[r][c].get<double>(), equityOf(cell->second), 1e-12);
            }
        }
    }
}

// In process, with standard output a terminal: each cell's text in the colour of its equity
// (green for AA's 100%, yellow for QQ's half, red for 33's nothing), laid out as without; no
// colour with --no-color or NO_COLOR set. The equity hook changes the run (here to samples),
// and the text says how it was counted.
TEST(HandRange, VsColoursAtATerminalOnly) {
    const std::optional<std::string> saved =
        std::getenv("NO_COLOR") ? std::optional<std::string>(std::getenv("NO_COLOR"))
                                : std::nullopt;
    const auto runIn = [](std::vector<std::string> args, const HandHooks& hooks = {}) {
        testing::ScriptedPlatform platform;
        platform.terminal(STDOUT_FILENO);
        testing::ConsoleCapture console;
        args.insert(args.begin(), "korvane-hand");
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        EXPECT_EQ(runKorvaneHand(static_cast<int>(argv.size()), argv.data(), hooks), 0)
            << console.errors();
        return console.output();
    };
    const std::vector<std::string> river(std::begin(kRiver), std::end(kRiver));
    unsetenv("NO_COLOR");
    const std::string coloured = runIn(river);
    EXPECT_NE(coloured.find("\nA  \033[38;5;46m100\033[0m    .    ."), std::string::npos);
    EXPECT_NE(coloured.find(". \033[38;5;226m50.0\033[0m    ."), std::string::npos);
    EXPECT_NE(coloured.find("  \033[38;5;196m0.0\033[0m    .\n"), std::string::npos);
    EXPECT_EQ(std::regex_replace(coloured, std::regex("\033\\[[0-9;]*m"), ""), riverText());
    std::vector<std::string> noColor = river;
    noColor.emplace_back("--no-color");
    EXPECT_EQ(runIn(noColor), riverText());
    setenv("NO_COLOR", "1", 1);
    EXPECT_EQ(runIn(river), riverText());
    if (saved)
        setenv("NO_COLOR", saved->c_str(), 1);
    else
        unsetenv("NO_COLOR");

    HandHooks sampled;
    int hooked = 0;
    sampled.equity = [&hooked](const std::vector<Range>& players, CardSet, CardSet,
                               EquityOptions& options) {
        ++hooked;
        EXPECT_EQ(players.size(), 2u);
        options.method = EquityOptions::Method::kSample;
        options.samples = 1000;
    };
    const std::string text = runIn(noColor, sampled);
    EXPECT_EQ(hooked, 1);
    const std::size_t at = text.find("\nequity");
    ASSERT_NE(at, std::string::npos);
    EXPECT_TRUE(testing::matchesWithNumbers(
        text.substr(at + 1, text.find('\n', at + 1) - at),
        "equity              #% (sampled, standard error at most #% for each holding)\n"))
        << text;
}

// Ctrl-C stops the runs by holding as it stops equity's: status 130, one line, no grid.
TEST(HandRange, VsCtrlCStopsTheRun) {
    testing::ChildOptions o;
    o.interruptAfter = 0.3;
    o.secondsLimit = 20;
    const testing::ChildRun run = testing::runChild(
        KORVANE_HAND_BINARY, {"range", "random", "--vs", "random", "--vs", "QQ+", "--threads", "2"},
        o);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 130);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "korvane-hand: range: stopped by Ctrl-C\n");
    EXPECT_LT(run.seconds - o.interruptAfter, 1.0);
}

// --vs ranges and cards are judged as equity judges its players: one line, status 2, nothing on
// standard output; and the options of the equity are refused without --vs.
TEST(HandRange, VsRefusals) {
    const struct {
        const char* args;
        const char* err;
    } kCases[] = {
        {"range AA --vs AKx",
         "korvane-hand: bad range term \"AKx\" (a term is a pair such as TT, a rank pair such as "
         "AKs, AKo or AK, one of them with + or a span such as 22-55 or A5s-A2s, a holding such "
         "as AhKh, a percentage such as 15%, or random; a weight such as :0.5 may follow)\n"},
        {"range AA --vs KK --board Kh 7c", "korvane-hand: a board has 0, 3, 4 or 5 cards, not 2\n"},
        {"range AA --vs KK --board Kh 7c 2s --dead 7c",
         "korvane-hand: 7c is both a board card and a dead card\n"},
        {"range AA --vs KK --vs QQ JJ",
         "korvane-hand: The following argument was not expected: JJ\n"},
        {"range AA --board Kh 7c 2s",
         "korvane-hand: range takes --board, --dead and --threads only with --vs\n"},
        {"range AA --vs KK --threads x",
         "korvane-hand: --threads takes 0 (one per core) to 256, got \"x\"\n"},
        {"range AA --vs KK --vs QQ --vs JJ --vs TT --vs 99 --vs 88 --vs 77 --vs 66 --vs 55 --vs 44",
         "korvane-hand: equity needs 2 to 10 players, not 11\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args);
        const testing::HandRun run = testing::runHand(testing::words(c.args));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
}  // namespace korvane
