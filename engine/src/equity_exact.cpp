// The exact count: its tasks, their work, the two walks, and the run that judges its own speed.
#include "equity_exact.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "completions.h"
#include "eval_layer.h"
#include "parallel.h"
#include "symmetry.h"

namespace korvane::equity_detail {
namespace {

// Tasks: at least kEnoughTasks when the choices allow it (a few dozen for each thread of a big
// machine, so that the last ones end together), at most kMostTasks (their sums are kept).
constexpr std::size_t kEnoughTasks = 512;
constexpr std::size_t kMostTasks = 16384;
// The judge of an automatic run looks at its speed from this time on, until half of
// kExactSeconds has passed (then the run goes on to its end).
constexpr double kJudgeFrom = 0.03;
// The value of a holding that meets the board: never read.
constexpr short kUnvalued = 0x7FFF;

// A ranged player's live holdings, by holding number, as the walks read them.
struct Walked {
    std::vector<std::uint64_t> masks;
    std::vector<double> weights;
    std::vector<int> numbers;
    std::array<int, kDeckCards> per_card{};  // the holdings with each card
    int size() const { return static_cast<int>(masks.size()); }
};

// A task: the holdings (by place in their player's list) of the first `depth` ranged players,
// their cards with the gone ones (and the board's, for a walk of boards), and their weight.
struct Task {
    std::array<std::int16_t, kMaxPlayers> at{};
    int depth = 0;
    int board = 0;  // the walk of boards: which board
    std::uint64_t used = 0;
    double weight = 1;
    double units = 1;  // estimated
};

// The sums of one task.
struct Part {
    tally::Shares shares;
    std::uint64_t outcomes = 0;
};

// What both walks share: the ranged players' holdings, the twins, the tasks and their work.
class Walk {
public:
    Walk(const Field& f) : f_(f), clash_(f.ranged.size(), std::vector<double>(f.ranged.size())) {
        for (const int p : f.ranged) {
            Walked w;
            for (const Live& h : f.live[p]) {
                w.masks.push_back(h.cards.mask());
                w.weights.push_back(h.weight);
                w.numbers.push_back(h.number);
                for (const int c : h.cards.indexes()) ++w.per_card[c];
            }
            players_.push_back(std::move(w));
        }
        for (std::size_t i = 0; i < players_.size(); ++i)
            for (std::size_t j = 0; j < players_.size(); ++j) clash_[i][j] = clash(i, j);
    }
    virtual ~Walk() = default;
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    int places() const { return static_cast<int>(players_.size()); }
    const std::vector<Task>& tasks() const { return tasks_; }
    double units() const { return units_; }

    // Runs one task, its sums into part.
    virtual void run(const Task& t, parallel::Worker& worker, Part& part) const = 0;

protected:
    // Makes the tasks: for each board's cards (a mask, a weight), the choices of the first
    // ranged players deep enough to give kEnoughTasks; keep(task) may leave one out.
    template <typename Keep>
    void make_tasks(const std::vector<std::pair<std::uint64_t, double>>& boards, Keep&& keep);

    // Returns the place of the first holding after a twin's choice (0 for a player without
    // one among the places before `depth`).
    int first_of(int i, const Task& t) const {
        const int twin = f_.twin[i];
        return twin >= 0 && twin < t.depth ? t.at[twin] + 1 : 0;
    }

    const Field& f_;
    std::vector<Walked> players_;

private:
    // Returns the chance that random holdings of places i and j share a card (about).
    double clash(std::size_t i, std::size_t j) const {
        if (i == j) return 0;
        double p = 0;
        for (int c = 0; c < kDeckCards; ++c)
            p += static_cast<double>(players_[i].per_card[c]) * players_[j].per_card[c];
        return p / players_[i].size() / players_[j].size();
    }
    std::vector<Task> extend(const std::vector<Task>& from, std::size_t most) const;
    double estimate(const Task& t) const;

