// Reading the human's numeric answers from standard input.
#ifndef KORVANE_GAME_CONSOLE_INPUT_H_
#define KORVANE_GAME_CONSOLE_INPUT_H_

namespace korvane {

// Reads one whole number from standard input by formatted extraction, after
// clearing the stream state left by an earlier answer.
// - Returns false, with value 0, when nothing but white space is left before
//   the end of input: the player can answer no more.
// - Otherwise returns true. A number that fits a signed 32-bit int is stored
//   in value; the characters after it stay unread ("12abc" gives 12 and leaves
//   "abc"). Anything else, a word or a number too large either way, stores 0
//   (which no prompt accepts) and discards the characters up to the next white
//   space or the end of input.
bool readNumber(int& value);

}  // namespace korvane

#endif  // KORVANE_GAME_CONSOLE_INPUT_H_
