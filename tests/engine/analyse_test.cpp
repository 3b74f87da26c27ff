// analyse against its definitions (the plain enumeration of reference.h) on a table of cases,
// against analyse_flop on random flops, and on the published values.
#include "korvane/engine/analyse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "korvane/engine/error.h"
#include "korvane/engine/fast_flop.h"
#include "reference.h"
#include "support/random.h"

namespace korvane {
namespace {

// Every field of two analyses: equal, or within tol of each other for weights that are not
// whole multiples of a small fraction.
void expect_same(const Analysis& got, const Analysis& want, double tol) {
    EXPECT_EQ(got.value, want.value);
    EXPECT_EQ(got.holdings, want.holdings);
    EXPECT_NEAR(got.ahead, want.ahead, tol);
    EXPECT_NEAR(got.tied, want.tied, tol);
    EXPECT_NEAR(got.behind, want.behind, tol);
    for (int now = 0; now < 3; ++now)
        for (int end = 0; end < 3; ++end)
            EXPECT_NEAR(got.hp[now][end], want.hp[now][end], tol * 1000)
                << "hp[" << now << "][" << end << "]";
    EXPECT_NEAR(got.strength, want.strength, 1e-12);
    EXPECT_NEAR(got.ppot, want.ppot, 1e-12);
    EXPECT_NEAR(got.npot, want.npot, 1e-12);
    EXPECT_NEAR(got.ehs, want.ehs, 1e-12);
    EXPECT_NEAR(got.ehs2, want.ehs2, 1e-12);
}

TEST(Analyse, EqualsThePlainEnumeration) {
    const struct {
        const char *ours, *board, *range, *dead;
    } kCases[] = {
        // Pairs and dominated hands on every street.
        {"KcKd", "Ks 7h 2c", "QQ+, AKs", ""},
        {"AhQh", "Ad 9c 4s", "AK, AQ, A9s", ""},
        {"AhQh", "Ad 9c 4s 4d", "AK, AQ, 99, 44:0.5", ""},
        {"9h8h", "7h 6c 2h Kd", "random", ""},
        {"AcKd", "As Kh 7c 7d 2s", "random", ""},
        // A board that plays: everyone ties with the royal flush, or with the straight.
        {"2c3d", "Ah Kh Qh Jh Th", "random", ""},
        {"2c2d", "9s Tc Jd Qh Kc", "random", ""},
        // Flush boards: three of a suit on the flop, two and a fourth to come, five on the river.
        {"Ah5h", "Kh 9h 2h", "random", ""},
        {"7s6s", "As Ks 2s 9d", "random", ""},
        {"2h3c", "Ah Kh Qh 9h 8h", "random", ""},
        // Weights (the last term wins), and weights that are no small fractions.
        {"JcJs", "Tc 9c 2d", "A2+:0.25, AA:0.5, T9s, 99:0.75, AhKh:0.3, 22-55", ""},
        {"JcJs", "Tc 9c 2d Ks", "AA:0.123456789, T9:0.987654321, KQs:0.31415926535", ""},
        {"9c9d", "Tc 8h 2c", "QQ+:0.123456789, T9:0.987654321, Tc8c, AcKc:0.31415926535", ""},
        // Dead cards, and a range that the cards seen leave empty.
        {"AsKs", "Qs Js 4d", "random", "Ts 9s 8s"},
        {"AsKs", "Qs Js 4d 4c", "TT+, QJ, 9s8s", "Th"},
        {"AhAs", "2c 7d 9h", "AhAd, AsAc", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.ours) + " / " + c.board + " / " + c.range + " / " + c.dead);
        const CardSet ours = CardSet::parse(c.ours), board = CardSet::parse(c.board),
                      dead = CardSet::parse(c.dead);
        const Range range = Range::parse(c.range);
        expect_same(analyse(ours, board, range, dead), reference::analyse(ours, board, range, dead),
                    1e-9);
    }
}

// Weights of thirds and sevenths, set one by one: neither side may round them away.
TEST(Analyse, WeightsSetOneByOne) {
    Range range;
    SplitMix64 draws(5);
    for (int h = 0; h < kHoldings; h += 1 + draws.below(7))
        range.set_weight(h, (1 + draws.below(21)) / 21.0);
    const CardSet ours = CardSet::parse("Td9d"), board = CardSet::parse("8d 7c 2d As");
    expect_same(analyse(ours, board, range), reference::analyse(ours, board, range), 1e-9);
}

// Every field of two analyses, bit for bit.
void expect_identical(const Analysis& got, const Analysis& want) {
    EXPECT_EQ(got.value, want.value);
    EXPECT_EQ(got.holdings, want.holdings);
    EXPECT_EQ(got.ahead, want.ahead);
    EXPECT_EQ(got.tied, want.tied);
    EXPECT_EQ(got.behind, want.behind);
    for (int now = 0; now < 3; ++now)
        for (int end = 0; end < 3; ++end)
            EXPECT_EQ(got.hp[now][end], want.hp[now][end]) << "hp[" << now << "][" << end << "]";
    EXPECT_EQ(got.strength, want.strength);
    EXPECT_EQ(got.ppot, want.ppot);
    EXPECT_EQ(got.npot, want.npot);
    EXPECT_EQ(got.ehs, want.ehs);
    EXPECT_EQ(got.ehs2, want.ehs2);
}

// A random deal: two hole cards, board_cards on the board (of two suits drawn first when
// two_suits, so that three and more of a suit come often) and 0 .. most_dead - 1 dead cards.
struct Deal {
    CardSet ours, board, dead;
};
Deal random_deal(SplitMix64& draws, int board_cards, bool two_suits, int most_dead) {
    const int suits[2] = {draws.below(4), draws.below(4)};
    CardSet seen;
    auto draw = [&](bool on_board) {
        int c;
        do
            c = on_board && two_suits ? suits[draws.below(2)] * 13 + draws.below(13)
                                      : draws.below(52);
        while (seen.contains(c));
        seen = seen | CardSet::of(c);
        return CardSet::of(c);
    };
    Deal d;
    for (int i = 0; i < 2; ++i) d.ours = d.ours | draw(false);
    for (int i = 0; i < board_cards; ++i) d.board = d.board | draw(true);
    for (int i = draws.below(most_dead); i > 0; --i) d.dead = d.dead | draw(false);
    return d;
}

// A river adds up its holdings' weights in holding order, as the plain enumeration does: the
// same numbers bit for bit, whatever the weights, on boards of every suit pattern (no flush;
// three, four and five of a suit; straight flushes to make), paired boards, dead cards, and
// the deuce of clubs (deck index 0) seen or not.
TEST(Analyse, RiverIsThePlainEnumerationBitForBit) {
    const struct {
        const char *ours, *board, *range, *dead;
    } kCases[] = {
        {"AdQc", "3h 4c Jh 9s Qd", "random", ""},
        {"8d7d", "9d 6c 2d Kd 3s", "random", ""},
        {"Ah5c", "Kh 9h 2h 7h 3d", "random:0.3", ""},
        {"Qh2c", "9h 8h 7h 6h 2d", "AA:0.123456789, T9:0.987654321, 5h4h, QJs:0.7", ""},
        {"2c3d", "Ah Kh Qh Jh Th", "random", ""},
        {"3c4d", "9s 8s 6s 5s 2s", "random:0.1", "7s"},
        {"7c7d", "7h 7s Kd Kc 2c", "QQ+:0.123456789, K7:0.987654321, 22, 72", ""},
        {"2c2d", "2h 3c 4c 5c 9d", "A2+:0.25, 33:0.75, 6c5c, 22", "Ac"},
        {"AsKs", "Qs Js 4d 4c 2h", "random:0.01, TT+, QJ, 9s8s", "Ts Th 3c 3d"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.ours) + " / " + c.board + " / " + c.range + " / " + c.dead);
        const CardSet ours = CardSet::parse(c.ours), board = CardSet::parse(c.board),
                      dead = CardSet::parse(c.dead);
        const Range range = Range::parse(c.range);
        expect_identical(analyse(ours, board, range, dead),
                         reference::analyse(ours, board, range, dead));
    }
    // Random rivers (every other one of two suits only), random dead cards, and ranges of
    // weights in 21sts over holdings picked at random.
    SplitMix64 draws(23);
    for (int n = 0; n < 40; ++n) {
        const auto [ours, board, dead] = random_deal(draws, 5, n % 2 == 0, 5);
        Range range;
        for (int h = draws.below(3); h < kHoldings; h += 1 + draws.below(3))
            range.set_weight(h, (1 + draws.below(21)) / 21.0);
        SCOPED_TRACE(ours.to_string() + " / " + board.to_string() + " / " + dead.to_string());
        expect_identical(analyse(ours, board, range, dead),
                         reference::analyse(ours, board, range, dead));
    }
}