    std::vector<std::vector<double>> clash_;
    std::vector<Task> tasks_;
    double units_ = 0;
};

template <typename Keep>
void Walk::make_tasks(const std::vector<std::pair<std::uint64_t, double>>& boards, Keep&& keep) {
    std::vector<Task> level;
    for (std::size_t b = 0; b < boards.size(); ++b) {
        Task t;
        t.board = static_cast<int>(b);
        t.used = f_.gone().mask() | boards[b].first;
        t.weight = boards[b].second;
        level.push_back(t);
    }
    for (int depth = 0; depth < places() && level.size() < kEnoughTasks; ++depth) {
        std::vector<Task> next = extend(level, kMostTasks);
        if (depth == 0) std::erase_if(next, [&](const Task& t) { return !keep(t); });
        if (next.size() > kMostTasks || next.empty()) break;
        level = std::move(next);
    }
    tasks_ = std::move(level);
    for (Task& t : tasks_) units_ += t.units = estimate(t);
}

std::vector<Task> Walk::extend(const std::vector<Task>& from, std::size_t most) const {
    std::vector<Task> out;
    for (const Task& t : from) {
        const int i = t.depth;
        const Walked& w = players_[i];
        for (int j = first_of(i, t); j < w.size(); ++j) {
            if (w.masks[j] & t.used) continue;
            if (out.size() > most) return out;
            Task next = t;
            next.at[i] = static_cast<std::int16_t>(j);
            next.depth = i + 1;
            next.used |= w.masks[j];
            next.weight *= w.weights[j];
            out.push_back(next);
        }
    }
    return out;
}

// The choices of the places after a task's: for each, its holdings that miss the task's cards
// (and follow a twin's choice) times the chance that they miss the other places' before it, and
// for twins among them one order of their holdings.
double Walk::estimate(const Task& t) const {
    double units = 1;
    for (int i = t.depth; i < places(); ++i) {
        const Walked& w = players_[i];
        double n = w.size();
        for (std::uint64_t m = t.used; m != 0; m &= m - 1) n -= w.per_card[std::countr_zero(m)];
        n = std::max(n, 1.0);
        const int first = first_of(i, t);
        if (first > 0) n *= static_cast<double>(w.size() - first) / w.size();
        int place = 1;  // among its family's members after the task's
        for (int twin = f_.twin[i]; twin >= t.depth; twin = f_.twin[twin]) ++place;
        n /= place;
        for (int j = t.depth; j < i; ++j) n *= 1 - clash_[i][j];
        units *= std::max(n, 0.0);
    }
    return units;
}

// Two or more cards to come: every choice walked, the least of each orbit counted.
class ChoiceWalk : public Walk {
public:
    ChoiceWalk(const Field& f, const std::vector<Range>& players) : Walk(f) {
        std::vector<const Range*> ranges;
        ranges.reserve(players.size());
        for (const Range& r : players) ranges.push_back(&r);
        group_ = symmetry::group_of(ranges, f.board, f.dead);
        images_ = std::make_unique<symmetry::HoldingImages>(group_);
        make_tasks(std::vector<std::pair<std::uint64_t, double>>{{0, 1.0}},
                   [&](const Task& t) { return least_first(t); });
    }

    void run(const Task& t, parallel::Worker& worker, Part& part) const override {
        std::vector<double> by_set(tally::masks(f_.players));
        std::array<int, kMaxPlayers> chosen{};
        for (int i = 0; i < t.depth; ++i) chosen[i] = players_[i].numbers[t.at[i]];
        Task walk = t;
        choose(walk, chosen, worker, by_set, part.outcomes);
        part.shares = tally::shares_of(f_.players, by_set.data());
    }

private:
    // Returns whether the first ranged player's holding is the least of its orbit (when it is
    // not, no choice that starts with it is).
    bool least_first(const Task& t) const {
        const int h = players_[0].numbers[t.at[0]];
        for (std::size_t g = 1; g < group_.size(); ++g)
            if (images_->image[g][h] < h) return false;
        return true;
    }
    void choose(Task& t, std::array<int, kMaxPlayers>& chosen, parallel::Worker& worker,
                std::vector<double>& by_set, std::uint64_t& outcomes) const;
    void image_of(std::size_t g, const std::array<int, kMaxPlayers>& chosen,
                  std::array<int, kMaxPlayers>& image) const;
    void count(const std::array<int, kMaxPlayers>& chosen, double w, std::vector<double>& by_set,
               std::uint64_t& outcomes) const;

