// Hand strength: one five-card evaluation per opponent holding.
#include "korvane/analysis/strength.h"

#include <cassert>
#include <cstdio>

#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"

namespace korvane {

// Rates two hole cards on a three-card board by comparing them with every holding an opponent
// could have. handStrength values our five cards, then deals each pair of the 47 unseen cards to
// the opponent, 47 * 46 / 2 = 1081 pairs, and counts those that beat, tie or lose to us. The
// helpers in detail turn the counts into a fraction and print them. The global deck must be filled
// before the call.
float handStrength(int hole1, int hole2, int board1, int board2, int board3) {
    assert(is_deck_index(hole1));
    assert(is_deck_index(hole2));
    assert(is_deck_index(board1));
    assert(is_deck_index(board2));
    assert(is_deck_index(board3));
    // Only the assert below reads this array, so a build with NDEBUG leaves it unused.
    [[maybe_unused]] const int given[5] = {hole1, hole2, board1, board2, board3};
    assert(all_distinct(given, 5));
    assert(deck_is_filled(deck));
    const int b1 = deck[board1];
    const int b2 = deck[board2];
    const int b3 = deck[board3];
    const short ours = eval_5cards(deck[hole1], deck[hole2], b1, b2, b3);

    int ahead = 0;
    int tied = 0;
    int behind = 0;
    for (int i = 0; i < 52; ++i) {
        if (i == hole1 || i == hole2 || i == board1 || i == board2 || i == board3) continue;
        // Starting at i + 1 counts each unordered pair once.
        for (int j = i + 1; j < 52; ++j) {
            if (j == hole1 || j == hole2 || j == board1 || j == board2 || j == board3) continue;
            const short theirs = eval_5cards(deck[i], deck[j], b1, b2, b3);
            if (theirs > ours) {  // a lower value is the better hand
                ++ahead;
            } else if (theirs == ours) {
                ++tied;
            } else {
                ++behind;
            }
        }
    }
    const float strength = detail::strength_of(ahead, tied, behind);
    detail::print_strength(ahead, tied, behind, strength);
    return strength;
}

// The share of holdings that beat us, so lower is stronger: 100 ahead, 5 tied and 976 behind give
// (100 + 2) / 1081, about 0.094.
float detail::strength_of(int ahead, int tied, int behind) {
    // tied / 2 is an integer division: a single tie adds nothing.
    // NOLINTNEXTLINE(bugprone-integer-division)
    return (ahead + static_cast<float>(tied / 2)) / static_cast<float>(ahead + tied + behind);
}

void detail::print_strength(int ahead, int tied, int behind, float strength) {
    std::printf("ahead  is %d  \n", ahead);
    std::printf("tied   is %d  \n", tied);
    std::printf("behind is %d  \n", behind);
    std::printf("strength is %f  \n", strength);
}

}  // namespace korvane
