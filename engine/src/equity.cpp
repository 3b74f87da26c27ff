// Equity: the checks, the exact enumeration and the Monte Carlo run.
#include "korvane/engine/equity.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "checks.h"
#include "completions.h"
#include "eval_layer.h"
#include "korvane/core/random.h"
#include "korvane/engine/error.h"
#include "parallel.h"
#include "symmetry.h"

namespace korvane {
namespace {

// A live holding of a player: a positive weight, no card of the board nor the dead cards.
struct Live {
    CardSet cards;
    double weight;
    int number;  // the holding's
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
                live[p].push_back({holding_set(h), players[p].weight(h), h});
        if (live[p].empty())
            throw EngineError("player " + std::to_string(p + 1) +
                              " has no holding that misses the board and the dead cards");
    }
    return live;
}

// The players as the exact count needs them: those with one live holding (fixed, at their
// place), and the live holdings and weights of the others.
struct Field {
    std::vector<CardSet> fixed;           // by player; empty for a player with a range
    std::vector<int> ranged;              // the players with several live holdings, in order
    std::vector<std::vector<Live>> live;  // by player
    CardSet fixed_cards;
};

// Returns the field: players with one live holding fixed, the holdings of the others that meet
// a fixed player's cards left out (again, while that fixes more players).
Field field_of(std::vector<std::vector<Live>> live) {
    Field f{std::vector<CardSet>(live.size()), {}, {}, {}};
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t p = 0; p < live.size(); ++p) {
            auto& l = live[p];
            if (f.fixed[p].empty())
                l.erase(std::remove_if(
                            l.begin(), l.end(),
                            [&](const Live& h) { return h.cards.intersects(f.fixed_cards); }),
                        l.end());
            if (l.empty())
                throw EngineError(
                    "equity: the players' holdings always share a card; there is no deal");
            if (l.size() == 1 && f.fixed[p].empty()) {
                f.fixed[p] = l[0].cards;
                f.fixed_cards = f.fixed_cards | l[0].cards;
                changed = true;
            }
        }
    }
    for (std::size_t p = 0; p < live.size(); ++p)
        if (f.fixed[p].empty()) f.ranged.push_back(static_cast<int>(p));
    f.live = std::move(live);
    return f;
}

// Adds the counts of one choice of holdings, of weight w, to sums.
void add_counts(const completions::Counts& c, double w, std::uint64_t multiplicity, Sums& sums) {
    for (std::size_t p = 0; p < sums.win.size(); ++p) {
        sums.win[p] += static_cast<double>(c.win[p]) * w;
        sums.tie[p] += static_cast<double>(c.tie[p]) * w;
        sums.share[p] +=
            static_cast<double>(c.share[p]) / static_cast<double>(completions::kShareUnits) * w;
    }
    sums.total += static_cast<double>(c.total) * w;
    sums.outcomes += c.total * multiplicity;
}

// Returns, for each player with a range (by place in f.ranged), the place of the previous one
// with the same range, or -1: players of one range are twins, whose choices are walked in
// increasing order only.
std::vector<int> twins_of(const Field& f, const std::vector<Range>& players) {
    std::vector<int> twin(f.ranged.size(), -1);
    for (std::size_t i = 0; i < f.ranged.size(); ++i)
        for (std::size_t j = i; j-- > 0;)
            if (players[f.ranged[j]] == players[f.ranged[i]]) {
                twin[i] = static_cast<int>(j);
                break;
            }
    return twin;
}

// The exact count, as tasks: one per live holding of the first player with a range (or one
// task when every player is fixed). A task walks the choices of holdings of the other players
// with ranges that start with its holding, twins in increasing order, keeps those that are the
// least of their orbit under the suit permutations of the group (with twins' holdings sorted
// again, in the order of the players, by holding number), and counts the completions of each,
// spread over the orbit: the size of its orbit under the suits, and for twins every order.
class Exact {
public:
    Exact(const Field& f, const std::vector<int>& twins, CardSet board, CardSet dead,
          const std::vector<symmetry::SuitPerm>& group)
        : f_(f), twins_(twins), board_(board), dead_(dead), group_(group), images_(group) {
        for (std::size_t i = 0; i < twins_.size(); ++i) {
            int size = 1;  // of i's family so far: i and its twins before it
            for (int t = twins_[i]; t >= 0; t = twins_[t]) ++size;
            orders_ *= size;
        }
    }

    std::uint64_t tasks() const { return f_.ranged.empty() ? 1 : f_.live[f_.ranged[0]].size(); }

