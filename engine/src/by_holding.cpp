// Equity holding by holding, on equity() itself.
//
// 1. For each player: its live holdings, the weight of the others' choices that miss each one
//    (its share, before the sum), and the holdings that stand for the others under the suit
//    permutations that keep the other players, the board and the dead cards.
// 2. One equity run for each holding that stands for others, the runs spread over the threads,
//    the progress of all runs as one.
// 3. Each holding takes the run of the holding that stands for it.
//
// The weight of the others' choices that miss a holding h: a player whose live holdings all
// weigh the same adds the same factor to every choice of the others (as many holdings miss any
// choice of the same number of cards), which the shares' sum takes out; the players with other
// ranges are visited holding by holding, the last of them summed at once: the weight of its
// live holdings, less those with a card among the cards U taken before (the weight on each
// card of U, added back once for each holding of two cards of U, which was taken out twice).
#include "korvane/engine/by_holding.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "korvane/engine/error.h"
#include "parallel.h"
#include "symmetry.h"

namespace korvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMostChoices = 1e6;
constexpr std::uint64_t kPerMille = 1000;

struct Live {
    int holding;
    CardSet cards;
    double weight;
};

// Returns the holdings of range with a positive weight and no card of seen.
std::vector<Live> live_of(const Range& range, CardSet seen) {
    std::vector<Live> live;
    for (int h = 0; h < kHoldings; ++h)
        if (range.weight(h) > 0 && !holding_set(h).intersects(seen))
            live.push_back({h, holding_set(h), range.weight(h)});
    return live;
}

// Returns whether live holds every holding that misses seen, all at one weight.
bool all_at_one_weight(const std::vector<Live>& live, CardSet seen) {
    const int free = kDeckCards - seen.size();
    if (static_cast<int>(live.size()) != free * (free - 1) / 2) return false;
    for (const Live& h : live)
        if (h.weight != live.front().weight) return false;
    return true;
}

// The weight of the other players' choices of holdings that miss a holding, up to a factor
// that is the same for every holding.
class OthersWeight {
public:
    OthersWeight(const std::vector<Range>& players, std::size_t player, CardSet seen) {
        double choices = 1;
        for (std::size_t p = 0; p < players.size(); ++p) {
            if (p == player) continue;
            std::vector<Live> live = live_of(players[p], seen);
            if (all_at_one_weight(live, seen)) continue;
            if (last_) {
                choices *= static_cast<double>(last_->size());
                visited_.push_back(std::move(*last_));
            }
            last_ = std::move(live);
        }
        if (choices > kMostChoices)
            throw EngineError(
                "equity by holding: the other players' ranges leave too many choices to weigh "
                "each holding (at most a million)");
        if (!last_) return;
        for (const Live& h : *last_) {
            total_ += h.weight;
            const HoldingCards c = holding_cards(h.holding);
            on_card_[c.low] += h.weight;
            on_card_[c.high] += h.weight;
            pair_[h.holding] = h.weight;
        }
    }

    double of(CardSet holding) const { return visit(0, holding, 1.0); }

private:
    double visit(std::size_t i, CardSet used, double w) const {
        if (!last_) return w;
        if (i == visited_.size()) return w * last_missing(used);
        double sum = 0;
        for (const Live& h : visited_[i])
            if (!h.cards.intersects(used)) sum += visit(i + 1, used | h.cards, w * h.weight);
        return sum;
    }

    // The weight of the last player's live holdings that miss used.
    double last_missing(CardSet used) const {
        const std::vector<int> u = used.indexes();
        double sum = total_;
        for (std::size_t a = 0; a < u.size(); ++a) {
            sum -= on_card_[u[a]];
            for (std::size_t b = a + 1; b < u.size(); ++b) sum += pair_[holding_index(u[a], u[b])];
        }
        return sum > 0 ? sum : 0.0;
    }

    std::vector<std::vector<Live>> visited_;
    std::optional<std::vector<Live>> last_;
    double total_ = 0;
    std::array<double, kDeckCards> on_card_{};
    std::array<double, kHoldings> pair_{};
};

// One listed holding before its run: the holding whose run it takes, and its weight product.
struct Pending {
    Live live;
    int stands_for;
    double others;
};

// Step 1 for one player.
std::vector<Pending> pending_of(const std::vector<Range>& players, std::size_t player,
                                CardSet board, CardSet dead) {
    const CardSet seen = board | dead;
    std::vector<const Range*> others;
    for (std::size_t p = 0; p < players.size(); ++p)
        if (p != player) others.push_back(&players[p]);
    const symmetry::HoldingImages images(symmetry::group_of(others, board, dead));
    const OthersWeight weigh(players, player, seen);
    std::vector<Pending> pending;
    for (const Live& h : live_of(players[player], seen)) {
        const double others_weight = weigh.of(h.cards);
        if (others_weight <= 0) continue;
        int first = h.holding;
        for (const auto& image : images.image) first = std::min<int>(first, image[h.holding]);
        pending.push_back({h, first, others_weight});
    }
    return pending;
}

// One run: a player, and the holding that stands for some of its listed ones.
struct Task {
    std::size_t player;
    int holding;
};

