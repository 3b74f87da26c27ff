// Runs code against a scripted standard input and captured standard output and error: the one
// swap of the C++ console streams for tests, benchmarks and fuzz harnesses.
#ifndef KORVANE_TESTS_SUPPORT_CONSOLE_H_
#define KORVANE_TESTS_SUPPORT_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>

namespace korvane::testing {

// A stream buffer that takes what is written to it, up to a number of bytes: a write beyond
// them fails, as on a full disk, and takes only what fitted. It keeps the text taken, or, for
// long runs whose output nobody reads, only counts it.
class CappedBuffer : public std::streambuf {
public:
    explicit CappedBuffer(std::size_t capacity, bool keep = true)
        : capacity_(capacity), keep_(keep) {}
    const std::string& text() const { return text_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char_type* s, std::streamsize n) override;

private:
    std::string text_;
    std::size_t taken_ = 0;
    std::size_t capacity_;
    bool keep_;
};

// For its lifetime, std::cin reads the given text, std::cout writes into a buffer that takes
// the first `writable` bytes and fails every write after them, and std::cerr into a buffer of
// its own; the three streams get their buffers and states back on destruction.
class ConsoleCapture {
public:
    // Whether what is written to std::cout is kept for output() or only counted.
    enum class Output { kKept, kDiscarded };

    explicit ConsoleCapture(const std::string& input = "",
                            std::size_t writable = std::numeric_limits<std::size_t>::max(),
                            Output output = Output::kKept);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Everything kept of what was written to std::cout so far.
    std::string output() const { return out_.text(); }
    // Everything written to std::cerr so far.
    std::string errors() const { return err_.str(); }
    // Returns the number of input bytes read so far.
    std::int64_t input_read();
    // What is left unread of the input; reads it (std::cin's state is not changed).
    std::string remaining_input();

private:
    std::istringstream in_;
    CappedBuffer out_;
    std::ostringstream err_;
    std::streambuf* saved_in_;
    std::streambuf* saved_out_;
    std::streambuf* saved_err_;
};

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_CONSOLE_H_
