// The computer players: legal, repeatable moves at every level, the clear calls and folds, the
// solver's strategy that the hard level plays heads-up, and the ranges that it reads from an
// opponent's moves.
#include "korvane/bots/bots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "korvane/bots/simulation.h"
#include "support/scripted_table.h"

namespace korvane::standard {
namespace {

using testing::cards_of;

const std::array<std::string, kSeats> kNames = {"S0", "S1", "S2", "S3", "S4", "S5"};

// Returns the table after the given moves of a hand of $1000 stacks.
Table played(const std::array<std::string, kSeats>& holes, const char* board, const char* moves,
             int button = 0) {
    constexpr std::array<int, kSeats> kStacks = {1000, 1000, 1000, 1000, 1000, 1000};
    return testing::played(kNames, kStacks, button, holes, board, moves);
}

// play_match aborts at a refused move and at chips that do not add up; the same seed plays the
// same match.
TEST(Bots, EveryLevelPlaysLegalRepeatableMoves) {
    const std::array<Level, kSeats> levels = {Level::kEasy, Level::kNormal, Level::kHard,
                                              Level::kCoin, Level::kHard,   Level::kNormal};
    const MatchResult a = play_match(levels, 60, 11);
    const MatchResult b = play_match(levels, 60, 11);
    const MatchResult c = play_match(levels, 60, 12);
    EXPECT_EQ(a.won, b.won);
    EXPECT_NE(a.won, c.won);
    std::int64_t sum = 0;
    for (std::int64_t w : a.won) sum += w;
    EXPECT_EQ(sum, 0);
}

// Facing an all-in for every chip before the flop: aces call it, seven-deuce folds, at every
// level but the coin's.
TEST(Bots, ClearCallsAndFolds) {
    for (const char* hole : {"Ac Ad", "7c 2d"}) {
        for (Level level : {Level::kEasy, Level::kNormal, Level::kHard}) {
            SCOPED_TRACE(std::string(hole) + " at level " +
                         std::to_string(static_cast<int>(level)));
            const Table t = played({"Kh Qh", "9s 9h", "8s 8h", "Ks Js", hole, "3s 4s"}, "", "3:a");
            ASSERT_EQ(t.to_act, kHumanSeat);
            SeededDraws draws(5);
            const Action a = Bot(level, kHumanSeat).decide(t, draws);
            if (hole[0] == 'A') {
                EXPECT_TRUE(a.move == Move::kCall || a.move == Move::kAllIn);
            } else {
                EXPECT_EQ(a.move, Move::kFold);
            }
        }
    }
}

// Facing an open of three big blinds with three seats still to act, the best hands re-raise
// at every level: the seats behind mostly fold and take nothing from their value.
TEST(Bots, BestHandsReraiseAnOpen) {
    for (Level level : {Level::kEasy, Level::kNormal, Level::kHard}) {
        for (const char* hole : {"Ac Ad", "Kc Kd", "Qc Qd", "Ah Kh", "7c 2d"}) {
            SCOPED_TRACE(std::string(hole) + " at level " +
                         std::to_string(static_cast<int>(level)));
            // The button on seat 5: seat 2 opens, seat 3 folds, seat 4 has 5, 0 and 1 behind.
            const Table t =
                played({"Kh Qh", "9s 9h", "8s 8h", "Ks Js", hole, "3s 4s"}, "", "2:r60 3:f", 5);
            ASSERT_EQ(t.to_act, kHumanSeat);
            int raises = 0;
            int folds = 0;
            for (int seed = 0; seed < 200; ++seed) {
                SeededDraws draws(static_cast<std::uint64_t>(seed));
                const Action a = Bot(level, kHumanSeat).decide(t, draws);
                raises += a.move == Move::kRaise || a.move == Move::kAllIn;
                folds += a.move == Move::kFold;
            }
            if (hole[0] == '7') {
                EXPECT_EQ(folds, 200);
            } else {
                EXPECT_GE(raises, 190);
            }
        }
    }
}

// A pre-flop all in for every chip of ours, at the same real price (our $1000 against the
// shover's $1000 and the blinds): the decision must not move with the chips that the shover
// has above ours, which we cannot win.
TEST(Bots, AllInCallsDoNotMoveWithTheShoversDeeperStack) {
    for (Level level : {Level::kEasy, Level::kNormal, Level::kHard}) {
        for (const char* hole : {"6c 5d", "Ac 9d", "7c 7d", "Kc Jd", "Qc Td"}) {
            SCOPED_TRACE(std::string(hole) + " at level " +
                         std::to_string(static_cast<int>(level)));
            std::array<Move, 40> first{};
            for (int shover : {1000, 2230, 5000}) {
                const std::array<int, kSeats> stacks = {1000, 1000, 1000, shover, 1000, 1000};
                const Table t =
                    testing::played(kNames, stacks, 0,
                                    {"Kh Qh", "9s 9h", "8s 8h", "Ks Js", hole, "3s 4s"}, "", "3:a");
                ASSERT_EQ(t.to_act, kHumanSeat);
                for (int seed = 0; seed < 40; ++seed) {
                    SeededDraws draws(static_cast<std::uint64_t>(seed));
                    const Move m = Bot(level, kHumanSeat).decide(t, draws).move;
                    if (shover == 1000) first[seed] = m;
                    EXPECT_EQ(m, first[seed]) << "shover $" << shover << ", draw " << seed;
                }
            }
        }
    }
}

// After the flop, heads-up: a hand with no pair folds to a bet of the pot on the river and to an
// all in on the turn, and the nuts bets when checked to, at every level (easy checks some).
TEST(Bots, AfterTheFlopAirFoldsAndTheNutsBets) {
    const std::array<std::string, kSeats> holes = {"2c 3c", "2d 3d", "2h 3h", "Ks Js", "", "4d 5d"};
    // Seat 3 opens, seat 4 calls, the blinds fold; the flop and the turn are checked, and on
    // the river seat 3 bets the pot ($150), or on the turn it goes all in, or the river is
    // checked to seat 4.
    const struct {
        const char* spot;
        const char* hole;
        const char* moves;
        bool nuts;
    } kCases[] = {
        {"no pair facing the pot on the river", "7c 2s",
         "3:r60 4:c 5:f 0:f 1:f 2:f 3:k 4:k 3:k 4:k 3:r150", false},
        {"no pair facing an all in on the turn", "7c 2s", "3:r60 4:c 5:f 0:f 1:f 2:f 3:k 4:k 3:a",
         false},
        {"the nuts checked to on the river", "Ad Td",
         "3:r60 4:c 5:f 0:f 1:f 2:f 3:k 4:k 3:k 4:k 3:k", true},
    };
    for (const auto& c : kCases) {
        for (Level level : {Level::kEasy, Level::kNormal, Level::kHard}) {
            SCOPED_TRACE(std::string(c.spot) + " at level " +
                         std::to_string(static_cast<int>(level)));
            std::array<std::string, kSeats> h = holes;
            h[kHumanSeat] = c.hole;
            const Table t = played(h, "Kd Qh 9s 4c Jc", c.moves);
            ASSERT_EQ(t.to_act, kHumanSeat);
            int bets = 0;
            int folds = 0;
            for (int seed = 0; seed < 50; ++seed) {
                SeededDraws draws(static_cast<std::uint64_t>(seed));
                const Move m = Bot(level, kHumanSeat).decide(t, draws).move;
                bets += m == Move::kRaise || m == Move::kAllIn;
                folds += m == Move::kFold;
            }
            if (c.nuts) {
                EXPECT_GE(bets, level == Level::kEasy ? 20 : 45);
            } else {
                EXPECT_EQ(folds, 50);
            }
        }
    }
}

// Returns the token of the solver's move that a bot's move makes ("x", "c", "f", "bN", "a").
std::string token_of(const Action& a) {
    switch (a.move) {
        case Move::kFold:
            return "f";
        case Move::kCheck:
            return "x";
        case Move::kCall:
            return "c";
        case Move::kAllIn:
            return "a";
        case Move::kRaise:
            return "b" + std::to_string(a.to);
    }
    return "?";
}

// The hard level's tree from the start of the street of `t`: the board so far, the $150 pot and
// $940 behind of the hand below, two thirds of the pot and all in on every street to come, and
// the opponent's (out of position) bet of `faced` pots, if any, its one size on the street.
void expect_heads_up_tree(const solver::SolveConfig& config, const Table& t, double faced) {
    EXPECT_EQ(config.board.size(), t.board.size());
    EXPECT_EQ(config.pot, 150);
    EXPECT_EQ(config.stack, 940);
    const int street = static_cast<int>(t.board.size()) - 3;
    const std::vector<solver::BetSize> bets = {{solver::BetSize::Kind::kPot, 0.66}};
    const std::vector<solver::BetSize> raises = {{solver::BetSize::Kind::kAllIn, 0}};
    const std::vector<solver::BetSize> their_bet = {{solver::BetSize::Kind::kPot, faced}};
    for (int s = street; s < solver::kStreets; ++s) {
        EXPECT_EQ(config.sizes[solver::kIp][s].bets, bets);
        EXPECT_EQ(config.sizes[solver::kIp][s].raises, raises);
        EXPECT_EQ(config.sizes[solver::kOop][s].bets, faced > 0 && s == street ? their_bet : bets);
    }
}

// Heads-up on the river, the hard level plays the strategy of the river's tree from its pot and
// stacks, the bet it faces at its own size; the turn it plays by the rules. The moves drawn over
// many seeds come as often as our holding's strategy at the node, solved here apart from the
// bot, gives them.
TEST(Bots, HardPlaysTheSolvedStrategyHeadsUp) {
    const std::array<std::string, kSeats> holes = {"2c 3c", "2d 3d", "2h 3h", "Ks Js", "", "4d 5d"};
    // Seat 3 opens to $60, seat 4 calls, the blinds fold: $150 in the pot, $940 behind. The flop
    // and the turn are checked; on the river seat 3 checks to us or bets $120 (four fifths of
    // the pot).
    const struct {
        const char* spot;
        const char* hole;
        const char* moves;
        const char* node;  // our node in the tree, as the moves reach it
        double faced;      // the bettor's one size on the street, as a share of the pot
    } kCases[] = {
        {"checked to on the river", "Qd Tc", "3:r60 4:c 5:f 0:f 1:f 2:f 3:k 4:k 3:k 4:k 3:k", "x",
         0},
        {"facing 80% on the river", "Ad Td", "3:r60 4:c 5:f 0:f 1:f 2:f 3:k 4:k 3:k 4:k 3:r120",
         "b120", 0.8},
    };
    {
        // The turn, heads-up, is played by the rules.
        std::array<std::string, kSeats> h = holes;
        h[kHumanSeat] = "Qd Tc";
        const Table turn = played(h, "Kd Qh 9s 4c Jc", "3:r60 4:c 5:f 0:f 1:f 2:f 3:k 4:k 3:k");
        ASSERT_EQ(turn.to_act, kHumanSeat);
        EXPECT_FALSE(Bot(Level::kHard, kHumanSeat).solved_tree(turn).has_value());
    }
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.spot);
        std::array<std::string, kSeats> h = holes;
        h[kHumanSeat] = c.hole;
        const Table t = played(h, "Kd Qh 9s 4c Jc", c.moves);
        ASSERT_EQ(t.to_act, kHumanSeat);
        const Bot bot(Level::kHard, kHumanSeat);
        const std::optional<SolvedTree> tree = bot.solved_tree(t);
        ASSERT_TRUE(tree.has_value());
        const solver::SolveConfig& config = tree->config;
        expect_heads_up_tree(config, t, c.faced);

