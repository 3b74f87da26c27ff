// The human's name and numeric answers: formatted extraction, with the end of input and
// answers that are no number told apart, and none read once the output has failed.
#include "korvane/console/console_input.h"

#include <iostream>
#include <istream>
#include <locale>

#include "korvane/core/output.h"

namespace korvane {

namespace {

// Reads and drops the characters up to the next white space or the end of input.
void dropRestOfWord(std::istream& in) {
    const std::locale loc = in.getloc();
    for (;;) {
        const std::istream::int_type c = in.peek();
        if (c == std::istream::traits_type::eof() ||
            std::isspace(std::istream::traits_type::to_char_type(c), loc)) {
            return;
        }
        in.get();
    }
}

}  // namespace

bool readName(std::string& name) {
    if (!output_written()) return false;
    std::istream& in = std::cin;
    in.width(static_cast<std::streamsize>(kNameLimit));  // the extraction stops there
    in >> name;
    in.width(0);  // also when the input had ended and nothing was extracted
    dropRestOfWord(in);
    return true;
}

bool readNumber(int& value) {
    std::istream& in = std::cin;
    value = 0;
    if (!output_written()) return false;
    in.clear();
    in >> std::ws;
    if (in.peek() == std::istream::traits_type::eof()) return false;

    int read = 0;
    if (in >> read) {
        value = read;
        return true;
    }
    // A word, or digits beyond the range of an int: drop the rest of the word.
    in.clear();
    dropRestOfWord(in);
    return true;
}

}  // namespace korvane
