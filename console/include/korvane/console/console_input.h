// Reading the human's name and numeric answers from standard input, none once standard output
// has failed (output_written, korvane/core/output.h).
#ifndef KORVANE_CONSOLE_CONSOLE_INPUT_H_
#define KORVANE_CONSOLE_CONSOLE_INPUT_H_

#include <cstddef>
#include <string>

namespace korvane {

// The most bytes of a name that the game keeps.
inline constexpr std::size_t kNameLimit = 255;

// Reads the human's name from standard input as one word by formatted extraction: white space
// before it is skipped, and the word runs up to the next white space or the end of input. The
// name keeps at most the first kNameLimit bytes of the word; the rest of the word is read and
// dropped, so that a word of any length takes no more memory. At the end of input the name is
// empty. Returns false, reading nothing, when output_written() is false: the prompt was not seen.
bool readName(std::string& name);

// Reads one whole number from standard input by formatted extraction, after
// clearing the stream state left by an earlier answer.
// - Returns false, with value 0, when the player can answer no more: when
//   output_written() is false (tested first; nothing is then read), or when
//   nothing but white space is left before the end of input.
// - Otherwise returns true. A number that fits a signed 32-bit int is stored
//   in value; the characters after it stay unread ("12abc" gives 12 and leaves
//   "abc"). Anything else, a word or a number too large either way, stores 0
//   (which no prompt accepts) and discards the characters up to the next white
//   space or the end of input.
bool readNumber(int& value);

}  // namespace korvane

#endif  // KORVANE_CONSOLE_CONSOLE_INPUT_H_
