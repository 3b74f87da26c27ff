// Equity holding by holding: each holding's equity and share against a plain count of every
// deal, the shares weighing the holdings' equities into the player's own, one run for the
// holdings that the suits' symmetry makes alike, and the refusals.
#include "korvane/engine/by_holding.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "korvane/engine/error.h"
#include "reference.h"

namespace korvane {
namespace {

// A holding's sums in a plain count: the weight of the outcomes it is in, and its equity's.
struct PlainHolding {
    double weight = 0, equity = 0;
};

// Every choice of disjoint live holdings and every completion, summed by each player's holding.
std::vector<std::map<int, PlainHolding>> count_plainly(const std::vector<Range>& players,
                                                       CardSet board, CardSet dead) {
    const std::size_t n = players.size();
    std::vector<std::vector<int>> live(n);
    for (std::size_t p = 0; p < n; ++p)
        for (int h = 0; h < kHoldings; ++h)
            if (players[p].weight(h) > 0 && !holding_set(h).intersects(board | dead))
                live[p].push_back(h);
    std::vector<std::map<int, PlainHolding>> sums(n);
    std::vector<int> chosen(n);
    auto choose = [&](auto&& self, std::size_t p, CardSet used, double w) -> void {
        if (p < n) {
            for (const int h : live[p])
                if (!holding_set(h).intersects(used)) {
                    chosen[p] = h;
                    self(self, p + 1, used | holding_set(h), w * players[p].weight(h));
                }
            return;
        }
        const CardSet rest = CardSet::from_mask(kFullDeck) - used;
        reference::for_each_subset(rest, 5 - board.size(), [&](CardSet c) {
            std::vector<short> v(n);
            for (std::size_t q = 0; q < n; ++q)
                v[q] = reference::best_value(holding_set(chosen[q]) | board | c);
            const short best = *std::min_element(v.begin(), v.end());
            const auto k = static_cast<double>(std::count(v.begin(), v.end(), best));
            for (std::size_t q = 0; q < n; ++q) {
                PlainHolding& s = sums[q][chosen[q]];
                s.weight += w;
                s.equity += v[q] == best ? w / k : 0.0;
            }
        });
    };
    choose(choose, 0, board | dead, 1.0);
    return sums;
}

// The players, board and dead cards of a question.
struct Question {
    std::vector<const char*> players;
    const char *board, *dead;
};

std::vector<Range> ranges_of(const std::vector<const char*>& texts) {
    std::vector<Range> ranges;
    for (const char* t : texts) ranges.push_back(Range::parse(t));
    return ranges;
}

TEST(ByHolding, EachHoldingAgainstAPlainCountOfEveryDeal) {
    const Question kCases[] = {
        // A range against every holding, on a turn with a dead card.
        {{"AhKh, QQ:0.5, JTs", "random"}, "Qd 9h 2c 3s", "4d"},
        // Three players on a river: every holding, a weighted range, a small one.
        {{"random", "TT+, AK:0.5", "87s, 22"}, "Kd 8h 7c 2s 3d", ""},
        // Two players holding every live holding at one weight beside a weighted range, with
        // most of the deck dead: their share of each holding is the same factor.
        {{"QQ+:0.5, AKs, 5h4h", "random", "random:0.5"},
         "Kd 8h 7c 2s 3d",
         "2c 3c 4c 6c 9c Tc Jc 2d 4d 5d 6d 9d Td Jd 2h 3h 6h 9h Th Jh 3s 4s 6s 9s Ts Js"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.players[0]) + " on " + c.board);
        const std::vector<Range> players = ranges_of(c.players);
        const CardSet board = CardSet::parse(c.board), dead = CardSet::parse(c.dead);
        EquityOptions exact;  // whatever the machine's load, the count the plain one is beside
        exact.method = EquityOptions::Method::kExact;
        const auto by = equity_by_holding(players, board, dead, exact);
        const auto plain = count_plainly(players, board, dead);
        ASSERT_EQ(by.size(), players.size());
        for (std::size_t p = 0; p < players.size(); ++p) {
            SCOPED_TRACE("player " + std::to_string(p + 1));
            double total = 0;
            for (const auto& [h, s] : plain[p]) total += s.weight;
            ASSERT_EQ(by[p].size(), plain[p].size());
            for (const HoldingEquity& e : by[p]) {
                const PlainHolding& s = plain[p].at(e.holding);
                EXPECT_TRUE(e.exact);
                EXPECT_EQ(e.weight, players[p].weight(e.holding));
                EXPECT_NEAR(e.share, s.weight / total, 1e-12);
                EXPECT_NEAR(e.equity.equity, s.equity / s.weight, 1e-12);
            }
        }
    }
}

// The shares weigh the holdings' win, tie and equity into the player's own, whatever the
// players, the street and the weights.
TEST(ByHolding, SharesWeighTheHoldingsIntoThePlayersEquity) {
    const Question kCases[] = {
        {{"QQ+, AKs", "22+, AQs+, AKo"}, "Kh 7c 2s", ""},
        {{"AhKh", "JJ:0.5, T9s, 8h7h:0.25", "random"}, "Jd Th 4c", "2c"},
        {{"AA, KK:0.5", "AKs, QQ"}, "", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.players[1]) + " on " + c.board);
        const std::vector<Range> players = ranges_of(c.players);
        const CardSet board = CardSet::parse(c.board), dead = CardSet::parse(c.dead);
        EquityOptions exact;
        exact.method = EquityOptions::Method::kExact;
        const EquityResult all = equity(players, board, dead, exact);
        const auto by = equity_by_holding(players, board, dead, exact);
        for (std::size_t p = 0; p < players.size(); ++p) {
            SCOPED_TRACE("player " + std::to_string(p + 1));
            double shares = 0, win = 0, tie = 0, eq = 0;
            for (const HoldingEquity& e : by[p]) {
                shares += e.share;
                win += e.share * e.equity.win;
                tie += e.share * e.equity.tie;
                eq += e.share * e.equity.equity;
            }
            EXPECT_NEAR(shares, 1.0, 1e-12);
            EXPECT_NEAR(win, all.players[p].win, 1e-12);
            EXPECT_NEAR(tie, all.players[p].tie, 1e-12);
            EXPECT_NEAR(eq, all.players[p].equity, 1e-12);
            // The player alone: the same holdings, shares and equities, the others not run.
            const std::vector<HoldingEquity> alone =
                equity_by_holding_of(players, p, board, dead, exact);
            ASSERT_EQ(alone.size(), by[p].size());
            for (std::size_t i = 0; i < alone.size(); ++i) {
                EXPECT_EQ(alone[i].holding, by[p][i].holding);
                EXPECT_EQ(alone[i].share, by[p][i].share);
                EXPECT_EQ(alone[i].equity.equity, by[p][i].equity.equity);
            }
        }
    }
}

