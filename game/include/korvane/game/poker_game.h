// The whole state of a game of six seats, and the operations that play it.
#ifndef KORVANE_GAME_POKER_GAME_H_
#define KORVANE_GAME_POKER_GAME_H_

#include <string>

#include "korvane/core/card.h"
#include "korvane/core/deck.h"

namespace korvane {

constexpr int SEATS = 6;
constexpr int HUMAN_SEAT = 4;
constexpr int STARTING_MONEY = 1000;
constexpr int BLIND = 20;

class PokerGame;

// What the hand cycle calls after every completed hand, when set: the game as
// the hand left it (paid out or carried over, before the next hand begins) and
// the number of hands completed so far. The shipped program sets none.
struct HandObserver {
    void (*afterHand)(const PokerGame& game, int completed, void* context) = nullptr;
    void* context = nullptr;  // handed back to afterHand
};

// What the program plugs into a game, as it plugs in the observer: the pictures of the table
// and of the winning hand, and the reading of the human's numeric answers. The classic ones
// (render/ draws, console/ reads standard input) are set by console's classicFrontEnd(). A game
// without them draws nothing and meets the end of input at its first prompt.
struct FrontEnd {
    // Returns the picture of the table, every line ended.
    std::string (*table)(const PokerGame& game) = nullptr;
    // Returns the picture of the five winning cards of the seat, every line ended.
    std::string (*winningHand)(const PokerGame& game, int seat) = nullptr;
    // Reads one numeric answer into value; false, with value 0, when the player can answer no
    // more.
    bool (*readNumber)(int& value) = nullptr;
};

// One seat at the table. Flags hold 0 or 1.
class Player {
public:
    std::string name;
    int money;      // whole dollars, not counting what is in the pot; may go below 0
    Card cards[2];  // the two hole cards
    int playing;    // 1 while the seat is in the game; once 0, never 1 again
    int inHand;     // 1 while the seat is in the current hand (has not folded)
    int goodToGo;   // 1 once the seat has bet or called in this betting round
};

class PokerGame {
public:
    // Builds six empty seats and a deck in fresh order.
    PokerGame() = default;

    // Gives every seat $1000 and its name (the human's on seat 4) and plays
    // hand after hand until the game is over.
    void start(std::string name);

    // ---- Hand cycle ----

    // The hand loop; returns when the game is over.
    void startGame();
    // Two hole cards to every playing seat, seat 0 first; hides the community cards.
    void deal();
    void flop();   // community cards 0, 1, 2
    void turn();   // community card 3
    void river();  // community card 4
    // Returns the number of seats that are still in the game and have money above 0.
    int playersLeft();
    // Returns 1 if exactly one seat is in the hand, else 0.
    int oneLeft();
    // Returns the highest-numbered seat that is in the hand.
    int getWinner();

    // ---- Betting round ----

    // Runs one betting round, from the seat after the dealer round to the dealer.
    void takeBets();
    // Returns 1 when some seat is in the hand and has neither bet nor called.
    int playersToBet();
    // Returns the rule's action code (0 fold, 1 check or call, 2 bet or call)
    // for the seat, from its two hole cards alone.
    int computerAction(int seat);

    // ---- Showdown scoring ----

    // Sorts the five cards in place and returns their showdown score.
    int getScore(Card* hand);
    // Returns the score of the community cards at subset[1..3] with the
    // seat's two hole cards.
    int tryHand(int* subset, int seat);
    // Scores every seat in the hand over the ten choices of three community
    // cards, recording the best in handPoints and bestHand.
    void evaluateHands();

    // ---- Views ----

    // Prints the front end's picture of the table, then pauses three seconds.
    void printTable();
    // Prints the front end's picture of the five winning cards of the seat
    // (lowest value first), then pauses three seconds.
    void printWinningHand(int seat);

    Player players[SEATS];
    Deck deck;
    int dealer;          // the seat that posts the blind this hand
    Card tableCards[5];  // flop 0..2, turn 3, river 4; value -1 when not dealt
    int pot;
    int action;       // last menu number typed or action code drawn
    int bet;          // last amount typed or drawn
    int rational;     // last coin of a computer turn: 1 rule, 0 chance
    int currentBet;   // the bet standing in this round; 0 when none
    int winner;       // the last seat standing when all others folded
    int maxPoints;    // the best showdown score of the hand
    int roundWinner;  // the seat with maxPoints
    int handPoints[SEATS];
    int bestHand[SEATS][3];

    // A pot that nobody was left to win, carried over to the next hand.
    int carriedPot = 0;
    // Set when the player could answer no more at a prompt (standard input
    // ended, or standard output failed): the game is over at once.
    int inputClosed = 0;
    // Told of every completed hand; nobody by default.
    HandObserver observer;
    // The pictures and the reading of answers; none by default.
    FrontEnd frontEnd;
};

}  // namespace korvane

#endif  // KORVANE_GAME_POKER_GAME_H_