    std::vector<symmetry::SuitPerm> group_;
    std::unique_ptr<symmetry::HoldingImages> images_;
};

void ChoiceWalk::choose(Task& t, std::array<int, kMaxPlayers>& chosen, parallel::Worker& worker,
                        std::vector<double>& by_set, std::uint64_t& outcomes) const {
    if (t.depth == places()) {
        if (worker.stopped()) return;
        worker.did(1);
        count(chosen, t.weight, by_set, outcomes);
        return;
    }
    const int i = t.depth;
    const Walked& w = players_[i];
    const Task before = t;
    for (int j = first_of(i, before); j < w.size() && !worker.stopped(); ++j) {
        if (w.masks[j] & before.used) continue;
        t.at[i] = static_cast<std::int16_t>(j);
        t.depth = i + 1;
        t.used = before.used | w.masks[j];
        t.weight = before.weight * w.weights[j];
        chosen[i] = w.numbers[j];
        choose(t, chosen, worker, by_set, outcomes);
    }
    t = before;
}

// The image of a choice under permutation g, twins' holdings sorted again.
void ChoiceWalk::image_of(std::size_t g, const std::array<int, kMaxPlayers>& chosen,
                          std::array<int, kMaxPlayers>& image) const {
    const int n = places();
    for (int i = 0; i < n; ++i) image[i] = images_->image[g][chosen[i]];
    for (int i = 0; i < n; ++i)  // insertion along each family
        for (int t = f_.twin[i], at = i; t >= 0 && image[t] > image[at]; at = t, t = f_.twin[t])
            std::swap(image[t], image[at]);
}

// Counts the completions of a choice of weight w if it is the least of its orbit, spread over
// the orbit.
void ChoiceWalk::count(const std::array<int, kMaxPlayers>& chosen, double w,
                       std::vector<double>& by_set, std::uint64_t& outcomes) const {
    const int n = places();
    std::vector<symmetry::SuitPerm> stabiliser;
    std::array<int, kMaxPlayers> image{};
    for (std::size_t g = 0; g < group_.size(); ++g) {
        image_of(g, chosen, image);
        const int differ = static_cast<int>(
            std::mismatch(image.begin(), image.begin() + n, chosen.begin()).first - image.begin());
        if (differ < n && image[differ] < chosen[differ]) return;
        if (differ == n) stabiliser.push_back(group_[g]);
    }
    std::array<CardSet, kMaxPlayers> holdings{};
    for (int p = 0; p < f_.players; ++p) holdings[p] = f_.fixed[p];
    for (int i = 0; i < n; ++i) holdings[f_.ranged[i]] = holding_set(chosen[i]);
    const std::uint64_t multiplicity = group_.size() / stabiliser.size();
    completions::ByWinners c;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled below
    completions::count_completions({holdings.data(), static_cast<std::size_t>(f_.players)},
                                   f_.board, f_.dead, symmetry::orbits_of(stabiliser), c);
    const double weight = w * static_cast<double>(multiplicity);
    for (std::size_t set = 1; set < by_set.size(); ++set) {
        if (c.count[set] == 0) continue;
        by_set[set] += static_cast<double>(c.count[set]) * weight;
        outcomes += c.count[set] * multiplicity;
    }
}

// One card to come or none: each board (one river card of each orbit) with every holding valued
// on it once, and each choice of holdings an outcome.
class BoardWalk : public Walk {
public:
    BoardWalk(const Field& f, const std::vector<Range>& players) : Walk(f) {
        const std::vector<std::pair<std::uint64_t, double>> boards = boards_of(players);
        make_tasks(boards, [](const Task&) { return true; });
        for (const auto& [cards, orbit] : boards) value_board(cards, orbit);
    }

    void run(const Task& t, parallel::Worker& worker, Part& part) const override {
        std::vector<double> by_set(tally::masks(f_.players));
        const Board& b = boards_[t.board];
        short best = b.fixed_best;
        unsigned set = b.fixed_set;
        for (int i = 0; i < t.depth; ++i) join(b.values[i][t.at[i]], i, best, set);
        std::uint64_t outcomes = 0;
        if (t.depth == places()) {  // every holding chosen: one outcome
            by_set[set] += t.weight;
            outcomes = 1;
            worker.did(1);
        } else {
            Task walked = t;
            walk(walked, best, set, worker, by_set, outcomes);
        }
        part.shares = tally::shares_of(f_.players, by_set.data());
        part.outcomes = outcomes * b.orbit;
    }

private:
    struct Board {
        std::vector<std::vector<short>> values;  // by place, by holding
        short fixed_best = 0x7FFF;               // the fixed players' best value
        unsigned fixed_set = 0;                  // and who has it
        std::uint64_t orbit = 1;                 // the river cards it stands for
    };
    // Puts player place i's value v into the best value and the set that has it.
    void join(short v, int i, short& best, unsigned& set) const {
        const unsigned bit = 1u << f_.ranged[i];
        set = v < best ? bit : v == best ? set | bit : set;
        best = std::min(best, v);
    }
    std::vector<std::pair<std::uint64_t, double>> boards_of(const std::vector<Range>& players);
    void value_board(std::uint64_t cards, double orbit);
    void walk(Task& t, short best, unsigned set, parallel::Worker& worker,
              std::vector<double>& by_set, std::uint64_t& outcomes) const;