        const solver::SolvedGame game = solver::solve(config, tree->options);
        const solver::NodeAnswer node = game.node(c.node);
        ASSERT_EQ(node.player, solver::kIp);
        const std::vector<int> hole = cards_of(c.hole);
        const int ours = holding_index(hole[0], hole[1]);
        const auto answer = std::find_if(
            node.players[solver::kIp].holdings.begin(), node.players[solver::kIp].holdings.end(),
            [&](const solver::HoldingAnswer& a) { return a.holding == ours; });
        ASSERT_NE(answer, node.players[solver::kIp].holdings.end());
        std::map<std::string, int> drawn;
        constexpr int kDraws = 1000;
        for (int seed = 0; seed < kDraws; ++seed) {
            SeededDraws draws(static_cast<std::uint64_t>(seed));
            ++drawn[token_of(bot.decide(t, draws))];
        }
        int matched = 0;
        for (std::size_t m = 0; m < node.moves.size(); ++m) {
            const double p = answer->strategy[m];
            const int n = drawn[node.moves[m].token()];
            matched += n;
            // Five standard deviations of a count of kDraws draws, and one draw.
            EXPECT_NEAR(n, p * kDraws, 5 * std::sqrt(kDraws * p * (1 - p)) + 1)
                << node.moves[m].token();
        }
        EXPECT_EQ(matched, kDraws);
    }
}

