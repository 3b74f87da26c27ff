// The fast evaluators against eval_7hand and eval_5hand: the card tables, the example hands,
// every entry of the generated tables, every five-card hand, random hands, the preconditions
// and (in the slow tier) every seven-card hand.
#include "korvane/engine/fast_eval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"
#include "korvane/analysis/eval7.h"
#include "korvane/core/random.h"
#include "support/assertions.h"
#include "support/hands.h"

namespace korvane {
namespace {

class FastEval : public ::testing::Test {
protected:
    void SetUp() override { init_deck(codes_); }
    // The code of a card by rank index 0..12 and suit number 0..3 (clubs .. spades).
    int card(int rank, int suit) const { return codes_[suit * 13 + rank]; }
    int codes_[52];
};

// The compiled-in tables stay within their budget of 200 KB.
static_assert(sizeof(fast_detail::displace) + sizeof(fast_detail::ranked) +
                  sizeof(fast_detail::displace5) + sizeof(fast_detail::ranked5) +
                  sizeof(fast_detail::flushed) + sizeof(fast_detail::id_keys) +
                  sizeof(fast_detail::id_suits) + sizeof(fast_detail::code_keys) +
                  sizeof(fast_detail::code_suits) + sizeof(kCardCodes) <=
              std::size_t{200} * 1024);

// The suit word of a card code is the one of its card id, and an int that is no card code
// reads inside the tables by card code too.
static_assert([] {
    for (int id = 0; id < kDeckCards; ++id)
        if (fast_detail::code_suit_word(card_code(id)) != fast_detail::id_suits[id]) return false;
    for (int bits = 0; bits < 256; ++bits)
        if (fast_detail::code_entry(bits << 8) >= fast_detail::kCodeEntries) return false;
    return fast_detail::code_entry(-1) < fast_detail::kCodeEntries;
}());

// Every displacement clears its bucket's bits above the bases and moves them inside their
// table, so that any key at all, even of cards that are no hand, reads inside it.
TEST(FastTables, EveryKeyLandsInsideTheTable) {
    for (int bucket = 0; bucket < fast_detail::kBuckets; ++bucket) {
        const std::uint32_t d = static_cast<std::uint32_t>(fast_detail::displace[bucket]) ^
                                (static_cast<std::uint32_t>(bucket) << fast_detail::kBaseBits);
        ASSERT_LT(d, std::uint32_t{fast_detail::kSlots}) << "bucket " << bucket;
    }
    for (int bucket = 0; bucket < fast_detail::kFiveBuckets; ++bucket) {
        const std::uint32_t d = static_cast<std::uint32_t>(fast_detail::displace5[bucket]) ^
                                (static_cast<std::uint32_t>(bucket) << fast_detail::kFiveBaseBits);
        ASSERT_LT(d, std::uint32_t{fast_detail::kFiveSlots}) << "bucket " << bucket;
    }
}

// kCardCodes is init_deck's deck, card_id inverts card_code, and the ids are the deck indexes
// that finddeckindex names.
TEST_F(FastEval, CardIdsAreDeckIndexes) {
    for (int id = 0; id < 52; ++id) {
        EXPECT_EQ(kCardCodes[id], codes_[id]) << "id " << id;
        EXPECT_EQ(card_id(kCardCodes[id]), id) << "id " << id;
    }
    EXPECT_EQ(finddeckindex('c', '2'), 0);
    EXPECT_EQ(card_code(12), testing::parse_hand("Ac")[0]);
    EXPECT_EQ(card_code(finddeckindex('d', 'T')), testing::parse_hand("Td")[0]);
    EXPECT_EQ(card_code(51), testing::parse_hand("As")[0]);
}

TEST_F(FastEval, ExampleHandsInEveryRotation) {
    const struct {
        const char* hand;
        short value;
    } kCases[] = {
        {"As Ks Qs Js Ts 2c 3d", 1},
        {"9h 8h 7h 6h 5h Ah Ad", 6},  // the straight flush beats the pair of aces
        {"Ac Ad Ah Kc Kd Ks 2h", 167},
        {"2c 3d 4h 5s 7c 8d Ah", 1609},
        {"Ac Ad Kh Ks Qc Qd 2h", 2468},
        {"7c 5d 4h 3s 2c 9d 8h", 7414},
        {"Ah Kh Qh Jh 9h 8h 7h", 323},   // seven of a suit: its best five
        {"Ac Ad Ah As Kc Kd Kh", 11},    // four of a kind over a full house
        {"Kc Kd Kh Qc Qd Qh 2s", 180},   // two threes: kings full of queens
        {"Jc Jd 4h 4s 3c 3d 2h", 2906},  // three pairs: the best two and the kicker
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.hand);
        std::vector<int> hand = testing::parse_hand(c.hand);
        for (int turn = 0; turn < 7; ++turn) {
            std::uint8_t ids[7];
            for (int i = 0; i < 7; ++i) ids[i] = static_cast<std::uint8_t>(card_id(hand[i]));
            EXPECT_EQ(eval_7fast(hand.data()), c.value);
            EXPECT_EQ(eval_7ids(ids), c.value);
            EXPECT_EQ(eval_7hand(hand.data()), c.value);
            std::rotate(hand.begin(), hand.begin() + 1, hand.end());
        }
    }
}

// Every multiset of seven ranks (at most four of each), suited so that no five cards share a
// suit, once spread over the suits and once with four of a suit where the ranks allow it: the
// ranks table's every entry is reached, and each must be eval_7hand's value.
TEST_F(FastEval, EveryRankMultisetWithoutAFlush) {
    int multisets = 0;
    int counts[13] = {};
    auto check = [&] {
        int spread[7], four[7];
        int n = 0, hearts = 0;
        for (int r = 12; r >= 0; --r) {
            const bool first_in_hearts = counts[r] > 0 && hearts < 4;
            hearts += first_in_hearts;
            for (int c = 0; c < counts[r]; ++c, ++n) {
                spread[n] = card(r, n % 4);  // the k-th card from the top gets suit k % 4
                four[n] = card(r, first_in_hearts ? (c + 2) % 4 : (c + 3) % 4);  // 2 is hearts
            }
        }
        ++multisets;
        ASSERT_EQ(eval_7fast(spread), eval_7hand(spread)) << "multiset " << multisets;
        ASSERT_EQ(eval_7fast(four), eval_7hand(four)) << "multiset " << multisets;
    };
    auto place = [&](auto&& self, int rank, int left) -> void {
        if (rank < 0) {
            if (left == 0) check();
            return;
        }
        for (counts[rank] = 0; counts[rank] <= std::min(4, left); ++counts[rank])
            self(self, rank - 1, left - counts[rank]);
        counts[rank] = 0;
    };
    place(place, 12, 7);
    EXPECT_EQ(multisets, 49205);
}

// Every pattern of five, six and seven ranks as a suit's cards, filled up to seven with cards of
// other suits that pair the pattern's ranks or lie outside it (making straights, trips or two
// pair beside the flush): the flush table's every entry is reached.
TEST_F(FastEval, EveryFlushPatternBesideOtherCards) {
    int patterns = 0;
    for (int p = 0; p < 1 << 13; ++p) {
        const int bits = std::popcount(static_cast<unsigned>(p));
        if (bits < 5 || bits > 7) continue;
        ++patterns;
        std::vector<int> in, out;  // ranks in and outside the pattern
        for (int r = 12; r >= 0; --r) (p >> r & 1 ? in : out).push_back(r);
        const int fill = 7 - bits;
        // Fillers: the pattern's top ranks (pairs, or trips from two of one rank), its bottom
        // ranks, or the ranks outside it.
        const std::vector<std::vector<int>> fillers = {{in[0], in[0]},
                                                       {in[0], in[1]},
                                                       {in.back(), in[in.size() - 2]},
                                                       {out[0], out[1]},
                                                       {out.back(), in[0]}};
        for (const auto& f : fillers) {
            int hand[7];
            int n = 0;
            for (const int r : in) hand[n++] = card(r, 2);             // hearts
            for (int x = 0; x < fill; ++x) hand[n++] = card(f[x], x);  // clubs, diamonds
            ASSERT_EQ(eval_7fast(hand), eval_7hand(hand)) << "pattern " << p;
        }
    }
    EXPECT_EQ(patterns, 1287 + 1716 + 1716);
}

// Every five-card hand in the order of its card ids, by eval_5fast, by eval_5ids and by
// fast_value5 on partial states, against eval_5hand; the hands of each category are the
// published numbers, and every value 1..7462 occurs.
TEST_F(FastEval, EveryFiveCardHandAgreesWithEval5hand) {
    std::array<int, 10> per_category{};
    std::vector<bool> seen(kWorstHandValue + 1);
    int hands = 0, wrong = 0;
    int codes[5];
    std::uint8_t ids[5];
    auto place = [&](auto&& self, int n, int from, const FastHand& state) -> void {
        if (n == 5) {
            const short value = eval_5hand(codes);
            wrong += eval_5fast(codes) != value || eval_5ids(ids) != value ||
                     fast_value5(state) != value;
            ++per_category[hand_rank(value)];
            seen[value] = true;
            ++hands;
            return;
        }
        for (int id = from; id < 52; ++id) {
            codes[n] = codes_[id];
            ids[n] = static_cast<std::uint8_t>(id);
            self(self, n + 1, id + 1, fast_add_id(state, id));
        }
    };
    place(place, 0, 0, FastHand{});
    EXPECT_EQ(hands, 2598960);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(per_category, (std::array<int, 10>{0, 40, 624, 3744, 5108, 10200, 54912, 123552,
                                                 1098240, 1302540}));
    EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), kWorstHandValue);
}

