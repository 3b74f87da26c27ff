// Measures the computer players from the human's seat: scripted players play seeded games (the
// first hands of each, from $1000 stacks, until the scripted player or the table is out) against
// five bots of a level, and the tool prints what each scripted player won in big blinds per 100
// hands with a 95 % interval clustered by game, then each level's style read from the hands
// (VPIP, PFR, 3-bet, aggression after the flop, showdowns) in the games against the chart
// player (or the one player asked for) and its slowest decision.
//
//   build/tools/scripted_players [--games N] [--hands N] [--seed S] [--threads N]
//                                [--level easy|normal|hard] [--player NAME]
//
// The scripted players: call (checks or calls everything), pot (raises the pot at every turn),
// allin (all in every hand), top3 (plays only AA-JJ and AK, the best 3 % of holdings, raising the
// pot), chart (a pre-flop chart by position from the equity against a random hand, then calls
// by pot odds and value bets by made hand).
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "korvane/bots/bots.h"
#include "korvane/bots/numbers.h"
#include "korvane/bots/price.h"
#include "korvane/core/deck_index.h"

namespace {

using namespace korvane::standard;

// ---- The scripted players ----

using Script = std::function<Action(const Table&)>;

Action check_or_call(const Legal& l) {
    return l.can_check ? Action{Move::kCheck, 0} : Action{Move::kCall, 0};
}

Action check_or_fold(const Legal& l) {
    return l.can_check ? Action{Move::kCheck, 0} : Action{Move::kFold, 0};
}

// A bet or raise to `to`, held within the limits; a call when no raise is open.
Action raise_or_call(const Table& t, const Legal& l, int to) {
    (void)t;
    if (l.can_raise) return {Move::kRaise, std::clamp(to, l.min_to, l.max_to)};
    if (l.can_all_in) return {Move::kAllIn, 0};
    return check_or_call(l);
}

// A raise of the pot: our call, then the pot after it.
Action pot_raise(const Table& t, const Legal& l) {
    return raise_or_call(t, l, t.highest + l.pot + l.to_call);
}

// The share of holdings below each class by equity against a random hand (1 the best).
const std::array<double, 169>& class_rank() {
    static const std::array<double, 169> rank = [] {
        std::array<double, 169> equity{};
        std::array<int, 169> holdings{};
        for (int a = 0; a < korvane::kDeckCards; ++a)
            for (int b = a + 1; b < korvane::kDeckCards; ++b) {
                equity[preflop_class(a, b)] = preflop_equity(a, b);
                ++holdings[preflop_class(a, b)];
            }
        std::array<double, 169> r{};
        for (int c = 0; c < 169; ++c) {
            double below = 0;
            for (int o = 0; o < 169; ++o)
                if (equity[o] < equity[c]) below += holdings[o];
            r[c] = below / 1326;
        }
        return r;
    }();
    return rank;
}

double hole_rank(const Seat& me) { return class_rank()[preflop_class(me.hole[0], me.hole[1])]; }

int in_hand_others(const Table& t, int seat) {
    int n = 0;
    for (int s = 0; s < kSeats; ++s) n += s != seat && t.seats[s].in_hand;
    return n;
}

// The best 3 %: AA, KK, QQ, JJ, AKs and AKo, 40 of 1326 holdings.
bool top3(const Seat& me) {
    const int a = korvane::card_rank(me.hole[0]);
    const int b = korvane::card_rank(me.hole[1]);
    return (a == b && a >= 9) || (std::min(a, b) == 11 && std::max(a, b) == 12);
}

Action play_top3(const Table& t) {
    const Legal l = legal_actions(t);
    if (!top3(t.seats[t.to_act])) return check_or_fold(l);
    return pot_raise(t, l);
}

// The chart: opens by the seats still to act (the first seat the best 15 %, the button 40 %, the
// small blind 35 %), raises a raise with the best 4 % and calls one with the best 12 % when it
// costs at most a tenth of the stack, an all in with the best 5 %. After the flop: bets two
// thirds of the pot with hand strength (against as many random hands as there are opponents)
// from 0.6, raises from 0.85, calls when the effective hand strength meets the price.
Action play_chart(const Table& t) {
    const int seat = t.to_act;
    const Seat& me = t.seats[seat];
    const Legal l = legal_actions(t);
    if (t.street == Street::kPreflop) {
        const double rank = hole_rank(me);
        if (t.highest <= t.big_blind_size) {
            int behind = 0;
            const auto order = [&t](int s) { return (s - t.big_blind - 1 + 2 * kSeats) % kSeats; };
            for (int s = 0; s < kSeats; ++s)
                behind += s != seat && t.seats[s].in_hand && order(s) > order(seat);
            const double open = seat == t.small_blind ? 0.35
                                : behind >= 5         ? 0.15
                                : behind == 4         ? 0.19
                                : behind == 3         ? 0.25
                                                      : 0.40;
            if (rank >= 1 - open) return raise_or_call(t, l, 3 * t.big_blind_size);
            return check_or_fold(l);
        }
        const bool all_in_call = l.to_call >= me.stack;
        if (rank >= 0.96 && !all_in_call) return raise_or_call(t, l, 3 * t.highest);
        if (all_in_call) return rank >= 0.95 ? check_or_call(l) : check_or_fold(l);
        if (rank >= 0.88 && l.to_call * 10 <= me.stack + me.bet) return check_or_call(l);
        return check_or_fold(l);
    }
    const int opponents = std::max(1, in_hand_others(t, seat));
    const Strength s = street_strength(me.hole, t.board, opponents);
    if (l.can_check) {
        if (s.hs >= 0.6) return raise_or_call(t, l, (2 * l.pot) / 3);
        return {Move::kCheck, 0};
    }
    if (s.hs >= 0.85) return pot_raise(t, l);
    if (s.ehs >= call_price(t, seat).needed) return {Move::kCall, 0};
    return {Move::kFold, 0};
}

struct Player {
    const char* name;
    Script script;
};

const std::vector<Player>& players() {
    static const std::vector<Player> all = {
        {"call", [](const Table& t) { return check_or_call(legal_actions(t)); }},
        {"pot", [](const Table& t) { return pot_raise(t, legal_actions(t)); }},
        {"allin",
         [](const Table& t) {
             const Legal l = legal_actions(t);
             return l.can_all_in ? Action{Move::kAllIn, 0} : check_or_call(l);
         }},
        {"top3", play_top3},
        {"chart", play_chart},
    };
    return all;
}

// ---- The style of the bots, read from the hands ----

struct Style {
    std::int64_t hands = 0, vpip = 0, pfr = 0, three_chances = 0, three_bets = 0;
    std::int64_t post_aggressive = 0, post_calls = 0, flops = 0, showdowns = 0;
    std::int64_t all_in_calls = 0, hopeless_all_in_calls = 0;  // after the flop
    double slowest_ms = 0;
    std::int64_t decisions = 0;
    double decision_ms = 0;

