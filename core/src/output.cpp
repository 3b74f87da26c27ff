// The check of standard output and the end of a run.
#include "korvane/core/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>  // for std::strerror
#include <iostream>

namespace korvane {

namespace {

// The errno of the failed write that output_written found first since it last found none (a
// stream made good again, as tests do, starts afresh); 0 while it finds none.
int kept_reason = 0;

}  // namespace

bool output_written() {
    const bool flushed = static_cast<bool>(std::cout.flush()) && std::fflush(stdout) == 0;
    if (flushed && std::ferror(stdout) == 0) {
        kept_reason = 0;
        return true;
    }
    if (kept_reason == 0) kept_reason = errno != 0 ? errno : EIO;
    return false;
}

int finish_output(const char* program, int status) {
    // Every run ends with this check, right after its last write: errno still holds the reason of
    // a failed write that nothing checked before.
    if (output_written()) return status;
    std::cerr << program << ": cannot write the output: " << std::strerror(kept_reason)
              << std::endl;
    return kOutputFailed;
}

}  // namespace korvane
