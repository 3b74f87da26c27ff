// The showdown score: the game's own coarse five-card scorer, and the best of
// the ten hands of three community cards with both hole cards.
#include <cstdlib>

#include "korvane/game/poker_game.h"

namespace korvane {

int PokerGame::getScore(Card* hand) {
    std::qsort(hand, 5, sizeof(Card), compareCards);
    const Card* c = hand;  // c[0] holds the lowest value

    const bool flush = c[0].suit == c[1].suit && c[1].suit == c[2].suit && c[2].suit == c[3].suit &&
                       c[3].suit == c[4].suit;
    const bool straight = c[1].value == c[0].value + 1 && c[2].value == c[1].value + 1 &&
                          c[3].value == c[2].value + 1 && c[4].value == c[3].value + 1;

    int key = 0;
    bool four = false;
    for (int k = 0; k <= 1 && !four; ++k) {
        if (c[k].value == c[k + 1].value && c[k + 1].value == c[k + 2].value &&
            c[k + 2].value == c[k + 3].value) {
            four = true;
            key = c[k].value;
        }
    }

    bool three = false;
    bool fullHouse = false;
    for (int k = 0; k <= 2 && !four && !three; ++k) {
        if (c[k].value == c[k + 1].value && c[k + 1].value == c[k + 2].value) {
            three = true;
            key = c[k].value;
            // The two cards outside the three.
            const int a = k == 0 ? 3 : 0;
            const int b = k == 2 ? 1 : 4;
            fullHouse = c[a].value == c[b].value;
        }
    }

    if (straight && flush) return 170 + c[4].value;
    if (four) return 150 + key;
    if (fullHouse) return 130 + key;
    if (flush) return 110;
    if (straight) return 90 + c[4].value;
    if (three) return 70 + key;

    int pairs = 0;
    for (int i = 0; i <= 3; ++i) {
        if (c[i].value == c[i + 1].value) {
            ++pairs;
            if (c[i].value > key) key = c[i].value;
        }
    }
    if (pairs == 2) return 50 + key;
    if (pairs == 1) return 30 + key;
    return c[4].value;
}

int PokerGame::tryHand(int* subset, int seat) {
    Card hand[5] = {tableCards[subset[1]], tableCards[subset[2]], tableCards[subset[3]],
                    players[seat].cards[0], players[seat].cards[1]};
    return getScore(hand);
}

void PokerGame::evaluateHands() {
    for (int s = 0; s < SEATS; ++s) {
        if (players[s].inHand == 0) continue;
        // Entries 1..3 name a subset when the depth is 3; entry 0 is the
        // sentinel and entries 4 and 5 are scratch on the way.
        int subset[6] = {-1, 0, 0, 0, 0, 0};
        int depth = 0;
        for (;;) {
            if (subset[depth] > 3) {
                ++subset[depth - 1];
                --depth;
            } else {
                subset[depth + 1] = subset[depth] + 1;
                ++depth;
            }
            if (depth == 0) break;
            if (depth == 3) {
                const int score = tryHand(subset, s);
                if (score > handPoints[s]) {  // strict: the first best subset stays
                    handPoints[s] = score;
                    for (int j = 0; j < 3; ++j) bestHand[s][j] = subset[j + 1];
                }
            }
        }
    }
}

}  // namespace korvane
