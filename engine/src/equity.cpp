// Equity: the checks, the exact enumeration and the Monte Carlo run.
#include "korvane/engine/equity.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "checks.h"
#include "eval_layer.h"
#include "korvane/engine/error.h"
#include "parallel.h"

namespace korvane {
namespace {

// A live holding of a player: a positive weight, no card of the board nor the dead cards.
struct Live {
    CardSet cards;
    double weight;
};

// The sums of one part of a run: per player the weight won alone, tied and its equity; the
// total weight; the outcomes counted.
struct Sums {
    std::vector<double> win, tie, share, share_squares;
    double total = 0;
    std::uint64_t outcomes = 0;
    explicit Sums(std::size_t players)
        : win(players), tie(players), share(players), share_squares(players) {}
    void add(const Sums& o) {
        for (std::size_t p = 0; p < win.size(); ++p) {
            win[p] += o.win[p], tie[p] += o.tie[p], share[p] += o.share[p];
            share_squares[p] += o.share_squares[p];
        }
        total += o.total;
        outcomes += o.outcomes;
    }
};

// Adds one outcome of weight w in which players with values[p] take part.
void tally(const short* values, std::size_t players, double w, Sums& sums) {
    const short best = *std::min_element(values, values + players);
    const auto winners = static_cast<int>(std::count(values, values + players, best));
    for (std::size_t p = 0; p < players; ++p) {
        if (values[p] != best) continue;
        (winners == 1 ? sums.win : sums.tie)[p] += w;
        sums.share[p] += w / winners;
        sums.share_squares[p] += w / winners / winners;
    }
    sums.total += w;
    ++sums.outcomes;
}

std::vector<std::vector<Live>> live_holdings(const std::vector<Range>& players, CardSet used) {
    std::vector<std::vector<Live>> live(players.size());
    for (std::size_t p = 0; p < players.size(); ++p) {
        for (int h = 0; h < kHoldings; ++h)
            if (players[p].weight(h) > 0 && !holding_set(h).intersects(used))
                live[p].push_back({holding_set(h), players[p].weight(h)});
        if (live[p].empty())
            throw EngineError("player " + std::to_string(p + 1) +
                              " has no holding that misses the board and the dead cards");
    }
    return live;
}

// Calls visit(cards) for every set of k cards of `from`.
template <typename Visit>
void for_each_subset(CardSet from, int k, Visit&& visit) {
    const std::vector<int> cards = from.indexes();
    auto pick = [&](auto&& self, std::size_t start, int left, CardSet chosen) -> void {
        if (left == 0) {
            visit(chosen);
            return;
        }
        for (std::size_t i = start; i + static_cast<std::size_t>(left) <= cards.size(); ++i)
            self(self, i + 1, left - 1, chosen | CardSet::of(cards[i]));
    };
    pick(pick, 0, k, CardSet{});
}

// The exact enumeration: every choice of disjoint holdings, then every completion.
Sums enumerate(const std::vector<std::vector<Live>>& live, CardSet board, CardSet dead) {
    const std::size_t n = live.size();
    Sums sums(n);
    std::vector<CardSet> chosen(n);
    auto choose = [&](auto&& self, std::size_t p, CardSet used, double w) -> void {
        if (p == n) {
            for_each_subset(CardSet::from_mask(kFullDeck) - used, 5 - board.size(), [&](CardSet c) {
                short values[kMaxPlayers];
                for (std::size_t q = 0; q < n; ++q)
                    values[q] = eval_layer::best_value(chosen[q] | board | c);
                tally(values, n, w, sums);
            });
            return;
        }
        for (const Live& h : live[p]) {
            if (h.cards.intersects(used)) continue;
            chosen[p] = h.cards;
            self(self, p + 1, used | h.cards, w * h.weight);
        }
    };
    choose(choose, 0, board | dead, 1.0);
    return sums;
}

// A seeded generator (splitmix64) for the samples of one chunk.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Returns a number in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Returns a number 0 .. n - 1.
    std::uint64_t below(std::uint64_t n) { return next() % n; }

private:
    std::uint64_t state_;
};

constexpr std::uint64_t kChunk = 1 << 16;            // samples per task of a Monte Carlo run
constexpr std::uint64_t kMaxRejections = 1'000'000;  // in a row, before giving up

// A player's holdings with their running sums of weight, to draw one by weight.
struct Drawer {
    std::vector<Live> holdings;
    std::vector<double> cumulative;
    explicit Drawer(const std::vector<Live>& live) : holdings(live) {
        double sum = 0;
        for (const Live& h : live) cumulative.push_back(sum += h.weight);
    }
    CardSet draw(Draws& d) const {
        const double x = d.unit() * cumulative.back();
        const auto at = std::upper_bound(cumulative.begin(), cumulative.end(), x);
        return holdings[std::min<std::size_t>(at - cumulative.begin(), holdings.size() - 1)].cards;
    }
};

// One chunk of samples: holdings drawn by weight until no two meet, then a completion.
Sums sample_chunk(const std::vector<Drawer>& drawers, CardSet board, CardSet dead,
                  std::uint64_t seed, std::uint64_t chunk, std::uint64_t samples) {
    const std::size_t n = drawers.size();
    Sums sums(n);
    Draws d(seed ^ (chunk * 0xD1B54A32D192ED03ull));
    for (std::uint64_t s = 0; s < samples; ++s) {
        CardSet chosen[kMaxPlayers];
        CardSet used = board | dead;
        for (std::uint64_t tries = 0;; ++tries) {
            if (tries == kMaxRejections)
                throw EngineError(
                    "equity: the players' holdings almost always share a card; no "
                    "deal found to sample");
            used = board | dead;
            bool clash = false;
            for (std::size_t p = 0; p < n && !clash; ++p) {
                chosen[p] = drawers[p].draw(d);
                clash = chosen[p].intersects(used);
                used = used | chosen[p];
            }
            if (!clash) break;
        }
        std::vector<int> left = (CardSet::from_mask(kFullDeck) - used).indexes();
        CardSet full = board;
        for (int k = 0; k < 5 - board.size(); ++k) {
            std::swap(left[k], left[k + d.below(left.size() - k)]);
            full = full | CardSet::of(left[k]);
        }
        short values[kMaxPlayers];
        for (std::size_t p = 0; p < n; ++p) values[p] = eval_layer::best_value(chosen[p] | full);
        tally(values, n, 1.0, sums);
    }
    return sums;
}

void check_input(const std::vector<Range>& players, CardSet board, CardSet dead) {
    const auto n = static_cast<int>(players.size());
    if (n < kMinPlayers || n > kMaxPlayers)
        throw EngineError("equity needs 2 to 10 players, not " + std::to_string(n));
    checks::board_size(board, true);
    checks::disjoint(board, "a board card", dead, "a dead card");
}

EquityResult result_of(const Sums& s, bool exact) {
    EquityResult r{{}, exact, s.outcomes, 0.0};
    for (std::size_t p = 0; p < s.win.size(); ++p) {
        PlayerEquity e{s.win[p] / s.total, s.tie[p] / s.total, s.share[p] / s.total, 0.0};
        if (!exact && s.outcomes > 1) {
            const double mean = e.equity;
            const double var = std::max(0.0, s.share_squares[p] / s.total - mean * mean);
            e.standard_error = std::sqrt(var / static_cast<double>(s.outcomes - 1));
        }
        r.standard_error = std::max(r.standard_error, e.standard_error);
        r.players.push_back(e);
    }
    return r;
}

EquityResult sample(const std::vector<std::vector<Live>>& live, CardSet board, CardSet dead,
                    const EquityOptions& options) {
    const std::uint64_t samples = options.samples ? options.samples : kDefaultSamples;
    std::vector<Drawer> drawers(live.begin(), live.end());
    const std::uint64_t chunks = (samples + kChunk - 1) / kChunk;
    std::vector<Sums> parts(chunks, Sums(live.size()));
    const bool done = parallel::run_tasks(
        chunks, parallel::thread_count(options.threads),
        [&](std::uint64_t c) {
            const std::uint64_t n = std::min(kChunk, samples - c * kChunk);
            parts[c] = sample_chunk(drawers, board, dead, options.seed, c, n);
        },
        options.progress ? parallel::Progress([&](std::uint64_t d, std::uint64_t t, double s) {
            return options.progress({d, t, s});
        })
                         : parallel::Progress());
    if (!done) throw EngineError("equity: stopped");
    Sums total(live.size());
    for (const Sums& p : parts) total.add(p);
    return result_of(total, false);
}

}  // namespace

EquityResult equity(const std::vector<Range>& players, CardSet board, CardSet dead,
                    const EquityOptions& options) {
    check_input(players, board, dead);
    const std::vector<std::vector<Live>> live = live_holdings(players, board | dead);
    if (options.method == EquityOptions::Method::kSample ||
        (options.method == EquityOptions::Method::kAuto && options.samples > 0))
        return sample(live, board, dead, options);
    const Sums sums = enumerate(live, board, dead);
    if (sums.outcomes == 0)
        throw EngineError("equity: the players' holdings always share a card; there is no deal");
    return result_of(sums, true);
}

}  // namespace korvane