    std::vector<Board> boards_;
};

// Returns the cards to come of each board with the size of its orbit: the board itself on the
// river; on the turn one river card of each orbit of the cards left under the question's suit
// permutations.
std::vector<std::pair<std::uint64_t, double>> BoardWalk::boards_of(
    const std::vector<Range>& players) {
    if (f_.board.size() == 5) return {{0, 1.0}};
    std::vector<const Range*> ranges;
    ranges.reserve(players.size());
    for (const Range& r : players) ranges.push_back(&r);
    const std::vector<symmetry::SuitPerm> group = symmetry::group_of(ranges, f_.board, f_.dead);
    std::array<int, kDeckCards> orbit{};
    const CardSet gone = f_.gone();
    for (int c = 0; c < kDeckCards; ++c) {
        if (gone.contains(c)) continue;
        int least = c;
        for (const symmetry::SuitPerm& g : group) least = std::min(least, g.card(c));
        ++orbit[least];
    }
    std::vector<std::pair<std::uint64_t, double>> boards;
    for (int c = 0; c < kDeckCards; ++c)
        if (orbit[c] > 0) boards.emplace_back(std::uint64_t{1} << c, orbit[c]);
    return boards;
}

// Values every live holding of every player on the board with these cards added.
void BoardWalk::value_board(std::uint64_t cards, double orbit) {
    const eval_layer::Hand hand = eval_layer::hand_of(f_.board | CardSet::from_mask(cards));
    const auto value = [&](std::uint64_t holding) {
        const int low = std::countr_zero(holding), high = 63 - std::countl_zero(holding);
        return eval_layer::value7(eval_layer::add(eval_layer::add(hand, low), high));
    };
    Board b;
    b.orbit = static_cast<std::uint64_t>(orbit);
    for (int p = 0; p < f_.players; ++p) {
        if (f_.fixed[p].empty()) continue;
        const short v = value(f_.fixed[p].mask());
        const unsigned bit = 1u << p;
        b.fixed_set = v < b.fixed_best ? bit : v == b.fixed_best ? b.fixed_set | bit : b.fixed_set;
        b.fixed_best = std::min(b.fixed_best, v);
    }
    for (const Walked& w : players_) {
        std::vector<short>& values = b.values.emplace_back(w.masks.size(), kUnvalued);
        for (int j = 0; j < w.size(); ++j)
            if ((w.masks[j] & cards) == 0) values[j] = value(w.masks[j]);
    }
    boards_.push_back(std::move(b));
}

// Walks the holdings of places t.depth on, the best value so far and who has it given; the
// last place's holdings are tallied by whether they beat, tie or lose to the best so far.
void BoardWalk::walk(Task& t, short best, unsigned set, parallel::Worker& worker,
                     std::vector<double>& by_set, std::uint64_t& outcomes) const {
    const int i = t.depth;
    const Walked& w = players_[i];
    const short* values = boards_[t.board].values[i].data();
    const int first = first_of(i, t);
    if (i + 1 == places()) {
        if (worker.stopped()) return;
        double less = 0, same = 0, more = 0;
        std::uint64_t n = 0;
        for (int j = first; j < w.size(); ++j) {
            if (w.masks[j] & t.used) continue;
            const double weight = w.weights[j];
            less += values[j] < best ? weight : 0.0;
            same += values[j] == best ? weight : 0.0;
            more += values[j] > best ? weight : 0.0;
            ++n;
        }
        const unsigned bit = 1u << f_.ranged[i];
        by_set[bit] += t.weight * less;
        by_set[set | bit] += t.weight * same;
        by_set[set] += t.weight * more;
        outcomes += n;
        worker.did(n);
        return;
    }
    const Task before = t;
    for (int j = first; j < w.size(); ++j) {
        if (w.masks[j] & before.used) continue;
        t.at[i] = static_cast<std::int16_t>(j);
        t.depth = i + 1;
        t.used = before.used | w.masks[j];
        t.weight = before.weight * w.weights[j];
        short b = best;
        unsigned s = set;
        join(values[j], i, b, s);
        walk(t, b, s, worker, by_set, outcomes);
    }
    t = before;
}

// The progress of a run from the units its tasks report, the estimate of all units corrected by
// the tasks finished, and the judgement of a run on a budget.
class Meter {
public:
    Meter(double units, Budget budget, bool judge_only, Control& control)
        : estimate_(units), budget_(budget), judge_only_(judge_only), control_(control) {}

