// A whole console game played from a string of bytes and checked after every hand: the
// fuzzer's target and the corpus replay share it.
#ifndef KORVANE_FUZZ_CONSOLE_HARNESS_H_
#define KORVANE_FUZZ_CONSOLE_HARNESS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "korvane/game/poker_game.h"

namespace korvane::fuzz {

// The rules that every completed hand must leave true, checked hand by hand over one game.
// - The hands come in order, one call each, and the dealer is the completed hands before this
//   one, modulo 6.
// - Every flag is 0 or 1; a seat out of the game is not in the hand; a seat that left the game
//   never comes back.
// - A pot is carried over exactly when no seat is left in the hand, and then it is the whole pot.
// - Money is conserved: the seats' money plus the carried pot is 6000 plus 20 for every hand
//   whose pot was opened although its dealer could not pay the blind (a dealer who paid is still
//   in the game when the hand ends, one who could not has left it).
// - While the human is in the game, every hand reads input: each answer takes at least one
//   byte, so a game ends within as many hands as its input has bytes, plus the one in which the
//   human leaves at the blind.
// - No hand follows one that every computer seat ended out of the game: the human cannot play
//   on alone.
class HandChecker {
public:
    // inputSize is the number of bytes that standard input holds.
    explicit HandChecker(std::int64_t inputSize) : inputSize_(inputSize) {}

    // Checks the game as the hand cycle leaves it after its hand number completed;
    // inputRead is the number of input bytes read so far.
    void afterHand(const PokerGame& game, int completed, std::int64_t inputRead);
    // Checks the game as it stands when the end of input ended it in the middle of a hand: the
    // flags, money with this hand's pot in place of a carried one, and that nothing but white
    // space was left unread (onlyBlanksLeft).
    void atEndOfInput(const PokerGame& game, bool onlyBlanksLeft);

    // The broken rules found so far, each a line of text; empty while all hold.
    const std::vector<std::string>& faults() const { return faults_; }
    // Hands checked so far, and those among them that opened a pot without a blind, or carried
    // their pot over.
    int hands() const { return hands_; }
    int unpaidBlinds() const { return unpaid_; }
    int carriedPots() const { return carried_; }
    // The hand after which every computer seat was out of the game, 0 while one is in it.
    int computersGoneAt() const { return computersGoneAt_; }

private:
    void checkFlags(const PokerGame& game);
    void fault(std::string what);

    std::int64_t inputSize_;
    std::int64_t inputRead_ = 0;
    int hands_ = 0;
    int unpaid_ = 0;
    int carried_ = 0;
    bool left_[SEATS] = {};    // seats seen out of the game
    int computersGoneAt_ = 0;  // the hand after which every computer seat was out, 0 for none
    std::vector<std::string> faults_;
};

// How a played game ended.
enum class Ending {
    kEndOfInput,   // the input ended at a prompt
    kHumanOut,     // the human left the game
    kOneSeatLeft,  // at most one seat had money
    kStopped,      // the harness stopped it at the first broken rule
    kNoReason,     // the hand cycle returned with none of the above: itself a broken rule
};

// What one played game showed.
struct ConsoleRun {
    Ending ending = Ending::kNoReason;
    int hands = 0;                    // hands completed
    int unpaidBlinds = 0;             // pots opened without the dealer's blind
    int carriedPots = 0;              // pots carried over to the next hand
    int computersGoneAt = 0;          // the hand that left no computer seat in the game, or 0
    std::vector<std::string> faults;  // broken rules; empty when the game held up
};

// Plays one game from data[0..size-1]: the first four bytes (little-endian, missing ones 0)
// seed the random draws, the rest is standard input, from which the human's name is read as
// one word, as the program does, before the game starts. Standard output is discarded, the
// pauses do not wait, and HandChecker checks every completed hand; the game is stopped at the
// first broken rule. The C++ console streams and the platform are given back afterwards.
ConsoleRun playConsole(const std::uint8_t* data, std::size_t size);

}  // namespace korvane::fuzz

#endif  // KORVANE_FUZZ_CONSOLE_HARNESS_H_
