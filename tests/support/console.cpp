#include "support/console.h"

#include <iostream>
#include <iterator>

namespace korvane::testing {

ConsoleCapture::ConsoleCapture(const std::string& input)
    : in_(input),
      saved_in_(std::cin.rdbuf(in_.rdbuf())),
      saved_out_(std::cout.rdbuf(out_.rdbuf())) {
    std::cin.clear();
    std::cout.clear();
}

ConsoleCapture::~ConsoleCapture() {
    std::cin.rdbuf(saved_in_);
    std::cout.rdbuf(saved_out_);
    std::cin.clear();
    std::cout.clear();
}

std::string ConsoleCapture::remaining_input() {
    return std::string(std::istreambuf_iterator<char>(in_.rdbuf()),
                       std::istreambuf_iterator<char>());
}

}  // namespace korvane::testing
