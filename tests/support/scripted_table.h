// Scripted hands of the standard game: a deck stacked so that chosen hole cards and board come
// out, and moves written as short words.
#ifndef KORVANE_TESTS_SUPPORT_SCRIPTED_TABLE_H_
#define KORVANE_TESTS_SUPPORT_SCRIPTED_TABLE_H_

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "korvane/engine/card_set.h"  // for card_index
#include "korvane/standard/cards.h"
#include "korvane/standard/table.h"

namespace korvane::standard::testing {

// The game's seat names, with Tester on the human's seat, and a deal of hole cards: ace king for
// the human, low cards for the others.
inline const std::array<std::string, kSeats> kNames = {"Gorvik", "Yaxel",  "qelmin",
                                                       "ruvo",   "Tester", "Pelzar"};
inline const std::array<std::string, kSeats> kHoles = {"2c 3c", "2d 3d", "2h 3h",
                                                       "2s 3s", "Ah Kd", "4d 5d"};

inline std::vector<int> cards_of(const std::string& text) {
    std::vector<int> cards;
    std::istringstream in(text);
    for (std::string word; in >> word;) cards.push_back(card_index(word));
    return cards;
}

// Sets the last button so that the next hand's button is this seat.
// REQUIRES: the seat is in the game.
inline void button_next_at(Table& t, int button) {
    for (int i = 1; i <= kSeats; ++i) {
        const int s = (button - i + kSeats) % kSeats;
        if (t.seats[s].in_game) {
            t.button = s;
            return;
        }
    }
}

// Returns a deck from which the next hand deals holes[s] to each seat in the game (dealing from
// the seat after the button, one card each, twice) and then the board (a burn before the flop,
// the turn and the river). Cards nobody names fill the rest in fresh order.
inline DeckOrder stack_deck(const Table& t, const std::array<std::string, kSeats>& holes,
                            const std::string& board) {
    const int button = next_button(t);
    std::vector<int> order;
    std::array<std::vector<int>, kSeats> hole;
    for (int s = 0; s < kSeats; ++s) hole[s] = cards_of(holes[s]);
    for (int card = 0; card < 2; ++card)
        for (int i = 1; i <= kSeats; ++i) {
            const int s = (button + i) % kSeats;
            if (t.seats[s].in_game) order.push_back(hole[s].at(card));
        }
    const std::vector<int> shown = cards_of(board);
    std::vector<int> spare;
    for (int c = 0; c < kDeckCards; ++c) {
        bool named = false;
        for (const std::vector<int>& h : hole)
            for (int x : h) named = named || x == c;
        for (int x : shown) named = named || x == c;
        if (!named) spare.push_back(c);
    }
    std::size_t next_spare = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i == 0 || i == 3 || i == 4) order.push_back(spare[next_spare++]);  // the burns
        order.push_back(shown[i]);
    }
    while (next_spare < spare.size()) order.push_back(spare[next_spare++]);
    DeckOrder deck{};
    for (int i = 0; i < kDeckCards; ++i) deck[i] = order.at(i);
    return deck;
}

// Runs a hand in which nobody can act on to the next decision or to its end.
inline void run_on(Table& t) {
    while (t.in_play && t.to_act < 0) advance(t);
}

// Returns the action of a move word: f fold, k check, c call, a all in, rN bet or raise to N.
inline Action action_of(const std::string& word) {
    switch (word[0]) {
        case 'f':
            return {Move::kFold, 0};
        case 'k':
            return {Move::kCheck, 0};
        case 'c':
            return {Move::kCall, 0};
        case 'a':
            return {Move::kAllIn, 0};
        default:
            return {Move::kRaise, std::stoi(word.substr(1))};
    }
}

// Returns the refusal named after a '!' in a move word (none without one).
inline Refusal refusal_of(const std::string& word) {
    const std::size_t bang = word.find('!');
    if (bang == std::string::npos) return Refusal::kNone;
    const std::string why = word.substr(bang + 1);
    if (why == "turn") return Refusal::kNoTurn;
    if (why == "call") return Refusal::kMustCall;
    if (why == "nothing") return Refusal::kNothingToCall;
    if (why == "closed") return Refusal::kRaiseClosed;
    if (why == "min") return Refusal::kBelowMinimum;
    return Refusal::kAboveStack;
}

// Plays one move word "seat:word" of a hand in play: the seat must be the one to act, and the
// move must be taken.
inline void play_move(Table& t, const std::string& move) {
    EXPECT_EQ(t.to_act, std::stoi(move)) << move;
    EXPECT_EQ(apply(t, action_of(move.substr(move.find(':') + 1))), Refusal::kNone) << move;
}

// Returns a table of these names and stacks after the given moves (blank-separated move words)
// of a hand dealt with the button at this seat, holes and board as stack_deck deals them.
inline Table played(const std::array<std::string, kSeats>& names,
                    const std::array<int, kSeats>& stacks, int button,
                    const std::array<std::string, kSeats>& holes, const std::string& board,
                    const std::string& moves) {
    Table t = new_table(names, stacks);
    button_next_at(t, button);
    start_hand(t, stack_deck(t, holes, board));
    std::istringstream in(moves);
    for (std::string move; in >> move;) play_move(t, move);
    return t;
}

// Returns the pots of the last hand as text: "<amount>: <seat>=<share> ..." joined by " | ".
inline std::string pots_text(const Table& t) {
    std::ostringstream text;
    for (std::size_t p = 0; p < t.pots.size(); ++p) {
        const Pot& pot = t.pots[p];
        text << (p > 0 ? " | " : "") << pot.amount << ":";
        for (std::size_t w = 0; w < pot.winners.size(); ++w)
            text << " " << pot.winners[w] << "=" << pot.shares[w];
    }
    return text.str();
}

}  // namespace korvane::standard::testing

#endif  // KORVANE_TESTS_SUPPORT_SCRIPTED_TABLE_H_