    Sums run(std::uint64_t task) const {
        Sums sums(f_.fixed.size());
        std::vector<int> chosen(f_.ranged.size());
        if (f_.ranged.empty()) {
            count(chosen, 1.0, sums);
            return sums;
        }
        const Live& first = f_.live[f_.ranged[0]][task];
        chosen[0] = first.number;
        for (std::size_t g = 1; g < group_.size(); ++g)
            if (images_.image[g][chosen[0]] < chosen[0]) return sums;  // not the least of its orbit
        choose(1, f_.fixed_cards | first.cards, first.weight, chosen, sums);
        return sums;
    }

private:
    void choose(std::size_t i, CardSet used, double w, std::vector<int>& chosen, Sums& sums) const {
        if (i == f_.ranged.size()) {
            count(chosen, w, sums);
            return;
        }
        const int after = twins_[i] >= 0 ? chosen[twins_[i]] : -1;
        for (const Live& h : f_.live[f_.ranged[i]]) {
            if (h.number <= after || h.cards.intersects(used)) continue;
            chosen[i] = h.number;
            choose(i + 1, used | h.cards, w * h.weight, chosen, sums);
        }
    }
    // Returns the image of a choice under permutation g, twins' holdings sorted again.
    void image_of(std::size_t g, const std::vector<int>& chosen, std::vector<int>& image) const {
        for (std::size_t i = 0; i < chosen.size(); ++i) image[i] = images_.image[g][chosen[i]];
        for (std::size_t i = 0; i < chosen.size(); ++i)  // insertion along each family
            for (int t = twins_[i], at = static_cast<int>(i); t >= 0 && image[t] > image[at];
                 at = t, t = twins_[t])
                std::swap(image[t], image[at]);
    }
    // Counts the completions of one choice if it is the least of its orbit.
    void count(const std::vector<int>& chosen, double w, Sums& sums) const {
        std::vector<symmetry::SuitPerm> stabiliser;
        std::vector<int> image(chosen.size());
        for (std::size_t g = 0; g < group_.size(); ++g) {
            image_of(g, chosen, image);
            if (image < chosen) return;
            if (image == chosen) stabiliser.push_back(group_[g]);
        }
        std::vector<CardSet> holdings = f_.fixed;
        for (std::size_t i = 0; i < chosen.size(); ++i)
            holdings[f_.ranged[i]] = holding_set(chosen[i]);
        const std::uint64_t multiplicity = group_.size() / stabiliser.size();
        const completions::Counts c = completions::count_completions(
            holdings, board_, dead_, symmetry::orbits_of(stabiliser));
        add_counts(every_order(c), w * static_cast<double>(multiplicity), multiplicity, sums);
    }
    // Returns the counts of a choice summed over every order of its twins' holdings: each twin
    // gets the family's sum, divided among the family's members.
    completions::Counts every_order(const completions::Counts& c) const {
        if (orders_ == 1) return c;
        completions::Counts out = c;
        out.total = c.total * orders_;
        for (std::size_t p = 0; p < f_.fixed.size(); ++p) {
            out.win[p] = c.win[p] * orders_;
            out.tie[p] = c.tie[p] * orders_;
            out.share[p] = c.share[p] * orders_;
        }
        for (std::size_t i = 0; i < twins_.size(); ++i) {
            if (twins_[i] >= 0) continue;                  // not the first of its range
            std::vector<int> family{static_cast<int>(i)};  // the players of i's range
            for (std::size_t j = i + 1; j < twins_.size(); ++j)
                if (twins_[j] == family.back()) family.push_back(static_cast<int>(j));
            if (family.size() < 2) continue;
            std::uint64_t win = 0, tie = 0, share = 0;
            for (const int j : family)
                win += c.win[f_.ranged[j]], tie += c.tie[f_.ranged[j]],
                    share += c.share[f_.ranged[j]];
            const std::uint64_t each = orders_ / family.size();
            for (const int j : family) {
                out.win[f_.ranged[j]] = win * each;
                out.tie[f_.ranged[j]] = tie * each;
                out.share[f_.ranged[j]] = share * each;
            }
        }
        return out;
    }

    const Field& f_;
    const std::vector<int>& twins_;
    CardSet board_, dead_;
    const std::vector<symmetry::SuitPerm>& group_;
    symmetry::HoldingImages images_;
    std::uint64_t orders_ = 1;  // the orders of all twins' holdings: the product of factorials
};

