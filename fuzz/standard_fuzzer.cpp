// libFuzzer target: hands of the standard game from the fuzzer's bytes, stopped at the first
// broken rule of a move or a hand.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "standard_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const korvane::fuzz::StandardRun run = korvane::fuzz::play_standard_bytes(data, size);
    if (!run.faults.empty()) {
        std::fprintf(stderr, "broken rule: %s\n", run.faults.front().c_str());
        std::abort();
    }
    return 0;
}
