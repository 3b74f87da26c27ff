// korvane-hand's argument handling from bytes: split at NUL, run in process, judged.
#include "hand_args_harness.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include "korvane/cli/hand_cli.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/range.h"
#include "support/console.h"

namespace korvane::fuzz {

// Holdings are counted player by player, so combinations in which two players share a card are
// included and the result can only be too high. The product is kept in a double because several
// wide ranges would overflow an int.
double outcomeBound(const std::vector<Range>& players, CardSet board, CardSet dead) {
    const CardSet seen = board | dead;
    double bound = 1;
    for (const Range& range : players) {
        int live = 0;
        for (int h = 0; h < kHoldings; ++h)
            if (range.weight(h) > 0 && !holding_set(h).intersects(seen)) ++live;
        // One player without a live holding makes the whole bound 0.
        bound *= live;
    }
    const int unseen = kDeckCards - seen.size() - 2 * static_cast<int>(players.size());
    const int missing = 5 - board.size();
    if (missing < 0 || unseen < missing) return 0;
    // After step k the factor is the binomial of unseen over k + 1. Two players on a bare flop
    // leave 45 unseen cards and 2 missing: 45 * 44 / 2 = 990 boards for each pair of holdings.
    for (int k = 0; k < missing; ++k) bound = bound * (unseen - k) / (k + 1);
    return bound;
}

void boundEquity(const std::vector<Range>& players, CardSet board, CardSet dead,
                 EquityOptions& options) {
    // An automatic run with a sample count set keeps its method, whatever the bound.
    const bool counts = options.method == EquityOptions::Method::kExact ||
                        (options.method == EquityOptions::Method::kAuto && options.samples == 0);
    if (counts && outcomeBound(players, board, dead) > kExactOutcomes)
        options.method = EquityOptions::Method::kSample;
    // 0 would pass the comparison with kThreads, so it is tested apart.
    if (options.threads == 0 || options.threads > kThreads) options.threads = kThreads;
    const auto start = std::chrono::steady_clock::now();
    // The program's callback is moved into the new one before the assignment replaces it; it may
    // be empty, and the run then simply goes on.
    options.progress = [program = std::move(options.progress), start](const EquityProgress& p) {
        const std::chrono::duration<double> run = std::chrono::steady_clock::now() - start;
        if (run.count() > kMostSeconds) return false;
        return !program || program(p);
    };
}

std::vector<std::string> argumentsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    if (size == 0) return args;
    const char* text = reinterpret_cast<const char*>(data);
    std::size_t start = 0;
    // The step at i == size closes the last piece, and testing it first keeps text[size] unread.
    // For "a\0", i = 1 adds "a" and i = 2 adds "".
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || text[i] == '\0') {
            args.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
    return args;
}

std::string judge(int status, const std::string& out, const std::string& err) {
    if (status == kHandOk) return err.empty() ? "" : "status 0 with standard error: " + err;
    if (status != kHandBadInput) return "status " + std::to_string(status);
    if (!out.empty()) return "status 2 with standard output: " + out;
    const std::string head = "korvane-hand: ";
    const std::size_t end = err.find('\n');
    // One line, or one line and then the usage (for a user who seems lost).
    const bool usage =
        end + 1 < err.size() && err.compare(end + 1, 20, "Usage: korvane-hand ") == 0;
    // Without a newline, end + 1 wraps to 0 and the usage is looked for at the start of err; the
    // npos test still refuses such text.
    if (err.size() <= head.size() || err.compare(0, head.size(), head) != 0 ||
        end == std::string::npos || (end != err.size() - 1 && !usage)) {
        return "status 2 without one line \"korvane-hand: <message>\" on standard error: " + err;
    }
    return "";
}

HandArgsRun runHandArgs(const std::uint8_t* data, std::size_t size) {
    HandArgsRun run;
    run.args = argumentsOf(data, size);
    std::vector<const char*> argv{"korvane-hand"};
    // argv points into the strings of run.args, which must stay unchanged until the call returns.
    for (const std::string& a : run.args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    {
        testing::ConsoleCapture capture;
        try {
            run.status = runKorvaneHand(static_cast<int>(run.args.size() + 1), argv.data(),
                                        HandHooks{boundEquity});
        } catch (const std::exception& e) {
            run.fault = std::string("an exception escaped: ") + e.what();
        } catch (...) {
            run.fault = "an exception escaped";
        }
        run.out = capture.output();
        run.err = capture.errors();
    }
    // After an exception status is still -1, and judging it would replace the exception's message.
    if (run.fault.empty()) run.fault = judge(run.status, run.out, run.err);
    return run;
}

}  // namespace korvane::fuzz
