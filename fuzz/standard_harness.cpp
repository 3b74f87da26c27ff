// The standard game's state machine from bytes, checked move by move.
#include "standard_harness.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "korvane/bots/bots.h"
#include "korvane/screen/screen.h"
#include "korvane/session/history.h"
#include "korvane/standard/cards.h"
#include "korvane/standard/table.h"

namespace korvane::fuzz {

namespace {

using namespace korvane::standard;

// The bytes, one at a time; 0 once they are used up.
class Bytes {
public:
    // Keeps the pointer without copying, so the data must outlive the reader.
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    // A used-up input and a real zero byte look the same here. Callers that must tell them apart
    // ask empty() first, since a zero move byte means a fold.
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

class Checker {
public:
    explicit Checker(StandardRun& run) : run_(run) {}

    void fault(const std::string& what) {
        // One check can find several faults before the run stops, so the list is capped at eight.
        if (run_.faults.size() < 8) run_.faults.push_back(what);
    }

    // The rules that hold after every move and every street.
    void check_table(const Table& t, const char* after) {
        for (const std::string& f : table_faults(t)) fault(f + " after " + after);
        for (int seat = 0; seat < kSeats; ++seat) {
            const Seat& s = t.seats[seat];
            if (left_[seat] && (s.in_game || s.stack != 0 || s.in_hand)) {
                fault("seat " + std::to_string(seat) + " came back into the game after " + after);
            }
        }
    }

