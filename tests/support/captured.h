// What a piece of code prints to the C streams (printf and std::cout alike) while it runs.
#ifndef KORVANE_TESTS_SUPPORT_CAPTURED_H_
#define KORVANE_TESTS_SUPPORT_CAPTURED_H_

#include <gtest/gtest.h>

#include <string>

namespace korvane::testing {

// Runs f and returns everything written to standard output meanwhile, in the order written:
// file descriptor 1 is redirected, so printf and std::cout (synchronised with stdio) both count.
template <class F>
std::string captured_stdout(F&& f) {
    ::testing::internal::CaptureStdout();
    f();
    return ::testing::internal::GetCapturedStdout();
}

// Runs f and returns everything written to standard error meanwhile.
template <class F>
std::string captured_stderr(F&& f) {
    ::testing::internal::CaptureStderr();
    f();
    return ::testing::internal::GetCapturedStderr();
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_CAPTURED_H_
