// korvane-hand's card arguments: a card token, the name of a deck index, and arguments that
// hold one or more cards each.
#ifndef KORVANE_CLI_CARD_ARGS_H_
#define KORVANE_CLI_CARD_ARGS_H_

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// Returns the deck index (suit number x 13 + rank index) of a card token, or -1 when the token
// is no card. A token is two characters: a rank 2-9, T, J, Q, K or A, then a suit c, d, h or s;
// letters count in either case, so "ah", "AH" and "Ah" are the same card.
int parseCard(std::string_view token);

// Returns the card of a deck index 0..51 as the library writes them: "Ah", "Tc", "2s".
std::string cardName(int index);

// Reads the cards of these arguments into deck indexes, in the order given, after those that
// indexes already holds. An argument holds one card or more: its words (separated by blanks or
// tabs) are each a card token or several written together ("Ah Kd", "AhKd", "Ah KdQs").
// Returns the message of the first bad card (a word that is no run of card tokens, a token
// that is no card, or a card given before), naming the word or token as given, or "" when all
// are distinct cards.
std::string readCards(const std::vector<std::string>& args, std::vector<int>& indexes);

}  // namespace korvane

#endif  // KORVANE_CLI_CARD_ARGS_H_