using analyse_detail::Way;
constexpr Way kWays[] = {Way::kClasses, Way::kTurnCounts, Way::kTurnCountsAvx2, Way::kRiverCounts};

// Checks every way that takes the input against the plain enumeration and against the classes,
// bit for bit; returns the number of ways that took it.
int check_every_way(CardSet ours, CardSet board, const Range& range, CardSet dead) {
    const Analysis want = reference::analyse(ours, board, range, dead);
    const Analysis classes = analyse_detail::analyse_by(Way::kClasses, ours, board, range, dead);
    expect_same(classes, want, 1e-9);
    int ways = 0;
    for (const Way way : kWays) {
        if (!analyse_detail::takes(way, board, range)) continue;
        SCOPED_TRACE("way " + std::to_string(static_cast<int>(way)));
        ++ways;
        const Analysis a = analyse_detail::analyse_by(way, ours, board, range, dead);
        expect_same(a, want, 1e-9);
        expect_identical(a, classes);
    }
    expect_identical(analyse(ours, board, range, dead), classes);
    return ways;
}

// The counts of a turn against a range of one weight, in plain and AVX2 code, on turns of every
// suit pattern with our cards in the suit or not, weights that scale to whole numbers, and dead
// cards: the plain enumeration's numbers, and the classes' bit for bit.
TEST(Analyse, EveryWayOnATurn) {
    const struct {
        const char *ours, *board, *range, *dead;
    } kCases[] = {
        // Four suits on the board: ranks alone decide; a paired board (quads, full houses).
        {"AdQc", "3h 4c Js 9d", "random", ""},
        {"7c7d", "7h 7s Kd 2c", "random", ""},
        // Two of a suit: three more of it on the river give two-card flushes.
        {"AdQc", "3h 4c Jh 9s", "random", ""},
        {"Ah5h", "Kh 9h 2c 7d", "random", ""},
        {"8d7d", "9d 6c 2d Kc", "random", ""},
        {"8d7c", "9d 6c 2d Kc", "any:0.5", ""},
        // Three of a suit: flushes now; one card of it makes one on a river of the suit.
        {"7s6s", "As Ks 2s 9d", "random", ""},
        {"Ah5c", "Kh 9h 2h 2d", "random", ""},
        {"Tc9d", "8h 7h 6h 5c", "random:0.3", ""},
        // Four of a suit: one card of it is a flush now, five on the board play for everyone.
        {"2h3c", "Ah Kh Qh 9h", "random", ""},
        {"Th2c", "Ah Kh Qh 9h", "random:0.75", ""},
        {"JdTs", "9h 8h 7h 6h", "random", ""},
        // Dead cards, in the suit and out of it, down to a handful of cards left.
        {"AsKs", "Qs Js 4d 4c", "random", "Ts 9s 8s"},
        {"AdQc", "3h 4c Jh 9s", "random:0.25", "2h 5h 6h Ac Kd"},
        {"2h3c", "Ah Kh Qh 9h", "random", "Jh Th 8h 7h 6h 5h 4h 2c 3d 4s 5c"},
        {"Kc Kd", "Ks 7h 7d 2c", "random",
         "Ac Ad Ah As Qc Qd Qh Qs Jc Jd Jh Js Tc Td Th Ts 9c 9d 9h 9s 8c 8d 8h 8s 6c 6d 6h 6s "
         "5c 5d 5h 5s 4c 4d 4h 4s 3c 3d 3h"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.ours) + " / " + c.board + " / " + c.range + " / " + c.dead);
        const int ways = check_every_way(CardSet::parse(c.ours), CardSet::parse(c.board),
                                         Range::parse(c.range), CardSet::parse(c.dead));
        EXPECT_GE(ways, 2);  // the classes and at least the plain counts
    }
}

