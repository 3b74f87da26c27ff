// korvane.equity: korvane-hand equity as the dict of its JSON, run without the GIL, with a
// progress callback and Ctrl-C heard while it runs.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bindings.h"
#include "cards.h"
#include "korvane/engine/by_holding.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/error.h"
#include "korvane/engine/range.h"

namespace korvane::python {
namespace {

// Computes each player's share of the pot for a list of ranges and returns it as a dict,
// optionally broken down by holding. Python arguments become engine types and options while the
// GIL is held; the engine then runs without it and calls back into a hook that takes it again for
// a moment. An error raised in Python during the run is parked in that hook, the engine is told to
// stop, and the error is thrown once the run has unwound. The limit here caps the thread count a
// caller may ask for.
constexpr int kMaxThreads = 256;

// Returns the card set of distinct deck indexes.
CardSet setOf(const std::vector<int>& indexes) {
    CardSet s;
    // An empty list gives the empty set, which is how a board with no cards yet is passed on.
    for (const int index : indexes) s = s | CardSet::of(index);
    return s;
}

// Returns the engine's options from the module's arguments, as korvane-hand maps its own.
EquityOptions optionsOf(std::optional<bool> exact, std::optional<long long> samples,
                        std::optional<double> precision, std::uint64_t seed, int threads) {
    // Whatever is not set below keeps the engine's default; with exact, samples and precision all
    // left out, the engine itself chooses between counting and sampling.
    EquityOptions options;
    if (exact)
        options.method = *exact ? EquityOptions::Method::kExact : EquityOptions::Method::kSample;
    // A sample count implies sampling even when exact was left out, so only an explicit exact=True
    // contradicts it; exact=False is merely redundant.
    if (samples) {
        if (exact.value_or(false)) throw py::value_error("exact and samples do not go together");
        // The sign is tested first, so the cast to unsigned sees only positive counts.
        if (*samples <= 0 || static_cast<std::uint64_t>(*samples) > kMaxSamples)
            throw py::value_error("samples takes 1 to " + std::to_string(kMaxSamples) + ", got " +
                                  std::to_string(*samples));
        options.method = EquityOptions::Method::kSample;
        options.samples = static_cast<std::uint64_t>(*samples);
    }
    // Unlike samples, a precision does not choose the method: with exact left out the engine may
    // still count every outcome.
    if (precision) {
        if (samples) throw py::value_error("samples and precision do not go together");
        if (exact.value_or(false)) throw py::value_error("exact and precision do not go together");
        // Written as a negated range test so that NaN is refused: both comparisons are false for
        // NaN, and the negation turns that into an error. Testing for below or above the limits
        // would let it through.
        if (!(*precision >= kMinPrecision && *precision <= kMaxPrecision))
            throw py::value_error("precision takes 0.000001 to 0.1 (a standard error), got " +
                                  py::repr(py::float_(*precision)).cast<std::string>());
        options.precision = *precision;
    }
    options.seed = seed;
    if (threads > kMaxThreads)
        throw py::value_error("threads takes 0 (one per core) to " + std::to_string(kMaxThreads) +
                              ", got " + std::to_string(threads));
    options.threads = threads;  // a negative count is the engine's to refuse
    return options;
}

// The engine's progress hook while the GIL is released: it takes the GIL back to run pending
// signal handlers (Ctrl-C's KeyboardInterrupt among them) and the caller's callable. When
// either raises, it keeps the Python error and asks the engine to stop.
class Progress {
public:
    explicit Progress(py::object callable) : callable_(std::move(callable)) {}

    bool operator()(const EquityProgress& p) {
        // Taken outside the try so that it is still held in the catch block, where a Python error
        // is moved.
        const py::gil_scoped_acquire locked;
        try {
            // Checked on every call, even with no callable, so Ctrl-C is heard in a run without a
            // progress callback. A nonzero result means a handler raised, and error_already_set
            // picks up that pending Python error.
            if (PyErr_CheckSignals() != 0) throw py::error_already_set();
            // The callable's return value is ignored: returning False does not stop a run, only
            // raising does.
            if (!callable_.is_none()) callable_(p.done, p.total, p.seconds);
            return true;
        } catch (py::error_already_set& e) {
            // Kept here instead of being thrown through the engine, which sees only the false
            // result; equity() throws it again later.
            failure_ = std::move(e);
            return false;
        }
    }

