// Outs: hands whose outs are counted by hand, every card's figures against a plain count over
// every holding and next card, and the messages of bad input.
#include "korvane/engine/outs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvane/engine/error.h"
#include "reference.h"

namespace korvane {
namespace {

std::string names(const std::vector<int>& cards) {
    std::string out;
    for (const int c : cards) {
        if (!out.empty()) out += ' ';
        out += card_name(c);
    }
    return out;
}

TEST(Outs, HandsCountedByHand) {
    const struct {
        const char *ours, *board, *vs, *dead;
        const char* outs;  // by deck index: clubs, diamonds, hearts, spades, each from the deuce
        double chance;
    } kCases[] = {
        // The nut flush draw against a set of queens: eight hearts make the flush, but the 2h
        // pairs the board and gives the set a full house. The opponent's cards are known: 45
        // cards may come.
        {"AhKh", "Qh 7h 2c", "QsQd", "", "3h 4h 5h 6h 8h 9h Th Jh", 8.0 / 45},
        // An open-ended straight draw against a set of kings (three holdings, none holding a 4
        // or a 9): the eight fours and nines, 45 cards left by each holding.
        {"5c6c", "7d 8s Kh", "KK", "", "4c 9c 4d 9d 4h 9h 4s 9s", 8.0 / 45},
        // Two of the nines dead: six outs, of 43 cards.
        {"5c6c", "7d 8s Kh", "KK", "9c 9d", "4c 4d 4h 9h 4s 9s", 6.0 / 43},
        // On the turn, against the same set: a straight on the river, unless the river pairs
        // the board (none of the straight cards does).
        {"5c6c", "7d 8s Kh 2d", "KK", "", "4c 9c 4d 9d 4h 9h 4s 9s", 8.0 / 44},
        // Ahead already: no card takes us to ahead of more.
        {"AcAd", "Ah 7s 2c", "KK", "", "", 0.0},
        // Tied with the same straight, and neither can make a flush: no card ends the tie.
        {"AsTc", "Ks Qd Jd 2c", "AdTh", "", "", 0.0},
        // Nine high against a pair of sixes and a set of nines: a seven or an eight gives us the
        // better pair against the sixes (and leaves us behind the set), ahead of more weight
        // than before; a six or a nine gives a holding trips or two pair. Each holding leaves 45
        // cards, all six outs among them.
        {"7c8c", "2d 3h 9s", "6d6h, 9c9h", "", "7d 8d 7h 8h 7s 8s", 6.0 / 45},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.ours) + " on " + c.board + " against " + c.vs);
        const Outs o = outs(CardSet::parse(c.ours), CardSet::parse(c.board), Range::parse(c.vs),
                            CardSet::parse(c.dead));
        EXPECT_EQ(names(o.outs), c.outs);
        EXPECT_NEAR(o.chance, c.chance, 1e-12);
    }
}

