// The rules of no-limit Texas Hold'em at a table of six, as a state machine: a Table, the moves
// open to the seat whose turn it is, and apply, which plays one move and runs the hand on to the
// next decision (or to its end). The console, the computer players, the fuzzer, the simulation
// and the hand history all drive these same functions; nothing here reads input, prints, draws
// random numbers or waits.
//
// Chips are conserved: the seats' stacks plus the chips committed to the hand always add up to
// what the seats held when the table was made, and what they bought in since (buy_in).
#ifndef KORVANE_STANDARD_TABLE_H_
#define KORVANE_STANDARD_TABLE_H_

#include <array>
#include <string>
#include <vector>

#include "korvane/standard/cards.h"

namespace korvane::standard {

inline constexpr int kSeats = 6;
inline constexpr int kHumanSeat = 4;
inline constexpr int kStartingStack = 1000;
inline constexpr int kSmallBlind = 10;
inline constexpr int kBigBlind = 20;
inline constexpr int kTotalChips = kSeats * kStartingStack;

enum class Street { kPreflop, kFlop, kTurn, kRiver };

// What a seat asks to do.
enum class Move {
    kFold,
    kCheck,
    kCall,
    kRaise,  // a bet, or a raise, to the amount `to` (the seat's total in this round)
    kAllIn,  // every chip: a call, a bet or a raise, as the chips make it
};

struct Action {
    Move move = Move::kCheck;
    int to = 0;  // for kRaise only
};

// What an action turned out to be.
enum class Play { kFold, kCheck, kCall, kBet, kRaise };

enum class EventKind {
    kSmallBlind,  // seat posts amount (all_in when that was every chip it had)
    kBigBlind,    // the same
    kAction,      // seat's play: amount put in, to its round total (bet, raise), by the raise
    kUncalled,    // amount of seat's bet that nobody matched goes back to it
    kBoard,       // the cards of street are dealt (Table::board)
    kShow,        // seat shows its hole cards at the showdown
    kCollect,     // seat collects amount from pot (0 the main pot, 1.. the side pots)
    kBust,        // seat has no chips left and leaves the game
};

// One thing that happened in a hand, in the order it happened.
struct Event {
    EventKind kind = EventKind::kAction;
    int seat = -1;
    Play play = Play::kCheck;
    int amount = 0;
    int to = 0;
    int by = 0;
    bool all_in = false;
    Street street = Street::kPreflop;
    int pot = 0;
};

struct Seat {
    std::string name;
    int stack = 0;      // chips in front of the seat
    int bet = 0;        // chips put in during this betting round
    int committed = 0;  // chips put in during this hand, bet included
    std::array<int, 2> hole{-1, -1};
    bool in_game = false;  // true while it has chips between hands; once false, until a buy_in
    bool in_hand = false;  // dealt into the hand in play and not folded
    bool all_in = false;   // in the hand with no chips left
    bool acted = false;    // has acted in this round since the bet it faces last rose
    int rights = -1;       // full bets and raises of the round as it last acted; -1 before
};

// A pot and who may win it; after the showdown, who won it and each one's share.
struct Pot {
    int amount = 0;
    std::vector<int> eligible;  // seats in the hand that put in enough for it, in seat order
    std::vector<int> winners;   // from the first after the button
    std::vector<int> shares;    // beside winners: an odd dollar each to the first ones
};

struct Table {
    std::array<Seat, kSeats> seats;
    int hands = 0;    // hands started
    int button = -1;  // the button of the hand in play or of the last one; -1 before the first
    int small_blind = -1;
    int big_blind = -1;
    // The blinds' amounts, from the next hand on (a tournament raises them between hands).
    int small_blind_size = kSmallBlind;
    int big_blind_size = kBigBlind;
    bool in_play = false;  // a hand is being played
    Street street = Street::kPreflop;
    DeckOrder deck{};
    int dealt = 0;              // cards taken from deck so far
    std::vector<int> board;     // 0, 3, 4 or 5 deck indexes
    int to_act = -1;            // the seat whose move it is; -1 when none
    int highest = 0;            // the bet to match in this round (pre-flop at least the big blind)
    int last_raise = 0;         // the last full bet or raise of the round (at least the big blind)
    int full_raises = 0;        // full bets and raises in this round
    std::vector<Event> events;  // of the hand in play or the last one, in order
    std::vector<Pot> pots;      // of the last hand, once it is over
};

// Returns a table with these names and stacks; a seat with no chips is not in the game.
Table new_table(const std::array<std::string, kSeats>& names,
                const std::array<int, kSeats>& stacks);
// Returns a table with these names and $1000 on every seat.
Table new_table(const std::array<std::string, kSeats>& names);

// Brings a seat that is out of the game back into it with these chips, between hands (a rebuy):
// from then on the table holds that many more chips.
// REQUIRES: no hand in play, the seat out of the game, chips > 0.
void buy_in(Table& t, int seat, int chips);

// Returns the number of seats in the game.
int seats_in_game(const Table& t);

// Returns the stacks plus every chip committed to the hand in play: constant over a whole game.
int chips_on_table(const Table& t);

// Returns the text of an amount of dollars: "$40".
std::string money(int dollars);

// Returns the seat that the next hand's button goes to. The button moves to the next seat in
// the game (a moving button: never on an empty seat, and the blinds are always posted, so a seat
// after one that left may skip a big blind), except going heads-up: the seat that posted the big
// blind in the last hand takes the button (and so the small blind) when it would post the big
// blind again. Nobody posts the big blind twice in a row.
// REQUIRES: two or more seats in the game.
int next_button(const Table& t);

// Starts the next hand: the button moves (next_button); the small blind (the
// button itself, heads-up) and the big blind are posted, a short stack posting what it has and
// going all in; the hole cards are dealt from deck, the first card to each seat from the one
// after the button, then the second; the turn passes to the seat after the big blind. A later
// street burns one card, then deals three (flop), one (turn) and one (river).
// REQUIRES: no hand in play and two or more seats in the game.
void start_hand(Table& t, const DeckOrder& deck);

// Runs on a hand in play in which nobody can act (every seat but one at most is all in): deals
// the next street, or, after the river, shows the hands and pays the pots. Such a hand waits at
// each street, so that each can be shown before the next.
// REQUIRES: t.in_play and t.to_act == -1.
void advance(Table& t);

// The moves open to the seat whose turn it is.
struct Legal {
    int seat = -1;            // -1: nobody's turn
    int to_call = 0;          // chips a call puts in (at most the stack); 0 when a check is open
    bool can_check = false;   // nothing to call
    bool can_call = false;    // something to call; all in when to_call is the whole stack
    bool can_fold = false;    // on the seat's turn, even when checking is free
    bool can_raise = false;   // a bet or raise to any total in [min_to, max_to]
    bool is_bet = false;      // it would be a bet: nobody has bet in this round
    int min_to = 0;           // the smallest full bet or raise, as a round total
    int max_to = 0;           // every chip, as a round total
    bool can_all_in = false;  // all in: a call for every chip, or a bet or raise (even a short one)
    int pot = 0;              // every chip committed to the hand, this round's bets included
    int stack = 0;
};

Legal legal_actions(const Table& t);

// Why a move was not played.
enum class Refusal {
    kNone,           // it was played
    kNoTurn,         // nobody's turn: no hand in play
    kMustCall,       // a check, with a bet to call
    kNothingToCall,  // a call, with nothing to call
    kRaiseClosed,    // no bet or raise is open: nobody is left to answer it, or the seat has
                     // acted and only an all in below a full raise came after it
    kBelowMinimum,   // a bet or raise below min_to that is not every chip
    kAboveStack,     // a bet or raise to more than max_to
};

// Plays the move of the seat whose turn it is, records what happened in t.events and runs the
// hand on: the next seat to act, the end of a round (an uncalled bet goes back, the next street
// is dealt), or the end of the hand (pots paid, seats with no chips out of the game). A refused
// move changes nothing. When nobody can act any more, t.to_act is -1 with the hand in play:
// advance runs it on.
Refusal apply(Table& t, const Action& a);

// Returns the pots that the chips committed so far make: the main pot, then a side pot above
// each all-in amount, each with the seats in the hand that may win it.
std::vector<Pot> pots_of(const Table& t);

}  // namespace korvane::standard

#endif  // KORVANE_STANDARD_TABLE_H_
