// The betting round: one bet and calls, no raises. The human answers menus;
// each computer seat tosses a coin between its card rule and chance.
#include <cstdlib>
#include <iostream>

#include "korvane/core/platform.h"
#include "korvane/game/poker_game.h"

namespace korvane {

namespace {

const char* const kFullMenu = "Your action: (1) FLOP (2) CHECK (3) BET/CALL ";
const char* const kCallMenu = "Your action: (1) FLOP (3) BET/CALL ";
const char* const kAmountPrompt = "How much do you want to bet: ";

// Writes the prompt and reads the answer through the front end; false, with answer 0, once the
// player can answer no more (and at once without a reader).
bool ask(const PokerGame& g, const char* prompt, int& answer) {
    std::cout << prompt;
    if (g.frontEnd.readNumber != nullptr) return g.frontEnd.readNumber(answer);
    answer = 0;
    return false;
}

// The player can answer no more: the game ends at once.
bool endOfInput(PokerGame& g) {
    std::cout << std::endl << "Game over." << std::endl;
    g.inputClosed = 1;
    return false;
}

void fold(Player& p) { p.inHand = 0; }

void pay(PokerGame& g, Player& p, int amount) {
    g.pot += amount;
    p.money -= amount;
}

void call(PokerGame& g, Player& p) {
    pay(g, p, g.currentBet);
    p.goodToGo = 1;
}

// The amount a computer seat bets: 10 plus a draw modulo a third of its money
// (as a magnitude). With less than a third of a dollar to spare, either way,
// the amount is 10; the draw is made all the same.
int computerBetAmount(int money) {
    const int third = money / 3;
    const int r = platform().draw();
    if (third == 0) return 10;
    return 10 + r % std::abs(third);
}

// The human bets at the amount prompt; false once the input has ended.
bool humanBet(PokerGame& g) {
    Player& human = g.players[HUMAN_SEAT];
    if (!ask(g, kAmountPrompt, g.bet)) return endOfInput(g);
    if (human.money > 0) {
        while (g.bet > human.money || g.bet <= 0) {
            std::cout << "Invalid number to bet." << std::endl;
            if (!ask(g, kAmountPrompt, g.bet)) return endOfInput(g);
            std::cout << std::endl << std::endl;
        }
    } else {
        std::cout << "You have no money to bet" << std::endl;
        g.bet = 0;
    }
    pay(g, human, g.bet);
    g.currentBet = g.bet;
    human.goodToGo = 1;
    return true;
}

// The human's turn in the first pass; false once the input has ended.
bool humanFirstTurn(PokerGame& g) {
    const bool betStands = g.currentBet != 0;
    const char* const menu = betStands ? kCallMenu : kFullMenu;
    const auto offered = [betStands](int code) {
        return code == 1 || code == 3 || (!betStands && code == 2);
    };
    if (!ask(g, menu, g.action)) return endOfInput(g);
    while (!offered(g.action)) {
        std::cout << "Invalid number pressed." << std::endl;
        if (!ask(g, menu, g.action)) return endOfInput(g);
    }
    std::cout << std::endl;

    Player& human = g.players[HUMAN_SEAT];
    if (g.action == 1) {
        fold(human);
    } else if (g.action == 3) {
        if (betStands) {
            call(g, human);
        } else {
            return humanBet(g);
        }
    }
    return true;  // a check changes nothing
}

// A computer seat's turn in the first pass: the coin, then the action draw
// when chance decides, then the amount draw when it bets.
void computerFirstTurn(PokerGame& g, int seat) {
    Player& p = g.players[seat];
    g.rational = platform().draw() % 2;
    g.action = g.rational == 1 ? g.computerAction(seat) : platform().draw() % 3;

    if (g.action == 0) {
        fold(p);
        std::cout << p.name << " flops..." << std::endl << std::endl;
        sleep(1);
    } else if (g.action == 1 && g.currentBet == 0) {
        std::cout << p.name << " checks." << std::endl << std::endl;
    } else if (g.currentBet != 0) {
        call(g, p);
        std::cout << p.name << " calls!" << std::endl << std::endl;
        sleep(1);
    } else {
        g.bet = computerBetAmount(p.money);
        pay(g, p, g.bet);
        // The bell (code 7) rings before the name.
        std::cout << '\a' << p.name << " bets " << g.bet << std::endl << std::endl;
        g.currentBet = g.bet;
        p.goodToGo = 1;
        sleep(1);
    }
}

// The human's turn in the second pass: call or fold; false once the input
// has ended.
bool humanSecondTurn(PokerGame& g) {
    if (!ask(g, kCallMenu, g.action)) return endOfInput(g);
    while (g.action != 1 && g.action != 3) {
        std::cout << "Invalid number pressed." << std::endl;
        if (!ask(g, kCallMenu, g.action)) return endOfInput(g);
        std::cout << std::endl << std::endl;
    }
    Player& human = g.players[HUMAN_SEAT];
    if (g.action == 1) {
        fold(human);
    } else {
        call(g, human);
    }
    return true;
}

// A computer seat's turn in the second pass: one draw, call or fold, no pause.
void computerSecondTurn(PokerGame& g, int seat) {
    Player& p = g.players[seat];
    g.action = platform().draw() % 2;
    if (g.action == 0) {
        fold(p);
        std::cout << p.name << " flops..." << std::endl << std::endl;
    } else {
        call(g, p);
        std::cout << p.name << " calls!" << std::endl << std::endl;
    }
}

}  // namespace

void PokerGame::takeBets() {
    currentBet = 0;
    for (Player& p : players) p.goodToGo = 0;

    // Both passes run from the seat after the dealer round to the dealer.
    for (int i = dealer + 1; i <= dealer + SEATS; ++i) {
        const int seat = i % SEATS;
        if (seat == HUMAN_SEAT && players[seat].inHand != 0) {
            if (!humanFirstTurn(*this)) return;
        } else if (players[seat].inHand != 0) {
            computerFirstTurn(*this, seat);
        }
    }

    // Once a bet stands, the seats that checked before it call or fold.
    if (currentBet == 0 || playersToBet() == 0) return;
    for (int i = dealer + 1; i <= dealer + SEATS; ++i) {
        const int seat = i % SEATS;
        const Player& p = players[seat];
        if (seat == HUMAN_SEAT) {
            if (p.inHand != 0 && p.goodToGo == 0 && !humanSecondTurn(*this)) return;
        } else if (p.inHand != 0 && p.goodToGo != 1) {
            computerSecondTurn(*this, seat);
        }
    }
}

int PokerGame::playersToBet() {
    for (const Player& p : players) {
        if (p.inHand == 1 && p.goodToGo == 0) return 1;
    }
    return 0;
}

int PokerGame::computerAction(int seat) {
    const int v = players[seat].cards[0].value;
    const int w = players[seat].cards[1].value;
    if (v <= 7 && w <= 7) return v == w ? 1 : 0;  // two to nine
    if (v <= 9 && w <= 9) return v == w ? 2 : 1;  // up to a jack
    return 2;                                     // a queen, king or ace
}

}  // namespace korvane
