// korvane-hand equity, run as a program: the table's text, the JSON's keys, shares that sum to
// 1, outcomes and shares checked by a plain count of every deal with the literal evaluator,
// reproducible samples, the counts and precisions it refuses, and Ctrl-C.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_hand.h"
#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval7.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/range.h"
#include "support/child_process.h"

namespace korvane {
namespace {

using Json = nlohmann::ordered_json;

// Returns the JSON that korvane-hand equity prints for these arguments.
Json equityJson(const std::vector<std::string>& args) {
    std::vector<std::string> all{"equity", "--json"};
    all.insert(all.end(), args.begin(), args.end());
    const testing::HandRun run = testing::runHand(all);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return Json::parse(run.out);
}

// The weights of every outcome, counted plainly: every choice of one holding per player, every
// completion of the board, each player's best five by the literal seven-card evaluator.
struct PlainCount {
    long long outcomes = 0;
    double total = 0;
    std::vector<double> win, tie, equity;
};

PlainCount countPlainly(const std::vector<std::string>& players, const std::string& boardText,
                        const std::string& deadText) {
    init_deck(deck);
    std::vector<Range> ranges;
    for (const std::string& p : players) ranges.push_back(Range::parse(p));
    const std::vector<int> board = parse_cards(boardText);
    const CardSet used = CardSet::parse(boardText) | CardSet::parse(deadText);
    const int n = static_cast<int>(ranges.size());
    PlainCount c;
    c.win.assign(n, 0);
    c.tie.assign(n, 0);
    c.equity.assign(n, 0);
    std::vector<int> chosen(n);
    // Settles one deal on a complete board: the players with the best value share it.
    const auto settle = [&](const std::vector<int>& five, double weight) {
        std::vector<short> values(n);
        for (int p = 0; p < n; ++p) {
            const HoldingCards h = holding_cards(chosen[p]);
            int codes[7] = {deck[h.low], deck[h.high]};
            for (int k = 0; k < 5; ++k) codes[2 + k] = deck[five[k]];
            values[p] = eval_7hand(codes);
        }
        short best = values[0];
        for (const short v : values) best = std::min(best, v);
        int sharing = 0;
        for (const short v : values) sharing += v == best;
        for (int p = 0; p < n; ++p) {
            if (values[p] != best) continue;
            (sharing == 1 ? c.win : c.tie)[p] += weight;
            c.equity[p] += weight / sharing;
        }
        ++c.outcomes;
        c.total += weight;
    };
    // Completes the board from the cards above `from` that nobody holds.
    std::function<void(std::vector<int>&, int, CardSet, double)> complete =
        [&](std::vector<int>& five, int from, CardSet gone, double weight) {
            if (five.size() == 5) return settle(five, weight);
            for (int card = from; card < 52; ++card) {
                if (gone.contains(card)) continue;
                five.push_back(card);
                complete(five, card + 1, gone, weight);
                five.pop_back();
            }
        };
    std::function<void(int, CardSet, double)> deal = [&](int p, CardSet gone, double weight) {
        if (p == n) {
            std::vector<int> five = board;
            return complete(five, 0, gone, weight);
        }
        for (int h = 0; h < kHoldings; ++h) {
            const double w = ranges[p].weight(h);
            if (w <= 0 || holding_set(h).intersects(gone)) continue;
            chosen[p] = h;
            deal(p + 1, gone | holding_set(h), weight * w);
        }
    };
    deal(0, used, 1.0);
    return c;
}

TEST(HandEquity, TableOfPlayersAndHowTheOutcomesWereCounted) {
    // Quads on the board: every river ties the two players' aces; AsKs's royal flush on the
    // river wins the one outcome there is.
    const auto row = [](int player, const char* win, const char* tie, const char* equity,
                        const char* range) {
        return testing::padded(std::to_string(player), -7) + testing::padded(win, 9) +
               testing::padded(tie, 9) + testing::padded(equity, 9) + "     " +
               Range::parse(range).to_string() + "\n";
    };
    const std::string head = "\nplayer       win      tie   equity     range\n";
    const struct {
        const char* args;
        std::string out;
    } kCases[] = {
        {"equity AhAs AcAd --board KsKhKdKc",
         "board               Ks Kh Kd Kc\n"
         "outcomes            44 (exact enumeration)\n" +
             head + row(1, "0.00%", "100.00%", "50.00%", "AhAs") +
             row(2, "0.00%", "100.00%", "50.00%", "AcAd")},
        {"equity AsKs 2c3d 7h7d --board QsJsTs4h5h --dead 9s8s",
         "board               Qs Js Ts 4h 5h\n"
         "dead cards          9s 8s\n"
         "outcomes            1 (exact enumeration)\n" +
             head + row(1, "100.00%", "0.00%", "100.00%", "AsKs") +
             row(2, "0.00%", "0.00%", "0.00%", "2c3d") + row(3, "0.00%", "0.00%", "0.00%", "7h7d")},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args);
        const testing::HandRun run = testing::runHand(testing::words(c.args));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.out);
    }
}