// The counts of a turn on random deals with random dead cards, against random and random:0.5;
// every other board of two suits only (so that three and four of a suit come often).
TEST(Analyse, EveryWayOnRandomTurns) {
    SplitMix64 draws(17);
    for (int n = 0; n < 60; ++n) {
        const auto [ours, board, dead] = random_deal(draws, 4, n % 2 == 0, 9);
        const Range range = Range::parse(n % 4 < 2 ? "random" : "random:0.5");
        SCOPED_TRACE(ours.to_string() + " / " + board.to_string() + " / " + range.to_string() +
                     " / " + dead.to_string());
        EXPECT_GE(check_every_way(ours, board, range, dead), 2);
    }
}

// The counts of a river against a range of one weight: the plain enumeration's numbers, and the
// classes' bit for bit, on rivers of every suit pattern, paired boards and dead cards, and on
// random deals (every other board of two suits only).
TEST(Analyse, EveryWayOnARiver) {
    const struct {
        const char *ours, *board, *range, *dead;
    } kCases[] = {
        // No flush: ranks alone; a paired board (quads, full houses); a straight on the board.
        {"AdQc", "3h 4c Jh 9s Qd", "random", ""},
        {"7c7d", "7h 7s Kd Kc 2c", "random:0.5", ""},
        {"2c2d", "9s Tc Jd Qh Kc", "random", ""},
        // Three of a suit: flushes with both cards in it.
        {"8d7d", "9d 6c 2d Kd 3s", "random", ""},
        {"Ah5c", "Kh 9h 2h 2d 2s", "random:0.25", ""},
        // Four of a suit: one card of it is a flush; straight flushes to make.
        {"Qh2c", "9h 8h 7h 6h 2d", "random", ""},
        {"Tc9d", "Kh Qh 5h 4h Kc", "random:0.75", ""},
        // Five of a suit: everyone plays the board's flush at least.
        {"2h3c", "Ah Kh Qh 9h 8h", "random", ""},
        {"3c4d", "9s 8s 6s 5s 2s", "random", "7s"},
        // Dead cards, in the suit and out of it, down to a handful of cards left.
        {"AsKs", "Qs Js 4d 4c 2h", "random", "Ts Th 3c 3d"},
        {"2h3c", "Ah Kh Qh 9h 8d", "random:0.5", "Jh Th 7h 6h 5h 4h 2c 3d 4s 5c"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.ours) + " / " + c.board + " / " + c.range + " / " + c.dead);
        const int ways = check_every_way(CardSet::parse(c.ours), CardSet::parse(c.board),
                                         Range::parse(c.range), CardSet::parse(c.dead));
        EXPECT_EQ(ways, 2);  // the classes and the counts
    }
    // The weight of the longest significand whose sums over the 1,326 holdings stay exact, on
    // a river where nearly every holding is behind: bit for bit still. One of a longer
    // significand (by one bit at its end) is the classes' alone.
    constexpr double kLongest = 6792759618959.0;  // the largest odd number <= (2^53 - 1) / 1326
    for (const double significand : {kLongest, kLongest + 2}) {
        Range range;
        for (int h = 0; h < kHoldings; ++h) range.set_weight(h, std::ldexp(significand, -43));
        SCOPED_TRACE(significand);
        EXPECT_EQ(check_every_way(CardSet::parse("AsAh"), CardSet::parse("Ad Ac 7h 4s 2d"), range,
                                  CardSet{}),
                  significand == kLongest ? 2 : 1);
    }
    SplitMix64 draws(29);
    for (int n = 0; n < 40; ++n) {
        const auto [ours, board, dead] = random_deal(draws, 5, n % 2 == 0, 9);
        const Range range = Range::parse(n % 4 < 2 ? "random" : "random:0.5");
        SCOPED_TRACE(ours.to_string() + " / " + board.to_string() + " / " + range.to_string() +
                     " / " + dead.to_string());
        EXPECT_EQ(check_every_way(ours, board, range, dead), 2);
    }
}

