// Runs code against a scripted standard input and a captured standard output.
#ifndef KORVANE_TESTS_SUPPORT_CONSOLE_H_
#define KORVANE_TESTS_SUPPORT_CONSOLE_H_

#include <cstddef>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>

namespace korvane::testing {

// A stream buffer that keeps what is written to it, up to a number of bytes:
// a write beyond them fails, as on a full disk, and keeps only what fitted.
class CappedBuffer : public std::streambuf {
public:
    explicit CappedBuffer(std::size_t capacity) : capacity_(capacity) {}
    const std::string& text() const { return text_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char_type* s, std::streamsize n) override;

private:
    std::string text_;
    std::size_t capacity_;
};

// For its lifetime, std::cin reads the given text and std::cout writes into a
// buffer, which takes the first `writable` bytes and fails every write after
// them; both streams get their buffers and states back on destruction.
class ConsoleCapture {
public:
    explicit ConsoleCapture(const std::string& input = "",
                            std::size_t writable = std::numeric_limits<std::size_t>::max());
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Everything written to std::cout so far.
    std::string output() const { return out_.text(); }
    // What is left unread of the input (std::cin's state is not changed).
    std::string remaining_input();

private:
    std::istringstream in_;
    CappedBuffer out_;
    std::streambuf* saved_in_;
    std::streambuf* saved_out_;
};

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_CONSOLE_H_
