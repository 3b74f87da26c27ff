// Card codes, the library's deck of them, hand categories, and conversions to deck indexes.
//
// A card code is a 32-bit int: bits 0-7 the prime of the rank (primes in analysis/tables.h),
// bits 8-11 the rank index 0 (deuce) .. 12 (ace), bits 12-15 one suit bit (0x8000 clubs, 0x4000
// diamonds, 0x2000 hearts, 0x1000 spades), bits 16-28 one rank bit (1 << (16 + rank index)).
// A deck index is suit number (0 clubs, 1 diamonds, 2 hearts, 3 spades) * 13 + rank index.
#ifndef KORVANE_ANALYSIS_CARDS_H_
#define KORVANE_ANALYSIS_CARDS_H_

#include "korvane/analysis/card_code.h"
#include "korvane/core/card.h"

namespace korvane {

// The library's 52 card codes by deck index: all zero until init_deck(deck) fills it.
// Hand strength and potential read it and never write it.
extern int deck[52];

// The names of the hand categories, indexed by hand_rank: "" at 0, then "Straight Flush" (1)
// .. "High Card" (9).
inline constexpr const char* value_str[10] = {
    "",         "Straight Flush",  "Four of a Kind", "Full House", "Flush",
    "Straight", "Three of a Kind", "Two Pair",       "One Pair",   "High Card"};

// Fills deck[0..51] with the card codes: clubs, diamonds, hearts, spades, each from deuce to
// ace, so that position i holds the code of deck index i.
// REQUIRES: deck has room for 52 ints.
void init_deck(int* deck);

// Returns whether deck[0..51] holds the codes that init_deck writes, in its order.
bool deck_is_filled(const int* deck);

// Returns the first position 0..51 of deck whose card has the given rank index and shares a bit
// with suit (one of the four suit bits), or -1 when none does; any rank and suit may be asked.
// REQUIRES: deck holds 52 ints.
int find_card(int rank, int suit, const int* deck);

// Prints each of the first n codes as rank character and suit letter and a blank ("Ac "), with
// no newline, to standard output. The rank character is that of the rank field (bits 8-11); the
// suit letter is c when bit 15 is set, else d when bit 14 is, else h when bit 13 is, else s (a
// code with no suit bit prints as a spade). Nothing else of the code is read.
// REQUIRES: the rank field of each of hand[0..n-1] is 0..12 (checked for all before the first
// is printed).
void print_hand(const int* hand, int n);

// Returns the category 1..9 of a hand value, testing the limits from the top down; 10 and
// below, including 0 and negative numbers, count as 1.
int hand_rank(short val);

// Returns the deck index of a suit letter ('c' 0, 'd' 1, 'h' 2, anything else 3) and a rank
// character ('A' 12, 'K' 11, 'Q' 10, 'J' 9, 'T' 8, anything else its code minus that of '2').
// Nothing is checked: other characters give meaningless indexes.
int finddeckindex(char suit, char rank);

// Returns the deck index of a dealt game card: its value is the rank index, and its suits 0, 1,
// 2, 3 become diamonds, hearts, spades, clubs. Returns -1 for a card that is not dealt (suit
// outside 0..3 or value outside 0..12, such as an empty community card).
int cardToIndex(Card card);

}  // namespace korvane

#endif  // KORVANE_ANALYSIS_CARDS_H_
