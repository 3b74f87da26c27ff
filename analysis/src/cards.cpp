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
    for (int i = 0; i < n; ++i) assert(rank_of(hand[i]) <= 12);
    // The rank field picks the rank character; the suit letter is that of the highest suit bit
    // set (clubs first), and spades when none of clubs, diamonds and hearts is: the other bits
    // of a code do not matter.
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
    // The letters are the deck's own (core/deck_index.h), matched exactly: a suit letter other
    // than c, d, h counts as spades, and a rank character other than a letter of the ranks
    // counts from '2' ('2'..'9' are the first eight letters, so they give 0..7 either way).
    int s = 0;
    while (s < 3 && suit != kSuitLetters[s]) ++s;
    int r = 0;
    while (r < 13 && rank != kRankLetters[r]) ++r;
    if (r == 13) r = rank - '2';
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
