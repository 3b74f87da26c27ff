// The solver against what does not trust it: a river game solved in closed form, the engine's
// equity, conservation of the pot, best responses, suit symmetry, and the same answer again.
#include "korvane/solver/solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>

#include "korvane/engine/equity.h"

namespace korvane::solver {
namespace {

SolveConfig game(const char* board, const char* oop, const char* ip, int pot, int stack,
                 const char* bets, const char* raises) {
    SolveConfig c;
    c.board = CardSet::parse(board);
    c.oop = Range::parse(oop);
    c.ip = Range::parse(ip);
    c.pot = pot;
    c.stack = stack;
    set_all_sizes(c, parse_sizes(bets, false), parse_sizes(raises, true));
    return c;
}

SolveOptions options(double accuracy, int iterations, int threads = 2) {
    SolveOptions o;
    o.accuracy = accuracy;
    o.max_iterations = iterations;
    o.threads = threads;
    return o;
}

// A small turn game that every later test can afford: two suits on the board, so that clubs
// and spades are interchangeable.
SolveConfig small_turn() {
    SolveConfig c = game("Td 9d 6h 2h", "AA,KK,T9,98s,87s,A5s,QJs", "JJ,TT,AT,KQs,QTs,J8s", 40, 100,
                         "50%,a", "2.5x");
    c.add_allin = 1.5;
    return c;
}

double weighted_frequency(const NodeAnswer& a, std::size_t move, int player) {
    double sum = 0, weight = 0;
    for (const HoldingAnswer& h : a.players[player].holdings) {
        sum += h.weight * h.strategy[move];
        weight += h.weight;
    }
    return sum / weight;
}

TEST(Sizes, ReadAndWritten) {
    struct {
        const char* text;
        bool raises;
        const char* written;
    } cases[] = {
        {"60%,e,a", false, "60%,e,a"},    {" 33% , 75%,A ", false, "33%,75%,a"},
        {"2.5x,100%", true, "2.5x,100%"}, {"none", true, "none"},
        {"12.5%", false, "12.5%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sizes_text(parse_sizes(c.text, c.raises)), c.written) << c.text;
    struct {
        const char* text;
        bool raises;
        const char* message;
    } bad[] = {
        {"2.5x", false, "bad bet size \"2.5x\" (a multiple is for raises only)"},
        {"1x", true, "bad raise size \"1x\" (a multiple is more than 1, as 2.5x)"},
        {"60", false, "bad bet size \"60\""},
        {"-5%", false, "bad bet size \"-5%\""},
        {"60%,,a", false, "bad bet sizes \"60%,,a\" (an empty item)"},
    };
    for (const auto& c : bad) {
        try {
            parse_sizes(c.text, c.raises);
            ADD_FAILURE() << c.text << " was read";
        } catch (const SolverError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// The flop of the benchmarks' first spot: 60% of 60 is 36 and the geometric size 41 (the pot
// grows by 1 + 2f three times from 60 to 60 + 2 * 370: f = 0.686); 36 is within 10% of the pot
// of 41 and merges into it.
TEST(Tree, FlopOfTheFirstBenchmarkSpot) {
    SolveConfig c = game("Td 9d 6h", "AA", "KK", 60, 370, "60%,e,a", "2.5x");
    c.add_allin = 1.5;
    c.force_allin = 0.15;
    c.merge = 0.10;
    const double f = (std::cbrt((60.0 + 2 * 370) / 60) - 1) / 2;
    ASSERT_EQ(std::lround(f * 60), 41);
    const SolvedGame g = solve(c, options(1, 1, 1));
    const NodeAnswer root = g.node("");
    std::vector<std::string> tokens;
    for (const Move& m : root.moves) tokens.push_back(m.token());
    EXPECT_EQ(tokens, (std::vector<std::string>{"x", "b41", "a"}));
    // Facing 41: raise to 2.5 x 41 (102.5, rounded half away from zero).
    tokens.clear();
    for (const Move& m : g.node("b41").moves) tokens.push_back(m.token());
    EXPECT_EQ(tokens, (std::vector<std::string>{"f", "c", "r103"}));
    // After b41 r103 r258 the next raise (645) is past the stack: all-in.
    tokens.clear();
    for (const Move& m : g.node("b41 r103 r258").moves) tokens.push_back(m.token());
    EXPECT_EQ(tokens, (std::vector<std::string>{"f", "c", "a"}));
}

// The thresholds, one state each: pot 100, stack 200 behind, nothing in on the river.
TEST(Tree, Thresholds) {
    struct {
        const char* bets;
        double add, force, merge;
        const char* moves;
    } cases[] = {
        {"50%,75%", 0, 0, 0, "x b50 b75"},
        {"50%,75%", 0, 0, 0.3, "x b75"},        // 25 apart, within 30 of the pot
        {"50%,75%", 2.0, 0, 0, "x b50 b75 a"},  // 200 behind is at most 200% of the pot
        {"50%,75%", 1.9, 0, 0, "x b50 b75"},
        {"150%", 0, 0.20, 0, "x a"},     // 50 behind < 20% of 400, the pot once called
        {"150%", 0, 0.12, 0, "x b150"},  // 50 behind >= 12% of 400
        {"e", 0, 0, 0, "x a"},           // one street left: the geometric size is all-in
        {"none", 2.0, 0, 0, "x"},
    };
    for (const auto& t : cases) {
        SolveConfig c = game("Td 9d 6h 3c 2s", "AA", "KK", 100, 200, t.bets, "none");
        c.add_allin = t.add;
        c.force_allin = t.force;
        c.merge = t.merge;
        const NodeAnswer root = solve(c, options(1, 1, 1)).node("");
        std::string moves;
        for (const Move& m : root.moves) moves += (moves.empty() ? "" : " ") + m.token();
        EXPECT_EQ(moves, t.moves) << t.bets << " add " << t.add << " force " << t.force << " merge "
                                  << t.merge;
    }
}

// OOP holds the nuts (three sets of kings) and air (six five-threes), IP a bluff-catcher (any
// ace-queen: a pair that beats air and loses to the set); no card of one range meets the
// other's. One bet of the pot, all-in, by OOP alone. At the equilibrium OOP bets every set and
// bluffs so that air is B/(P+B) = 1/2 of its value bets (1.5 of 6 air holdings, 25%), IP calls
// P/(P+B) = 1/2, and OOP's sets win P + B/2 = 150 on average, the air 0: the range 50, IP 50.
TEST(ClosedForm, NutsAndAirAgainstABluffCatcher) {
    SolveConfig c = game("Kh Qd 7c 4s 2h", "KK, 5c3c, 5d3d, 5s3s, 5h3h, 5c3d, 5d3c", "AQ", 100, 100,
                         "a", "none");
    c.sizes[kIp][kRiver].bets = {};
    const SolvedGame g = solve(c, options(0.0005, 5000, 1));
    EXPECT_LE(g.exploitability(), 0.0005);
    const NodeAnswer root = g.node("");
    ASSERT_EQ(root.moves.size(), 2u);  // x, a
    double nuts_bet = 0, air_bet = 0;
    for (const HoldingAnswer& h : root.players[kOop].holdings) {
        const bool nuts = holding_cards(h.holding).low % 13 == 11;
        (nuts ? nuts_bet : air_bet) += h.strategy[1] / (nuts ? 3 : 6);
    }
    EXPECT_NEAR(nuts_bet, 1.0, 0.005);
    EXPECT_NEAR(air_bet, 0.25, 0.005);
    const NodeAnswer facing = g.node("a");
    EXPECT_NEAR(weighted_frequency(facing, 1, kIp), 0.5, 0.005);
    EXPECT_NEAR(root.players[kOop].ev, 50, 0.5);
    EXPECT_NEAR(root.players[kIp].ev, 50, 0.5);
    for (const HoldingAnswer& h : root.players[kOop].holdings) {
        const bool nuts = holding_cards(h.holding).low % 13 == 11;
        EXPECT_NEAR(h.ev, nuts ? 150 : 0, 0.5) << h.holding;
        EXPECT_NEAR(h.equity, nuts ? 1 : 0, 1e-9);
    }
}

// Check it down: with no bet anywhere the value of each range is its equity times the pot,
// which the engine counts by its own exact enumeration (on the flop the tree deals the turn and
// river by suit symmetry, so this also checks the renaming of holdings at chance nodes).
TEST(NoBets, ValueIsTheEnginesEquityTimesThePot) {
    const char* boards[] = {"Td 9d 6h 2c 3s", "Td 9d 6h 2h", "Td 9d 6h"};
    for (const char* board : boards) {
        const SolveConfig c =
            game(board, "AA,KK,T9,98s,A5s,QJs:0.5", "JJ,TT,AT,KQs,87s", 50, 100, "none", "none");
        const SolvedGame g = solve(c, options(0, 1, 3));
        EquityOptions exact;
        exact.method = EquityOptions::Method::kExact;  // however busy the machine
        const EquityResult e = equity({c.oop, c.ip}, c.board, {}, exact);
        const NodeAnswer root = g.node("");
        for (int p = 0; p < 2; ++p) {
            EXPECT_NEAR(root.players[p].ev, e.players[p].equity * 50, 1e-3) << board;
            EXPECT_NEAR(root.players[p].equity, e.players[p].equity, 1e-6) << board;
        }
        EXPECT_NEAR(g.exploitability(), 0, 1e-6) << board;
    }
}

// The values of the two players add up to the pot, at the root and at nodes down the tree
// (with what each has put in); best responses bound each player's value from above, and the
// gap is the exploitability reported.
TEST(Values, ZeroSumAndBestResponseBounds) {
    const SolvedGame g = solve(small_turn(), options(0.01, 60));
    const SolveConfig& c = g.config();
    const SolvedGame::RootValues v = g.root_values();
    EXPECT_NEAR(v.strategy[0] + v.strategy[1], c.pot, 1e-3);
    for (int p = 0; p < 2; ++p) EXPECT_GE(v.best_response[p], v.strategy[p] - 1e-4);
    EXPECT_NEAR((v.best_response[0] + v.best_response[1] - c.pot) / 2 / c.pot, g.exploitability(),
                1e-6);
    for (const char* line : {"", "x", "b20", "b20 c", "b20 c 5c", "x x Ah x", "b20 r50", "a"}) {
        const NodeAnswer a = g.node(line);
        EXPECT_NEAR(a.players[0].ev + a.players[1].ev, a.pot, 1e-3) << line;
        EXPECT_NEAR(a.players[0].equity + a.players[1].equity, 1, 1e-6) << line;
        EXPECT_EQ(a.pot + a.stacks[0] + a.stacks[1], c.pot + 2 * c.stack) << line;
        if (a.kind == NodeAnswer::Kind::kAction) {
            EXPECT_NEAR(std::accumulate(a.frequencies.begin(), a.frequencies.end(), 0.0), 1, 1e-6);
        }
    }
    EXPECT_NEAR(g.node("").players[0].ev, v.strategy[0], 1e-3);
}

// Suit symmetry kept or not: the same strategies; and a card that the tree does not keep
// (5s, with 5c kept) answers as the kept one with clubs and spades exchanged. Ten iterations:
// the two differ only by rounding, which regret matching amplifies as the iterations go on
// (1e-7 after one, 4e-6 after ten, 1e-2 after forty).
TEST(Isomorphism, SameStrategyEitherWay) {
    SolveOptions on = options(0, 10), off = options(0, 10);
    off.isomorphism = false;
    const SolvedGame a = solve(small_turn(), on), b = solve(small_turn(), off);
    EXPECT_LT(tree_size(small_turn(), on).action_nodes, tree_size(small_turn(), off).action_nodes);
    EXPECT_NEAR(a.exploitability(), b.exploitability(), 1e-6);
    for (const char* line : {"", "x", "b20 c 5s", "b20 c 5c x", "x x Qs"}) {
        const NodeAnswer x = a.node(line), y = b.node(line);
        ASSERT_EQ(x.players[0].holdings.size(), y.players[0].holdings.size()) << line;
        for (int p = 0; p < 2; ++p)
            for (std::size_t i = 0; i < x.players[p].holdings.size(); ++i) {
                const HoldingAnswer &hx = x.players[p].holdings[i], &hy = y.players[p].holdings[i];
                ASSERT_EQ(hx.holding, hy.holding);
                EXPECT_NEAR(hx.ev, hy.ev, 1e-3) << line;
                EXPECT_NEAR(hx.weight, hy.weight, 1e-4) << line;
                for (std::size_t m = 0; m < hx.strategy.size(); ++m)
                    EXPECT_NEAR(hx.strategy[m], hy.strategy[m], 1e-4) << line;
            }
    }
}

TEST(Solve, ReproducibleOnAnyThreadCountAndSavedWhole) {
    SolveOptions one = options(0, 12, 1), four = options(0, 12, 4);
    for (const bool compress : {false, true}) {
        one.compress = four.compress = compress;
        const SolvedGame a = solve(small_turn(), one), b = solve(small_turn(), four);
        EXPECT_EQ(a.exploitability(), b.exploitability());
        const std::string path =
            (std::filesystem::temp_directory_path() / "korvane_solver_test.solve").string();
        a.save(path);
        const SolvedGame c = SolvedGame::load(path);
        std::filesystem::remove(path);
        EXPECT_EQ(c.iterations(), 12);
        EXPECT_EQ(c.exploitability(), a.exploitability());
        EXPECT_EQ(c.compressed(), compress);
        // The answers' own walks run on the solve's threads (a loaded game's on every core),
        // and give the same values bit for bit.
        for (const char* line : {"", "b20 c 7s"}) {
            const NodeAnswer x = a.node(line), y = b.node(line), z = c.node(line);
            for (int p = 0; p < 2; ++p) {
                ASSERT_EQ(x.players[p].holdings.size(), y.players[p].holdings.size());
                for (std::size_t i = 0; i < x.players[p].holdings.size(); ++i) {
                    const HoldingAnswer &h = x.players[p].holdings[i],
                                        &k = y.players[p].holdings[i],
                                        &m = z.players[p].holdings[i];
                    EXPECT_EQ(h.strategy, k.strategy);
                    EXPECT_EQ(h.strategy, m.strategy);
                    EXPECT_EQ(h.ev, k.ev);
                    EXPECT_EQ(h.ev, m.ev);
                    EXPECT_EQ(h.equity, k.equity);
                }
            }
        }
        EXPECT_EQ(a.root_values().strategy, b.root_values().strategy);
    }
}

// Both storages reach the target on the small turn game; the line reads sizes by pot share and
// multiple as well as by chips.
TEST(Solve, ReachesTheTargetInBothStorages) {
    for (const bool compress : {false, true}) {
        SolveOptions o = options(0.003, 2000);
        o.compress = compress;
        int calls = 0;
        double last = -1;
        o.progress = [&](const SolveProgress& p) {
            EXPECT_EQ(p.iterations, ++calls);
            if (p.measured) last = p.exploitability;
            return true;
        };
        const SolvedGame g = solve(small_turn(), o);
        EXPECT_LE(g.exploitability(), 0.003) << compress;
        // Told of every iteration, the last one measured: the figure returned.
        EXPECT_EQ(calls, g.iterations());
        EXPECT_EQ(last, g.exploitability());
        EXPECT_EQ(g.node("b50% r2.5x").line, "b20 r50");
    }
}

TEST(Solve, StopsWhenAsked) {
    std::atomic<bool> stop{true};
    SolveOptions o = options(0, 1000);
    o.stop = &stop;
    const SolvedGame g = solve(small_turn(), o);
    EXPECT_EQ(g.iterations(), 1);
    EXPECT_GT(g.exploitability(), 0);  // measured for the strategy returned
    // Stopped by the progress hook between measures: the strategy of that iteration, measured.
    o.stop = nullptr;
    o.check_every = 10;
    o.progress = [](const SolveProgress& p) { return p.iterations < 3; };
    const SolvedGame h = solve(small_turn(), o);
    EXPECT_EQ(h.iterations(), 3);
    const SolvedGame::RootValues v = h.root_values();
    EXPECT_NEAR(h.exploitability(), (v.best_response[0] + v.best_response[1] - 40) / 2 / 40, 1e-6);
}

TEST(Solve, RefusesBadInput) {
    struct {
        SolveConfig config;
        const char* line;
        const char* message;
    } cases[] = {
        {game("Td 9d", "AA", "KK", 10, 10, "a", "none"), "",
         "the board has 2 cards (a solve starts on the flop, turn or river: 3, 4 or 5)"},
        {game("Td 9d 6h", "AA", "KK", 0, 10, "a", "none"), "", "the pot must be positive"},
        {game("Td 9d 6h", "Td9d", "KK", 10, 10, "a", "none"), "", "OOP's range has no holding"},
        {game("Ah Ad 6h", "AsAc", "AsKs", 10, 10, "a", "none"), "", "the two ranges leave no deal"},
        {game("Td 9d 6h 2c 3s", "AA", "KK", 10, 10, "a", "none"), "b5",
         "no move \"b5\" after \"\" (open: x a)"},
        {game("Td 9d 6h 2c", "AA", "KK", 10, 10, "a", "none"), "x x Td",
         "no card \"Td\" after \"x x\" (open: a card off the board)"},
        {game("Td 9d 6h 2c 3s", "AA", "KK", 10, 10, "a", "none"), "x x x",
         "no move \"x\" after \"x x\" (open: nothing, the hand is over)"},
    };
    for (const auto& c : cases) {
        try {
            solve(c.config, options(1, 1, 1)).node(c.line);
            ADD_FAILURE() << c.message << ": nothing thrown";
        } catch (const SolverError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace korvane::solver
