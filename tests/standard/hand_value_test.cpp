// The best five cards of a hand and the names the history and the console give them.
#include "korvane/standard/hand_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_table.h"

namespace korvane::standard {
namespace {

using testing::cards_of;

std::string five_text(const std::array<int, 5>& cards) {
    return cards_text({cards.begin(), cards.end()});
}

TEST(HandValue, NamesAndBestFive) {
    // clang-format off
    const struct { const char* cards; const char* name; const char* best; } kCases[] = {
        // The board of the classic game's surprise: both hole cards and three board cards lose.
        {"4h Ts 2s 2c 5s Ah As", "two pair, Aces and Deuces",       "Ah As 2c 2s Ts"},
        {"6s Kc 2s 2c 5s Ah As", "two pair, Aces and Deuces",       "Ah As 2c 2s Kc"},
        {"5c 5d 2h 2s 9c 8d",    "two pair, Fives and Deuces",      "5c 5d 2h 2s 9c"},
        {"2c 3d 4h 5s 6c Kd",    "a straight, Deuce to Six",        "6c 5s 4h 3d 2c"},
        {"2c 2d 2h Kc Kd 9s",    "a full house, Deuces full of Kings", "2c 2d 2h Kc Kd"},
        {"Ac 9d 7h 5s 3c 2d 4h", "a straight, Ace to Five",         "5s 4h 3c 2d Ac"},
        {"9c Td Jh Qs Kc 2d 3h", "a straight, Nine to King",        "Kc Qs Jh Td 9c"},
        {"Ah Kh Qh Jh Th 9h 2c", "a Royal Flush",                   "Ah Kh Qh Jh Th"},
        {"5d 4d 3d 2d Ad Kc Kh", "a straight flush, Ace to Five",   "5d 4d 3d 2d Ad"},
        {"Kc Kd Ks Ac Ad 2c 2h", "a full house, Kings full of Aces", "Kc Kd Ks Ac Ad"},
        {"6c 6d 6h 6s 9c 9d Ac", "four of a kind, Sixes",           "6c 6d 6h 6s Ac"},
        {"Ac 9c 7c 5c 3c 2d 4h", "a flush, Ace high",               "Ac 9c 7c 5c 3c"},
        {"Qc Qd Qh 8s 3c",       "three of a kind, Queens",         "Qc Qd Qh 8s 3c"},
        {"2c 2d Ah Kh 7s 6s",    "a pair of Deuces",                 "2c 2d Ah Kh 7s"},
        {"Ac Jd 8h 6s 3c 2d",    "high card Ace",                   "Ac Jd 8h 6s 3c"},
    };
    // clang-format on
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.cards);
        const std::vector<int> cards = cards_of(c.cards);
        const BestFive best = best_five(cards.data(), static_cast<int>(cards.size()));
        EXPECT_EQ(hand_name(best), c.name);
        EXPECT_EQ(five_text(best.cards), c.best);
    }
}

TEST(HandValue, ConsoleWordsAndTheSevenCardValue) {
    const std::vector<int> board = cards_of("2s 2c 5s Ah As");
    const std::vector<int> a = cards_of("4h Ts");
    const std::vector<int> b = cards_of("6s Kc");
    const BestFive best = best_five({a[0], a[1]}, board);
    EXPECT_EQ(hand_words(best), "two pair, aces and twos");  // the console keeps "two"
    // The two hands of the classic game's surprise: the king kicker wins.
    EXPECT_LT(hand_value({b[0], b[1]}, board), hand_value({a[0], a[1]}, board));
    EXPECT_EQ(hand_value({a[0], a[1]}, board), best.value);
}

// The kicker the console adds to a winner's words: the first rank, in naming order, that tells
// it from a worse hand of the same words.
TEST(HandValue, KickerWords) {
    const struct {
        const char *won, *lost, *kicker;
    } kCases[] = {
        {"9c 9d Ah 4s 2c", "9h 9s Kh 4d 2d", ", ace kicker"},
        {"9c 9d Ah 7s 2c", "9h 9s Ad 4d 3d", ", seven kicker"},
        {"Ac Ad 2h 2s 9c", "Ah As 2c 2d 8c", ", nine kicker"},
        {"Ac Jd 8h 6s 3c", "Ad Jc 8d 6h 2c", ", three kicker"},
        {"9c 9d Ah 4s 2c", "8h 8s Kh 4d 2d", ""},  // other words
        {"9c 9d Ah 4s 2c", "9h 9s Ad 4d 2d", ""},  // a tie
        {"9h 9s Kh 4d 2d", "9c 9d Ah 4s 2c", ""},  // the better hand lost
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.won) + " over " + c.lost);
        const std::vector<int> won = cards_of(c.won), lost = cards_of(c.lost);
        EXPECT_EQ(kicker_words(best_five(won.data(), 5), best_five(lost.data(), 5)), c.kicker);
    }
}

}  // namespace
}  // namespace korvane::standard
