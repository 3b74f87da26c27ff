// The field of an equity question, the shares over every order of twins, results, and the
// control of a run.
#include "equity_field.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "korvane/engine/error.h"

namespace korvane::equity_detail {
namespace {

constexpr auto kReportEvery = std::chrono::milliseconds(100);

// Lists each player's holdings by ascending number, dropping those of zero weight. The error
// counts players from 1, though indices start at 0.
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

[[noreturn]] void throw_no_deal() {
    throw EngineError("equity: the players' holdings always share a card; there is no deal");
}

// Fixes the players with one live holding left, leaving their cards out of the others'
// holdings, again while that fixes more.
void fix_players(Field& f) {
    // Fixing a player can strip another down to one holding, so passes repeat until one changes
    // nothing. With A holding only AhAs and B either AhKh or KhQh, B loses AhKh and is fixed on
    // KhQh. The last pass filters every ranged player against the final fixed_cards.
    for (bool changed = true; changed;) {
        changed = false;
        for (int p = 0; p < f.players; ++p) {
            std::vector<Live>& l = f.live[p];
            // A fixed player is skipped because its own holding meets fixed_cards and would be
            // erased.
            if (f.fixed[p].empty())
                std::erase_if(l, [&](const Live& h) { return h.cards.intersects(f.fixed_cards); });
            // Tested before fixing: of two players whose only holdings share a card, the second is
            // emptied here, so fixed holdings never overlap.
            if (l.empty()) throw_no_deal();
            if (l.size() == 1 && f.fixed[p].empty()) {
                f.fixed[p] = l[0].cards;
                f.fixed_cards = f.fixed_cards | l[0].cards;
                changed = true;
            }
        }
    }
    for (int p = 0; p < f.players; ++p)
        if (f.fixed[p].empty()) f.ranged.push_back(p);
}

// Finds the twins among the ranged players and their families.
void find_twins(Field& f, const std::vector<Range>& players) {
    f.twin.assign(f.ranged.size(), -1);
    for (std::size_t i = 0; i < f.ranged.size(); ++i) {
        // Searching downwards finds the nearest earlier twin, so three players of one range form
        // the chain -1, 0, 1.
        for (std::size_t j = i; j-- > 0;)
            if (players[f.ranged[j]] == players[f.ranged[i]]) {
                f.twin[i] = static_cast<int>(j);
                break;
            }
        // Only the first player of a range goes on to collect its family, so each family is listed
        // once.
        if (f.twin[i] >= 0) continue;
        std::vector<int> family{f.ranged[i]};
        for (std::size_t j = i + 1; j < f.ranged.size(); ++j)
            if (players[f.ranged[j]] == players[f.ranged[i]]) family.push_back(f.ranged[j]);
        if (family.size() > 1) f.families.push_back(family);
    }
}

}  // namespace

Field field_of(const std::vector<Range>& players, CardSet board, CardSet dead) {
    Field f;
    f.players = static_cast<int>(players.size());
    f.board = board;
    f.dead = dead;
    f.live = live_holdings(players, board | dead);
    f.fixed.assign(players.size(), CardSet{});
    fix_players(f);
    // Needs the final ranged list, as twin holds places in it.
    find_twins(f, players);
    return f;
}

// For twins with wins 3 and 1 and a third player with 6, of a total of 10, both twins get 4, the
// third 12 and the total 20: shares of 0.2, 0.2 and 0.6. Families share no player, so their
// factors simply multiply.
tally::Shares every_order(const tally::Shares& s, const Field& f) {
    tally::Shares out = s;
    for (const std::vector<int>& family : f.families) {
        const auto k = static_cast<double>(family.size());
        double others = 1;  // (k - 1)!
        for (double m = 2; m < k; ++m) others *= m;
        const double all = others * k;  // k!
        double win = 0, tie = 0, equity = 0;
        // Summed before the loop below overwrites any member's own value.
        for (const int p : family) win += out.win[p], tie += out.tie[p], equity += out.equity[p];
        for (int p = 0; p < f.players; ++p) {
            const bool member = std::find(family.begin(), family.end(), p) != family.end();
            out.win[p] = member ? others * win : all * out.win[p];
            out.tie[p] = member ? others * tie : all * out.tie[p];
            out.equity[p] = member ? others * equity : all * out.equity[p];
        }
        out.total *= all;
    }
    return out;
}

EquityResult result_of(const tally::Shares& s, int players, std::uint64_t outcomes, bool exact,
                       const std::vector<double>& errors) {
    // Written as a negation so that a NaN total is refused too, before the divisions.
    if (!(s.total > 0)) throw_no_deal();
    EquityResult r{{}, exact, outcomes, 0.0};
    for (int p = 0; p < players; ++p) {
        const double error = errors.empty() ? 0.0 : errors[p];
        r.players.push_back({s.win[p] / s.total, s.tie[p] / s.total, s.equity[p] / s.total, error});
        // The overall error is the largest of the players' errors.
        r.standard_error = std::max(r.standard_error, error);
    }
    return r;
}

// Keeps a pointer to the callback inside options, so options must outlive this object.
Control::Control(const EquityOptions& options)
    : progress_(options.progress ? &options.progress : nullptr),
      may_stop_(options.stop.stop_possible()) {
    // If the stop was already requested, the callback runs during this construction and sets stop_
    // at once.
    if (may_stop_) on_stop_.emplace(options.stop, SetFlag{&stop_});
}

double Control::seconds() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

bool Control::report(std::uint64_t done, std::uint64_t total, bool last) {
    // Checked before the callback and the time limit, so a stop wins even over a last report.
    if (stop_.load()) return false;
    if (progress_ == nullptr) return true;
    const Clock::time_point now = Clock::now();
    // reported_ starts at start_, so a run shorter than the interval makes only its last report.
    if (!last && now - reported_ < kReportEvery) return true;
    reported_ = now;
    // The total may be an estimate that done has passed, so it is raised to done.
    if ((*progress_)({done, std::max(done, total), seconds()})) return true;
    stop_ = true;
    return false;
}

void throw_stopped() { throw EngineError("equity: stopped"); }

}  // namespace korvane::equity_detail
