// libFuzzer target: a whole console game from the fuzzer's bytes, stopped with the first broken
// rule of a completed hand.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const korvane::fuzz::ConsoleRun run = korvane::fuzz::playConsole(data, size);
    if (!run.faults.empty()) {
        std::fprintf(stderr, "broken rule: %s\n", run.faults.front().c_str());
        std::abort();
    }
    return 0;
}
