// /api/equity: korvane-hand equity, each run bounded. An exact count runs while it keeps within
// its time ("seconds", 5 by default); past that, or when the engine's own choice would sample,
// the answer is sampled (a million samples by default, at most twenty million), with its
// standard error. Either stops as soon as the client goes away. Asked for "holdings", it gives
// each holding's equity against the other players too, bounded in the same way (20,000 samples
// a holding when it samples).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <thread>
#include <vector>

#include "endpoints.h"
#include "fields.h"
#include "korvane/answers/answers.h"
#include "korvane/engine/by_holding.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/error.h"
#include "korvane/engine/range.h"

namespace korvane::serve {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kDefaultSeconds = 5;
constexpr double kMaxSeconds = 60;
constexpr std::uint64_t kServeSamples = 1'000'000;
constexpr std::uint64_t kMaxSamples = 20'000'000;
constexpr std::uint64_t kHoldingSamples = 20'000;

// The question of a request, read and checked.
struct EquityAsk {
    std::vector<Range> players;
    std::vector<int> board, dead;
    std::optional<bool> exact;
    std::optional<std::uint64_t> samples;
    EquityOptions options;  // seed and threads
    double seconds = kDefaultSeconds;
    bool holdings = false;  // each holding's equity too
};

EquityAsk readAsk(std::string_view body) {
    const Fields f(
        body, "/api/equity",
        {"players", "board", "dead", "exact", "samples", "seed", "threads", "seconds", "holdings"});
    EquityAsk ask;
    for (const std::string& player : f.texts("players"))
        ask.players.push_back(Range::parse(player));
    ask.board = parse_cards(f.text("board"));
    ask.dead = parse_cards(f.text("dead"));
    ask.exact = f.flag("exact");
    ask.samples = f.whole("samples", 1, kMaxSamples);
    if (ask.exact.value_or(false) && ask.samples)
        throw BadRequest("\"exact\": true and \"samples\" do not go together");
    ask.options.seed = f.whole("seed", 0, UINT64_MAX).value_or(1);
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    ask.options.threads = static_cast<int>(f.whole("threads", 0, cores).value_or(0));
    ask.seconds = f.number("seconds", 0, kMaxSeconds).value_or(kDefaultSeconds);
    ask.holdings = f.flag("holdings").value_or(false);
    return ask;
}

// Returns what run (the engine's equity or its equity by holding) gives with options set to
// count exactly, or nothing when the count overran its time. Throws ClientGone when the client
// went away, EngineError for bad input.
template <class Run>
auto exactRun(const EquityAsk& ask, const Gone& gone, Run run)
    -> std::optional<decltype(run(EquityOptions{}))> {
    EquityOptions options = ask.options;
    options.method = EquityOptions::Method::kExact;
    const Clock::time_point deadline =
        Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(ask.seconds));
    bool late = false;
    bool left = false;
    options.progress = [&](const EquityProgress&) {
        left = left || gone();
        late = late || Clock::now() > deadline;
        return !left && !late;
    };
    try {
        return run(options);
    } catch (const EngineError&) {
        if (left) throw ClientGone{};
        if (late) return std::nullopt;
        throw;
    }
}

// Returns what run gives with options set to draw samples. Throws ClientGone when the client
// went away.
template <class Run>
auto sampledRun(const EquityAsk& ask, std::uint64_t samples, const Gone& gone, Run run) {
    EquityOptions options = ask.options;
    options.method = EquityOptions::Method::kSample;
    options.samples = samples;
    bool left = false;
    options.progress = [&](const EquityProgress&) { return !(left = left || gone()); };
    try {
        return run(options);
    } catch (const EngineError&) {
        if (left) throw ClientGone{};
        throw;
    }
}

// Returns what run gives: exactly when it is asked or the engine's choice and keeps within its
// time, else sampled.
template <class Run>
auto boundedRun(const EquityAsk& ask, bool tryExact, std::uint64_t samples, const Gone& gone,
                Run run) {
    if (tryExact)
        if (auto result = exactRun(ask, gone, run)) return *result;
    return sampledRun(ask, samples, gone, run);
}

}  // namespace

answers::Json equityAnswer(std::string_view body, const Gone& gone) {
    const EquityAsk ask = readAsk(body);
    const CardSet board = CardSet::of_indexes(ask.board);
    const CardSet dead = CardSet::of_indexes(ask.dead);
    const bool tryExact =
        ask.exact.value_or(!ask.samples && equity_is_exact(ask.players, board, dead));
    const EquityResult result =
        boundedRun(ask, tryExact, ask.samples.value_or(kServeSamples), gone,
                   [&](const EquityOptions& o) { return equity(ask.players, board, dead, o); });
    answers::Json j = answers::equityJson(
        answers::equityFigures(ask.players, ask.board, ask.dead, ask.options.seed, result));
    if (ask.holdings) {
        // One run per holding (or per class of holdings alike under the suits): fewer samples
        // each than one run of the whole.
        const auto holdings = boundedRun(
            ask, tryExact, ask.samples.value_or(kHoldingSamples), gone,
            [&](const EquityOptions& o) { return equity_by_holding(ask.players, board, dead, o); });
        j["holdings"] = answers::holdingEquitiesJson(holdings);
    }
    return j;
}

}  // namespace korvane::serve
