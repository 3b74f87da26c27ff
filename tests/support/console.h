// Runs code against a scripted standard input and a captured standard output.
#ifndef KORVANE_TESTS_SUPPORT_CONSOLE_H_
#define KORVANE_TESTS_SUPPORT_CONSOLE_H_

#include <sstream>
#include <streambuf>
#include <string>

namespace korvane::testing {

// For its lifetime, std::cin reads the given text and std::cout writes into a
// buffer; both streams get their buffers and states back on destruction.
class ConsoleCapture {
public:
    explicit ConsoleCapture(const std::string& input = "");
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Everything written to std::cout so far.
    std::string output() const { return out_.str(); }
    // What is left unread of the input (std::cin's state is not changed).
    std::string remaining_input();

private:
    std::istringstream in_;
    std::ostringstream out_;
    std::streambuf* saved_in_;
    std::streambuf* saved_out_;
};

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_CONSOLE_H_
