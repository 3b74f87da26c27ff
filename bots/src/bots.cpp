// The computer players: a strength from the engine's numbers, the pot odds and the stacks, and a
// drawn choice among the moves that they make sensible.
#include "korvane/bots/bots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "korvane/bots/numbers.h"
#include "korvane/bots/price.h"

namespace korvane::standard {

namespace {

// The share 0..1 of the 1326 holdings whose pre-flop equity against a random hand is below that
// of each class, ties counting half: 1 is the best hand, 0 the worst.
const std::array<float, 169>& preflop_rank() {
    static const std::array<float, 169> rank = [] {
        std::array<int, 169> holdings{};
        for (int a = 0; a < kDeckCards; ++a)
            for (int b = a + 1; b < kDeckCards; ++b) ++holdings[preflop_class(a, b)];
        std::array<float, 169> r{};
        for (int c = 0; c < 169; ++c) {
            int below = 0;
            int same = 0;
            for (int o = 0; o < 169; ++o) {
                if (detail::kPreflopPoints[o] < detail::kPreflopPoints[c]) below += holdings[o];
                if (detail::kPreflopPoints[o] == detail::kPreflopPoints[c]) same += holdings[o];
            }
            r[c] = (static_cast<float>(below) + static_cast<float>(same) / 2) / kHoldings;
        }
        return r;
    }();
    return rank;
}

float rank_of_hole(const std::array<int, 2>& hole) {
    return preflop_rank()[preflop_class(hole[0], hole[1])];
}

float rank_of_holding(int h) {
    const HoldingCards c = holding_cards(h);
    return preflop_rank()[preflop_class(c.low, c.high)];
}

// Returns a draw in [0, 1).
double uniform(Draws& d) { return d.below(1 << 20) / static_cast<double>(1 << 20); }

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

// Returns 1 / (1 + e^(-x / width)): a soft step at 0.
double soft_step(double x, double width) { return 1.0 / (1.0 + std::exp(-x / width)); }

// How a level turns numbers into moves.
struct Style {
    double open;        // pre-flop rank from which to open the betting, with nobody acting after
    double per_behind;  // added to open for each seat still to act after us
    double call_raise;  // pre-flop rank from which to call a raise of a fifth of our stack
    double reraise;     // pre-flop rank from which to raise a raise
    double value;       // strength from which to bet after the flop
    double raise;       // strength from which to raise a bet after the flop
    double margin;      // strength above the pot odds that a call wants
    double noise;       // half-width of the drawn error on every strength
    double bluff;       // chance of a bet with a weak hand when everyone checked to us
    double semi;        // chance of a bet with a draw (Ppot from 0.2) when checked to
    bool count_opponents;
};

// clang-format off
constexpr Style kEasy   {0.80, 0.00, 0.40, 0.96, 0.78, 0.92, -0.10, 0.12, 0.03, 0.00, false};
constexpr Style kNormal {0.66, 0.04, 0.78, 0.94, 0.64, 0.84,  0.02, 0.00, 0.06, 0.30, true};
constexpr Style kHard   {0.60, 0.04, 0.74, 0.93, 0.60, 0.80,  0.00, 0.00, 0.10, 0.40, true};
// clang-format on

// What a decision looks at.
struct Spot {
    const Table& t;
    int seat;
    const Seat& me;
    Legal l;
    int opponents;  // other seats in the hand
    int pot;        // every chip in the middle, bets included
};

// Returns a bet or raise to the round total `to`, within the limits; all in instead when it would
// leave less than a third of the pot behind.
Action raise_to(const Spot& s, int to) {
    const int call_to = s.me.bet + s.l.to_call;
    to = std::max(to, s.l.min_to);
    const int pot_after = s.pot + s.l.to_call + 2 * (to - call_to);
    if (!s.l.can_raise || to >= s.l.max_to || 3 * (s.l.max_to - to) < pot_after) {
        if (s.l.can_all_in) return {Move::kAllIn, 0};
        return s.l.can_check ? Action{Move::kCheck, 0} : Action{Move::kCall, 0};
    }
    return {Move::kRaise, to};
}

// Returns a bet of `fraction` of the pot, or a raise by that fraction of the pot after our call.
Action sized(const Spot& s, double fraction) {
    const double base = s.l.is_bet ? 0 : s.t.highest;
    return raise_to(s, static_cast<int>(std::lround(base + fraction * (s.pot + s.l.to_call))));
}

Action check_or_fold(const Spot& s) {
    return s.l.can_check ? Action{Move::kCheck, 0} : Action{Move::kFold, 0};
}

Action check_or_call(const Spot& s) {
    return s.l.can_check ? Action{Move::kCheck, 0} : Action{Move::kCall, 0};
}

// The number of seats in the hand that still act after ours in this pre-flop round.
int seats_behind(const Table& t, int seat) {
    const auto order = [&t](int s) { return (s - t.big_blind - 1 + 2 * kSeats) % kSeats; };
    int n = 0;
    for (int s = 0; s < kSeats; ++s)
        if (s != seat && t.seats[s].in_hand && !t.seats[s].all_in && order(s) > order(seat)) ++n;
    return n;
}

// ---- Ranges: what an opponent's moves in this hand suggest it holds ----

// The share of holdings below each holding on a board, by value (ties half), ignoring which
// cards the holdings share: the rank a bet on that board is measured with.
std::array<float, kHoldings> board_ranks(const std::vector<int>& board) {
    std::array<short, kHoldings> value{};
    std::vector<short> sorted;
    bool used[kDeckCards] = {};
    for (int c : board) used[c] = true;
    for (int h = 0; h < kHoldings; ++h) {
        const HoldingCards cards = holding_cards(h);
        if (used[cards.low] || used[cards.high]) continue;
        value[h] = holding_value(cards.low, cards.high, board);
        sorted.push_back(value[h]);
    }
    std::sort(sorted.begin(), sorted.end());
    std::array<float, kHoldings> rank{};
    const auto n = static_cast<float>(sorted.size());
    for (int h = 0; h < kHoldings; ++h) {
        if (value[h] == 0) continue;
        // Values below ours are better hands: the worse ones are those above.
        const auto better = std::lower_bound(sorted.begin(), sorted.end(), value[h]);
        const auto worse = std::upper_bound(sorted.begin(), sorted.end(), value[h]);
        const float same = static_cast<float>(worse - better);
        rank[h] = (static_cast<float>(sorted.end() - worse) + same / 2) / n;
    }
    return rank;
}

// Returns the range of one opponent: every holding that our cards and the board leave, narrowed
// by its moves in this hand. `trust` (0..1.2) says how much its bets mean: less for a seat that
// bets and raises often.
Range model_range(const Table& t, int opponent, const std::array<int, 2>& ours, double trust,
                  const std::array<std::array<float, kHoldings>, 4>& ranks) {
    std::array<double, kHoldings> r{};
    bool used[kDeckCards] = {};
    used[ours[0]] = used[ours[1]] = true;
    for (int c : t.board) used[c] = true;
    for (int h = 0; h < kHoldings; ++h) {
        const HoldingCards cards = holding_cards(h);
        r[h] = used[cards.low] || used[cards.high] ? 0.0 : 1.0;
    }

    // A bet counts only up to what some other seat could match: chips above that are no bet.
    int cap = 0;
    for (int s = 0; s < kSeats; ++s)
        if (s != opponent) cap = std::max(cap, t.seats[s].stack + t.seats[s].committed);
    int put = 0;  // the opponent's chips in before each of its moves
    Street street = Street::kPreflop;
    int pot = 0;
    for (const Event& e : t.events) {
        if (e.kind == EventKind::kBoard) {
            street = e.street;
            continue;
        }
        const std::array<float, kHoldings>& rank = ranks[static_cast<int>(street)];
        if (e.kind == EventKind::kSmallBlind || e.kind == EventKind::kBigBlind) {
            pot += e.amount;
            if (e.seat == opponent) put += e.amount;
        }
        if (e.kind != EventKind::kAction) continue;
        pot += e.amount;
        if (e.seat != opponent) continue;
        const int amount = std::min(e.amount, std::max(0, cap - put));
        put += e.amount;
        const double size = amount / std::max(1.0, static_cast<double>(pot - e.amount));
        for (int h = 0; h < kHoldings; ++h) {
            if (r[h] == 0) continue;
            const double x = rank[h];
            double keep = 1;
            if (street == Street::kPreflop) {
                // The larger the raise, the stronger the range: from the top quarter for a raise
                // to three times the pot, to the top tenth for one of three pots or more.
                if (e.play == Play::kRaise) {
                    keep = soft_step(x - (0.70 + 0.06 * std::min(size, 3.0)), 0.05);
                }
                if (e.play == Play::kCall) keep = soft_step(x - 0.45, 0.08);
            } else {
                if (e.play == Play::kBet || e.play == Play::kRaise)
                    keep = 0.12 + 0.88 * std::pow(x, 1.5 + std::min(size, 2.0));
                if (e.play == Play::kCall) keep = 0.25 + 0.75 * x;
                if (e.play == Play::kCheck) keep = 1 - 0.5 * std::pow(x, 4);
            }
            r[h] *= std::pow(keep, trust);
        }
    }
    Range range;
    for (int h = 0; h < kHoldings; ++h)
        if (r[h] > 0) range.set_weight(h, r[h]);
    return range;
}

// The rank of every holding on each street so far: pre-flop by equity, later by value.
std::array<std::array<float, kHoldings>, 4> street_ranks(const Table& t) {
    std::array<std::array<float, kHoldings>, 4> ranks{};
    for (int h = 0; h < kHoldings; ++h) ranks[0][h] = rank_of_holding(h);
    for (int street = 1; street <= static_cast<int>(t.street); ++street) {
        const std::ptrdiff_t shown = street + 2;
        ranks[street] = board_ranks(std::vector<int>(t.board.begin(), t.board.begin() + shown));
    }
    return ranks;
}

// ---- The levels ----

// The classic game's coin: heads its rule on the hole cards (0 fold, 1 check or call, 2 bet or
// call), tails a drawn action; a bet is 10 plus a draw below a third of the stack.
Action coin_rule(const Spot& s, Draws& draws) {
    int action = 0;
    if (draws.below(2) == 1) {
        const int v = card_rank(s.me.hole[0]);
        const int w = card_rank(s.me.hole[1]);
        if (v <= 7 && w <= 7) {
            action = v == w ? 1 : 0;
        } else if (v <= 9 && w <= 9) {
            action = v == w ? 2 : 1;
        } else {
            action = 2;
        }
    } else {
        action = draws.below(3);
    }
    if (action == 0) return check_or_fold(s);
    if (action == 1 || !s.l.can_check) return check_or_call(s);
    const int third = s.me.stack / 3;
    const int amount = 10 + (third > 0 ? draws.below(third) : 0);
    if (!s.l.can_raise) return s.l.can_all_in ? Action{Move::kAllIn, 0} : check_or_call(s);
    return {Move::kRaise, std::clamp(s.me.bet + amount, s.l.min_to, s.l.max_to)};
}

Action preflop(const Spot& s, const Style& st, Level level, Draws& draws,
               const std::vector<Range>& ranges, const std::vector<bool>& voluntary) {
    const double rank = clamp01(rank_of_hole(s.me.hole) + st.noise * (2 * uniform(draws) - 1));
    const int stack = s.me.stack + s.me.bet;  // what we had when the round began
    const bool raised = s.t.highest > kBigBlind;
    const double mix = uniform(draws);

    if (!raised) {
        const double open = st.open + st.per_behind * seats_behind(s.t, s.seat);
        if (rank >= open && mix < 0.9) {
            // Three big blinds, and one more for each seat that only called the big blind.
            int limpers = 0;
            for (int o = 0; o < kSeats; ++o)
                if (o != s.t.big_blind && s.t.seats[o].in_hand && s.t.seats[o].bet == kBigBlind)
                    ++limpers;
            return raise_to(s, (3 + limpers) * kBigBlind);
        }
        if (s.l.can_check) return {Move::kCheck, 0};
        // Complete the small blind, or limp, with a hand that is nearly good enough to open.
        if (rank >= open - 0.12 && s.l.to_call <= kBigBlind) return {Move::kCall, 0};
        return check_or_fold(s);
    }

    const double share = static_cast<double>(s.l.to_call) / std::max(1, stack);
    const double odds = call_price(s.t, s.seat).needed;
    if (level == Level::kHard) {
        // Against the ranges of the seats that have put chips in of their own will: the others,
        // still to act or in the blinds, mostly fold to a raise.
        std::vector<Range> involved;
        for (std::size_t i = 0; i < ranges.size(); ++i)
            if (voluntary[i]) involved.push_back(ranges[i]);
        if (involved.empty()) involved = ranges;
        const double equity = range_equity(s.me.hole, involved,
                                           static_cast<std::uint64_t>(draws.below(1 << 30)), 300);
        if (equity >= 0.56 + 0.05 * s.opponents && mix < 0.8) return sized(s, 0.9);
        if (equity >= odds + 0.04 - (share < 0.1 ? 0.06 : 0.0)) return check_or_call(s);
        return check_or_fold(s);
    }
    if (rank >= st.reraise && mix < 0.8) return sized(s, 0.9);
    const double need = std::min(0.97, st.call_raise + 0.5 * (share - 0.2));
    if (rank >= need) return check_or_call(s);
    return check_or_fold(s);
}

Action postflop(const Spot& s, const Style& st, Level level, Draws& draws,
                const std::vector<Range>& ranges) {
    // Against one random hand, or as many as there are opponents; hard measures HS against the
    // ranges that it reads instead (on the river, where both potentials are 0, EHS is HS).
    const bool hard = level == Level::kHard;
    const int against = st.count_opponents && !hard ? std::max(1, s.opponents) : 1;
    const Strength numbers = street_strength(s.me.hole, s.t.board, against);
    double strength = numbers.ehs;
    if (hard) {
        double hs = 1;
        for (const Range& r : ranges) hs *= range_strength(s.me.hole, s.t.board, r);
        strength = hs * (1 - numbers.npot) + (1 - hs) * numbers.ppot;
    }
    const bool river = s.t.board.size() == 5;
    const double ppot = numbers.ppot;
    strength = clamp01(strength + st.noise * (2 * uniform(draws) - 1));
    const double mix = uniform(draws);

    if (s.l.can_check) {
        if (strength >= st.value && mix < 0.85) {
            return sized(s, 0.45 + 0.55 * (strength - st.value) / (1 - st.value));
        }
        if (!river && ppot >= 0.2 && mix < st.semi) return sized(s, 0.55);
        if (s.opponents == 1 && strength < 0.35 && mix < st.bluff) return sized(s, 0.6);
        return {Move::kCheck, 0};
    }
    const double odds = call_price(s.t, s.seat).needed;
    if (strength >= st.raise && mix < 0.8 && (s.l.can_raise || s.l.can_all_in)) {
        return sized(s, 0.7 + 0.3 * (strength - st.raise) / (1 - st.raise));
    }
    if (strength >= odds + st.margin) return {Move::kCall, 0};
    return {Move::kFold, 0};
}

}  // namespace

bool parse_level(const std::string& word, Level& level) {
    if (word == "easy") {
        level = Level::kEasy;
    } else if (word == "normal") {
        level = Level::kNormal;
    } else if (word == "hard") {
        level = Level::kHard;
    } else if (word == "coin") {
        level = Level::kCoin;
    } else {
        return false;
    }
    return true;
}

Action Bot::decide(const Table& t, Draws& draws) const {
    Spot spot{t, seat_, t.seats[seat_], legal_actions(t), 0, 0};
    for (int o = 0; o < kSeats; ++o)
        if (o != seat_ && t.seats[o].in_hand) ++spot.opponents;
    spot.pot = spot.l.pot;
    if (level_ == Level::kCoin) return coin_rule(spot, draws);

    const Style& st = level_ == Level::kEasy ? kEasy : level_ == Level::kNormal ? kNormal : kHard;
    std::vector<Range> ranges;
    std::vector<bool> voluntary;  // beside ranges: the seat has called, bet or raised
    if (level_ == Level::kHard) {
        const auto ranks = street_ranks(t);
        for (int o = 0; o < kSeats; ++o) {
            if (o == seat_ || !t.seats[o].in_hand) continue;
            // A seat that bets or raises a quarter of the time is taken at its word.
            const double rate = (aggressive_[o] + 1.0) / (aggressive_[o] + passive_[o] + 4.0);
            const double trust = std::clamp(0.25 / rate, 0.2, 1.2);
            ranges.push_back(model_range(t, o, t.seats[seat_].hole, trust, ranks));
            voluntary.push_back(std::any_of(t.events.begin(), t.events.end(), [o](const Event& e) {
                return e.kind == EventKind::kAction && e.seat == o && e.amount > 0;
            }));
        }
    }
    SeededDraws own(static_cast<unsigned long long>(draws.below(1 << 30)));
    return t.street == Street::kPreflop ? preflop(spot, st, level_, own, ranges, voluntary)
                                        : postflop(spot, st, level_, own, ranges);
}

void Bot::hand_over(const Table& t) {
    for (const Event& e : t.events) {
        if (e.kind != EventKind::kAction || e.seat == seat_) continue;
        if (e.play == Play::kBet || e.play == Play::kRaise) ++aggressive_[e.seat];
        if (e.play == Play::kCheck || e.play == Play::kCall) ++passive_[e.seat];
    }
}

Range opponent_range(const Table& t, int opponent, int viewer, double trust) {
    return model_range(t, opponent, t.seats[viewer].hole, trust, street_ranks(t));
}

void prepare_bots() { (void)preflop_rank(); }

}  // namespace korvane::standard