// Ranges of holdings that weigh differently, or of one weight that no whole scale reaches (on a
// river: whose sums round), and every flop, are the classes' alone.
TEST(Analyse, OnlyTheClassesTakeTheRest) {
    const CardSet turn = CardSet::parse("3h 4c Jh 9s"), river = CardSet::parse("3h 4c Jh 9s 9d");
    for (const char* range : {"QQ+, AKs", "random, AA:0.5", "random:0.123456789"}) {
        SCOPED_TRACE(range);
        EXPECT_EQ(analyse_detail::chosen_way(turn, Range::parse(range)), Way::kClasses);
        EXPECT_FALSE(analyse_detail::takes(Way::kTurnCounts, turn, Range::parse(range)));
        EXPECT_EQ(analyse_detail::chosen_way(river, Range::parse(range)), Way::kClasses);
    }
    // 0.3 has a whole scale (10) but no exact sums; 1/1024 has both.
    EXPECT_NE(analyse_detail::chosen_way(turn, Range::parse("random:0.3")), Way::kClasses);
    EXPECT_EQ(analyse_detail::chosen_way(river, Range::parse("random:0.3")), Way::kClasses);
    EXPECT_EQ(analyse_detail::chosen_way(river, Range::parse("random:0.0009765625")),
              Way::kRiverCounts);
    EXPECT_EQ(analyse_detail::chosen_way(CardSet::parse("3h 4c Jh"), Range::random()),
              Way::kClasses);
    EXPECT_NE(analyse_detail::chosen_way(turn, Range::random()), Way::kClasses);
    EXPECT_EQ(analyse_detail::chosen_way(river, Range::random()), Way::kRiverCounts);
    EXPECT_FALSE(analyse_detail::takes(Way::kRiverCounts, turn, Range::random()));
}

