// equity against its definition (the plain enumeration of reference.h) on a table of cases,
// its conservation laws and symmetries, a published figure, the Monte Carlo run's seed and
// threads, progress, and the errors.
#include "korvane/engine/equity.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "korvane/engine/error.h"
#include "reference.h"

namespace korvane {
namespace {

std::vector<Range> ranges_of(const std::vector<std::string>& texts) {
    std::vector<Range> out;
    for (const std::string& t : texts) out.push_back(Range::parse(t));
    return out;
}

EquityOptions exact_options(int threads = 0) {
    EquityOptions o;
    o.method = EquityOptions::Method::kExact;
    o.threads = threads;
    return o;
}

TEST(Equity, EqualsThePlainEnumeration) {
    const struct {
        std::vector<std::string> players;
        const char *board, *dead;
    } kCases[] = {
        // Pairs, before the flop too; a dominated hand.
        {{"AhAs", "KdKc"}, "2c 7d 9h", ""},
        {{"AhAs", "KcKd"}, "2c 2d 7h", ""},  // clubs and diamonds swap: one orbit of suits
        // Before the flop with the low cards dead: hearts and spades, clubs and diamonds swap,
        // and either pair of suits can make a flush.
        {{"AhAs", "KdKc"}, "", "2c 2d 2h 2s 3c 3d 3h 3s 4c 4d 4h 4s 5c 5d 5h 5s 6c 6d 6h 6s 7c 7d"},
        {{"AhKd", "AcQs"}, "Kc 7h 2d 5s", ""},
        {{"7c7d", "AhKs"}, "", "2c 3c 4c 5c 6c 8c 9c Tc Jc Qc Kc Ac 2d 3d 4d 5d 6d 8d 9d Td"},
        // A board that plays: every player ties.
        {{"2c3d", "4h5s", "2s3s"}, "Ah Kh Qh Jh Th", ""},
        // Flushes: made, drawing, four to a suit on the turn, a suited range.
        {{"AhKh", "QsQd"}, "2h 7h 9c", ""},
        {{"Ah2c", "KdKs", "Qh3h"}, "Th 8h 3d 2h", ""},
        {{"AKs", "QQ, JTs"}, "Ts 9s 2d", ""},
        // Weights, and a holding named twice.
        {{"AA:0.5, KK, AKs:0.25, AsKs:0.75", "QQ+, AK:0.3"}, "Js 9s 2d", ""},
        // Dead cards.
        {{"AhAs", "KdKc"}, "2c 7d 9h", "Kh Ad"},
        {{"AA, KK", "QQ+"}, "Jc 8d 3h 9c", "Ac Kc"},
        // Players of one range (twins), two and three of them, beside another.
        {{"QQ+, AK", "JJ", "QQ+, AK"}, "Qd 7c 2h 5s", ""},
        {{"AA, KK, 72o", "AA, KK, 72o", "AA, KK, 72o"}, "Ah 7d 2s 9c", "Kc"},
        // Three players with ranges, and ten players.
        {{"AhAs", "KdKc", "QQ, JTs"}, "Qs 7d 2c", ""},
        {{"AhAs", "KdKc", "QcQd", "JhJs", "Th9h", "8c8d", "7s6s", "5h5d", "Ac2d", "KhQh"},
         "2s 3c 4d",
         ""},
        {{"AA", "KhKs", "QcQd", "JJ", "TcTd", "9s9h", "8c8d", "7h7s", "6c6d", "55"},
         "2c 3d 4h 4s",
         ""},
    };
    for (const auto& c : kCases) {
        std::string name;
        for (const std::string& p : c.players) name += p + " / ";
        SCOPED_TRACE(name + c.board + " / " + c.dead);
        const std::vector<Range> players = ranges_of(c.players);
        const CardSet board = CardSet::parse(c.board), dead = CardSet::parse(c.dead);
        const EquityResult got = equity(players, board, dead, exact_options());
        const EquityResult want = reference::equity(players, board, dead);
        EXPECT_TRUE(got.exact);
        EXPECT_EQ(got.outcomes, want.outcomes);
        EXPECT_EQ(got.standard_error, 0);
        ASSERT_EQ(got.players.size(), players.size());
        double equities = 0;
        for (std::size_t p = 0; p < players.size(); ++p) {
            EXPECT_NEAR(got.players[p].win, want.players[p].win, 1e-12) << "player " << p + 1;
            EXPECT_NEAR(got.players[p].tie, want.players[p].tie, 1e-12) << "player " << p + 1;
            EXPECT_NEAR(got.players[p].equity, want.players[p].equity, 1e-12) << "player " << p + 1;
            equities += got.players[p].equity;
        }
        EXPECT_NEAR(equities, 1, 1e-12);
    }
}

// Every one of the 1,712,304 boards counted, and the share of aces against kings the poker
// literature gives (about 82 %); two players of one range have the same equity, 1/2 each.
TEST(Equity, ConservationAndSymmetry) {
    const EquityResult aa = equity(ranges_of({"AhAs", "KdKc"}), {}, {}, exact_options());
    EXPECT_EQ(aa.outcomes, 1712304u);  // 48 choose 5
    EXPECT_GT(aa.players[0].equity, 0.81);
    EXPECT_LT(aa.players[0].equity, 0.83);
    EXPECT_DOUBLE_EQ(aa.players[0].win + aa.players[1].win + aa.players[0].tie, 1);
    EXPECT_DOUBLE_EQ(aa.players[0].tie, aa.players[1].tie);

    const EquityResult same =
        equity(ranges_of({"random", "random"}), CardSet::parse("Ah 7c 2d 9s"), {}, exact_options());
    EXPECT_EQ(same.outcomes, 48u * 47 / 2 * 46 * 45 / 2 * 44);
    EXPECT_DOUBLE_EQ(same.players[0].equity, 0.5);
    EXPECT_DOUBLE_EQ(same.players[0].win, same.players[1].win);
}

// The same answer on one thread and on many; the sample with a seed is the same too, and
// lands within a few standard errors of the exact one.
TEST(Equity, ThreadsAndSeeds) {
    const std::vector<Range> players = ranges_of({"AKs, QQ", "JJ-99, AQo"});
    const CardSet board = CardSet::parse("Qd 8c 3s");
    const EquityResult one = equity(players, board, {}, exact_options(1));
    const EquityResult many = equity(players, board, {}, exact_options(7));
    EXPECT_EQ(one.players[0].equity, many.players[0].equity);
    EXPECT_EQ(one.players[1].win, many.players[1].win);

    EquityOptions sampled;
    sampled.method = EquityOptions::Method::kSample;
    sampled.samples = 200'000;
    sampled.seed = 42;
    sampled.threads = 1;
    const EquityResult s1 = equity(players, board, {}, sampled);
    sampled.threads = 5;
    const EquityResult s5 = equity(players, board, {}, sampled);
    EXPECT_FALSE(s1.exact);
    EXPECT_EQ(s1.outcomes, 200'000u);
    EXPECT_EQ(s1.players[0].equity, s5.players[0].equity);
    EXPECT_EQ(s1.standard_error, s5.standard_error);
    EXPECT_GT(s1.standard_error, 0);
    EXPECT_NEAR(s1.players[0].equity, one.players[0].equity, 5 * s1.players[0].standard_error);
    sampled.seed = 43;
    EXPECT_NE(equity(players, board, {}, sampled).players[0].equity, s1.players[0].equity);

    // Players dealt from the cards left (uniform ranges) beside one drawn: still the exact odds.
    const std::vector<Range> three = ranges_of({"AhAs", "random", "random"});
    const CardSet turn = CardSet::parse("Kd 9c 4h 2s");
    const EquityResult counted = equity(three, turn, {}, exact_options());
    const EquityResult drawn = equity(three, turn, {}, sampled);
    for (int p = 0; p < 3; ++p)
        EXPECT_NEAR(drawn.players[p].equity, counted.players[p].equity,
                    5 * drawn.players[p].standard_error);

    // The automatic method counts what fits the budget and samples the rest, or when samples
    // are asked for.
    EXPECT_TRUE(equity_is_exact(ranges_of({"AhAs", "random", "random"}), {}));
    EXPECT_FALSE(equity_is_exact(ranges_of({"AhAs", "random", "random", "random"}), {}));
    EXPECT_TRUE(equity_is_exact(ranges_of({"AhAs", "random", "random", "random"}), {}, {},
                                exact_options()));
    EquityOptions asked;
    asked.samples = 1000;
    EXPECT_FALSE(equity_is_exact(ranges_of({"AhAs", "KdKc"}), {}, {}, asked));

    // Samples asked for with the automatic method sample.
    EquityOptions automatic;
    automatic.samples = 1000;
    EXPECT_FALSE(equity(players, board, {}, automatic).exact);
    EXPECT_TRUE(equity(players, board, {}, EquityOptions{}).exact);
}

// Progress comes on the calling thread, ends with every task done, and can stop the run.
TEST(Equity, ProgressAndStop) {
    const std::vector<Range> players = ranges_of({"AsKs", "random"});
    const CardSet board = CardSet::parse("2c 7d 9h");
    EquityOptions o = exact_options(3);
    const std::thread::id caller = std::this_thread::get_id();
    EquityProgress last{0, 0, 0};
    int calls = 0;
    o.progress = [&](const EquityProgress& p) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_LE(p.done, p.total);
        last = p;
        ++calls;
        return true;
    };
    equity(players, board, {}, o);
    EXPECT_GE(calls, 1);
    EXPECT_EQ(last.done, last.total);
    EXPECT_GT(last.total, 0u);

    o.progress = [](const EquityProgress&) { return false; };
    for (const int threads : {1, 3}) {
        o.threads = threads;
        try {
            equity(players, board, {}, o);
            ADD_FAILURE() << "not stopped";
        } catch (const EngineError& e) {
            EXPECT_STREQ(e.what(), "equity: stopped");
        }
    }
}

TEST(Equity, BadInputIsAnErrorNamingIt) {
    const struct {
        std::vector<std::string> players;
        const char *board, *dead, *message;
    } kCases[] = {
        {{"AA"}, "", "", "equity needs 2 to 10 players, not 1"},
        {{"AA", "KK", "QQ", "JJ", "TT", "99", "88", "77", "66", "55", "44"},
         "",
         "",
         "equity needs 2 to 10 players, not 11"},
        {{"AA", "KK"}, "2c 3d", "", "a board has 0, 3, 4 or 5 cards, not 2"},
        {{"AA", "KK"}, "2c 3d 4h", "4h", "4h is both a board card and a dead card"},
        {{"AA", "AhKh"},
         "Kh 7c 2d",
         "",
         "player 2 has no holding that misses the board and the dead cards"},
        {{"AhKh", "AhQd"},
         "",
         "",
         "equity: the players' holdings always share a card; there is no deal"},
        {{"AA", "AA", "AA"},
         "",
         "",
         "equity: the players' holdings always share a card; there is no deal"},
    };
    EquityOptions negative;
    negative.threads = -1;
    try {
        equity(ranges_of({"AA", "KK"}), {}, {}, negative);
        ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(), "equity: threads is 0 (one per core) or more, not -1");
    }
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.message);
        try {
            equity(ranges_of(c.players), CardSet::parse(c.board), CardSet::parse(c.dead),
                   exact_options());
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace korvane
