// Runs the korvane-hand executable with arguments and collects what it printed.
#ifndef KORVANE_TESTS_CLI_RUN_HAND_H_
#define KORVANE_TESTS_CLI_RUN_HAND_H_

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace korvane::testing {

// What one run of the program left behind.
struct HandRun {
    int status = -1;  // the exit status, or -1 when the program did not exit normally
    std::string out;  // everything written to standard output
    std::string err;  // everything written to standard error
};

namespace detail {
// Returns the whole content of a file, "" when it cannot be read.
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace detail

// Where a run's standard output goes: a temporary file (collected in HandRun::out), /dev/full
// (every write fails: no space left on the device), or nowhere (the descriptor is closed).
enum class Stdout { kFile, kFull, kClosed };

// Runs the program built as KORVANE_HAND_BINARY with these arguments (no shell in between),
// standard input empty and both output streams sent to temporary files (or standard output as
// `to` says), and waits for it.
inline HandRun runHand(const std::vector<std::string>& args, Stdout to = Stdout::kFile) {
    char dir_template[] = "/tmp/korvane-hand-test-XXXXXX";
    const char* dir = mkdtemp(dir_template);
    HandRun run;
    if (dir == nullptr) return run;
    const std::string out_path = std::string(dir) + "/out";
    const std::string err_path = std::string(dir) + "/err";

    std::vector<std::string> argv_strings{KORVANE_HAND_BINARY};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argv_strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (to == Stdout::kFile) {
        posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    } else if (to == Stdout::kFull) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_addclose(&actions, 1);
    }
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) {
        int wstatus = 0;
        if (waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
            run.status = WEXITSTATUS(wstatus);
        run.out = detail::slurp(out_path);
        run.err = detail::slurp(err_path);
    }
    std::remove(out_path.c_str());
    std::remove(err_path.c_str());
    rmdir(dir);
    return run;
}

// Splits a line of blank-separated words into arguments: "eval As Ks" -> {"eval", "As", "Ks"}.
inline std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Returns the text with the time on its last line, "analysis took <ms> ms" with three decimals,
// replaced by "<t>"; the text comes back unchanged when it does not end in such a line.
inline std::string maskTiming(const std::string& text) {
    const std::string head = "analysis took ";
    const std::size_t start = text.rfind('\n' + head, text.size() - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    if (text.compare(from, head.size(), head) != 0) return text;
    std::size_t i = from + head.size();
    const std::size_t digits_from = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == digits_from || i + 4 > text.size() || text[i] != '.') return text;
    for (std::size_t k = i + 1; k <= i + 3; ++k)
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) return text;
    if (text.compare(i + 4, std::string::npos, " ms\n") != 0) return text;
    return text.substr(0, from) + head + "<t> ms\n";
}

// Returns whether text equals pattern, where each '#' of the pattern stands for blanks (none or
// more) and then a number: one or more of the characters 0-9 . e + -.
inline bool matchesWithNumbers(const std::string& text, const std::string& pattern) {
    const auto in_number = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == '+' ||
               c == '-';
    };
    std::size_t t = 0;
    for (const char p : pattern) {
        if (p != '#') {
            if (t == text.size() || text[t] != p) return false;
            ++t;
            continue;
        }
        while (t < text.size() && text[t] == ' ') ++t;
        const std::size_t number_from = t;
        while (t < text.size() && in_number(text[t])) ++t;
        if (t == number_from) return false;
    }
    return t == text.size();
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_CLI_RUN_HAND_H_