    // The Python error that stopped the run, if one did.
    std::optional<py::error_already_set>& failure() { return failure_; }

private:
    py::object callable_;
    std::optional<py::error_already_set> failure_;
};

// Returns the by-holding answer as korvane-hand's JSON has it: a list per player of a dict per
// holding.
py::list holdingsOf(const std::vector<std::vector<HoldingEquity>>& players) {
    py::list out;
    for (const std::vector<HoldingEquity>& list : players) {
        py::list player;
        for (const HoldingEquity& h : list) {
            const HoldingCards c = holding_cards(h.holding);
            // The higher rank is named first, and between equal ranks the larger card number. For
            // a pair with low 7 and high 20 this is false and card 20 leads; were low 20 and high
            // 7, it would be true and again card 20 leads.
            const bool lowFirst = card_rank(c.low) > card_rank(c.high) ||
                                  (card_rank(c.low) == card_rank(c.high) && c.low > c.high);
            py::dict d;
            d["holding"] = lowFirst ? card_name(c.low) + card_name(c.high)
                                    : card_name(c.high) + card_name(c.low);
            d["weight"] = h.weight;
            d["share"] = h.share;
            d["win"] = h.equity.win;
            d["tie"] = h.equity.tie;
            d["equity"] = h.equity.equity;
            d["exact"] = h.exact;
            d["outcomes"] = h.outcomes;
            player.append(d);
        }
        out.append(player);
    }
    return out;
}

py::dict equity(const std::vector<RangeArg>& players, const Cards& boardCards,
                const Cards& deadCards, std::optional<bool> exact, std::optional<long long> samples,
                std::optional<double> precision, std::uint64_t seed, int threads,
                const py::object& progress, bool byHolding) {
    // Everything that reads a Python object is done before the GIL is released; the run below
    // works on these C++ copies alone.
    std::vector<Range> ranges;
    ranges.reserve(players.size());
    for (const RangeArg& player : players) ranges.push_back(rangeOf(player));
    const std::vector<int> board = indexesOf(boardCards);
    const std::vector<int> dead = indexesOf(deadCards);
    EquityOptions options = optionsOf(exact, samples, precision, seed, threads);
    // Lives outside the try block, so it outlasts the engine's use of it, is still there for the
    // catch to read, and drops its Python references with the GIL held.
    Progress hook(progress);
    // Captured by reference so that a stored error lands in this very hook; a copy inside the
    // options would keep it where the catch block could not find it.
    options.progress = [&hook](const EquityProgress& p) { return hook(p); };

    // Optional so that it can be filled inside the try and read after it. Each failure leaves by
    // an exception, so it holds a value wherever it is read below.
    std::optional<EquityResult> result;
    std::vector<std::vector<HoldingEquity>> holdings;
    try {
        const py::gil_scoped_release unlocked;
        result = korvane::equity(ranges, setOf(board), setOf(dead), options);
        // A further run with the same options, so the hook is called for it as well. If it is
        // stopped or fails, the finished overall result is dropped and only the error reaches the
        // caller.
        if (byHolding) holdings = equity_by_holding(ranges, setOf(board), setOf(dead), options);
    } catch (const EngineError&) {
        // The GIL is held again here. A run stopped by the hook raises the hook's error.
        if (hook.failure()) throw std::move(*hook.failure());
        throw;
    }

    py::list list;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // Relies on the engine returning players in the order of the ranges it was given.
        const PlayerEquity& p = result->players[i];
        py::dict player;
        player["range"] = ranges[i].to_string();
        player["win"] = p.win;
        player["tie"] = p.tie;
        player["equity"] = p.equity;
        list.append(player);
    }
    py::dict d;
    d["board"] = namesOf(board);
    d["dead"] = namesOf(dead);
    d["exact"] = result->exact;
    d["outcomes"] = result->outcomes;
    d["players"] = list;
    d["stderr"] = result->standard_error;
    if (byHolding) d["holdings"] = holdingsOf(holdings);
    return d;
}

}  // namespace

void bindEquity(py::module_& m) {
    // None as the default for exact, samples and precision lets optionsOf tell an argument left
    // out from one given, which its conflict checks need. The seed has a fixed default, so
    // repeating a sampled call without a seed repeats its result.
    m.def("equity", &equity, py::arg("players"), py::arg("board") = "", py::arg("dead") = "",
          py::arg("exact") = py::none(), py::arg("samples") = py::none(),
          py::arg("precision") = py::none(), py::arg("seed") = 1, py::arg("threads") = 0,
          py::arg("progress") = py::none(), py::arg("by_holding") = false,
          R"doc(Returns the win, tie and equity of 2 to 10 players, as a dict.

players is a list of ranges, one per player: each a holding ("AhKh", or a list of card
strings such as ["Ah", "Kh"]), a range's text ("QQ+, AKs", "random") or a korvane.Range. board is 0, 3, 4 or 5 cards and dead the cards
nobody holds, each a string of cards or a list of card strings. The outcomes are every choice
of one holding per player, no two sharing a card nor a card of the board or the dead cards,
weighted by the product of their weights, each with every completion of the board.
exact=None counts every outcome while the count fits about a second on the threads and
samples past that; exact=True always counts, exact=False always samples. A sampled run (Monte
Carlo) draws until the standard error of every player's equity is at most precision (0.0005,
0.05 %, by default; 0.000001 to 0.1), or samples=N outcomes (1 to 10**12), from seed: the same
seed, input, samples and precision give the same result, on any number of threads. threads is
the number of worker threads (0: one per core).
The dict has the keys and values of korvane-hand equity --json: "board" and "dead" (the cards
as lists of names), "exact", "outcomes" (counted, or sampled), "players" (a dict per player:
"range", its canonical form, "win", "tie" and "equity", shares of the total weight; equity
counts a k-way tie as 1/k) and "stderr" (the largest standard error of an equity; 0.0 when
exact). by_holding=True adds "holdings", as --by-holding does: for each player a list of a
dict per holding of its range, "holding" (its two cards, the higher rank first), "weight",
"share" (of the player's outcomes: the shares sum to 1 and weigh the holdings' equities into
the player's), "win", "tie" and "equity" against the other players as they are, "exact" and
"outcomes"; one more run for each holding that the suits do not make alike, with the same
options and progress.
Runs without the GIL. progress, if given, is called as progress(done, total, seconds) on the
calling thread about ten times a second and at the end (done of total units of work); an
exception it raises, or Ctrl-C, stops the run within moments and propagates. Raises ValueError,
with korvane-hand's message where it has one, for a bad range or card, a wrong count of players
or board cards, a player with no live holding, or bad options.)doc");
}

}  // namespace korvane::python