    void add(const Style& o) {
        hands += o.hands, vpip += o.vpip, pfr += o.pfr, three_chances += o.three_chances;
        three_bets += o.three_bets, post_aggressive += o.post_aggressive;
        post_calls += o.post_calls, flops += o.flops, showdowns += o.showdowns;
        all_in_calls += o.all_in_calls, hopeless_all_in_calls += o.hopeless_all_in_calls;
        slowest_ms = std::max(slowest_ms, o.slowest_ms);
        decisions += o.decisions, decision_ms += o.decision_ms;
    }
};

// Whether a call of an all in after the flop had no pair and fewer than four outs: cards to
// come that would put the caller ahead of the all-in hand on the next street.
bool hopeless(const Table& t, int caller, int shover, const std::vector<int>& board) {
    const std::array<int, 2> ours = t.seats[caller].hole;
    const std::array<int, 2> theirs = t.seats[shover].hole;
    const short value = holding_value(ours[0], ours[1], board);
    if (value <= 6185) return false;  // a pair or better (6186..7462 are high cards)
    if (board.size() == 5) return true;
    bool used[korvane::kDeckCards] = {};
    for (int c : board) used[c] = true;
    used[ours[0]] = used[ours[1]] = used[theirs[0]] = used[theirs[1]] = true;
    int outs = 0;
    for (int c = 0; c < korvane::kDeckCards; ++c) {
        if (used[c]) continue;
        std::vector<int> next = board;
        next.push_back(c);
        if (holding_value(ours[0], ours[1], next) < holding_value(theirs[0], theirs[1], next))
            ++outs;
    }
    return outs < 4;
}

void read_hand(const Table& t, int scripted, Style& st) {
    std::array<bool, kSeats> dealt{}, vpip{}, pfr{}, flop{}, shown{};
    for (const Event& e : t.events)
        if (e.kind == EventKind::kSmallBlind || e.kind == EventKind::kBigBlind ||
            e.kind == EventKind::kAction)
            dealt[e.seat] = true;
    // Every seat dealt in posts a blind or acts before the flop.
    Street street = Street::kPreflop;
    int raises = 0;
    int last_aggressor = -1;
    bool aggressor_all_in = false;
    std::vector<int> board;
    std::array<bool, kSeats> in{};
    for (int s = 0; s < kSeats; ++s) in[s] = dealt[s];
    for (const Event& e : t.events) {
        if (e.kind == EventKind::kBoard) {
            street = e.street;
            const std::size_t shown_cards = street == Street::kFlop   ? 3
                                            : street == Street::kTurn ? 4
                                                                      : 5;
            board.assign(t.board.begin(),
                         t.board.begin() + static_cast<std::ptrdiff_t>(shown_cards));
            if (street == Street::kFlop)
                for (int s = 0; s < kSeats; ++s) flop[s] = in[s];
            last_aggressor = -1;
            aggressor_all_in = false;
            continue;
        }
        if (e.kind == EventKind::kShow) shown[e.seat] = true;
        if (e.kind != EventKind::kAction) continue;
        const bool bot = e.seat != scripted;
        if (e.play == Play::kFold) in[e.seat] = false;
        if (street == Street::kPreflop) {
            if (bot && raises == 1 && e.seat != last_aggressor) {
                ++st.three_chances;
                st.three_bets += e.play == Play::kRaise;
            }
            if (e.play == Play::kCall || e.play == Play::kRaise) vpip[e.seat] = true;
            if (e.play == Play::kRaise) {
                pfr[e.seat] = true;
                ++raises;
            }
        } else if (bot) {
            if (e.play == Play::kBet || e.play == Play::kRaise) ++st.post_aggressive;
            if (e.play == Play::kCall) {
                ++st.post_calls;
                if (aggressor_all_in && last_aggressor >= 0) {
                    ++st.all_in_calls;
                    st.hopeless_all_in_calls += hopeless(t, e.seat, last_aggressor, board);
                }
            }
        }
        if (e.play == Play::kBet || e.play == Play::kRaise) {
            last_aggressor = e.seat;
            aggressor_all_in = e.all_in;
        }
    }
    for (int s = 0; s < kSeats; ++s) {
        if (s == scripted || !dealt[s]) continue;
        ++st.hands;
        st.vpip += vpip[s];
        st.pfr += pfr[s];
        st.flops += flop[s];
        st.showdowns += flop[s] && shown[s];
    }
}

// ---- The games ----

struct Game {
    double won_bb = 0;
    int hands = 0;
};

Game play_game(Level level, const Script& script, int hands, std::uint64_t seed, Style& st) {
    std::array<std::string, kSeats> names;
    for (int s = 0; s < kSeats; ++s) {
        char name[16];
        std::snprintf(name, sizeof name, "P%d", s);
        names[s] = name;
    }
    Table t = new_table(names);
    std::vector<Bot> bots;
    bots.reserve(kSeats);
    for (int s = 0; s < kSeats; ++s) bots.emplace_back(level, s);
    SeededDraws deck_draws(seed);
    SeededDraws bot_draws(seed ^ 0x9E3779B97F4A7C15ull);
    Game g;
    while (g.hands < hands && t.seats[kHumanSeat].in_game && seats_in_game(t) >= 2) {
        start_hand(t, shuffled_deck(deck_draws));
        ++g.hands;
        while (t.in_play) {
            if (t.to_act < 0) {
                advance(t);
                continue;
            }
            Action a;
            if (t.to_act == kHumanSeat) {
                a = script(t);
            } else {
                const auto start = std::chrono::steady_clock::now();
                a = bots[t.to_act].decide(t, bot_draws);
                const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count();
                st.slowest_ms = std::max(st.slowest_ms, ms);
                st.decision_ms += ms;
                ++st.decisions;
            }
            if (apply(t, a) != Refusal::kNone) {
                std::fprintf(stderr, "a move was refused (seat %d, hand %d)\n", t.to_act, t.hands);
                std::abort();
            }
        }
        if (chips_on_table(t) != kTotalChips) std::abort();
        read_hand(t, kHumanSeat, st);
        for (Bot& b : bots) b.hand_over(t);
    }
    g.won_bb = (t.seats[kHumanSeat].stack - kStartingStack) / static_cast<double>(kBigBlind);
    return g;
}

// bb/100 over the games and the half-width of its 95 % interval, clustered by game (the ratio
// of two sums, by the delta method).
void rate(const std::vector<Game>& games, double& per100, double& half) {
    double won = 0, hands = 0;
    for (const Game& g : games) won += g.won_bb, hands += g.hands;
    const double r = won / hands;
    const double n = static_cast<double>(games.size());
    double v = 0;
    for (const Game& g : games) v += (g.won_bb - r * g.hands) * (g.won_bb - r * g.hands);
    v /= n - 1;
    const double mean_hands = hands / n;
    per100 = 100 * r;
    half = 100 * 1.96 * std::sqrt(v / n) / mean_hands;
}

const char* level_name(Level l) {
    return l == Level::kEasy ? "easy" : l == Level::kNormal ? "normal" : "hard";
}

}  // namespace