// Step 2: the runs of the tasks, spread over the threads asked for. With at least as many runs
// as threads, each run takes one thread (small runs gain most: a run on several threads costs
// their start); with fewer, the threads are shared out among them.
class Runs {
public:
    Runs(const std::vector<Range>& players, CardSet board, CardSet dead,
         const EquityOptions& options, std::vector<Task> tasks)
        : players_(players),
          board_(board),
          dead_(dead),
          options_(options),
          tasks_(std::move(tasks)),
          results_(tasks_.size()),
          parts_(tasks_.size()) {}

    // Returns the result of each task, in order. Throws EngineError("equity: stopped") when the
    // progress asked to stop, and what a run throws.
    std::vector<std::optional<EquityResult>> run() {
        const int threads = parallel::thread_count(options_.threads);
        const auto workers = static_cast<int>(std::min<std::size_t>(threads, tasks_.size()));
        inner_threads_ = std::max(1, threads / std::max(1, workers));
        parallel::Watch outer;
        if (options_.progress) outer = [this](std::uint64_t, std::uint64_t) { return report(); };
        std::atomic<bool> halt{false};
        const bool finished = parallel::run_tasks(
            tasks_.size(), std::max(1, workers),
            [this](std::uint64_t t, parallel::Worker&) { run_one(t); }, halt, outer);
        if (finished && options_.progress) report();  // the end: every run done
        if (!finished || stop_) throw EngineError("equity: stopped");
        return std::move(results_);
    }

private:
    void run_one(std::uint64_t t) {
        EquityOptions o = options_;
        o.threads = inner_threads_;
        if (options_.progress)
            o.progress = [this, t](const EquityProgress& p) {
                parts_[t] = p.total == 0 ? 0 : p.done * kPerMille / p.total;
                if (stop_) return false;
                return std::this_thread::get_id() != caller_ || report();
            };
        std::vector<Range> asked = players_;
        const HoldingCards c = holding_cards(tasks_[t].holding);
        asked[tasks_[t].player] = Range::single(c.low, c.high);
        results_[t] = equity(asked, board_, dead_, o);
        parts_[t] = kPerMille;
    }

    // Calls the caller's progress with the thousandths done of every run; notes a stop.
    // REQUIRES: on the calling thread.
    bool report() {
        std::uint64_t done = 0;
        for (const auto& part : parts_) done += part.load();
        const std::chrono::duration<double> since = Clock::now() - start_;
        if (!options_.progress({done, tasks_.size() * kPerMille, since.count()})) stop_ = true;
        return !stop_;
    }

    const std::vector<Range>& players_;
    const CardSet board_, dead_;
    const EquityOptions& options_;
    const std::vector<Task> tasks_;
    std::vector<std::optional<EquityResult>> results_;
    std::vector<std::atomic<std::uint64_t>> parts_;
    std::atomic<bool> stop_{false};
    int inner_threads_ = 1;
    const std::thread::id caller_ = std::this_thread::get_id();
    const Clock::time_point start_ = Clock::now();
};

// The runs of the listed players' holdings (each at most once), and their equities: out[p]
// empty for a player not listed.
std::vector<std::vector<HoldingEquity>> by_holding(const std::vector<Range>& players,
                                                   const std::vector<std::size_t>& listed,
                                                   CardSet board, CardSet dead,
                                                   const EquityOptions& options) {
    (void)equity_is_exact(players, board, dead, options);  // throws for bad input
    // Step 1, and the runs it asks for.
    std::vector<std::vector<Pending>> pending(players.size());
    std::vector<Task> tasks;
    std::vector<std::vector<int>> task_of(players.size(), std::vector<int>(kHoldings, -1));
    for (const std::size_t p : listed) {
        pending[p] = pending_of(players, p, board, dead);
        for (const Pending& h : pending[p]) {
            if (task_of[p][h.stands_for] >= 0) continue;
            task_of[p][h.stands_for] = static_cast<int>(tasks.size());
            tasks.push_back({p, h.stands_for});
        }
    }
    const std::vector<std::optional<EquityResult>> results =
        Runs(players, board, dead, options, std::move(tasks)).run();
    // Step 3.
    std::vector<std::vector<HoldingEquity>> out(players.size());
    for (const std::size_t p : listed) {
        double sum = 0;
        for (const Pending& h : pending[p]) sum += h.live.weight * h.others;
        for (const Pending& h : pending[p]) {
            const EquityResult& r = *results[task_of[p][h.stands_for]];
            out[p].push_back({h.live.holding, h.live.weight, h.live.weight * h.others / sum,
                              r.players[p], r.exact, r.outcomes});
        }
    }
    return out;
}

}  // namespace

std::vector<std::vector<HoldingEquity>> equity_by_holding(const std::vector<Range>& players,
                                                          CardSet board, CardSet dead,
                                                          const EquityOptions& options) {
    std::vector<std::size_t> every(players.size());
    for (std::size_t p = 0; p < players.size(); ++p) every[p] = p;
    return by_holding(players, every, board, dead, options);
}

std::vector<HoldingEquity> equity_by_holding_of(const std::vector<Range>& players,
                                                std::size_t player, CardSet board, CardSet dead,
                                                const EquityOptions& options) {
    if (player >= players.size())
        throw EngineError("equity by holding: no player " + std::to_string(player + 1) + " of " +
                          std::to_string(players.size()));
    return std::move(by_holding(players, {player}, board, dead, options)[player]);
}

}  // namespace korvane