// The figures of every card, by the definition: the weight of the holdings without the card
// that we are ahead of after it against the weight we are ahead of now.
TEST(Outs, EveryCardAgainstAPlainCount) {
    const struct {
        const char *ours, *board, *vs, *dead;
    } kCases[] = {
        {"AhKh", "Qh 7h 2c", "random", ""},
        {"Td9d", "8d 7c 2s", "JJ+:0.5, AK, 88, 7c2c, T9s:0.25", "Ac"},
        {"6s5s", "7s 8h Kd 4c", "K9+, 22-99, 8h6h:0.75", ""},
        {"AcJd", "Jc Jh 3s", "QQ+, AJ, KJs, 33", "Qd"},
        {"2c2d", "Ac Kd Qh Js", "random:0.5", "Tc"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.ours) + " on " + c.board + " against " + c.vs);
        const CardSet ours = CardSet::parse(c.ours), board = CardSet::parse(c.board),
                      dead = CardSet::parse(c.dead);
        const Range range = Range::parse(c.vs);
        const Outs o = outs(ours, board, range, dead);
        const CardSet seen = ours | board | dead;
        const std::vector<reference::Live> live = reference::live_holdings(range, seen);
        const short now = reference::best_value(ours | board);
        double ahead = 0, tied = 0, behind = 0;
        for (const reference::Live& h : live) {
            const short theirs = reference::best_value(h.cards | board);
            (now < theirs ? ahead : now == theirs ? tied : behind) += h.weight;
        }
        EXPECT_EQ(o.value, now);
        EXPECT_EQ(o.holdings, static_cast<int>(live.size()));
        EXPECT_DOUBLE_EQ(o.ahead, ahead);
        EXPECT_DOUBLE_EQ(o.tied, tied);
        EXPECT_DOUBLE_EQ(o.behind, behind);

        const CardSet coming = CardSet::from_mask(kFullDeck) - seen;
        ASSERT_EQ(o.cards.size(), static_cast<std::size_t>(coming.size()));
        std::vector<int> plain_outs;
        std::size_t at = 0;
        for (const int card : coming.indexes()) {
            SCOPED_TRACE(card_name(card));
            const NextCard& n = o.cards[at++];
            ASSERT_EQ(n.card, card);
            double before = 0, after = 0, gain = 0, loss = 0;
            const short ours_then = reference::best_value(ours | board | CardSet::of(card));
            for (const reference::Live& h : live) {
                if (h.cards.contains(card)) continue;
                const bool was = now < reference::best_value(h.cards | board);
                const bool is =
                    ours_then < reference::best_value(h.cards | board | CardSet::of(card));
                before += was ? h.weight : 0;
                after += is ? h.weight : 0;
                gain += is && !was ? h.weight : 0;
                loss += was && !is ? h.weight : 0;
            }
            EXPECT_DOUBLE_EQ(n.gain, gain);
            EXPECT_DOUBLE_EQ(n.loss, loss);
            EXPECT_NEAR(n.gain - n.loss, after - before, 1e-9);
            EXPECT_EQ(n.out, after > before + 1e-9);
            if (after > before + 1e-9) plain_outs.push_back(card);
        }
        EXPECT_EQ(o.outs, plain_outs);

        // The chance of an out next: every holding, then every card it leaves, by weight.
        double hits = 0, total = 0;
        for (const reference::Live& h : live) {
            const CardSet left = coming - h.cards;
            for (const int card : left.indexes()) {
                const double p = h.weight / left.size();
                total += p;
                for (const int out : plain_outs) hits += out == card ? p : 0;
            }
        }
        EXPECT_NEAR(o.chance, hits / total, 1e-12);
    }
}

TEST(Outs, BadInputAndNoLiveHolding) {
    const struct {
        const char *ours, *board, *dead, *message;
    } kCases[] = {
        {"Ah", "Kd 7c 2s", "", "two hole cards are needed, not 1"},
        {"AhKh", "Kd 7c", "", "outs take a flop or a turn (3 or 4 board cards), not 2"},
        {"AhKh", "Kd 7c 2s 3s 4s", "", "outs take a flop or a turn (3 or 4 board cards), not 5"},
        {"AhKd", "Kd 7c 2s", "", "Kd is both a hole card and a board card"},
        {"AhKh", "Kd 7c 2s", "Ah", "Ah is both a hole card and a dead card"},
        {"AhKh", "Kd 7c 2s", "2s", "2s is both a board card and a dead card"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.message);
        try {
            outs(CardSet::parse(c.ours), CardSet::parse(c.board), Range::random(),
                 CardSet::parse(c.dead));
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    const Outs none =
        outs(CardSet::parse("AhKh"), CardSet::parse("Kd 7c 2s"), Range::parse("AhAd"), CardSet{});
    EXPECT_EQ(none.holdings, 0);
    EXPECT_TRUE(none.outs.empty());
    EXPECT_EQ(none.chance, 0.0);
}

}  // namespace
}  // namespace korvane
