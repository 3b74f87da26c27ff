// The pre-flop models and their fictitious play; the class matchups behind them.
#include "korvane/bots/preflop.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "korvane/bots/numbers.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/range.h"

namespace korvane::standard {

namespace {

// The share of the pot that a hand realises after the flop of its equity, in position and out,
// in a raised pot and in a 3-bet pot (where the smaller stacks behind leave less to play for).
constexpr double kRealiseInPosition = 1.0;
constexpr double kRealiseOutOfPosition = 0.82;
constexpr double kRealiseThreeBetOutOfPosition = 0.9;

// The class matrices, built once from the generated table: the pairs of holdings that share no
// card and the equity, for every ordered pair of classes.
struct Matrices {
    std::array<std::array<double, kClasses>, kClasses> pairs{};
    std::array<std::array<double, kClasses>, kClasses> equity{};
    std::array<double, kClasses> all_pairs{};  // the sum of a row of pairs
};

const Matrices& matrices() {
    static const Matrices m = [] {
        Matrices r;
        for (int a = 0; a < kDeckCards; ++a)
            for (int b = a + 1; b < kDeckCards; ++b)
                for (int c = 0; c < kDeckCards; ++c)
                    for (int d = c + 1; d < kDeckCards; ++d) {
                        if (a == c || a == d || b == c || b == d) continue;
                        r.pairs[preflop_class(a, b)][preflop_class(c, d)] += 1;
                    }
        for (int a = 0; a < kClasses; ++a)
            for (int b = 0; b < kClasses; ++b) {
                const int lo = std::min(a, b);
                const int hi = std::max(a, b);
                const double e =
                    detail::kMatchups[lo * kClasses - lo * (lo - 1) / 2 + (hi - lo)] / 65535.0;
                r.equity[a][b] = a <= b ? e : 1 - e;
                r.all_pairs[a] += r.pairs[a][b];
            }
        return r;
    }();
    return m;
}

// What a range looks like from each class: how often it holds a hand of the range (the share
// of the pairs that share no card) and the equity against those hands.
struct Against {
    ClassShares share{};
    ClassShares equity{};
};

Against against(const ClassShares& range) {
    const Matrices& m = matrices();
    Against r;
    for (int a = 0; a < kClasses; ++a) {
        double weight = 0;
        double won = 0;
        for (int b = 0; b < kClasses; ++b) {
            const double w = range[b] * m.pairs[a][b];
            weight += w;
            won += w * m.equity[a][b];
        }
        r.share[a] = weight / m.all_pairs[a];
        r.equity[a] = weight > 0 ? won / weight : 0.5;
    }
    return r;
}

ClassShares product(const ClassShares& a, const ClassShares& b) {
    ClassShares r{};
    for (int c = 0; c < kClasses; ++c) r[c] = a[c] * b[c];
    return r;
}

// The mean of a strategy over every holding (classes by their holdings: 6, 4 or 12).
double holding_mean(const ClassShares& s) {
    double sum = 0;
    for (int c = 0; c < kClasses; ++c) {
        const int row = c / 13;
        const int column = c % 13;
        sum += s[c] * (row == column ? 6 : row > column ? 4 : 12);
    }
    return sum / kHoldings;
}

// Averages a best response into a strategy: the fictitious player's mean of every response.
void average_in(ClassShares& average, const ClassShares& response, int round) {
    for (int c = 0; c < kClasses; ++c) average[c] += (response[c] - average[c]) / (round + 2);
}

double opener_blind(const Seating& s) { return s.opener == Opener::kPlain ? 0 : 0.5; }

double open_size(const Seating& s) { return s.opener == Opener::kSmallBlind ? 3 : 2.5; }

// The blinds in the pot that neither the opener nor seat j put in.
double dead_money(const Seating& s, int j) { return 1.5 - opener_blind(s) - blind_after(s, j); }

// The best response of the first seat in to push or fold, against the callers' ranges.
ClassShares best_push(const Seating& s, double stack, const std::vector<ClassShares>& call) {
    std::vector<Against> callers;
    callers.reserve(call.size());
    for (const ClassShares& c : call) callers.push_back(against(c));
    const double blind = opener_blind(s);
    ClassShares push{};
    for (int h = 0; h < kClasses; ++h) {
        double reach = 1;
        double value = 0;
        for (int j = 0; j < s.behind; ++j) {
            const double called = callers[j].share[h];
            const double pot = 2 * stack + dead_money(s, j + 1);
            value += reach * called * (callers[j].equity[h] * pot - stack);
            reach *= 1 - called;
        }
        value += reach * (1.5 - blind);
        push[h] = value > -blind ? 1 : 0;
    }
    return push;
}

// The sizes of a deep spot: the open, and each seat's 3-bet (all in when it would put in more
// than two fifths of the stack: then no 4-bet follows).
struct Sizes {
    double stack;
    double open;
    std::vector<double> three;  // by seat after the opener
};

Sizes sizes_of(const Seating& s, double stack) {
    Sizes z{stack, open_size(s), {}};
    for (int j = 1; j <= s.behind; ++j) {
        const double t = (in_position_after(s, j) ? 3 : 4) * z.open;
        z.three.push_back(t > 0.4 * stack ? stack : t);
    }
    return z;
}

// The opener's value, with class h, of facing seat j's 3-bet to t, and its best answer: 0 fold,
// 1 call, 2 a 4-bet all in.
struct Answer {
    double value;
    int move;
};

Answer answer_three_bet(const Seating& s, const Sizes& z, int j, const Against& three,
                        const Against& calls_four, int h) {
    const double t = z.three[j - 1];
    const double dead = dead_money(s, j);
    const double all_in_pot = 2 * z.stack + dead;
    Answer best{-z.open, 0};
    if (t >= z.stack) {
        const double call = three.equity[h] * all_in_pot - z.stack;
        if (call > best.value) best = {call, 1};
        return best;
    }
    const double realise = in_position_after(s, j) ? kRealiseThreeBetOutOfPosition : 1.0;
    const double call = realise * three.equity[h] * (2 * t + dead) - t;
    if (call > best.value) best = {call, 1};
    const double held = three.share[h];
    const double folds = held > 0 ? 1 - calls_four.share[h] / held : 1;
    const double jam =
        folds * (t + dead) + (1 - folds) * (calls_four.equity[h] * all_in_pot - z.stack);
    if (jam > best.value) best = {jam, 2};
    return best;
}

// Step 1 of a round: the opener's best response to the seats after it.
void best_opener(const Seating& s, const Sizes& z, const Deep& avg, Deep& br) {
    std::vector<Against> call, three, calls_four;
    for (int j = 0; j < s.behind; ++j) {
        call.push_back(against(avg.call[j]));
        three.push_back(against(avg.three_bet[j]));
        calls_four.push_back(against(product(avg.three_bet[j], avg.call_four[j])));
    }
    const double blind = opener_blind(s);
    for (int h = 0; h < kClasses; ++h) {
        double reach = 1;
        double value = 0;
        for (int j = 1; j <= s.behind; ++j) {
            const Against& c = call[j - 1];
            const double realise = in_position_after(s, j) ? kRealiseOutOfPosition : 1.0;
            const double pot = 2 * z.open + dead_money(s, j);
            value += reach * c.share[h] * (realise * c.equity[h] * pot - z.open);
            const Answer a = answer_three_bet(s, z, j, three[j - 1], calls_four[j - 1], h);
            value += reach * three[j - 1].share[h] * a.value;
            br.call_three[j - 1][h] = a.move == 1 ? 1 : 0;
            br.four_bet[j - 1][h] = a.move == 2 ? 1 : 0;
            reach *= 1 - c.share[h] - three[j - 1].share[h];
        }
        value += reach * (1.5 - blind);
        br.open[h] = value > -blind ? 1 : 0;
    }
}

// Step 2: the best response of seat j after the opener, with class g, to the opener's ranges.
void best_responder(const Seating& s, const Sizes& z, const Deep& avg, int j, Deep& br) {
    const Against open = against(avg.open);
    const Against calls = against(product(avg.open, avg.call_three[j - 1]));
    const Against fours = against(product(avg.open, avg.four_bet[j - 1]));
    double unsqueezed = 1;  // nobody after seat j 3-bets
    for (int i = j + 1; i <= s.behind; ++i) unsqueezed *= 1 - holding_mean(avg.three_bet[i - 1]);
    const double t = z.three[j - 1];
    const double dead = dead_money(s, j);
    const double all_in_pot = 2 * z.stack + dead;
    const bool in_position = in_position_after(s, j);
    const double realise = in_position ? 1.0 : kRealiseOutOfPosition;
    const double realise_three = in_position ? 1.0 : kRealiseThreeBetOutOfPosition;
    for (int g = 0; g < kClasses; ++g) {
        const double call = unsqueezed * realise * open.equity[g] * (2 * z.open + dead) - z.open;
        const double held = open.share[g];
        const double called = held > 0 ? calls.share[g] / held : 0;
        const double jammed = held > 0 ? fours.share[g] / held : 0;
        const double versus_four = fours.equity[g] * all_in_pot - z.stack;
        double three = (1 - called - jammed) * (z.open + dead);
        if (t >= z.stack) {
            three += called * (calls.equity[g] * all_in_pot - z.stack);
        } else {
            three += called * (realise_three * calls.equity[g] * (2 * t + dead) - t) +
                     jammed * std::max(versus_four, -t);
        }
        const double fold = -blind_after(s, j);
        br.call[j - 1][g] = call > fold && call >= three ? 1 : 0;
        br.three_bet[j - 1][g] = three > fold && three > call ? 1 : 0;
        br.call_four[j - 1][g] = versus_four > -t ? 1 : 0;
    }
}

Deep deep_filled(int behind, double open, double call, double three, double four) {
    Deep d;
    d.open.fill(open);
    for (auto* v : {&d.call, &d.three_bet, &d.call_three, &d.four_bet, &d.call_four})
        v->assign(behind, ClassShares{});
    for (int j = 0; j < behind; ++j) {
        d.call[j].fill(call);
        d.three_bet[j].fill(three);
        d.call_three[j].fill(call);
        d.four_bet[j].fill(four);
        d.call_four[j].fill(open);
    }
    return d;
}

}  // namespace

double matchup_equity(int a, int b) { return matrices().equity[a][b]; }

int matchup_pairs(int a, int b) { return static_cast<int>(matrices().pairs[a][b]); }

double equity_against(int a, const ClassShares& range) {
    const Matrices& m = matrices();
    double weight = 0;
    double won = 0;
    for (int b = 0; b < kClasses; ++b) {
        weight += range[b] * m.pairs[a][b];
        won += range[b] * m.pairs[a][b] * m.equity[a][b];
    }
    return weight > 0 ? won / weight : 0.5;
}

double blind_after(const Seating& s, int j) {
    if (s.opener != Opener::kPlain) return 1;
    if (j == s.behind) return 1;
    return j == s.behind - 1 ? 0.5 : 0;
}

bool in_position_after(const Seating& s, int j) {
    if (s.opener == Opener::kSmallBlind) return true;
    if (s.opener == Opener::kHeadsUp) return false;
    return j < s.behind - 1;
}

PushFold solve_push_fold(const Seating& s, double stack, int rounds) {
    PushFold r;
    r.push.fill(0.5);
    r.call.assign(s.behind, ClassShares{});
    for (ClassShares& c : r.call) c.fill(0.5);
    for (int round = 0; round < rounds; ++round) {
        const Against pusher = against(r.push);
        std::vector<ClassShares> calls(s.behind);
        for (int j = 0; j < s.behind; ++j) {
            const double pot = 2 * stack + dead_money(s, j + 1);
            for (int g = 0; g < kClasses; ++g)
                calls[j][g] = pusher.equity[g] * pot - stack > -blind_after(s, j + 1) ? 1 : 0;
        }
        const ClassShares push = best_push(s, stack, r.call);
        average_in(r.push, push, round);
        for (int j = 0; j < s.behind; ++j) average_in(r.call[j], calls[j], round);
    }
    return r;
}

Deep solve_deep(const Seating& s, double stack, int rounds) {
    const Sizes z = sizes_of(s, stack);
    Deep avg = deep_filled(s.behind, 0.5, 0.3, 0.1, 0.1);
    for (int round = 0; round < rounds; ++round) {
        Deep br = deep_filled(s.behind, 0, 0, 0, 0);
        best_opener(s, z, avg, br);
        for (int j = 1; j <= s.behind; ++j) best_responder(s, z, avg, j, br);
        average_in(avg.open, br.open, round);
        for (int j = 0; j < s.behind; ++j) {
            average_in(avg.call[j], br.call[j], round);
            average_in(avg.three_bet[j], br.three_bet[j], round);
            average_in(avg.call_three[j], br.call_three[j], round);
            average_in(avg.four_bet[j], br.four_bet[j], round);
            average_in(avg.call_four[j], br.call_four[j], round);
        }
    }
    return avg;
}

Seating seating_number(int i) {
    if (i < 4) return {Opener::kPlain, 2 + i};
    return {i == 4 ? Opener::kSmallBlind : Opener::kHeadsUp, 1};
}

int seating_index(const Seating& s) {
    if (s.opener == Opener::kPlain) return s.behind - 2;
    return s.opener == Opener::kSmallBlind ? 4 : 5;
}

namespace {

// The first row of a seating's per-seat ranges among the kSeatsAfter.
int first_seat_row(int seating) {
    int row = 0;
    for (int i = 0; i < seating; ++i) row += seating_number(i).behind;
    return row;
}

template <std::size_t N>
std::size_t stack_entry(const std::array<int, N>& stacks, double stack) {
    std::size_t e = 0;
    while (e + 1 < N && stacks[e + 1] <= stack) ++e;
    return e;
}

}  // namespace

PushFold stored_push_fold(const Seating& s, double stack) {
    const auto& rows = detail::kPushFoldRows[stack_entry(kPushFoldStacks, stack)];
    const int i = seating_index(s);
    PushFold r;
    r.push = shares_of_text(rows[i]);
    for (int j = 0; j < s.behind; ++j)
        r.call.push_back(shares_of_text(rows[kSeatings + first_seat_row(i) + j]));
    return r;
}

Deep stored_deep(const Seating& s, double stack) {
    const auto& rows = detail::kDeepRows[stack_entry(kDeepStacks, stack)];
    const int i = seating_index(s);
    Deep r;
    r.open = shares_of_text(rows[i]);
    for (int j = 0; j < s.behind; ++j) {
        const int row = kSeatings + 5 * (first_seat_row(i) + j);
        r.call.push_back(shares_of_text(rows[row]));
        r.three_bet.push_back(shares_of_text(rows[row + 1]));
        r.call_three.push_back(shares_of_text(rows[row + 2]));
        r.four_bet.push_back(shares_of_text(rows[row + 3]));
        r.call_four.push_back(shares_of_text(rows[row + 4]));
    }
    return r;
}

std::string shares_text(const ClassShares& shares) {
    std::string text;
    for (double x : shares)
        text += static_cast<char>('a' + std::lround(20 * std::clamp(x, 0.0, 1.0)));
    return text;
}

ClassShares shares_of_text(const char* text) {
    ClassShares r{};
    for (int c = 0; c < kClasses && text[c] != '\0'; ++c) r[c] = (text[c] - 'a') / 20.0;
    return r;
}

namespace detail {

double count_matchup(int a, int b, int threads) {
    const auto range_of = [](int c) {
        Range r;
        for (int x = 0; x < kDeckCards; ++x)
            for (int y = x + 1; y < kDeckCards; ++y)
                if (preflop_class(x, y) == c) r.set_weight(holding_index(x, y), 1);
        return r;
    };
    EquityOptions options;
    options.method = EquityOptions::Method::kExact;
    options.threads = threads;
    return equity({range_of(a), range_of(b)}, {}, {}, options).players[0].equity;
}

}  // namespace detail

}  // namespace korvane::standard
