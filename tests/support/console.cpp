// The console streams swapped for buffers: what the code under test reads and writes.
#include "support/console.h"

#include <algorithm>
#include <iostream>
#include <iterator>

namespace korvane::testing {

// No put area is ever set, so each single character written arrives here and is counted exactly;
// returning eof at the cap makes the writing stream set badbit.
CappedBuffer::int_type CappedBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (taken_ >= capacity_) return traits_type::eof();
    ++taken_;
    if (keep_) text_.push_back(traits_type::to_char_type(c));
    return c;
}

std::streamsize CappedBuffer::xsputn(const char_type* s, std::streamsize n) {
    // taken_ never exceeds capacity_, so the subtraction cannot wrap. With capacity 10 and 8
    // taken, a write of 5 takes 2 and returns 2, a short count that the stream treats as failure.
    const std::size_t taken = std::min(static_cast<std::size_t>(n), capacity_ - taken_);
    taken_ += taken;
    if (keep_) text_.append(s, taken);
    return static_cast<std::streamsize>(taken);
}

// The saved pointers are declared after the buffers, so each buffer exists before its stream is
// switched to it.
ConsoleCapture::ConsoleCapture(const std::string& input, std::size_t writable, Output output)
    : in_(input),
      out_(writable, output == Output::kKept),
      saved_in_(std::cin.rdbuf(in_.rdbuf())),
      saved_out_(std::cout.rdbuf(&out_)),
      saved_err_(std::cerr.rdbuf(err_.rdbuf())) {
    std::cin.clear();
    std::cout.clear();
    std::cerr.clear();
}

// Restoring happens before the members are destroyed, so no console stream is left pointing at a
// dead buffer.
ConsoleCapture::~ConsoleCapture() {
    std::cin.rdbuf(saved_in_);
    std::cout.rdbuf(saved_out_);
    std::cerr.rdbuf(saved_err_);
    std::cin.clear();
    std::cout.clear();
    std::cerr.clear();
}

std::int64_t ConsoleCapture::input_read() {
    // Seeking by 0 from the current position reports the offset without moving it.
    return static_cast<std::int64_t>(
        in_.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in));
}

std::string ConsoleCapture::remaining_input() {
    return std::string(std::istreambuf_iterator<char>(in_.rdbuf()),
                       std::istreambuf_iterator<char>());
}

}  // namespace korvane::testing