// Random hands, and the partial state of a board taking two more cards in either order.
TEST_F(FastEval, RandomHandsAgreeWithEval7hand) {
    SplitMix64 draws(20240607);
    int hand[52];
    std::copy(codes_, codes_ + 52, hand);
    for (int round = 0; round < 1000000; ++round) {
        for (int i = 0; i < 7; ++i) std::swap(hand[i], hand[i + draws.below(52 - i)]);
        const short value = eval_7hand(hand);
        ASSERT_EQ(eval_7fast(hand), value) << "round " << round;
        std::uint8_t ids[7];
        for (int i = 0; i < 7; ++i) ids[i] = static_cast<std::uint8_t>(card_id(hand[i]));
        ASSERT_EQ(eval_7ids(ids), value) << "round " << round;
        if (round % 16 == 0) {
            const FastHand board = fast_hand(hand + 2, 5);
            ASSERT_EQ(fast_value(fast_add(fast_add(board, hand[0]), hand[1])), value);
            ASSERT_EQ(fast_value(fast_add(fast_add(board, hand[1]), hand[0])), value);
            ASSERT_EQ(fast_value(fast_hand(hand, 7)), value);
        }
    }
}

// Each operation checks its arguments before it reads a table, and the failed check names
// the argument.
TEST(FastEvalDeathTest, PreconditionsNameTheArgument) {
    if (!testing::kAssertionsOn) GTEST_SKIP() << "assert is off in this build";
    const int ace = card_code(12);
    const int same[7] = {ace, ace, ace, ace, ace, ace, ace};
    const int not_cards[5] = {0, card_code(1), card_code(2), card_code(3), card_code(4)};
    const std::uint8_t ids_off_the_deck[7] = {0, 1, 2, 3, 4, 5, 52};
    const std::uint8_t ids_repeated[5] = {7, 8, 9, 10, 7};
    const FastHand six = fast_hand(kCardCodes.data(), 6);
    const FastHand seven = fast_hand(kCardCodes.data(), 7);
    EXPECT_DEATH(eval_7fast(same),
                 testing::failed_assertion("fast_detail::distinct_codes(codes, 7)"));
    EXPECT_DEATH(eval_5fast(not_cards),
                 testing::failed_assertion("fast_detail::distinct_codes(codes, 5)"));
    EXPECT_DEATH(eval_7ids(ids_off_the_deck),
                 testing::failed_assertion("fast_detail::distinct_ids(ids, 7)"));
    EXPECT_DEATH(eval_5ids(ids_repeated),
                 testing::failed_assertion("fast_detail::distinct_ids(ids, 5)"));
    EXPECT_DEATH(fast_add_id(six, 52), testing::failed_assertion("is_deck_index(id)"));
    EXPECT_DEATH(fast_add_id(six, -1), testing::failed_assertion("is_deck_index(id)"));
    EXPECT_DEATH(fast_add_id(six, 3), "card_count\\(hand\\) < 7");     // already in the state
    EXPECT_DEATH(fast_add_id(seven, 40), "card_count\\(hand\\) < 7");  // an eighth card
    EXPECT_DEATH(fast_add(six, 0x7FFF), testing::failed_assertion("is_card_code(code)"));
    EXPECT_DEATH(fast_value(six), testing::failed_assertion("holds_distinct(hand, 7)"));
    EXPECT_DEATH(fast_value5(seven), testing::failed_assertion("holds_distinct(hand, 5)"));
}

// The slow tier (run with --gtest_also_run_disabled_tests): all 133,784,560 seven-card hands,
// spread over the machine's threads by their two lowest cards.
TEST_F(FastEval, DISABLED_EveryHandAgreesWithEval7hand) {
    std::atomic<int> next{0};
    std::atomic<long long> hands{0}, mismatches{0};
    auto work = [&] {
        for (int task; (task = next++) < 52 * 52;) {
            const int a = task / 52, b = task % 52;
            if (b <= a) continue;
            long long seen = 0, wrong = 0;
            int h[7] = {codes_[a], codes_[b]};
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e)
                        for (int f = e + 1; f < 52; ++f)
                            for (int g = f + 1; g < 52; ++g) {
                                h[2] = codes_[c], h[3] = codes_[d], h[4] = codes_[e];
                                h[5] = codes_[f], h[6] = codes_[g];
                                ++seen;
                                wrong += eval_7fast(h) != eval_7hand(h);
                            }
            hands += seen;
            mismatches += wrong;
        }
    };
    std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& t : threads) t = std::thread(work);
    for (auto& t : threads) t.join();
    EXPECT_EQ(hands.load(), 133784560);
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace korvane
