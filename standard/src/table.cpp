// The hand as a state machine: blinds, betting rounds, side pots and the showdown.
#include "korvane/standard/table.h"

#include <algorithm>
#include <cassert>
#include <climits>

#include "korvane/standard/hand_value.h"

namespace korvane::standard {

namespace {

// Returns the first seat after `from` (not from itself) for which keep holds, or -1.
template <class Keep>
int next_where(const Table& t, int from, Keep keep) {
    for (int i = 1; i <= kSeats; ++i) {
        const int s = (from + i) % kSeats;
        if (keep(t.seats[s])) return s;
    }
    return -1;
}

bool can_act(const Seat& s) { return s.in_hand && !s.all_in; }

int seats_in_hand(const Table& t) {
    int n = 0;
    for (const Seat& s : t.seats) n += s.in_hand ? 1 : 0;
    return n;
}

// Returns whether a seat other than this one could still answer a bet.
bool others_can_act(const Table& t, int seat) {
    for (int s = 0; s < kSeats; ++s)
        if (s != seat && can_act(t.seats[s])) return true;
    return false;
}

// Returns the round total this seat must reach to stay in: the bet to match, or, when nobody else
// can act any more, no more than the largest bet of the others (the big blind of a short stack
// is all it has to match).
int target_of(const Table& t, int seat) {
    if (others_can_act(t, seat)) return t.highest;
    int most = 0;
    for (int s = 0; s < kSeats; ++s)
        if (s != seat && t.seats[s].in_hand) most = std::max(most, t.seats[s].bet);
    return std::min(t.highest, most);
}

bool needs_to_act(const Table& t, int seat) {
    const Seat& s = t.seats[seat];
    if (!can_act(s)) return false;
    if (s.bet < target_of(t, seat)) return true;
    return !s.acted && others_can_act(t, seat);
}

// Moves chips from a seat's stack into its bet.
void put_in(Seat& s, int chips) {
    assert(chips >= 0 && chips <= s.stack);
    s.stack -= chips;
    s.bet += chips;
    s.committed += chips;
    if (s.stack == 0) s.all_in = true;
}

void post_blind(Table& t, int seat, int blind, EventKind kind) {
    Seat& s = t.seats[seat];
    const int chips = std::min(blind, s.stack);
    put_in(s, chips);
    Event e;
    e.kind = kind;
    e.seat = seat;
    e.amount = chips;
    e.all_in = s.all_in;
    t.events.push_back(e);
}

int draw_card(Table& t) { return t.deck[t.dealt++]; }

void start_round(Table& t) {
    for (Seat& s : t.seats) {
        s.acted = false;
        s.rights = -1;
    }
    t.last_raise = t.big_blind_size;
    t.full_raises = 0;
}

// Returns the next seat to act after `from`, or -1 when the round is over.
int next_to_act(const Table& t, int from) {
    if (seats_in_hand(t) < 2) return -1;
    for (int i = 1; i <= kSeats; ++i) {
        const int s = (from + i) % kSeats;
        if (needs_to_act(t, s)) return s;
    }
    return -1;
}

// Gives back the part of the largest bet of the round that nobody else matched.
void return_uncalled(Table& t) {
    int top = -1;
    for (int s = 0; s < kSeats; ++s)
        if (top < 0 || t.seats[s].bet > t.seats[top].bet) top = s;
    int second = 0;
    for (int s = 0; s < kSeats; ++s)
        if (s != top) second = std::max(second, t.seats[s].bet);
    Seat& seat = t.seats[top];
    const int back = seat.bet - second;
    if (back <= 0) return;
    seat.bet -= back;
    seat.committed -= back;
    seat.stack += back;
    seat.all_in = false;
    Event e;
    e.kind = EventKind::kUncalled;
    e.seat = top;
    e.amount = back;
    t.events.push_back(e);
}

// Pays the pots, takes the seats with no chips out of the game and closes the hand.
void finish_hand(Table& t) {
    for (const Pot& pot : t.pots) {
        for (std::size_t w = 0; w < pot.winners.size(); ++w) {
            t.seats[pot.winners[w]].stack += pot.shares[w];
        }
    }
    for (Seat& s : t.seats) {
        s.bet = 0;
        s.committed = 0;
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        Seat& s = t.seats[seat];
        s.in_hand = false;
        s.all_in = false;
        if (s.in_game && s.stack == 0) {
            s.in_game = false;
            Event e;
            e.kind = EventKind::kBust;
            e.seat = seat;
            t.events.push_back(e);
        }
    }
    t.in_play = false;
    t.to_act = -1;
}

void collect_events(Table& t) {
    for (int p = 0; p < static_cast<int>(t.pots.size()); ++p) {
        const Pot& pot = t.pots[p];
        for (std::size_t w = 0; w < pot.winners.size(); ++w) {
            Event e;
            e.kind = EventKind::kCollect;
            e.seat = pot.winners[w];
            e.amount = pot.shares[w];
            e.pot = p;
            t.events.push_back(e);
        }
    }
}

// The last seat in the hand takes every chip committed to it.
void win_uncontested(Table& t) {
    const int winner = next_where(t, -1, [](const Seat& s) { return s.in_hand; });
    Pot pot;
    for (const Seat& s : t.seats) pot.amount += s.committed;
    pot.eligible = {winner};
    pot.winners = {winner};
    pot.shares = {pot.amount};
    t.pots = {pot};
    collect_events(t);
    finish_hand(t);
}

void showdown(Table& t) {
    std::array<short, kSeats> value{};
    for (int i = 1; i <= kSeats; ++i) {
        const int s = (t.button + i) % kSeats;
        if (!t.seats[s].in_hand) continue;
        value[s] = hand_value(t.seats[s].hole, t.board);
        Event e;
        e.kind = EventKind::kShow;
        e.seat = s;
        t.events.push_back(e);
    }
    t.pots = pots_of(t);
    for (Pot& pot : t.pots) {
        short best = SHRT_MAX;
        for (int s : pot.eligible) best = std::min(best, value[s]);
        for (int i = 1; i <= kSeats; ++i) {
            const int s = (t.button + i) % kSeats;
            if (std::find(pot.eligible.begin(), pot.eligible.end(), s) != pot.eligible.end() &&
                value[s] == best) {
                pot.winners.push_back(s);
            }
        }
        // An equal share each, and the odd dollars one at a time clockwise from the button.
        const int n = static_cast<int>(pot.winners.size());
        pot.shares.assign(n, pot.amount / n);
        for (int w = 0; w < pot.amount % n; ++w) ++pot.shares[w];
    }
    collect_events(t);
    finish_hand(t);
}

// Ends the betting round: the uncalled part of a bet goes back, then the hand ends (one seat
// left, or the showdown after the river) or the next street is dealt.
void end_round(Table& t) {
    return_uncalled(t);
    for (Seat& s : t.seats) s.bet = 0;
    t.highest = 0;
    if (seats_in_hand(t) == 1) {
        win_uncontested(t);
        return;
    }
    if (t.street == Street::kRiver) {
        showdown(t);
        return;
    }
    t.street = static_cast<Street>(static_cast<int>(t.street) + 1);
    draw_card(t);  // the burn
    const int cards = t.street == Street::kFlop ? 3 : 1;
    for (int i = 0; i < cards; ++i) t.board.push_back(draw_card(t));
    Event e;
    e.kind = EventKind::kBoard;
    e.street = t.street;
    t.events.push_back(e);
    start_round(t);
    t.to_act = next_to_act(t, t.button);
}

void record(Table& t, int seat, Play play, int amount, int to, int by) {
    Event e;
    e.kind = EventKind::kAction;
    e.seat = seat;
    e.play = play;
    e.amount = amount;
    e.to = to;
    e.by = by;
    e.all_in = t.seats[seat].all_in;
    t.events.push_back(e);
}

// Puts the seat's bet up to `to`, a bet or raise above the bet to match.
void raise_to(Table& t, int seat, int to) {
    Seat& s = t.seats[seat];
    const int by = to - t.highest;
    const Play play = t.highest == 0 ? Play::kBet : Play::kRaise;
    const int chips = to - s.bet;
    put_in(s, chips);
    if (by >= t.last_raise) {
        t.last_raise = by;
        ++t.full_raises;
    }
    t.highest = to;
    for (int o = 0; o < kSeats; ++o)
        if (o != seat) t.seats[o].acted = false;
    record(t, seat, play, chips, to, by);
}

void call(Table& t, int seat) {
    Seat& s = t.seats[seat];
    const int chips = std::min(target_of(t, seat) - s.bet, s.stack);
    put_in(s, chips);
    record(t, seat, Play::kCall, chips, s.bet, 0);
}

}  // namespace

Table new_table(const std::array<std::string, kSeats>& names,
                const std::array<int, kSeats>& stacks) {
    Table t;
    for (int s = 0; s < kSeats; ++s) {
        t.seats[s].name = names[s];
        t.seats[s].stack = stacks[s];
        t.seats[s].in_game = stacks[s] > 0;
    }
    return t;
}

Table new_table(const std::array<std::string, kSeats>& names) {
    std::array<int, kSeats> stacks{};
    stacks.fill(kStartingStack);
    return new_table(names, stacks);
}

void buy_in(Table& t, int seat, int chips) {
    assert(!t.in_play && !t.seats[seat].in_game && chips > 0);
    t.seats[seat].stack = chips;
    t.seats[seat].in_game = true;
}

int seats_in_game(const Table& t) {
    int n = 0;
    for (const Seat& s : t.seats) n += s.in_game ? 1 : 0;
    return n;
}

int chips_on_table(const Table& t) {
    int total = 0;
    for (const Seat& s : t.seats) total += s.stack + s.committed;
    return total;
}

// (Appended rather than added to a literal: g++ 12 warns wrongly of overlapping copies for
// "literal" + std::to_string(...).)
std::string money(int dollars) {
    std::string text = "$";
    text += std::to_string(dollars);
    return text;
}

int next_button(const Table& t) {
    const auto in_game = [](const Seat& s) { return s.in_game; };
    const int button = next_where(t, t.button < 0 ? kSeats - 1 : t.button, in_game);
    // Heads-up the button posts the small blind and the other seat the big one: the button goes
    // to the seat that posted the big blind last, when it is still in the game, so that it does
    // not post it again.
    const int last_big = t.big_blind;
    if (seats_in_game(t) == 2 && last_big >= 0 && t.seats[last_big].in_game &&
        next_where(t, button, in_game) == last_big) {
        return last_big;
    }
    return button;
}

void start_hand(Table& t, const DeckOrder& deck) {
    assert(!t.in_play && seats_in_game(t) >= 2);
    ++t.hands;
    t.in_play = true;
    t.street = Street::kPreflop;
    t.deck = deck;
    t.dealt = 0;
    t.board.clear();
    t.events.clear();
    t.pots.clear();
    for (Seat& s : t.seats) {
        s.bet = 0;
        s.committed = 0;
        s.hole = {-1, -1};
        s.in_hand = s.in_game;
        s.all_in = false;
    }

    const auto in_game = [](const Seat& s) { return s.in_game; };
    t.button = next_button(t);
    if (seats_in_game(t) == 2) {
        t.small_blind = t.button;
    } else {
        t.small_blind = next_where(t, t.button, in_game);
    }
    t.big_blind = next_where(t, t.small_blind, in_game);
    post_blind(t, t.small_blind, t.small_blind_size, EventKind::kSmallBlind);
    post_blind(t, t.big_blind, t.big_blind_size, EventKind::kBigBlind);

    for (int card = 0; card < 2; ++card) {
        for (int i = 1; i <= kSeats; ++i) {
            Seat& s = t.seats[(t.button + i) % kSeats];
            if (s.in_hand) s.hole[card] = draw_card(t);
        }
    }

    start_round(t);
    t.highest = t.big_blind_size;
    t.to_act = next_to_act(t, t.big_blind);
}

Legal legal_actions(const Table& t) {
    Legal l;
    for (const Seat& s : t.seats) l.pot += s.committed;
    if (!t.in_play || t.to_act < 0) return l;
    const int seat = t.to_act;
    const Seat& s = t.seats[seat];
    l.seat = seat;
    l.stack = s.stack;
    const int owed = target_of(t, seat) - s.bet;
    l.to_call = std::clamp(owed, 0, s.stack);
    l.can_check = owed <= 0;
    l.can_call = owed > 0;
    l.can_fold = true;  // even when checking is free
    l.is_bet = t.highest == 0;
    l.min_to = t.highest == 0 ? t.big_blind_size : t.highest + t.last_raise;
    l.max_to = s.bet + s.stack;
    const bool open = others_can_act(t, seat) && s.rights < t.full_raises && l.max_to > t.highest;
    l.can_raise = open && l.max_to >= l.min_to;
    l.can_all_in = open || (owed > 0 && s.stack <= owed);
    return l;
}

Refusal apply(Table& t, const Action& a) {
    const Legal l = legal_actions(t);
    if (l.seat < 0) return Refusal::kNoTurn;
    const int seat = l.seat;
    Seat& s = t.seats[seat];

    switch (a.move) {
        case Move::kFold:
            s.in_hand = false;
            record(t, seat, Play::kFold, 0, s.bet, 0);
            break;
        case Move::kCheck:
            if (!l.can_check) return Refusal::kMustCall;
            record(t, seat, Play::kCheck, 0, s.bet, 0);
            break;
        case Move::kCall:
            if (!l.can_call) return Refusal::kNothingToCall;
            call(t, seat);
            break;
        case Move::kRaise:
            if (a.to == l.max_to && l.can_all_in && l.max_to > t.highest) {
                raise_to(t, seat, a.to);  // every chip: a short raise is allowed
                break;
            }
            if (!l.can_raise) return Refusal::kRaiseClosed;
            if (a.to > l.max_to) return Refusal::kAboveStack;
            if (a.to < l.min_to) return Refusal::kBelowMinimum;
            raise_to(t, seat, a.to);
            break;
        case Move::kAllIn:
            if (!l.can_all_in) return Refusal::kRaiseClosed;
            if (l.max_to > target_of(t, seat)) {
                raise_to(t, seat, l.max_to);
            } else {
                call(t, seat);
            }
            break;
    }
    s.acted = true;
    s.rights = t.full_raises;

    t.to_act = next_to_act(t, seat);
    // The round is over: the next street is dealt (or the hand ends). When nobody can act on
    // it, the hand waits there for advance.
    if (t.to_act < 0) end_round(t);
    return Refusal::kNone;
}

void advance(Table& t) {
    assert(t.in_play && t.to_act < 0);
    end_round(t);
}

std::vector<Pot> pots_of(const Table& t) {
    // A level for each all-in amount of a seat in the hand, and one above them for the seats that
    // still have chips; with none of those, the last all-in level takes what folded seats put
    // in above it.
    std::vector<int> levels;
    bool open_top = false;
    for (const Seat& s : t.seats) {
        if (!s.in_hand) continue;
        if (s.all_in) {
            levels.push_back(s.committed);
        } else {
            open_top = true;
        }
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    if (open_top) levels.push_back(INT_MAX);

    std::vector<Pot> pots;
    int below = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int level = levels[i];
        const int upto = i + 1 == levels.size() ? INT_MAX : level;
        Pot pot;
        for (int seat = 0; seat < kSeats; ++seat) {
            const Seat& s = t.seats[seat];
            pot.amount += std::max(0, std::min(s.committed, upto) - below);
            if (s.in_hand && (level == INT_MAX ? !s.all_in : s.committed >= level)) {
                pot.eligible.push_back(seat);
            }
        }
        below = level;
        if (pot.amount > 0) pots.push_back(pot);
    }
    return pots;
}

}  // namespace korvane::standard