// --by-holding on a river that settles every deal by the kicker beside four kings: AA beats
// QcQd, QhQs ties it, 3c3d loses to it; 8 deals, one for each of player 2's holdings.
TEST(HandEquity, ByHoldingRowsOfADealCountedByHand) {
    const auto row = [](const char* player, const char* holding, const char* share, const char* win,
                        const char* tie, const char* equity) {
        return testing::padded(player, -7) + testing::padded(holding, -12) +
               testing::padded(share, 9) + testing::padded(win, 9) + testing::padded(tie, 9) +
               testing::padded(equity, 9) + "\n";
    };
    const testing::HandRun run = testing::runHand(
        testing::words("equity QcQd AA,3c3d,QhQs --board Ks Kh Kd Kc 2h --by-holding --exact"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "board               Ks Kh Kd Kc 2h\n"
              "outcomes            8 (exact enumeration)\n"
              "\nplayer       win      tie   equity     range\n" +
                  testing::padded("1", -7) + "   12.50%   12.50%   18.75%     " +
                  Range::parse("QcQd").to_string() + "\n" + testing::padded("2", -7) +
                  "   75.00%   12.50%   81.25%     " + Range::parse("AA,3c3d,QhQs").to_string() +
                  "\n"
                  "\neach holding: its share of its player's outcomes, its equity against the "
                  "others\n" +
                  row("player", "holding", "share", "win", "tie", "equity") +
                  row("1", "QdQc", "100.00%", "12.50%", "12.50%", "18.75%") +
                  row("2", "AA (6)", "75.00%", "100.00%", "0.00%", "100.00%") +
                  row("2", "QsQh", "12.50%", "0.00%", "100.00%", "50.00%") +
                  row("2", "3d3c", "12.50%", "0.00%", "0.00%", "0.00%"));
}

// The JSON's holdings: each live holding once, shares that sum to 1 and weigh the holdings'
// equities into the player's.
TEST(HandEquity, ByHoldingJsonWeighsIntoThePlayers) {
    const Json j = equityJson(
        {"--by-holding", "--exact", "QQ+, AKs:0.5", "AhKh", "JJ, T9s", "--board", "Kd 7c 2s"});
    ASSERT_EQ(j["holdings"].size(), 3u);
    // QQ+ less what the Kd and AhKh hold: QQ's 6, KcKs, the three aces without the Ah; AKs
    // without the diamonds and the hearts: 2. JJ's 6 and T9s's 4.
    const std::size_t live[] = {12, 1, 10};
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const Json& list = j["holdings"][p];
        EXPECT_EQ(list.size(), live[p]);
        double shares = 0, equity = 0;
        for (const Json& h : list) {
            shares += h["share"].get<double>();
            equity += h["share"].get<double>() * h["equity"].get<double>();
            EXPECT_TRUE(h["exact"].get<bool>());
        }
        EXPECT_NEAR(shares, 1.0, 1e-12);
        EXPECT_NEAR(equity, j["players"][p]["equity"].get<double>(), 1e-12);
    }
}

TEST(HandEquity, JsonHasExactlyTheDocumentedKeys) {
    const Json j = equityJson({"AhAs", "QQ+, AKs", "--board", "3h4cJh", "--dead", "2c"});
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"board", "dead", "exact", "outcomes", "players",
                                              "stderr"}));
    EXPECT_EQ(j["board"], Json({"3h", "4c", "Jh"}));
    EXPECT_EQ(j["dead"], Json({"2c"}));
    EXPECT_EQ(j["exact"], true);
    EXPECT_EQ(j["stderr"], 0);
    ASSERT_EQ(j["players"].size(), 2u);
    for (const Json& p : j["players"]) {
        std::vector<std::string> playerKeys;
        for (const auto& item : p.items()) playerKeys.push_back(item.key());
        EXPECT_EQ(playerKeys, (std::vector<std::string>{"range", "win", "tie", "equity"}));
    }
    EXPECT_EQ(j["players"][0]["range"], Range::parse("AhAs").to_string());
    EXPECT_EQ(j["players"][1]["range"], Range::parse("QQ+, AKs").to_string());
}