// The work of the exact count in nanoseconds, roughly: the choices of holdings walked (twins'
// in one order) and, for the least of each orbit under the group, its completions.
double exact_work(const Field& f, const std::vector<int>& twins, CardSet board, std::size_t group) {
    double walked = 1;
    for (std::size_t i = 0; i < f.ranged.size(); ++i) {
        int place = 1;  // among its twins so far
        for (int t = twins[i]; t >= 0; t = twins[t]) ++place;
        walked *= static_cast<double>(f.live[f.ranged[i]].size()) / place;
    }
    const double per_choice =
        completions::work_estimate(static_cast<int>(f.fixed.size()), 5 - board.size());
    return walked / static_cast<double>(group) * per_choice + walked * 20.0;
}

// The most work, in estimated nanoseconds of one core, that the automatic choice counts exactly:
// fifteen minutes of one core (about a minute on fifteen). A constant, so that the choice
// depends on the input alone, not on the machine or the thread count.
constexpr double kExactBudget = 60e9 * 15;

constexpr std::uint64_t kChunk = 1 << 16;            // samples per task of a Monte Carlo run
constexpr std::uint64_t kMaxRejections = 1'000'000;  // in a row, before giving up

// A player's holdings with their running sums of weight, to draw one by weight. A player whose
// live holdings are all those that miss the board and the dead cards, at one weight, is
// uniform: given the other players' holdings, its own is any pair of the cards left, equally
// likely, so it is dealt from them instead of drawn and rejected.
struct Drawer {
    std::vector<Live> holdings;
    std::vector<double> cumulative;
    bool uniform;
    Drawer(const std::vector<Live>& live, int cards_left) : holdings(live) {
        double sum = 0;
        for (const Live& h : live) cumulative.push_back(sum += h.weight);
        uniform = static_cast<int>(live.size()) == cards_left * (cards_left - 1) / 2 &&
                  std::all_of(live.begin(), live.end(),
                              [&](const Live& h) { return h.weight == live[0].weight; });
    }
    const Live& draw(SplitMix64& d) const {
        const double x = d.unit() * cumulative.back();
        const auto at = std::upper_bound(cumulative.begin(), cumulative.end(), x);
        return holdings[std::min<std::size_t>(at - cumulative.begin(), holdings.size() - 1)];
    }
};

// Returns a card that is not in used, each of them equally likely.
int card_left(std::uint64_t used, SplitMix64& d) {
    int c;
    do c = static_cast<int>(d.below(kDeckCards));
    while (used >> c & 1);
    return c;
}

// Draws a holding for every player that is not uniform by weight, again until no two meet (so
// that a choice comes with the probability of its weight among the choices that can be dealt),
// then deals the uniform players theirs from the cards left. Sets chosen[p] to the holding
// number of player p and returns every card used.
std::uint64_t draw_holdings(const std::vector<Drawer>& drawers, std::uint64_t used, SplitMix64& d,
                            int* chosen) {
    for (std::uint64_t tries = 0;; ++tries) {
        if (tries == kMaxRejections)
            throw EngineError(
                "equity: the players' holdings almost always share a card; no deal found to "
                "sample");
        std::uint64_t cards = used;
        bool clash = false;
        for (std::size_t p = 0; p < drawers.size() && !clash; ++p) {
            if (drawers[p].uniform) continue;
            const Live& h = drawers[p].draw(d);
            chosen[p] = h.number;
            clash = (h.cards.mask() & cards) != 0;
            cards |= h.cards.mask();
        }
        if (clash) continue;
        for (std::size_t p = 0; p < drawers.size(); ++p) {
            if (!drawers[p].uniform) continue;
            const int a = card_left(cards, d);
            const int b = card_left(cards | std::uint64_t{1} << a, d);
            chosen[p] = holding_index(a, b);
            cards |= std::uint64_t{1} << a | std::uint64_t{1} << b;
        }
        return cards;
    }
}