    // The rules of a finished hand.
    void check_hand(const Table& t, const std::array<int, kSeats>& before, const HandStart& start) {
        ++run_.hands;
        if (t.pots.size() > 1) ++run_.side_pots;
        for (const Pot& pot : t.pots) {
            int paid = 0;
            for (std::size_t w = 0; w < pot.winners.size(); ++w) {
                paid += pot.shares[w];
                if (std::find(pot.eligible.begin(), pot.eligible.end(), pot.winners[w]) ==
                    pot.eligible.end()) {
                    fault("a pot went to seat " + std::to_string(pot.winners[w]) +
                          ", which could not win it");
                }
            }
            if (paid != pot.amount || pot.winners.empty() ||
                pot.winners.size() != pot.shares.size()) {
                fault("a pot of $" + std::to_string(pot.amount) + " paid $" + std::to_string(paid));
            }
            if (pot.winners.size() > 1) ++run_.splits;
            // Equal shares, the odd dollars one each to the first winners after the button.
            for (std::size_t w = 1; w < pot.shares.size(); ++w) {
                const int step = pot.shares[w - 1] - pot.shares[w];
                if (step < 0 || step > 1 || pot.shares.front() - pot.shares.back() > 1) {
                    fault("a pot of $" + std::to_string(pot.amount) + " was shared unevenly");
                }
            }
        }
        if (t.big_blind == last_big_blind_) {
            fault("seat " + std::to_string(t.big_blind) + " posted the big blind twice in a row");
        }
        last_big_blind_ = t.big_blind;
        // The events alone give the stacks: blinds, bets and calls out, returns and pots in.
        std::array<int, kSeats> stacks = before;
        for (const Event& e : t.events) {
            if (e.kind == EventKind::kSmallBlind || e.kind == EventKind::kBigBlind ||
                e.kind == EventKind::kAction) {
                stacks[e.seat] -= e.amount;
            }
            if (e.kind == EventKind::kUncalled || e.kind == EventKind::kCollect) {
                stacks[e.seat] += e.amount;
            }
            if (e.kind == EventKind::kBust) left_[e.seat] = true;
        }
        for (int s = 0; s < kSeats; ++s) {
            if (stacks[s] != t.seats[s].stack) {
                fault("the events give seat " + std::to_string(s) + " $" +
                      std::to_string(stacks[s]) + ", the table $" +
                      std::to_string(t.seats[s].stack));
            }
        }
        for (std::size_t i = 0; i < t.events.size(); ++i) (void)event_lines(t, i, false);
        (void)history_lines(t, start, kHumanSeat);
        check_table(t, "the hand");
    }

private:
    StandardRun& run_;
    std::array<bool, kSeats> left_{};
    int last_big_blind_ = -1;
};

// A snapshot of what a refused move must leave alone.
struct Snapshot {
    std::array<int, kSeats> stacks{}, bets{};
    std::size_t events = 0;
    int to_act = -1;
    int highest = 0;
    // The defaulted comparison covers every member, so a field added here is compared too, but
    // snapshot() must also fill it.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const Table& t) {
    Snapshot s;
    for (int i = 0; i < kSeats; ++i) {
        s.stacks[i] = t.seats[i].stack;
        s.bets[i] = t.seats[i].bet;
    }
    s.events = t.events.size();
    s.to_act = t.to_act;
    s.highest = t.highest;
    return s;
}

// The move a byte asks for (and the next byte, for an amount).
Action move_of(std::uint8_t b, Bytes& bytes, const Legal& l) {
    // Remainders 6 and 7 both fall to the default case.
    switch (b % 8) {
        case 0:
            return {Move::kFold, 0};
        case 1:
            return {Move::kCheck, 0};
        case 2:
            return {Move::kCall, 0};
        case 3:
            return {Move::kAllIn, 0};
        case 4:  // within the limits
            // The next byte scales the span: 0 gives min_to, 255 gives max_to. With limits 40 and
            // 1000, byte 128 gives 40 + 128 * 960 / 255 = 521.
            return {Move::kRaise, l.min_to + bytes.next() * std::max(1, l.max_to - l.min_to) / 255};
        case 5:  // around the smallest raise
            // Reaches from two below the minimum to two above it, so both sides of the limit are
            // tried.
            return {Move::kRaise, l.min_to - 2 + bytes.next() % 5};
        default:  // anywhere
            // Amounts run from -200 to 7450 in steps of 30, which includes negative ones and ones
            // above all the chips in play.
            return {Move::kRaise, bytes.next() * 30 - 200};
    }
}

// The seed of the shuffles: the first eight bytes.
std::uint64_t seed_of(Bytes& bytes) {
    std::uint64_t seed = 0;
    for (int i = 0; i < 8; ++i) seed = seed << 8 | bytes.next();
    return seed;
}

// The stacks: the $6000 shared among the seats by the next six bytes (the rest of the division to
// the first seat given any), or $1000 each when fewer than two seats are given any.
std::array<int, kSeats> stacks_of(Bytes& bytes) {
    std::array<int, kSeats> weights{};
    int sum = 0;
    int given = 0;
    for (int& w : weights) {
        w = bytes.next();
        sum += w;
        given += w > 0 ? 1 : 0;
    }
    std::array<int, kSeats> stacks{};
    if (given < 2) {
        stacks.fill(kStartingStack);
        return stacks;
    }
    int shared = 0;
    for (int s = 0; s < kSeats; ++s) shared += stacks[s] = kTotalChips * weights[s] / sum;
    for (int s = 0; s < kSeats; ++s) {
        if (stacks[s] > 0) {
            stacks[s] += kTotalChips - shared;
            break;
        }
    }
    return stacks;
}

// The hands of one run: each move from the bytes (or the seat's computer player), checked.
class ByteRun {
public:
    ByteRun(Bytes& bytes, const std::array<int, kSeats>& stacks, std::uint64_t seed)
        : bytes_(bytes),
          check_(run_),
          t_(new_table({"Gorvik", "Yaxel", "qe:lmin", "ruvo", "Tester", "Pelzar [x]"}, stacks)),
          draws_(seed) {}

    // Plays hands while two seats have chips and every rule holds: at most one hand more than
    // there are bytes, since each hand takes one or ends the run.
    StandardRun play() {
        while (seats_in_game(t_) >= 2 && run_.faults.empty()) {
            const bool last = bytes_.empty();
            play_hand();
            if (!run_.faults.empty() || last) break;
        }
        return run_;
    }

private:
    // Deals a hand and plays it to its end, then checks it and lets the bots learn from it.
    void play_hand() {
        std::array<int, kSeats> before{};
        for (int s = 0; s < kSeats; ++s) before[s] = t_.seats[s].stack;
        start_hand(t_, shuffled_deck(draws_));
        const HandStart start = hand_start(t_, static_cast<std::uint64_t>(run_.hands) + 1, 0);
        check_.check_table(t_, "the blinds");
        while (t_.in_play && run_.faults.empty()) {
            if (t_.to_act < 0) {
                advance(t_);
                check_.check_table(t_, "a street");
                continue;
            }
            const Legal l = legal_actions(t_);
            play_move(next_move(l), l);
            check_.check_table(t_, "a move");
        }
        if (!run_.faults.empty()) return;
        check_.check_hand(t_, before, start);
        for (Bot& b : bots_) b.hand_over(t_);
    }

