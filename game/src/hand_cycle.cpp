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

}  // namespace

void PokerGame::startGame() {
    int completed = 0;
    while (playersLeft() > 1) {
        // Step 1. Seats with no money leave the game.
        for (Player& p : players) {
            if (p.money < 1) {
                p.playing = 0;
                p.inHand = 0;
            }
        }

        // Step 2. Every seat still playing joins the new hand; no seat is scored yet.
        for (int s = 0; s < SEATS; ++s) {
            if (players[s].playing == 1) players[s].inHand = 1;
            handPoints[s] = -1;
        }
        for (int(&row)[3] : bestHand) {
            for (int& index : row) index = -1;
        }

        // Step 3. Without the human there is no game.
        if (players[HUMAN_SEAT].playing == 0) {
            std::cout << "You are out of money, sorry." << std::endl;
            std::cout << "Game over." << std::endl;
            return;
        }

        // Step 4. The dealer rotates over all six seats and posts the blind; a
        // dealer who cannot pay it leaves the game and keeps its money. A pot
        // that nobody was left to win comes on top.
        dealer = completed % SEATS;
        pot = BLIND + carriedPot;
        carriedPot = 0;
        Player& posting = players[dealer];
        if (posting.money >= BLIND) {
            posting.money -= BLIND;
        } else {
            posting.playing = 0;
            posting.inHand = 0;
        }

        // Steps 5 and 6.
        std::cout << "Get ready for round " << completed + 1 << "..." << std::endl;
        sleep(1);
        deck.shuffle();
        deal();

        // Steps 7 to 10: four streets, each drawn and bet on. The hand ends
        // early when one seat is left after any but the river's betting.
        bool decided = false;
        for (int street = 0; street < 4 && !decided; ++street) {
            if (street == 1) flop();
            if (street == 2) turn();
            if (street == 3) river();
            if (street > 0) std::cout << std::endl;
            printTable();
            takeBets();
            if (inputClosed != 0) return;
            if (street < 3 && oneLeft() == 1) {
                winner = getWinner();
                std::cout << players[winner].name << " wins $" << pot << std::endl << std::endl;
                players[winner].money += pot;
                decided = true;
            }
        }

        // Steps 11 to 14: the showdown, strict on the score, so that of equal
        // scores the lowest seat wins. Every scored seat has 5 or more; with
        // nobody left in the hand nobody is scored, and the pot waits for the
        // next hand.
        if (!decided) {
            evaluateHands();
            maxPoints = 0;
            bool scored = false;
            for (int s = 0; s < SEATS; ++s) {
                if (players[s].inHand != 0 && handPoints[s] > maxPoints) {
                    maxPoints = handPoints[s];
                    roundWinner = s;
                    scored = true;
                }
            }
            if (scored) {
                std::cout << std::endl
                          << players[roundWinner].name << " wins $" << pot << " with "
                          << categoryWord(maxPoints) << std::endl
                          << std::endl;
                printWinningHand(roundWinner);
                players[roundWinner].money += pot;
            } else {
                std::cout << std::endl
                          << "Nobody is left in the hand; the pot of $" << pot
                          << " carries over to the next hand." << std::endl
                          << std::endl;
                carriedPot = pot;
            }
        }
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