// Small cases counted plainly beside the engine: the outcomes exactly, the shares to rounding;
// and the equities sum to 1 (and win, tie and the other's win to 1 for two players).
TEST(HandEquity, OutcomesAndSharesAgreeWithAPlainCount) {
    const struct {
        std::vector<std::string> players;
        const char* board;
        const char* dead;
    } kCases[] = {
        {{"AhAs", "KdKc"}, "3h 4c Jh", ""},                 // a pair over a pair
        {{"AA", "KK"}, "3h4cJh", ""},                       // ranges
        {{"AKs", "AKo:0.5", "QQ"}, "Kh 7c 2s 9d", ""},      // dominated hands, weights
        {{"8d7d", "AdKd", "random"}, "9d 6c 2d Jh", "Ts"},  // a flush board, dead cards
        {{"AhKh", "AcKc"}, "Qd Jd Td 2s", ""},              // ties on the straight
        {{"2c2d", "3c3d", "4c4d", "5c5d", "6c6d", "7c7d", "8c8d", "9c9d", "TcTd", "JcJd"},
         "Ah Kh Qs 2h 3s",
         ""},  // ten players on a river
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.players) + " on " + c.board);
        std::vector<std::string> args = c.players;
        args.insert(args.end(), {"--board", c.board});
        if (*c.dead != '\0') args.insert(args.end(), {"--dead", c.dead});
        const Json j = equityJson(args);
        const PlainCount plain = countPlainly(c.players, c.board, c.dead);
        EXPECT_EQ(j["exact"], true);
        EXPECT_EQ(j["outcomes"], plain.outcomes);
        double equities = 0;
        for (std::size_t p = 0; p < c.players.size(); ++p) {
            const Json& player = j["players"][p];
            EXPECT_NEAR(player["win"].get<double>(), plain.win[p] / plain.total, 1e-12);
            EXPECT_NEAR(player["tie"].get<double>(), plain.tie[p] / plain.total, 1e-12);
            EXPECT_NEAR(player["equity"].get<double>(), plain.equity[p] / plain.total, 1e-12);
            equities += player["equity"].get<double>();
        }
        EXPECT_NEAR(equities, 1, 1e-12);
        if (c.players.size() == 2) {
            const Json& p = j["players"];
            EXPECT_EQ(p[0]["tie"], p[1]["tie"]);
            EXPECT_NEAR(
                p[0]["win"].get<double>() + p[1]["win"].get<double>() + p[0]["tie"].get<double>(),
                1, 1e-12);
        }
    }
}

// AhAs against KdKc before the flop: the outcomes are the C(48, 5) = 1,712,304 boards. Samples
// with a seed give the same numbers on any number of threads, near the exact ones.
TEST(HandEquity, ExactBeforeTheFlopAndReproducibleSamples) {
    const Json exact = equityJson({"AhAs", "KdKc", "--exact"});
    EXPECT_EQ(exact["exact"], true);
    EXPECT_EQ(exact["outcomes"], 1712304);
    EXPECT_EQ(exact["board"], Json::array());
    const Json one =
        equityJson({"AhAs", "KdKc", "--samples", "20000", "--seed", "7", "--threads", "1"});
    const Json four =
        equityJson({"AhAs", "KdKc", "--samples", "20000", "--seed", "7", "--threads", "4"});
    EXPECT_EQ(one, four);
    EXPECT_EQ(one["exact"], false);
    EXPECT_EQ(one["outcomes"], 20000);
    const double error = one["stderr"].get<double>();
    EXPECT_GT(error, 0);
    EXPECT_LT(error, 0.01);
    double equities = 0;
    for (int p = 0; p < 2; ++p) {
        const double sampled = one["players"][p]["equity"].get<double>();
        EXPECT_NEAR(sampled, exact["players"][p]["equity"].get<double>(), 5 * error);
        equities += sampled;
    }
    EXPECT_NEAR(equities, 1, 1e-12);
    // The text says how they were counted.
    const testing::HandRun run =
        testing::runHand(testing::words("equity AhAs KdKc --samples 20000 --seed 7"));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(
        testing::matchesWithNumbers(run.out.substr(0, run.out.find("\n\n") + 1),
                                    "board               none\n"
                                    "outcomes            20,000 samples (Monte Carlo, seed 7)\n"
                                    "standard error      #% (of an equity)\n"))
        << run.out;
}

