// The check of standard output that both programs make: everything they write goes to std::cout
// (or, for the literal library's lines, the C stream stdout), and a run whose output could not
// be written ends with one line on standard error and the status kOutputFailed.
#ifndef KORVANE_CORE_OUTPUT_H_
#define KORVANE_CORE_OUTPUT_H_

namespace korvane {

// The exit status of a run whose output could not be written.
inline constexpr int kOutputFailed = 1;

// Flushes std::cout, then stdout, and returns whether everything written to standard output so
// far has been written (a failed write leaves the stream bad for good). The first call that finds
// a failed write keeps errno as its reason.
// Tests that make a stream good again start afresh: a call that finds no failure forgets it.
bool output_written();

// Ends a program's run with the status it came to: returns status when everything written to
// standard output has been written; otherwise writes "<program>: cannot write the output:
// <reason>" to standard error, the reason being that of the failed write (as output_written kept
// it, or errno now), and returns kOutputFailed.
int finish_output(const char* program, int status);

}  // namespace korvane

#endif  // KORVANE_CORE_OUTPUT_H_
