// The game loop: hand after hand of blind, shuffle, deal, four betting rounds
// and the payout, until the human is out or at most one seat in the game has money.
#include <iostream>

#include "korvane/core/platform.h"
#include "korvane/game/poker_game.h"

namespace korvane {

namespace {

// Returns the category word of a showdown score; each band takes the scores
// up to and including its upper bound.
const char* categoryWord(int points) {
    if (points <= 29) return "HIGH CARD";
    if (points <= 49) return "SINGLE PAIR";
    if (points <= 69) return "TWO PAIRS";
    if (points <= 89) return "THREE OF A KIND";
    if (points <= 109) return "STRAIGHT";
    if (points <= 129) return "FLUSH";
    if (points <= 149) return "FULL HOUSE";
    if (points <= 169) return "FOUR OF A KIND";
    return "STRAIGHT FLUSH";
}

// Returns the number of seats still in the hand.
int seatsInHand(const PokerGame& g) {
    int count = 0;
    for (const Player& p : g.players) count += p.inHand != 0 ? 1 : 0;
    return count;
}

// Steps 1 and 2. Seats with no money leave the game; every seat still playing joins the new
// hand, and no seat is scored yet.
void seatTheHand(PokerGame& g) {
    for (Player& p : g.players) {
        if (p.money < 1) {
            p.playing = 0;
            p.inHand = 0;
        }
    }
    for (int s = 0; s < SEATS; ++s) {
        if (g.players[s].playing == 1) g.players[s].inHand = 1;
        g.handPoints[s] = -1;
    }
    for (int(&row)[3] : g.bestHand) {
        for (int& index : row) index = -1;
    }
}

// Step 4. The dealer rotates over all six seats and posts the blind; a dealer who cannot pay it
// leaves the game and keeps its money. A pot that nobody was left to win comes on top.
void postTheBlind(PokerGame& g, int completed) {
    g.dealer = completed % SEATS;
    g.pot = BLIND + g.carriedPot;
    g.carriedPot = 0;
    Player& posting = g.players[g.dealer];
    if (posting.money >= BLIND) {
        posting.money -= BLIND;
    } else {
        posting.playing = 0;
        posting.inHand = 0;
    }
}

// Steps 5 and 6. The round is announced, the deck shuffled and the hole cards dealt.
void shuffleAndDeal(PokerGame& g, int completed) {
    std::cout << "Get ready for round " << completed + 1 << "..." << std::endl;
    sleep(1);
    std::cout << "Shuffling the cards and dealing..." << std::endl << std::endl;
    sleep(2);
    g.deck.shuffle();
    g.deal();
}

// How the streets of a hand ended.
enum class Streets { kShowdown, kDecided, kInputClosed };

// Steps 7 to 10: four streets, each drawn and bet on. The hand is decided early, and the pot
// paid, when one seat is left after any but the river's betting.
Streets playTheStreets(PokerGame& g) {
    for (int street = 0; street < 4; ++street) {
        if (street == 1) g.flop();
        if (street == 2) g.turn();
        if (street == 3) g.river();
        if (street > 0) std::cout << std::endl;
        g.printTable();
        g.takeBets();
        if (g.inputClosed != 0) return Streets::kInputClosed;
        if (street < 3 && g.oneLeft() == 1) {
            g.winner = g.getWinner();
            std::cout << g.players[g.winner].name << " wins $" << g.pot << std::endl << std::endl;
            g.players[g.winner].money += g.pot;
            return Streets::kDecided;
        }
    }
    return Streets::kShowdown;
}

// Steps 11 to 14: the showdown, strict on the score, so that of equal scores the lowest seat
// wins. Every scored seat has 5 or more; with nobody left in the hand nobody is scored, and the
// pot waits for the next hand.
void showdown(PokerGame& g) {
    g.evaluateHands();
    g.maxPoints = 0;
    bool scored = false;
    for (int s = 0; s < SEATS; ++s) {
        if (g.players[s].inHand != 0 && g.handPoints[s] > g.maxPoints) {
            g.maxPoints = g.handPoints[s];
            g.roundWinner = s;
            scored = true;
        }
    }
    if (scored) {
        std::cout << std::endl
                  << g.players[g.roundWinner].name << " wins $" << g.pot << " with "
                  << categoryWord(g.maxPoints) << std::endl
                  << std::endl;
        g.printWinningHand(g.roundWinner);
        g.players[g.roundWinner].money += g.pot;
    } else {
        std::cout << std::endl
                  << "Nobody is left in the hand; the pot of $" << g.pot
                  << " carries over to the next hand." << std::endl
                  << std::endl;
        g.carriedPot = g.pot;
    }
}

}  // namespace

void PokerGame::startGame() {
    int completed = 0;
    while (playersLeft() > 1) {
        seatTheHand(*this);
        // Step 3. Without the human there is no game.
        if (players[HUMAN_SEAT].playing == 0) {
            std::cout << "You are out of money, sorry." << std::endl;
            std::cout << "Game over." << std::endl;
            return;
        }
        postTheBlind(*this, completed);
        shuffleAndDeal(*this, completed);
        const Streets ended = playTheStreets(*this);
        if (ended == Streets::kInputClosed) return;
        if (ended == Streets::kShowdown) showdown(*this);
        ++completed;
        if (observer.afterHand != nullptr) observer.afterHand(*this, completed, observer.context);
    }
}

void PokerGame::deal() {
    for (Player& p : players) {
        if (p.playing == 0) continue;
        p.cards[0] = deck.hitme();
        p.cards[1] = deck.hitme();
    }
    for (Card& c : tableCards) c.value = -1;
}

void PokerGame::flop() {
    tableCards[0] = deck.hitme();
    tableCards[1] = deck.hitme();
    tableCards[2] = deck.hitme();
}

void PokerGame::turn() { tableCards[3] = deck.hitme(); }

void PokerGame::river() { tableCards[4] = deck.hitme(); }

int PokerGame::playersLeft() {
    // A seat that left the game at the blind keeps its money, but no longer keeps the game going.
    int count = 0;
    for (const Player& p : players) count += p.playing == 1 && p.money > 0 ? 1 : 0;
    return count;
}

int PokerGame::oneLeft() { return seatsInHand(*this) == 1 ? 1 : 0; }

int PokerGame::getWinner() {
    int last = 0;
    for (int s = 0; s < SEATS; ++s) {
        if (players[s].inHand != 0) last = s;
    }
    return last;
}

}  // namespace korvane