// Against random on a flop: the counts of analyse_flop (and handStrength's), exactly, on flops
// of every suit pattern.
TEST(Analyse, RandomOnAFlopHasTheCountsOfAnalyseFlop) {
    SplitMix64 draws(11);
    for (int n = 0; n < 60; ++n) {
        // Every third flop of one suit; the hole cards of any.
        int cards[5];
        std::uint64_t used = 0;
        const int suit = draws.below(4);
        for (int i = 0; i < 5; ++i) {
            do cards[i] = i >= 2 && n % 3 == 0 ? suit * 13 + draws.below(13) : draws.below(52);
            while (used >> cards[i] & 1);
            used |= std::uint64_t{1} << cards[i];
        }
        const CardSet ours = CardSet::of(cards[0]) | CardSet::of(cards[1]);
        const CardSet board = CardSet::of(cards[2]) | CardSet::of(cards[3]) | CardSet::of(cards[4]);
        SCOPED_TRACE(ours.to_string() + " / " + board.to_string());
        const FlopAnalysis f = analyse_flop(cards);
        const Analysis a = analyse(ours, board, Range::random());
        EXPECT_EQ(a.value, f.ourValue);
        EXPECT_EQ(a.holdings, f.holdings);
        EXPECT_EQ(a.ahead, f.ahead);
        EXPECT_EQ(a.tied, f.tied);
        EXPECT_EQ(a.behind, f.behind);
        for (int now = 0; now < 3; ++now)
            for (int end = 0; end < 3; ++end) EXPECT_EQ(a.hp[now][end], f.hp[now][end]);
    }
}

