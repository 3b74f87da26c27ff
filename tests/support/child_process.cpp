// A child process on pipes: the input written before it starts, its output read with poll
// until it closes both streams, its end and its processor time from wait4.
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace korvane::testing {

namespace {

double asSeconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// The pipe ends of one run; every end still open is closed on destruction.
struct Pipes {
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    ~Pipes() {
        for (int* p : {in, out, err})
            for (int i = 0; i < 2; ++i)
                if (p[i] >= 0) close(p[i]);
    }
    static void drop(int& fd) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
};

// In the child: wires the pipes to 0, 1 and 2 and runs the program, or exits with 127.
[[noreturn]] void becomeChild(Pipes& p, const ChildOptions& options, std::vector<char*>& argv) {
    dup2(p.in[0], STDIN_FILENO);
    dup2(p.err[1], STDERR_FILENO);
    if (options.fileSizeLimit >= 0) {
        signal(SIGXFSZ, SIG_IGN);  // kept across exec: the write fails instead
        const auto limit = static_cast<rlim_t>(options.fileSizeLimit);
        const rlimit size{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(126);
    }
    if (options.output == ChildOptions::Output::kCaptured) {
        dup2(p.out[1], STDOUT_FILENO);
    } else {
        close(STDOUT_FILENO);
        if (options.output == ChildOptions::Output::kFile &&
            open(options.outputPath.c_str(), O_WRONLY | O_TRUNC) != STDOUT_FILENO)
            _exit(126);
    }
    for (int* q : {p.in, p.out, p.err})
        for (int i = 0; i < 2; ++i)
            if (q[i] > STDERR_FILENO) close(q[i]);
    execv(argv[0], argv.data());
    _exit(127);
}

// Reads the child's output streams until both are closed, or a limit is passed.
void collect(Pipes& p, const ChildOptions& options, pid_t child,
             std::chrono::steady_clock::time_point start, ChildRun& run) {
    char buffer[4096];
    int* const fds[2] = {&p.out[0], &p.err[0]};
    std::string* const texts[2] = {&run.out, &run.err};
    bool interrupt = options.interruptAfter >= 0;
    while (p.out[0] >= 0 || p.err[0] >= 0) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (interrupt && elapsed.count() >= options.interruptAfter) {
            kill(child, SIGINT);
            interrupt = false;
        }
        if (elapsed.count() > options.secondsLimit ||
            run.out.size() + run.err.size() > options.outputLimit) {
            run.timedOut = true;
            kill(child, SIGKILL);
            return;
        }
        pollfd ready[2] = {{*fds[0], POLLIN, 0}, {*fds[1], POLLIN, 0}};
        if (poll(ready, 2, interrupt ? 5 : 100) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (*fds[i] < 0 || ready[i].revents == 0) continue;
            const ssize_t n = read(*fds[i], buffer, sizeof buffer);
            if (n <= 0) {
                Pipes::drop(*fds[i]);
            } else {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
}

}  // namespace

ChildRun runChild(const std::string& program, const std::vector<std::string>& args,
                  const ChildOptions& options) {
    ChildRun run;
    Pipes p;
    if (pipe(p.in) != 0 || pipe(p.out) != 0 || pipe(p.err) != 0) return run;
    // The whole input waits in the pipe, so the child may read it or leave it as it likes.
    if (write(p.in[1], options.input.data(), options.input.size()) !=
        static_cast<ssize_t>(options.input.size()))
        return run;
    Pipes::drop(p.in[1]);

    std::vector<std::string> strings{program};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return run;
    if (child == 0) becomeChild(p, options, argv);
    run.started = true;
    Pipes::drop(p.out[1]);
    Pipes::drop(p.err[1]);
    if (options.output != ChildOptions::Output::kCaptured) Pipes::drop(p.out[0]);
    collect(p, options, child, start, run);

    int wstatus = 0;
    rusage usage{};
    wait4(child, &wstatus, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.processor = asSeconds(usage.ru_utime) + asSeconds(usage.ru_stime);
    run.exited = WIFEXITED(wstatus);
    run.status = run.exited ? WEXITSTATUS(wstatus) : -1;
    // The child has ended: the pipe holds what it did not read, and no more.
    fcntl(p.in[0], F_SETFL, O_NONBLOCK);
    char buffer[4096];
    for (ssize_t n; (n = read(p.in[0], buffer, sizeof buffer)) > 0;)
        run.unread.append(buffer, static_cast<std::size_t>(n));
    return run;
}

}  // namespace korvane::testing