// Returns a range's weight of a holding (1 before any move).
float weight_of(const Range& r, const char* holding) {
    const std::vector<int> c = cards_of(holding);
    return static_cast<float>(r.weight(holding_index(c[0], c[1])));
}

TEST(Bots, HardReadsRangesFromMoves) {
    // Before the flop: a raise leaves aces nearly whole and seven-deuce nearly out; a call keeps
    // more of the middle; the big blind's check keeps everything.
    const Table raised =
        played({"2c 3c", "2d 3d", "2h 3h", "Kc Qc", "5s 4s", "6d 6c"}, "", "3:r60 4:c");
    const Range raiser = opponent_range(raised, 3, 4, 1.0);
    EXPECT_GT(weight_of(raiser, "Ah As"), 0.95f);
    EXPECT_LT(weight_of(raiser, "7h 2s"), 0.05f);
    const Range caller = opponent_range(raised, 4, 3, 1.0);
    EXPECT_GT(weight_of(caller, "Td 9d"), weight_of(raiser, "Td 9d"));
    // Our own cards are no holding of theirs.
    EXPECT_EQ(weight_of(raiser, "5s 4h"), 0.0f);
    // Trust: a seat that bets all the time is read less strongly.
    EXPECT_GT(weight_of(opponent_range(raised, 3, 4, 0.2), "7h 2s"),
              100 * weight_of(raiser, "7h 2s"));

    // After the flop: a bet makes a made hand on the board likelier than nothing.
    const Table bet = played({"2c 3c", "2d 3d", "Js Tc", "Kc Qc", "5s 4s", "6d 6c"}, "Kd 8h 3s",
                             "3:c 4:c 5:f 0:f 1:c 2:k 1:k 2:r40 3:f");
    ASSERT_EQ(bet.to_act, kHumanSeat);
    const Range bettor = opponent_range(bet, 2, 4, 1.0);
    EXPECT_GT(weight_of(bettor, "Kh Th"), 3 * weight_of(bettor, "7c 6s"));
}

}  // namespace
}  // namespace korvane::standard
