// For death tests of preconditions: whether assert checks in this build, and the message of a
// failed assertion as a death test's pattern.
#ifndef KORVANE_TESTS_SUPPORT_ASSERTIONS_H_
#define KORVANE_TESTS_SUPPORT_ASSERTIONS_H_

#include <string>

namespace korvane::testing {

// Whether assert checks in this build: NDEBUG is not defined (Debug and sanitizer builds).
#ifdef NDEBUG
inline constexpr bool kAssertionsOn = false;
#else
inline constexpr bool kAssertionsOn = true;
#endif

// Returns a pattern for EXPECT_DEATH that matches the message of assert(expression) failing,
// "... Assertion `<expression>' failed.", with the expression's characters taken literally.
inline std::string failed_assertion(const std::string& expression) {
    std::string pattern = "Assertion `";
    for (const char c : expression) {
        if (std::string(".[]{}()\\*+?|^$").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    return pattern + "' failed";
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_ASSERTIONS_H_
