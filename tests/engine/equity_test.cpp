// equity against its definition (the plain enumeration of reference.h) on a table of cases,
// its conservation laws and symmetries, a published figure, the Monte Carlo run's seed and
// threads, each way of sampling against the exact count, the stopping rule over many seeds,
// memory flat in the samples, progress, stops, and the errors.
#include "korvane/engine/equity.h"

#include <gtest/gtest.h>
#include <malloc.h>  // for mallinfo2

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stop_token>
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

    // The automatic method counts what fits its second and samples the rest (three random
    // hands beside aces: hours of counting), or when samples are asked for.
    EXPECT_TRUE(equity_is_exact(ranges_of({"AhAs", "KdKc", "QsJs"}), {}));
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

EquityOptions sampled_options(std::uint64_t samples, std::uint64_t seed, int threads) {
    EquityOptions o;
    o.method = EquityOptions::Method::kSample;
    o.samples = samples;
    o.seed = seed;
    o.threads = threads;
    return o;
}

// Each way of drawing a sample lands within a few standard errors of the exact count, the same
// on one thread and on several: random hands dealt from the cards left; ranges that rarely meet,
// drawn together until they miss; narrow ranges that mostly meet, drawn one after the other
// with the samples weighted (their errors grow with the spread of the weights).
TEST(Equity, EverySamplingAgreesWithTheCount) {
    const struct {
        std::vector<std::string> players;
        const char *board, *dead;
    } kCases[] = {
        {{"random", "random", "random"}, "Kd 9c 4h", ""},
        {{"AhAs", "random", "random"}, "Kd 9c 4h 2s", "Qc"},
        {{"AKs, QQ", "JJ-99, AQo", "random"}, "Qd 8c 3s", ""},
        {{"AA, KK, AK", "AA, AK, KK:0.5", "AK, AA:0.3", "KK, AKs"}, "Qd 8c 3s 2h", ""},
        {{"AA, KK", "AA, KK, QQ", "AK:0.4, KK"}, "Jh 8c 3s", "Ad"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.players) + " on " + c.board);
        const std::vector<Range> players = ranges_of(c.players);
        const CardSet board = CardSet::parse(c.board), dead = CardSet::parse(c.dead);
        // Three random hands have a third each (their count takes a minute); the others are
        // counted.
        const bool all_random = std::all_of(c.players.begin(), c.players.end(),
                                            [](const std::string& p) { return p == "random"; });
        std::vector<double> truth(players.size(), 1.0 / static_cast<double>(players.size()));
        if (!all_random) {
            const EquityResult exact = equity(players, board, dead, exact_options());
            for (std::size_t p = 0; p < players.size(); ++p) truth[p] = exact.players[p].equity;
        }
        const EquityResult one = equity(players, board, dead, sampled_options(100'000, 5, 1));
        const EquityResult five = equity(players, board, dead, sampled_options(100'000, 5, 5));
        EXPECT_FALSE(one.exact);
        EXPECT_EQ(one.outcomes, 100'000u);
        double equities = 0;
        for (std::size_t p = 0; p < players.size(); ++p) {
            const PlayerEquity& s = one.players[p];
            EXPECT_EQ(s.equity, five.players[p].equity) << "player " << p + 1;
            EXPECT_EQ(s.standard_error, five.players[p].standard_error) << "player " << p + 1;
            EXPECT_GT(s.standard_error, 0) << "player " << p + 1;
            EXPECT_NEAR(s.equity, truth[p], 5 * s.standard_error) << "player " << p + 1;
            EXPECT_LE(s.win, s.equity);
            EXPECT_LE(s.equity, s.win + s.tie);
            equities += s.equity;
        }
        EXPECT_NEAR(equities, 1, 1e-9);
    }
}

// Ten players of one narrow range, whose holdings nearly always meet: drawn one after the other
// with weights, the run reaches its precision, and each player has a tenth of the equity (the
// players are alike), within its error bar.
TEST(Equity, TenNarrowOverlappingRanges) {
    const std::vector<Range> players(10, Range::parse("88+, AK, AQ, KQ"));
    EquityOptions o = sampled_options(0, 3, 0);
    o.precision = 0.006;
    const EquityResult r = equity(players, {}, {}, o);
    EXPECT_LE(r.standard_error, 0.006);
    double equities = 0;
    for (const PlayerEquity& p : r.players) {
        EXPECT_GT(p.standard_error, 0);
        EXPECT_NEAR(p.equity, 0.1, 5 * p.standard_error);
        equities += p.equity;
    }
    EXPECT_NEAR(equities, 1, 1e-9);
}

// Run to a precision with many seeds, the error each run reports is the error it has: its
// squared deviations from the exact equity, in units of its reported error, average about 1
// (over 60 runs, between 0.5 and 1.7 but for chances of about one in a thousand), with no bias;
// and every run reached its precision.
TEST(Equity, StoppingRuleReportsTheErrorItHas) {
    const struct {
        std::vector<std::string> players;
        const char* board;
        double precision;
    } kCases[] = {
        {{"AhKh", "random", "random"}, "Qh 7h 2c 9d", 0.001},
        {{"QQ+, AK", "JJ-99, AQs", "KQs, QJs"}, "Qd 8c 3s", 0.001},
        {{"AA, KK, AK", "AA, AK, KK:0.5", "AK, AA:0.3", "KK, AKs"}, "Qd 8c 3s 2h", 0.004},
    };
    constexpr int kRuns = 60;
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::PrintToString(c.players) + " on " + c.board);
        const std::vector<Range> players = ranges_of(c.players);
        const CardSet board = CardSet::parse(c.board);
        const double truth = equity(players, board, {}, exact_options()).players[0].equity;
        double squares = 0, deviations = 0;
        for (int run = 0; run < kRuns; ++run) {
            EquityOptions o = sampled_options(0, 1000 + static_cast<std::uint64_t>(run), 0);
            o.precision = c.precision;
            const EquityResult r = equity(players, board, {}, o);
            EXPECT_LE(r.standard_error, c.precision);
            const double z = (r.players[0].equity - truth) / r.players[0].standard_error;
            squares += z * z;
            deviations += z;
        }
        EXPECT_GT(squares / kRuns, 0.5);
        EXPECT_LT(squares / kRuns, 1.7);
        EXPECT_LT(std::abs(deviations / kRuns), 0.45);
    }
}

// The heap in use while a run goes on does not grow with its samples: a run asked for a
// trillion samples, stopped after a moment, holds no more than one of a thousand.
TEST(Equity, MemoryIsFlatInTheSamples) {
    const std::vector<Range> players = ranges_of({"AKs, QQ", "random", "random"});
    const auto peak_heap = [&](std::uint64_t samples) {
        const std::size_t before = mallinfo2().uordblks;
        std::size_t peak = 0;
        EquityOptions o = sampled_options(samples, 1, 4);
        const auto start = std::chrono::steady_clock::now();
        o.progress = [&](const EquityProgress&) {
            peak = std::max(peak, mallinfo2().uordblks - before);
            return std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300);
        };
        try {
            equity(players, {}, {}, o);
        } catch (const EngineError&) {  // the long run, stopped
        }
        return peak;
    };
    const std::size_t small = peak_heap(1000);
    const std::size_t large = peak_heap(kMaxSamples);
    EXPECT_LT(large, small + (std::size_t{1} << 20)) << small;
}

// A stop request from another thread, or the callback's false, ends a long run soon after:
// within 0.2 s on an idle machine, and within a second here however busy the machine is.
TEST(Equity, StopsSoonAfterItIsAsked) {
    using Clock = std::chrono::steady_clock;
    const struct {
        const char* why;
        std::vector<std::string> players;
        EquityOptions::Method method;
        std::uint64_t samples;
        int threads;
    } kCases[] = {
        {"samples", {"random", "random", "random"}, EquityOptions::Method::kSample, kMaxSamples, 0},
        {"samples on one thread",
         {"AA, KK", "AK, QQ", "random"},
         EquityOptions::Method::kSample,
         kMaxSamples,
         1},
        {"a count", {"AA", "random", "random"}, EquityOptions::Method::kExact, 0, 0},
        {"a count on one thread", {"AKo", "random", "random"}, EquityOptions::Method::kExact, 0, 1},
    };
    for (const auto& c : kCases) {
        for (const bool by_callback : {false, true}) {
            SCOPED_TRACE(std::string(c.why) +
                         (by_callback ? ", by the callback" : ", by a request"));
            EquityOptions o;
            o.method = c.method;
            o.samples = c.samples;
            o.threads = c.threads;
            std::stop_source source;
            o.stop = source.get_token();
            const Clock::time_point start = Clock::now();
            Clock::time_point asked{};
            if (by_callback) {
                o.progress = [&](const EquityProgress&) {
                    if (Clock::now() - start < std::chrono::milliseconds(100)) return true;
                    asked = Clock::now();
                    return false;
                };
            }
            std::jthread stopper([&](const std::stop_token& done) {
                if (by_callback) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (done.stop_requested()) return;
                asked = Clock::now();
                source.request_stop();
            });
            try {
                equity(ranges_of(c.players), {}, {}, o);
                ADD_FAILURE() << "not stopped";
            } catch (const EngineError& e) {
                EXPECT_STREQ(e.what(), "equity: stopped");
            }
            const double late = std::chrono::duration<double>(Clock::now() - asked).count();
            EXPECT_LT(late, 1.0);
        }
    }
}

// Progress tells the truth: the share done at any report past the first tenth is within a
// factor of 1.5 of the true share (of the units the run did in all), so the time left that it
// foretells is sound; the last report has everything done.
TEST(Equity, ProgressTellsTheShareDone) {
    const struct {
        const char* why;
        std::vector<std::string> players;
        const char* board;
        EquityOptions options;
    } kCases[] = {
        {"a count of uneven tasks", {"TT+, AK, AQ", "random"}, "", exact_options(2)},
        {"samples to a precision",
         {"AKs", "random", "random"},
         "",
         [] {
             EquityOptions o = sampled_options(0, 1, 2);
             o.precision = 0.0001;
             return o;
         }()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        std::vector<EquityProgress> reports;
        EquityOptions o = c.options;
        o.progress = [&](const EquityProgress& p) {
            reports.push_back(p);
            return true;
        };
        equity(ranges_of(c.players), CardSet::parse(c.board), {}, o);
        ASSERT_GE(reports.size(), 3u) << "a run too short to judge";
        EXPECT_EQ(reports.back().done, reports.back().total);
        const auto all = static_cast<double>(reports.back().done);
        for (std::size_t i = 1; i < reports.size(); ++i)
            EXPECT_GE(reports[i].done, reports[i - 1].done);
        for (const EquityProgress& p : reports) {
            EXPECT_LE(p.done, p.total);
            const double share = static_cast<double>(p.done) / static_cast<double>(p.total);
            const double truth = static_cast<double>(p.done) / all;
            if (truth < 0.1 || share >= 1) continue;
            EXPECT_GT(share, truth / 1.5) << p.done << " of " << p.total << ", truly of " << all;
            EXPECT_LT(share, truth * 1.5) << p.done << " of " << p.total << ", truly of " << all;
        }
    }
}

TEST(Equity, BadOptionsAreErrorsNamingThem) {
    const auto refusal = [](const EquityOptions& o) {
        try {
            equity(ranges_of({"AA", "KK"}), {}, {}, o);
        } catch (const EngineError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EquityOptions o = sampled_options(kMaxSamples + 1, 1, 1);
    EXPECT_EQ(refusal(o), "equity: samples is at most 1000000000000, not 1000000000001");
    for (const double p : {-0.01, 1e-7, 0.2, std::nan("")}) {
        o = sampled_options(0, 1, 1);
        o.precision = p;
        EXPECT_EQ(
            refusal(o).rfind("equity: precision is 0 (the default) or 0.000001 to 0.1, not ", 0),
            0u)
            << refusal(o);
    }
}

}  // namespace
}  // namespace korvane
