// Runs a program as a child process with a given standard input and collects what it wrote.
#ifndef KORVANE_TESTS_SUPPORT_CHILD_PROCESS_H_
#define KORVANE_TESTS_SUPPORT_CHILD_PROCESS_H_

#include <cstddef>
#include <string>
#include <vector>

namespace korvane::testing {

// How a child is run.
struct ChildOptions {
    // What becomes of the child's standard output.
    enum class Output {
        kCaptured,  // a pipe, read into ChildRun::out
        kFile,      // the file at outputPath, opened for writing (e.g. "/dev/full")
        kClosed,    // no standard output at all
    };
    // Standard input: a pipe that holds this text and is then closed.
    // REQUIRES: at most 64 KiB, which a pipe holds before the child starts.
    std::string input;
    Output output = Output::kCaptured;
    std::string outputPath;
    // When 0 or more, the largest file the child may write (RLIMIT_FSIZE, with SIGXFSZ ignored):
    // a write past it fails, as on a full disk.
    long long fileSizeLimit = -1;
    double secondsLimit = 60;    // then the child is killed
    double interruptAfter = -1;  // when 0 or more, SIGINT goes to the child this many seconds in
    std::size_t outputLimit = std::size_t{1} << 20;  // bytes of output; then it is killed
};

// What one run left behind.
struct ChildRun {
    bool started = false;   // the pipes were made and the child forked
    bool exited = false;    // the child ended by exit; status is then its exit status
    int status = -1;        // the exit status, -1 when it did not exit
    bool timedOut = false;  // killed for the time or the output limit
    std::string out;        // standard output, when captured
    std::string err;        // standard error
    std::string unread;     // what the child left unread of its input
    double seconds = 0;     // wall-clock time from the start to the end
    double processor = 0;   // the child's user and system time
};

// Runs program (a path; no shell, no search of PATH) with the arguments after argv[0], waits for
// its end and returns what it did. The environment is this process's.
ChildRun runChild(const std::string& program, const std::vector<std::string>& args,
                  const ChildOptions& options = {});

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_CHILD_PROCESS_H_
