// Card codes, the library's deck, categories and deck-index conversions.
#include "korvane/analysis/cards.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "korvane/analysis/tables.h"

namespace korvane {

int deck[52];

void init_deck(int* deck) {
    // Clubs, diamonds, hearts, spades, each from deuce to ace: the order of deck indexes.
    for (int index = 0; index < kDeckCards; ++index) deck[index] = kCardCodes[index];
}

bool deck_is_filled(const int* deck) {
    int filled[52];
    init_deck(filled);
    return std::equal(filled, filled + 52, deck);
}

int find_card(int rank, int suit, const int* deck) {
    for (int i = 0; i < 52; ++i)
        if (rank_of(deck[i]) == rank && (deck[i] & suit)) return i;
    return -1;
}

void print_hand(const int* hand, int n) {
    for (int i = 0; i < n; ++i) assert(is_card_code(hand[i]));
    for (int i = 0; i < n; ++i) {
        const int code = hand[i];
        std::printf("%c%c ", kRankLetters[rank_of(code)], kSuitLetters[suit_number_of(code)]);
    }
}

int hand_rank(short val) {
    // The first value of each category, from the worst category (9) up.
    static constexpr int kFrom[] = {kHighCardFrom, kOnePairFrom, kTwoPairFrom,   kThreeOfAKindFrom,
                                    kStraightFrom, kFlushFrom,   kFullHouseFrom, kFourOfAKindFrom};
    int category = 9;
    for (const int from : kFrom) {
        if (val >= from) return category;
        --category;
    }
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
    // The game's suits 0..3 (its labels D, S, H, C) become the library's diamonds, hearts,
    // spades and clubs.
    static const char kLibrarySuit[4] = {'d', 'h', 's', 'c'};
    return finddeckindex(kLibrarySuit[card.suit], kRankLetters[card.value]);
}

}  // namespace korvane