    // Notes a finished task: its estimated units and those it did.
    void finished(double estimated, std::uint64_t did) {
        estimated_.fetch_add(estimated);
        did_.fetch_add(static_cast<double>(did));
    }
    // Returns the estimate of all units.
    double total() const {
        const double estimated = estimated_.load();
        return estimated > 0 ? estimate_ * did_.load() / estimated : estimate_;
    }
    // The run's watch: false stops it, when control says so or the budget is judged.
    bool watch(std::uint64_t units) {
        if (control_.stopped()) return false;
        if (budget_ == Budget::kJudge && !judged_) judge(units);
        if (too_long_ || (judge_only_ && judged_)) return false;
        return control_.report(units, static_cast<std::uint64_t>(total()));
    }
    bool too_long() const { return too_long_; }

private:
    void judge(std::uint64_t units) {
        const double seconds = control_.seconds();
        if (seconds < kJudgeFrom) return;
        if (units == 0 && seconds < kExactSeconds / 2) return;
        judged_ = true;
        too_long_ = units == 0 || seconds * total() / static_cast<double>(units) > kExactSeconds;
    }

    const double estimate_;
    const Budget budget_;
    const bool judge_only_;
    Control& control_;
    std::atomic<double> estimated_{0}, did_{0};
    bool judged_ = false, too_long_ = false;
};

std::unique_ptr<Walk> walk_of(const Field& f, const std::vector<Range>& players) {
    if (f.board.size() >= 4) return std::make_unique<BoardWalk>(f, players);
    return std::make_unique<ChoiceWalk>(f, players);
}

// Returns the sums of the tasks in their order, spread over every order of the twins.
Part total_of(const std::vector<Part>& parts, const Field& f) {
    Part total;
    for (const Part& p : parts) {
        total.shares.add(p.shares);
        total.outcomes += p.outcomes;
    }
    total.shares = every_order(total.shares, f);
    for (const std::vector<int>& family : f.families)
        for (std::uint64_t k = 2; k <= family.size(); ++k) total.outcomes *= k;
    return total;
}

// Runs the walk's tasks; returns their sums, or nothing when stopped (by the meter or control).
std::optional<std::vector<Part>> run_walk(const Walk& walk, int threads, Meter& meter) {
    const std::vector<Task>& tasks = walk.tasks();
    std::vector<Part> parts(tasks.size());
    std::atomic<bool> stop{false};
    const bool done = parallel::run_tasks(
        tasks.size(), threads,
        [&](std::uint64_t t, parallel::Worker& worker) {
            const std::uint64_t before = worker.done();
            walk.run(tasks[t], worker, parts[t]);
            meter.finished(tasks[t].units, worker.done() - before);
        },
        stop, [&](std::uint64_t units, std::uint64_t) { return meter.watch(units); });
    if (!done) return std::nullopt;
    return parts;
}

}  // namespace

std::optional<EquityResult> count_exactly(const Field& field, const std::vector<Range>& players,
                                          int threads, Budget budget, Control& control) {
    const std::unique_ptr<Walk> walk = walk_of(field, players);
    Meter meter(walk->units(), budget, false, control);
    const std::optional<std::vector<Part>> parts = run_walk(*walk, threads, meter);
    if (control.stopped()) throw_stopped();
    if (!parts) return std::nullopt;  // too long for the budget
    const Part total = total_of(*parts, field);
    const auto units = static_cast<std::uint64_t>(meter.total());
    if (!control.report(units, units, true)) throw_stopped();
    return result_of(total.shares, field.players, total.outcomes, true);
}

bool exact_fits(const Field& field, const std::vector<Range>& players, int threads,
                Control& control) {
    const std::unique_ptr<Walk> walk = walk_of(field, players);
    Meter meter(walk->units(), Budget::kJudge, true, control);
    run_walk(*walk, threads, meter);
    if (control.stopped()) throw_stopped();
    return !meter.too_long();
}

}  // namespace korvane::equity_detail
