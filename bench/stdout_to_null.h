// Sends standard output to /dev/null for a scope, so that benchmarks of the
// printing estimators measure the work and not the terminal.
#ifndef KORVANE_BENCH_STDOUT_TO_NULL_H_
#define KORVANE_BENCH_STDOUT_TO_NULL_H_

#include <fcntl.h>   // for open
#include <unistd.h>  // for dup, dup2, close

#include <cstdio>
#include <iostream>

namespace korvane {

class StdoutToNull {
public:
    StdoutToNull() : saved_(dup(1)) {
        std::cout.flush();
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~StdoutToNull() {
        std::cout.flush();
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
    }
    StdoutToNull(const StdoutToNull&) = delete;
    StdoutToNull& operator=(const StdoutToNull&) = delete;

private:
    int saved_;
};

}  // namespace korvane

#endif  // KORVANE_BENCH_STDOUT_TO_NULL_H_