// One chunk of samples: the players' holdings, then a completion of the board from the cards
// left, each card drawn among those left.
Sums sample_chunk(const std::vector<Drawer>& drawers, CardSet board, CardSet dead,
                  std::uint64_t seed, std::uint64_t chunk, std::uint64_t samples) {
    const std::size_t n = drawers.size();
    Sums sums(n);
    SplitMix64 d(seed ^ (chunk * 0xD1B54A32D192ED03ull));
    const eval_layer::Hand board_hand = eval_layer::hand_of(board);
    const int k = 5 - board.size();
    for (std::uint64_t s = 0; s < samples; ++s) {
        int chosen[kMaxPlayers];
        std::uint64_t used = draw_holdings(drawers, (board | dead).mask(), d, chosen);
        eval_layer::Hand full = board_hand;
        for (int i = 0; i < k; ++i) {
            const int c = card_left(used, d);
            used |= std::uint64_t{1} << c;
            full = eval_layer::add(full, c);
        }
        short values[kMaxPlayers] = {};
        for (std::size_t p = 0; p < n; ++p) {
            const HoldingCards h = holding_cards(chosen[p]);
            values[p] = eval_layer::value7(eval_layer::add(eval_layer::add(full, h.low), h.high));
        }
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

// The progress callback of the options, as run_tasks calls it.
parallel::Progress progress_of(const EquityOptions& options) {
    if (!options.progress) return {};
    return [&options](std::uint64_t done, std::uint64_t total, double seconds) {
        return options.progress({done, total, seconds});
    };
}

EquityResult sample(const std::vector<std::vector<Live>>& live, CardSet board, CardSet dead,
                    const EquityOptions& options) {
    const std::uint64_t samples = options.samples ? options.samples : kDefaultSamples;
    std::vector<Drawer> drawers;
    drawers.reserve(live.size());
    for (const std::vector<Live>& l : live)
        drawers.emplace_back(l, kDeckCards - (board | dead).size());
    const std::uint64_t chunks = (samples + kChunk - 1) / kChunk;
    std::vector<Sums> parts(chunks, Sums(live.size()));
    const bool done = parallel::run_tasks(
        chunks, parallel::thread_count(options.threads),
        [&](std::uint64_t c) {
            const std::uint64_t n = std::min(kChunk, samples - c * kChunk);
            parts[c] = sample_chunk(drawers, board, dead, options.seed, c, n);
        },
        progress_of(options));
    if (!done) throw EngineError("equity: stopped");
    Sums total(live.size());
    for (const Sums& p : parts) total.add(p);
    return result_of(total, false);
}

// Runs the exact count's tasks on the threads; their sums are added in task order.
EquityResult exact(const Field& field, const std::vector<int>& twins, CardSet board, CardSet dead,
                   const std::vector<symmetry::SuitPerm>& group, const EquityOptions& options) {
    const Exact e(field, twins, board, dead, group);
    std::vector<Sums> parts(e.tasks(), Sums(field.fixed.size()));
    const bool done = parallel::run_tasks(
        e.tasks(), parallel::thread_count(options.threads),
        [&](std::uint64_t t) { parts[t] = e.run(t); }, progress_of(options));
    if (!done) throw EngineError("equity: stopped");
    Sums total(field.fixed.size());
    for (const Sums& p : parts) total.add(p);
    if (total.outcomes == 0)
        throw EngineError("equity: the players' holdings always share a card; there is no deal");
    return result_of(total, true);
}

// What equity does for an input: its live holdings, the field, the symmetry, and whether it
// counts every outcome.
struct Plan {
    std::vector<std::vector<Live>> live;
    Field field;
    std::vector<symmetry::SuitPerm> group;
    std::vector<int> twins;
    bool exact;
};

Plan plan_of(const std::vector<Range>& players, CardSet board, CardSet dead,
             const EquityOptions& options) {
    check_input(players, board, dead);
    if (options.threads < 0)
        throw EngineError("equity: threads is 0 (one per core) or more, not " +
                          std::to_string(options.threads));
    Plan plan;
    plan.live = live_holdings(players, board | dead);
    plan.field = field_of(plan.live);
    std::vector<const Range*> ranges;
    ranges.reserve(players.size());
    for (const Range& r : players) ranges.push_back(&r);
    plan.group = symmetry::group_of(ranges, board, dead);
    plan.twins = twins_of(plan.field, players);
    switch (options.method) {
        case EquityOptions::Method::kExact:
            plan.exact = true;
            break;
        case EquityOptions::Method::kSample:
            plan.exact = false;
            break;
        case EquityOptions::Method::kAuto:
            plan.exact = options.samples == 0 && exact_work(plan.field, plan.twins, board,
                                                            plan.group.size()) <= kExactBudget;
            break;
    }
    return plan;
}

}  // namespace

EquityResult equity(const std::vector<Range>& players, CardSet board, CardSet dead,
                    const EquityOptions& options) {
    const Plan plan = plan_of(players, board, dead, options);
    if (!plan.exact) return sample(plan.live, board, dead, options);
    return exact(plan.field, plan.twins, board, dead, plan.group, options);
}

bool equity_is_exact(const std::vector<Range>& players, CardSet board, CardSet dead,
                     const EquityOptions& options) {
    return plan_of(players, board, dead, options).exact;
}

}  // namespace korvane