int main(int argc, char** argv) {
    int games = 200;
    int hands = 100;
    std::uint64_t seed = 1;
    int threads = 6;
    std::vector<Level> levels = {Level::kEasy, Level::kNormal, Level::kHard};
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const char* value = argv[i + 1];
        if (flag == "--games")
            games = std::atoi(value);
        else if (flag == "--hands")
            hands = std::atoi(value);
        else if (flag == "--seed")
            seed = std::strtoull(value, nullptr, 10);
        else if (flag == "--threads")
            threads = std::max(1, std::atoi(value));
        else if (flag == "--player")
            only = value;
        else if (flag == "--level") {
            Level l;
            if (!parse_level(value, l) || l == Level::kCoin) return 2;
            levels = {l};
        } else {
            std::fprintf(stderr, "unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    prepare_bots();
    (void)class_rank();
    std::printf("%d games of at most %d hands, seeds %llu..%llu\n\n", games, hands,
                static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(seed + games - 1));
    std::printf("%-7s %-6s %10s %8s %8s\n", "level", "player", "bb/100", "+-95%", "hands");
    std::vector<Style> styles(levels.size());
    for (std::size_t li = 0; li < levels.size(); ++li) {
        for (const Player& p : players()) {
            if (!only.empty() && only != p.name) continue;
            std::vector<Game> results(static_cast<std::size_t>(games));
            std::vector<Style> thread_styles(static_cast<std::size_t>(threads));
            std::atomic<int> next{0};
            std::vector<std::thread> workers;
            workers.reserve(static_cast<std::size_t>(threads));
            for (int w = 0; w < threads; ++w)
                workers.emplace_back([&, w] {
                    for (int g; (g = next++) < games;)
                        results[g] =
                            play_game(levels[li], p.script, hands, seed + g, thread_styles[w]);
                });
            for (std::thread& w : workers) w.join();
            if (std::strcmp(p.name, "chart") == 0 || !only.empty())
                for (const Style& s : thread_styles) styles[li].add(s);
            double per100 = 0, half = 0;
            rate(results, per100, half);
            int all_hands = 0;
            for (const Game& g : results) all_hands += g.hands;
            std::printf("%-7s %-6s %10.1f %8.1f %8d\n", level_name(levels[li]), p.name, per100,
                        half, all_hands);
            std::fflush(stdout);
        }
    }
    std::printf("\nThe style of the bots in the games against %s:\n",
                only.empty() ? "chart" : only.c_str());
    std::printf("%-7s %6s %6s %6s %6s %6s %6s %8s %8s\n", "level", "VPIP", "PFR", "3-bet", "AF",
                "WTSD", "hope", "mean ms", "max ms");
    for (std::size_t li = 0; li < levels.size(); ++li) {
        const Style& s = styles[li];
        const auto pct = [](std::int64_t a, std::int64_t b) { return b ? 100.0 * a / b : 0.0; };
        std::printf("%-7s %5.1f%% %5.1f%% %5.1f%% %6.2f %5.1f%% %5.1f%% %8.2f %8.1f\n",
                    level_name(levels[li]), pct(s.vpip, s.hands), pct(s.pfr, s.hands),
                    pct(s.three_bets, s.three_chances),
                    s.post_calls ? static_cast<double>(s.post_aggressive) / s.post_calls : 0.0,
                    pct(s.showdowns, s.flops), pct(s.hopeless_all_in_calls, s.all_in_calls),
                    s.decisions ? s.decision_ms / s.decisions : 0.0, s.slowest_ms);
    }
    std::printf(
        "\nVPIP: hands with a call or raise before the flop; PFR: with a raise; 3-bet: raises "
        "facing one raise; AF: bets and raises per call after the flop; WTSD: showdowns per "
        "flop seen; hope: calls of an all in after the flop with no pair and fewer than four "
        "outs, per such call.\n");
    return 0;
}
