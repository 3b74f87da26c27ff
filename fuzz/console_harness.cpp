// The console game from bytes: a seeded platform that never waits, the bytes as standard input,
// output thrown away, and the rules of a completed hand checked after each one.
#include "console_harness.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <limits>
#include <string>
#include <utility>

#include "korvane/console/console_input.h"
#include "korvane/console/front_end.h"
#include "korvane/core/platform.h"
#include "support/console.h"
#include "support/random.h"

namespace korvane::fuzz {

namespace {

// ---- The platform: seeded draws, a calendar clock that moves at every poll, no waiting ----

testing::RandDraws draws;
std::time_t clockNow = 0;

int seededDraw() { return draws(); }

std::time_t movingClock() { return clockNow++; }

// The steady clock stands still: every pause ends on the calendar clock, one poll a second.
std::chrono::steady_clock::time_point stillClock() { return {}; }

void noNap() {}

// For its lifetime: the seeded platform, std::cin reading the text and std::cout discarding.
class Stage {
public:
    Stage(std::uint32_t seed, const std::string& text)
        : console_(text, std::numeric_limits<std::size_t>::max(),
                   testing::ConsoleCapture::Output::kDiscarded),
          savedPlatform_(platform()) {
        draws = testing::RandDraws(seed);
        clockNow = 1'700'000'000;
        Platform staged = real_platform();
        staged.draw = &seededDraw;
        staged.now = &movingClock;
        staged.steady = &stillClock;
        staged.nap = &noNap;
        staged.on_pause = nullptr;
        platform() = staged;
    }
    ~Stage() { platform() = savedPlatform_; }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Returns the number of input bytes read so far.
    std::int64_t read() { return console_.input_read(); }
    // Returns whether nothing but white space is left unread.
    bool onlyBlanksLeft() {
        const std::string left = console_.remaining_input();
        return left.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
    }

private:
    testing::ConsoleCapture console_;
    Platform savedPlatform_;
};

// Thrown by the observer at the first broken rule, to end the game there.
struct StopGame {};

struct Observed {
    HandChecker* checker;
    Stage* stage;
};

void observe(const PokerGame& game, int completed, void* context) {
    const Observed& o = *static_cast<Observed*>(context);
    o.checker->afterHand(game, completed, o.stage->read());
    if (!o.checker->faults().empty()) throw StopGame{};
}

std::int64_t moneyOf(const PokerGame& game) {
    std::int64_t total = 0;
    for (const Player& p : game.players) total += p.money;
    return total;
}

bool isFlag(int x) { return x == 0 || x == 1; }

}  // namespace

void HandChecker::fault(std::string what) { faults_.push_back(std::move(what)); }

void HandChecker::checkFlags(const PokerGame& game) {
    for (int s = 0; s < SEATS; ++s) {
        const Player& p = game.players[s];
        const std::string seat = "seat " + std::to_string(s);
        if (!isFlag(p.playing) || !isFlag(p.inHand) || !isFlag(p.goodToGo)) {
            fault(seat + " has a flag that is neither 0 nor 1: playing " +
                  std::to_string(p.playing) + ", inHand " + std::to_string(p.inHand) +
                  ", goodToGo " + std::to_string(p.goodToGo));
        }
        if (p.playing == 0 && p.inHand != 0) fault(seat + " is in the hand but out of the game");
        if (left_[s] && p.playing != 0) fault(seat + " came back into the game");
        left_[s] = left_[s] || p.playing == 0;
    }
}

void HandChecker::afterHand(const PokerGame& game, int completed, std::int64_t inputRead) {
    const std::string hand = "hand " + std::to_string(completed) + ": ";
    if (completed != hands_ + 1) {
        fault(hand + "told after hand " + std::to_string(hands_));
    }
    hands_ = completed;
    if (game.dealer != (completed - 1) % SEATS) {
        fault(hand + "dealer is seat " + std::to_string(game.dealer));
    }
    checkFlags(game);

    int inHand = 0;
    for (const Player& p : game.players) inHand += p.inHand != 0 ? 1 : 0;
    if (game.carriedPot != 0) ++carried_;
    if ((game.carriedPot != 0) != (inHand == 0) ||
        (game.carriedPot != 0 && game.carriedPot != game.pot)) {
        fault(hand + "carries $" + std::to_string(game.carriedPot) + " of a pot of $" +
              std::to_string(game.pot) + " with " + std::to_string(inHand) + " seats in the hand");
    }

    // A dealer who paid the blind was in the game and is still; one who could not pay is not.
    if (game.players[game.dealer].playing == 0) ++unpaid_;
    const std::int64_t expected =
        std::int64_t{SEATS} * STARTING_MONEY + BLIND * static_cast<std::int64_t>(unpaid_);
    const std::int64_t held = moneyOf(game) + game.carriedPot;
    if (held != expected) {
        fault(hand + "the seats hold $" + std::to_string(moneyOf(game)) + " and $" +
              std::to_string(game.carriedPot) + " is carried, not $" + std::to_string(expected) +
              " in all");
    }

    if (computersGoneAt_ != 0) {
        fault(hand + "played after every computer seat left the game in hand " +
              std::to_string(computersGoneAt_));
    }
    bool computerPlaying = false;
    for (int s = 0; s < SEATS; ++s)
        computerPlaying = computerPlaying || (s != HUMAN_SEAT && game.players[s].playing != 0);
    if (!computerPlaying && computersGoneAt_ == 0) computersGoneAt_ = completed;

    if (game.players[HUMAN_SEAT].playing != 0 && inputRead <= inputRead_) {
        fault(hand + "read no input while the human is in the game");
    }
    inputRead_ = inputRead;
    if (completed > inputSize_ + 1) {
        fault(hand + "more hands than the input has bytes");
    }
}

void HandChecker::atEndOfInput(const PokerGame& game, bool onlyBlanksLeft) {
    if (!onlyBlanksLeft) fault("the game ended at the end of input with input left unread");
    checkFlags(game);
    // The hand in play has its pot open: a carried pot is already in it.
    const int unpaid = unpaid_ + (game.players[game.dealer].playing == 0 ? 1 : 0);
    const std::int64_t expected =
        std::int64_t{SEATS} * STARTING_MONEY + BLIND * static_cast<std::int64_t>(unpaid);
    const std::int64_t held = moneyOf(game) + game.pot + game.carriedPot;
    if (game.carriedPot != 0 || held != expected) {
        fault("at the end of input: the seats hold $" + std::to_string(moneyOf(game)) +
              ", the pot $" + std::to_string(game.pot) + " and the carried pot $" +
              std::to_string(game.carriedPot) + ", not $" + std::to_string(expected) + " in all");
    }
}

ConsoleRun playConsole(const std::uint8_t* data, std::size_t size) {
    std::uint32_t seed = 0;
    for (std::size_t i = 0; i < 4 && i < size; ++i)
        seed |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    const std::size_t skip = size < 4 ? size : 4;
    const std::string text(reinterpret_cast<const char*>(data) + skip, size - skip);

    ConsoleRun run;
    HandChecker checker(static_cast<std::int64_t>(text.size()));
    {
        Stage stage(seed, text);
        PokerGame game;
        game.frontEnd = classicFrontEnd();
        Observed observed{&checker, &stage};
        game.observer = {&observe, &observed};
        try {
            std::string name;
            readName(name);  // as the program reads it; writes to Discard never fail
            game.start(name);
            if (game.inputClosed != 0) {
                run.ending = Ending::kEndOfInput;
                checker.atEndOfInput(game, stage.onlyBlanksLeft());
            } else if (game.players[HUMAN_SEAT].playing == 0) {
                run.ending = Ending::kHumanOut;
            } else if (game.playersLeft() <= 1) {
                run.ending = Ending::kOneSeatLeft;
            }
        } catch (const StopGame&) {
            run.ending = Ending::kStopped;
        }
    }
    run.faults = checker.faults();
    if (run.ending == Ending::kNoReason) {
        run.faults.push_back(
            "the game ended with input left, the human in and money on more than one seat");
    }
    run.hands = checker.hands();
    run.unpaidBlinds = checker.unpaidBlinds();
    run.carriedPots = checker.carriedPots();
    run.computersGoneAt = checker.computersGoneAt();
    return run;
}

}  // namespace korvane::fuzz
