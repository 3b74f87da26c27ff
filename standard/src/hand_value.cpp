// The best five cards of a hand and the words that name them.
#include "korvane/standard/hand_value.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "korvane/analysis/cards.h"  // for hand_rank
#include "korvane/engine/fast_eval.h"

namespace korvane::standard {

namespace {

// The rank words: the history's, which name the two a deuce, and the console's.
struct RankWords {
    // Both arrays are indexed by card_rank, 0 for the two up to 12 for the ace, so their order
    // must not change.
    const char* names[13];
    const char* plurals[13];
};

constexpr RankWords kHistoryWords = {
    {"Deuce", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Jack", "Queen",
     "King", "Ace"},
    {"Deuces", "Threes", "Fours", "Fives", "Sixes", "Sevens", "Eights", "Nines", "Tens", "Jacks",
     "Queens", "Kings", "Aces"}};
constexpr RankWords kConsoleWords = {
    {"Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Jack", "Queen",
     "King", "Ace"},
    {"Twos", "Threes", "Fours", "Fives", "Sixes", "Sevens", "Eights", "Nines", "Tens", "Jacks",
     "Queens", "Kings", "Aces"}};

// Orders five cards for naming: by the size of their rank's group, then by rank, both from the
// top; a five-high straight puts its ace last.
std::array<int, 5> naming_order(std::array<int, 5> cards, int category) {
    // Counts the cards of each rank, so that the sort can put groups first: kings over aces sorts
    // to K K K A A although the ace ranks higher.
    int count[13] = {};
    for (int c : cards) ++count[card_rank(c)];
    // The suit comparison settles cards of equal rank, so the same five cards come out in one
    // order whatever positions they came from.
    std::sort(cards.begin(), cards.end(), [&count](int a, int b) {
        const int ra = card_rank(a);
        const int rb = card_rank(b);
        if (count[ra] != count[rb]) return count[ra] > count[rb];
        if (ra != rb) return ra > rb;
        return card_suit(a) < card_suit(b);
    });
    const bool straight = category == 1 || category == 5;
    // The sort leaves a five-high straight as A 5 4 3 2. In a straight, an ace followed by rank 3
    // (a five) can only be this one; the rotation makes it 5 4 3 2 A, so name_in reads five as the
    // top and the ace as the bottom.
    if (straight && card_rank(cards[0]) == 12 && card_rank(cards[1]) == 3) {
        std::rotate(cards.begin(), cards.begin() + 1, cards.end());
    }
    return cards;
}

}  // namespace

short hand_value(const std::array<int, 2>& hole, const std::vector<int>& board) {
    // Seven cards are added into one FastHand and looked up once, instead of trying 21 choices of
    // five. Shorter boards go through best_five, which has one choice on the flop and six on the
    // turn.
    if (board.size() == 5) {
        FastHand hand = fast_add_id(fast_add_id(FastHand{}, hole[0]), hole[1]);
        for (const int card : board) hand = fast_add_id(hand, card);
        return fast_value(hand);
    }
    return best_five(hole, board).value;
}

BestFive best_five(const int* cards, int n) {
    BestFive best;
    // Above the worst value, 7462, so the first five tried is taken.
    best.value = 0x7FFF;
    // Every choice of five cards, in the order of their positions.
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            for (int c = b + 1; c < n; ++c)
                for (int d = c + 1; d < n; ++d)
                    for (int e = d + 1; e < n; ++e) {
                        const std::uint8_t five[5] = {static_cast<std::uint8_t>(cards[a]),
                                                      static_cast<std::uint8_t>(cards[b]),
                                                      static_cast<std::uint8_t>(cards[c]),
                                                      static_cast<std::uint8_t>(cards[d]),
                                                      static_cast<std::uint8_t>(cards[e])};
                        const short v = eval_5ids(five);
                        // Lower is better. The strict comparison keeps the earliest of equal
                        // fives, and since the overload below puts the hole cards at positions 0
                        // and 1, a tie goes to the five that uses them.
                        if (v < best.value) {
                            best.value = v;
                            best.cards = {cards[a], cards[b], cards[c], cards[d], cards[e]};
                        }
                    }
    // Must follow the search: the category comes from the final value, and name_in and
    // kicker_words rely on the positions set here.
    best.cards = naming_order(best.cards, hand_rank(best.value));
    return best;
}

BestFive best_five(const std::array<int, 2>& hole, const std::vector<int>& board) {
    // Room for two hole cards and a full board of five; the board must not be longer.
    int cards[7] = {hole[0], hole[1]};
    int n = 2;
    for (int c : board) cards[n++] = c;
    return best_five(cards, n);
}

namespace {

// Returns the name of the hand in these rank words, with capitals.
std::string name_in(const BestFive& best, const RankWords& words) {
    const auto name = [&](int i) { return std::string(words.names[card_rank(best.cards[i])]); };
    const auto plural = [&](int i) { return std::string(words.plurals[card_rank(best.cards[i])]); };
    // Each case reads fixed positions of the naming order: in a full house 0 is the three and 3
    // the pair, in two pair 0 is the higher pair and 2 the lower.
    switch (hand_rank(best.value)) {
        case 1:
            // A five-high straight flush has its five at position 0, so its ace does not make it
            // royal.
            if (card_rank(best.cards[0]) == 12) return "a Royal Flush";
            return "a straight flush, " + name(4) + " to " + name(0);
        case 2:
            return "four of a kind, " + plural(0);
        case 3:
            return "a full house, " + plural(0) + " full of " + plural(3);
        case 4:
            return "a flush, " + name(0) + " high";
        case 5:
            return "a straight, " + name(4) + " to " + name(0);
        case 6:
            return "three of a kind, " + plural(0);
        case 7:
            return "two pair, " + plural(0) + " and " + plural(2);
        case 8:
            return "a pair of " + plural(0);
        default:
            return "high card " + name(0);
    }
}

}  // namespace

std::string hand_name(const BestFive& best) { return name_in(best, kHistoryWords); }

std::string hand_words(const BestFive& best) {
    std::string words = name_in(best, kConsoleWords);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : words) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return words;
}

std::string kicker_words(const BestFive& won, const BestFive& lost) {
    // A higher value is a worse hand, so equal hands end here too.
    if (lost.value <= won.value || hand_words(lost) != hand_words(won)) return "";
    // With 9 9 A K 4 against 9 9 A Q J the first difference is at position 3, which gives ", king
    // kicker".
    for (int i = 0; i < 5; ++i)
        if (card_rank(won.cards[i]) != card_rank(lost.cards[i])) {
            std::string rank = kConsoleWords.names[card_rank(won.cards[i])];
            rank[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(rank[0])));
            return ", " + rank + " kicker";
        }
    return "";
}

}  // namespace korvane::standard