    // The move of the next byte: one byte in sixteen hands it to the seat's computer player,
    // four times a run at most (a decision costs far more than a move); with no bytes left, a
    // check or a fold.
    Action next_move(const Legal& l) {
        if (bytes_.empty()) return {l.can_check ? Move::kCheck : Move::kFold, 0};
        const std::uint8_t b = bytes_.next();
        if (b >= 240 && run_.bot_moves < 4) {
            ++run_.bot_moves;
            return bots_[t_.to_act].decide(t_, draws_);
        }
        return move_of(b, bytes_, l);
    }

    // Plays the move; a refused one must have changed nothing and must have been outside what
    // was open, and the default move then keeps the hand going.
    void play_move(const Action& a, const Legal& l) {
        const Snapshot was = snapshot(t_);
        const Refusal why = apply(t_, a);
        ++run_.moves;
        if (why == Refusal::kNone) return;
        ++run_.refused;
        if (!(snapshot(t_) == was)) check_.fault("a refused move changed the table");
        if (a.move == Move::kFold && l.can_fold) check_.fault("a fold was refused");
        if (a.move == Move::kCheck && l.can_check) check_.fault("a check was refused");
        if (a.move == Move::kCall && l.can_call) check_.fault("a call was refused");
        if (a.move == Move::kAllIn && l.can_all_in) check_.fault("an all in was refused");
        if (a.move == Move::kRaise && l.can_raise && a.to >= l.min_to && a.to <= l.max_to) {
            check_.fault("a raise to $" + std::to_string(a.to) + " was refused");
        }
        if (apply(t_, {l.can_check ? Move::kCheck : Move::kFold, 0}) != Refusal::kNone) {
            check_.fault("the default move was refused");
        }
    }

    Bytes& bytes_;
    StandardRun run_;
    Checker check_;
    Table t_;
    SeededDraws draws_;
    std::array<Bot, kSeats> bots_ = {Bot(Level::kEasy, 0), Bot(Level::kNormal, 1),
                                     Bot(Level::kHard, 2), Bot(Level::kCoin, 3),
                                     Bot(Level::kHard, 4), Bot(Level::kNormal, 5)};
};

}  // namespace

std::vector<std::string> table_faults(const Table& t) {
    std::vector<std::string> faults;
    if (chips_on_table(t) != kTotalChips) {
        faults.push_back("the table holds $" + std::to_string(chips_on_table(t)));
    }
    int in_hand = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        const Seat& s = t.seats[seat];
        const std::string who = "seat " + std::to_string(seat);
        if (s.stack < 0 || s.bet < 0 || s.committed < s.bet) {
            faults.push_back(who + " has stack " + std::to_string(s.stack) + ", bet " +
                             std::to_string(s.bet) + ", committed " + std::to_string(s.committed));
        }
        // Together with the next test this ties the flag to the stack during play: a seat in the
        // hand is all in exactly when it has no chips.
        if (t.in_play && s.all_in && (s.stack != 0 || !s.in_hand)) {
            faults.push_back(who + " is all in with $" + std::to_string(s.stack));
        }
        if (t.in_play && s.in_hand && s.stack == 0 && !s.all_in) {
            faults.push_back(who + " has no chips and is not all in");
        }
        if (t.in_play && s.bet > t.highest) faults.push_back(who + " bet more than the bet");
        in_hand += s.in_hand ? 1 : 0;
    }
    if (t.in_play) {
        if (in_hand < 1) faults.push_back("nobody is in the hand");
        // A negative to_act is allowed during play: it means that the street is over and advance()
        // is due. With no hand in play it must be exactly -1.
        if (t.to_act >= 0 && (!t.seats[t.to_act].in_hand || t.seats[t.to_act].all_in)) {
            faults.push_back("seat " + std::to_string(t.to_act) + " is to act but cannot");
        }
    } else if (t.to_act != -1) {
        faults.push_back("a seat is to act with no hand in play");
    }
    return faults;
}

StandardRun play_standard_bytes(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    const std::uint64_t seed = seed_of(bytes);
    ByteRun run(bytes, stacks_of(bytes), seed);
    return run.play();
}

}  // namespace korvane::fuzz
