// The real korvane program through a pipe: a name, then the end of input. It
// pauses for real, so this is the one test that waits; it also shows that
// the pauses cost no processor time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "korvane/console/start_screen.h"

namespace korvane {
namespace {

struct Finished {
    int status = -1;       // as wait4 reports it
    std::string output;    // all that the program wrote to standard output
    double seconds = 0;    // wall-clock time from start to exit
    double processor = 0;  // user and system time of the program
    bool timedOut = false;
};

double asSeconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// Runs the program, with one argument if given, on the given standard input,
// which is then closed. Gives up, and ends the program, after a minute or a
// megabyte of output.
Finished runProgram(const std::string& input, const char* argument = nullptr) {
    Finished f;
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        ADD_FAILURE() << "no pipe";
        return f;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        execl(KORVANE_BINARY, KORVANE_BINARY, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
        ADD_FAILURE() << "could not write the input";
    }
    close(in[1]);

    char buffer[4096];
    for (;;) {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed > std::chrono::minutes(1) || f.output.size() > (1u << 20)) {
            f.timedOut = true;
            kill(child, SIGKILL);
            break;
        }
        pollfd ready{out[0], POLLIN, 0};
        if (poll(&ready, 1, 1000) <= 0) continue;
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        f.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);

    rusage usage{};
    wait4(child, &f.status, 0, &usage);
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    f.processor = asSeconds(usage.ru_utime) + asSeconds(usage.ru_stime);
    return f;
}

TEST(EndToEnd, NameThenEndOfInput) {
    const Finished f = runProgram("Zorbix\n");
    ASSERT_FALSE(f.timedOut) << f.output.substr(0, 2000);
    ASSERT_TRUE(WIFEXITED(f.status));
    EXPECT_EQ(WEXITSTATUS(f.status), 0);

    std::string screen = "Welcome to...\n\n";
    for (const char* row : kBanner) screen += std::string(row) + "\n";
    screen +=
        "\n"
        "Please type your name: OK Zorbix let's play some poker!\n"
        "\n"
        "Get ready for round 1...\n"
        "Shuffling the cards and dealing...\n"
        "\n"
        "  Gorvik         Yaxel           qelmin\n";
    EXPECT_EQ(f.output.substr(0, screen.size()), screen);
    EXPECT_TRUE(f.output.ends_with("\nGame over.\n")) << f.output;

    // Before the first prompt the program pauses 2, 1, 2 and 3 seconds (and
    // one second after each computer fold, call or bet); on a whole-second
    // clock a pause of n lasts more than n - 1 seconds, so at least four
    // seconds pass. A pause that spun would burn processor time all along.
    EXPECT_GT(f.seconds, 4.0);
    EXPECT_LT(f.processor, 0.25) << "processor seconds over " << f.seconds << " seconds";
    EXPECT_LT(f.processor * 20, f.seconds);
}

// --version prints the name and the project's version and starts no game.
TEST(EndToEnd, VersionPrintsTheNameAndVersion) {
    const Finished f = runProgram("Zorbix\n", "--version");
    ASSERT_FALSE(f.timedOut);
    ASSERT_TRUE(WIFEXITED(f.status));
    EXPECT_EQ(WEXITSTATUS(f.status), 0);
    EXPECT_EQ(f.output, std::string("korvane ") + KORVANE_EXPECTED_VERSION + "\n");
}

// Runs the program with the given standard input and with standard output on
// /dev/full, or closed when path is null. Returns the wait status (-1 when the
// program did not end within ten seconds) and, in unread, the input that the
// program left in the pipe.
int runWithoutOutput(const char* path, const std::string& input, std::string& unread) {
    int in[2];
    if (pipe(in) != 0) {
        ADD_FAILURE() << "no pipe";
        return -1;
    }
    if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
        ADD_FAILURE() << "could not write the input";
    }
    close(in[1]);
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        close(in[0]);
        close(STDOUT_FILENO);
        if (path != nullptr && open(path, O_WRONLY) != STDOUT_FILENO) _exit(126);
        execl(KORVANE_BINARY, KORVANE_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            status = -1;
            break;
        }
        usleep(10000);
    }
    // The program has ended, so the pipe holds what it did not read, and no more.
    char buffer[4096];
    fcntl(in[0], F_SETFL, O_NONBLOCK);
    for (ssize_t n; (n = read(in[0], buffer, sizeof buffer)) > 0;)
        unread.append(buffer, static_cast<std::size_t>(n));
    close(in[0]);
    return status;
}

// A game that cannot write its output ends with status 1 before it reads the
// name, instead of playing on blind to the end of its input.
TEST(EndToEnd, OutputThatCannotBeWrittenEndsTheGameWithStatus1) {
    std::string input = "Zorbix\n";
    for (int i = 0; i < 100; ++i) input += "3\n1\n";
    for (const char* path : {"/dev/full", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(path == nullptr ? "closed" : path);
        std::string unread;
        const int status = runWithoutOutput(path, input, unread);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(unread, input);
    }
}

}  // namespace
}  // namespace korvane
