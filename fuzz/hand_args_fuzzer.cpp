// libFuzzer target: korvane-hand's command line from the fuzzer's bytes (arguments split at NUL).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "hand_args_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const korvane::fuzz::HandArgsRun run = korvane::fuzz::runHandArgs(data, size);
    if (!run.fault.empty()) {
        std::fprintf(stderr, "unsound run (%zu arguments): %s\n", run.args.size(),
                     run.fault.c_str());
        std::abort();
    }
    return 0;
}
