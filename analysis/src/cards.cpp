// Card codes, the library's deck, categories and deck-index conversions.
#include "korvane/analysis/cards.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "korvane/analysis/tables.h"

namespace korvane {

int deck[52];

void init_deck(int* deck) {
    int n = 0;
    int suit = 0x8000;  // clubs, then one bit lower for each next suit
    for (int s = 0; s < 4; ++s, suit >>= 1)
        for (int r = 0; r < 13; ++r) deck[n++] = primes[r] | (r << 8) | suit | (1 << (16 + r));
}

bool deck_is_filled(const int* deck) {
    int filled[52];
    init_deck(filled);
    return std::equal(filled, filled + 52, deck);
}

int find_card(int rank, int suit, const int* deck) {
    for (int i = 0; i < 52; ++i)
        if (((deck[i] >> 8) & 0xF) == rank && (deck[i] & suit)) return i;
    return -1;
}

void print_hand(const int* hand, int n) {
    for (int i = 0; i < n; ++i) assert(is_card_code(hand[i]));
    static const char rank[] = "23456789TJQKA";
    for (int i = 0; i < n; ++i) {
        const int code = hand[i];
        const char suit = (code & 0x8000)   ? 'c'
                          : (code & 0x4000) ? 'd'
                          : (code & 0x2000) ? 'h'
                                            : 's';
        std::printf("%c%c ", rank[(code >> 8) & 0xF], suit);
    }
}

int hand_rank(short val) {
    if (val > 6185) return 9;
    if (val > 3325) return 8;
    if (val > 2467) return 7;
    if (val > 1609) return 6;
    if (val > 1599) return 5;
    if (val > 322) return 4;
    if (val > 166) return 3;
    if (val > 10) return 2;
    return 1;
}

int finddeckindex(char suit, char rank) {
    const int s = suit == 'c' ? 0 : suit == 'd' ? 1 : suit == 'h' ? 2 : 3;
    const int r = rank == 'A'   ? 12
                  : rank == 'K' ? 11
                  : rank == 'Q' ? 10
                  : rank == 'J' ? 9
                  : rank == 'T' ? 8
                                : rank - '2';  // '2'..'9' give 0..7
    return s * 13 + r;
}

int cardToIndex(Card card) {
    if (card.suit < 0 || card.suit > 3 || card.value < 0 || card.value > 12) return -1;
    static const char kSuitLetter[4] = {'d', 'h', 's', 'c'};
    static const char kRankChar[] = "23456789TJQKA";
    return finddeckindex(kSuitLetter[card.suit], kRankChar[card.value]);
}

}  // namespace korvane