TEST(Analyse, PublishedValues) {
    const Analysis a = analyse(CardSet::parse("8d7d"), CardSet::parse("9d 6c 2d"), Range::random());
    EXPECT_EQ(a.ahead, 120);
    EXPECT_EQ(a.tied, 9);
    EXPECT_NEAR(a.strength, 0.1152, 0.00005);

    const Analysis b = analyse(CardSet::parse("AdQc"), CardSet::parse("3h 4c Jh"), Range::random());
    double runouts = 0;
    for (const auto& row : b.hp)
        for (const double x : row) runouts += x;
    EXPECT_EQ(runouts, 1070190);  // 1081 holdings x 990 turns and rivers
    EXPECT_EQ(b.hp[kBehind][kAhead], 91981);

    const Analysis c = analyse(CardSet::parse("As8c"), CardSet::parse("9d 8h 2s"), Range::random());
    EXPECT_EQ(c.ahead, 903);
    EXPECT_EQ(c.tied, 6);
    EXPECT_EQ(c.behind, 172);
}

// On the river nothing moves: the table is the standings now, and EHS is HS.
TEST(Analyse, RiverHasNoPotential) {
    const Analysis a = analyse(CardSet::parse("Qc Jc"), CardSet::parse("Tc 9d 2h 2s 5c"),
                               Range::parse("22+, AT+"));
    EXPECT_EQ(a.hp[kAhead][kAhead], a.ahead);
    EXPECT_EQ(a.hp[kTied][kTied], a.tied);
    EXPECT_EQ(a.hp[kBehind][kBehind], a.behind);
    EXPECT_EQ(a.hp[kBehind][kAhead] + a.hp[kAhead][kBehind] + a.hp[kTied][kAhead], 0);
    EXPECT_EQ(a.ppot, 0);
    EXPECT_EQ(a.npot, 0);
    EXPECT_EQ(a.ehs, a.strength);
    EXPECT_DOUBLE_EQ(a.ehs2, a.strength * a.strength);
}

TEST(Analyse, MultiwayEstimate) {
    const Analysis a = analyse(CardSet::parse("AhKh"), CardSet::parse("Qh 7c 2h"), Range::random());
    const MultiwayEstimate one = multiway_estimate(a, 1), three = multiway_estimate(a, 3);
    EXPECT_DOUBLE_EQ(one.strength, a.strength);
    EXPECT_DOUBLE_EQ(one.ehs, a.ehs);
    EXPECT_DOUBLE_EQ(three.strength, a.strength * a.strength * a.strength);
    EXPECT_DOUBLE_EQ(three.ehs, three.strength * (1 - a.npot) + (1 - three.strength) * a.ppot);
    EXPECT_THROW(multiway_estimate(a, 0), EngineError);
    EXPECT_THROW(multiway_estimate(a, 10), EngineError);
}

TEST(Analyse, BadInputIsAnErrorNamingIt) {
    const struct {
        const char *ours, *board, *dead, *message;
    } kCases[] = {
        {"Ah", "2c 3d 4h", "", "two hole cards are needed, not 1"},
        {"AhKh", "2c 3d", "", "a board has 3, 4 or 5 cards, not 2"},
        {"AhKh", "2c 3d 4h 5s 6c 7d", "", "a board has 3, 4 or 5 cards, not 6"},
        {"AhKh", "2c 3d Kh", "", "Kh is both a hole card and a board card"},
        {"AhKh", "2c 3d 4h", "Ah", "Ah is both a hole card and a dead card"},
        {"AhKh", "2c 3d 4h", "4h", "4h is both a board card and a dead card"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.message);
        try {
            analyse(CardSet::parse(c.ours), CardSet::parse(c.board), Range::random(),
                    CardSet::parse(c.dead));
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace korvane
