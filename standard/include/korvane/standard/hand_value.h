// Showdown values of the standard game: the best five of five to seven cards by the engine's
// fast evaluator (constant tables: nothing is filled or set up), and the words that name them.
#ifndef KORVANE_STANDARD_HAND_VALUE_H_
#define KORVANE_STANDARD_HAND_VALUE_H_

#include <array>
#include <string>
#include <vector>

namespace korvane::standard {

// Returns the value 1 (best) .. 7462 of the best five of the two hole cards and the board.
// REQUIRES: hole and board are distinct deck indexes, 3 to 5 on the board.
short hand_value(const std::array<int, 2>& hole, const std::vector<int>& board);

// The best five of some cards, in the order that names them: the larger groups of a rank first,
// higher ranks first within a size, suits c d h s within a rank; a straight from its top card
// (the five before the ace of a five-high straight).
struct BestFive {
    short value = 0;
    std::array<int, 5> cards{};  // deck indexes
};

// Returns the best five of the n cards at cards[0..n-1].
// REQUIRES: 5 <= n <= 7 distinct deck indexes.
BestFive best_five(const int* cards, int n);

// Returns the best five of the hole cards and the board.
BestFive best_five(const std::array<int, 2>& hole, const std::vector<int>& board);

// Returns the name of a hand as a hand history writes it, with capitals and a two called a
// deuce: "high card Ace", "a pair of Deuces", "two pair, Fives and Deuces", "three of a kind,
// Kings", "a straight, Deuce to Six", "a flush, Ace high", "a full house, Kings full of Aces",
// "four of a kind, Aces", "a straight flush, Five to Nine", "a Royal Flush".
std::string hand_name(const BestFive& best);

// Returns the same name in lower case, as the console writes it: "two pair, aces and twos".
std::string hand_words(const BestFive& best);

// Returns what the console adds to the words of a hand that beats another of the same words:
// ", <rank> kicker" with the rank of the first card of the winner's five, in naming order, that
// differs from the loser's (", ace kicker" after "a pair of nines"); empty when the words differ
// or the loser is not worse.
std::string kicker_words(const BestFive& won, const BestFive& lost);

}  // namespace korvane::standard

#endif  // KORVANE_STANDARD_HAND_VALUE_H_