// Counts that are not what an option can mean are refused, with one line, status 2 and no
// output: not wrapped around (-1 is not 2^64 - 1) nor cut to a count of nothing.
TEST(HandEquity, CountsAndPrecisionsOutOfReachAreRefused) {
    const std::string samples =
        "korvane-hand: --samples takes a whole number from 1 to "
        "1000000000000, got \"";
    const std::string threads = "korvane-hand: --threads takes 0 (one per core) to 256, got \"";
    const std::string precision =
        "korvane-hand: --precision takes a standard error of 0.0001% to 10% (such as 0.01%), "
        "got \"";
    const struct {
        std::vector<std::string> option;
        std::string message;
    } kCases[] = {
        {{"--samples", "-1"}, samples + "-1\"\n"},
        {{"--samples", "0"}, samples + "0\"\n"},
        {{"--samples", "18446744073709551616"}, samples + "18446744073709551616\"\n"},
        {{"--samples", "1000000000000000000000000000000"},
         samples + "1000000000000000000000000000000\"\n"},
        {{"--samples", "1000000000001"}, samples + "1000000000001\"\n"},
        {{"--samples", "1e6"}, samples + "1e6\"\n"},
        {{"--samples", "many"}, samples + "many\"\n"},
        {{"--threads", "-1"}, threads + "-1\"\n"},
        {{"--threads", "257"}, threads + "257\"\n"},
        {{"--threads", "4294967297"}, threads + "4294967297\"\n"},
        {{"--precision", "0"}, precision + "0\"\n"},
        {{"--precision", "11%"}, precision + "11%\"\n"},
        {{"--precision", "0.00001%"}, precision + "0.00001%\"\n"},
        {{"--precision", "-0.1%"}, precision + "-0.1%\"\n"},
        {{"--precision", "nan"}, precision + "nan\"\n"},
        {{"--samples", "100", "--precision", "0.1%"},
         "korvane-hand: --samples and --precision do not go together\n"},
    };
    for (const auto& c : kCases) {
        std::vector<std::string> args{"equity", "AhAs", "KdKc"};
        args.insert(args.end(), c.option.begin(), c.option.end());
        const testing::HandRun run = testing::runHand(args);
        EXPECT_EQ(run.status, 2) << c.option.back();
        EXPECT_EQ(run.out, "") << c.option.back();
        EXPECT_EQ(run.err, c.message);
    }
    // The largest count is taken (and the run stopped here, by Ctrl-C, after a moment).
    testing::ChildOptions o;
    o.interruptAfter = 0.3;
    const testing::ChildRun largest = testing::runChild(
        KORVANE_HAND_BINARY, {"equity", "AhAs", "KdKc", "--samples", "1000000000000"}, o);
    EXPECT_EQ(largest.status, 130) << largest.err;
}

// A precision asks for samples to that standard error, which the run reports.
TEST(HandEquity, SamplesToAPrecision) {
    for (const char* p : {"0.2%", "0.2"}) {
        const Json j = equityJson({"AhAs", "random", "random", "--precision", p});
        EXPECT_EQ(j["exact"], false);
        EXPECT_LE(j["stderr"].get<double>(), 0.002) << p;
        EXPECT_GT(j["stderr"].get<double>(), 0.001) << p;  // not many more samples than needed
    }
}

// Ctrl-C stops a run, sampled or counted, within a fraction of a second (0.2 s on an idle
// machine; a second is allowed here for a busy one), with one line and the status of an
// interrupted program, and nothing on standard output.
TEST(HandEquity, CtrlCStopsTheRun) {
    const std::vector<std::vector<std::string>> kRuns = {
        {"equity", "random", "random", "random", "--samples", "1000000000000"},
        {"equity", "AA", "random", "random", "--exact"},
        {"equity", "AKo", "random", "random", "--exact", "--threads", "1"},
    };
    for (const auto& args : kRuns) {
        testing::ChildOptions o;
        o.interruptAfter = 0.3;
        o.secondsLimit = 20;
        const testing::ChildRun run = testing::runChild(KORVANE_HAND_BINARY, args, o);
        EXPECT_FALSE(run.timedOut) << args[1];
        EXPECT_EQ(run.status, 130) << args[1];
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "korvane-hand: equity: stopped by Ctrl-C\n");
        EXPECT_LT(run.seconds - o.interruptAfter, 1.0) << args[1];
    }
}

}  // namespace
}  // namespace korvane