// Before the flop, against ranges that every suit permutation keeps, the holdings of a class
// share one run: two runs for each player, as the progress counts them, and one result.
TEST(ByHolding, HoldingsThatTheSuitsMakeAlikeShareARun) {
    const std::vector<Range> players = {Range::parse("AA, KK:0.5"), Range::parse("AKs, QQ")};
    EquityOptions options;
    options.method = EquityOptions::Method::kExact;
    std::uint64_t total = 0, last = 0;
    options.progress = [&](const EquityProgress& p) {
        total = p.total;
        last = p.done;
        return true;
    };
    const auto by = equity_by_holding(players, CardSet{}, CardSet{}, options);
    EXPECT_EQ(total, 4000u);
    EXPECT_EQ(last, 4000u);
    ASSERT_EQ(by[0].size(), 12u);  // AA's six and KK's six
    ASSERT_EQ(by[1].size(), 10u);  // AKs's four and QQ's six
    for (const auto& list : by) {
        std::map<std::pair<int, int>, double> by_ranks;
        for (const HoldingEquity& e : list) {
            const HoldingCards c = holding_cards(e.holding);
            const auto ranks = std::pair(card_rank(c.low), card_rank(c.high));
            const auto [at, fresh] = by_ranks.emplace(ranks, e.equity.equity);
            if (!fresh) {
                EXPECT_EQ(e.equity.equity, at->second) << card_name(c.low);
            }
        }
        EXPECT_EQ(by_ranks.size(), 2u);
    }
    // Each holding of AA and of KK misses 8 of the other player's: KK's shares are half of
    // AA's, 0.5 x 8 of 6 x 8 + 6 x 0.5 x 8.
    const int kc_kd = holding_index(card_index("Kc"), card_index("Kd"));
    for (const HoldingEquity& e : by[0])
        if (e.holding == kc_kd) {
            EXPECT_NEAR(e.share, 4.0 / 72, 1e-12);
        }
}

TEST(ByHolding, Refusals) {
    const struct {
        std::vector<const char*> players;
        const char* message;
    } kCases[] = {
        {{"AA"}, "equity needs 2 to 10 players, not 1"},
        {{"AhAs", "AhKd"}, "equity: the players' holdings always share a card; there is no deal"},
        {{"AA", "random, AhKh:0.5", "random, AhQh:0.5", "random, AhJh:0.5"},
         "equity by holding: the other players' ranges leave too many choices to weigh each "
         "holding (at most a million)"},
    };
    // The message of the engine's refusal, or "no error".
    const auto refusal = [](const auto& run) -> std::string {
        try {
            run();
        } catch (const EngineError& e) {
            return e.what();
        }
        return "no error";
    };
    // Every player's list and the first player's alone refuse alike.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.message);
        const std::vector<Range> players = ranges_of(c.players);
        EXPECT_EQ(refusal([&] { equity_by_holding(players, CardSet{}); }), c.message);
        EXPECT_EQ(refusal([&] { equity_by_holding_of(players, 0, CardSet{}); }), c.message);
    }
    const std::vector<Range> two = ranges_of({"AA", "KK"});
    EXPECT_EQ(refusal([&] { equity_by_holding_of(two, 2, CardSet{}); }),
              "equity by holding: no player 3 of 2");
}

}  // namespace
}  // namespace korvane
