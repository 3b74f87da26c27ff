// Bet sizes from their text, and the moves of one street: which sizes a state opens, after the
// all-in thresholds and the merging of near sizes, and the state each move leads to.
#include "tree.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace korvane::solver {
namespace {

// The result is a view into the caller's text and must not outlive it. The cast is needed because
// isspace is undefined for negative char values.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Returns the positive number that is all of s, or a negative one when s is none.
double number_of(std::string_view s) {
    double v = -1;
    const auto* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, v);
    // from_chars may stop early, so ptr != end rejects text such as "12abc". It also accepts "inf"
    // and "nan", which isfinite turns away.
    if (s.empty() || ec != std::errc() || ptr != end || !std::isfinite(v) || v <= 0) return -1;
    return v;
}

// Expects an item already trimmed and throws for whatever it cannot read. "75%" becomes a pot
// share of 0.75, and "2.5x" a multiple of 2.5.
BetSize parse_size(std::string_view item, bool raises) {
    const std::string shown(item);
    if (item == "e" || item == "E") return {BetSize::Kind::kGeometric, 0};
    if (item == "a" || item == "A") return {BetSize::Kind::kAllIn, 0};
    if (item.size() > 1 && item.back() == '%') {
        const double v = number_of(item.substr(0, item.size() - 1));
        // A percentage that is no positive number falls through to the general error at the end.
        if (v > 0) return {BetSize::Kind::kPot, v / 100};
    } else if (item.size() > 1 && (item.back() == 'x' || item.back() == 'X')) {
        const double v = number_of(item.substr(0, item.size() - 1));
        if (!raises)
            throw SolverError("bad bet size \"" + shown + "\" (a multiple is for raises only)");
        if (v > 1) return {BetSize::Kind::kTimes, v};
        throw SolverError("bad raise size \"" + shown + "\" (a multiple is more than 1, as 2.5x)");
    }
    throw SolverError("bad " + std::string(raises ? "raise" : "bet") + " size \"" + shown +
                      "\" (sizes are N% of the pot, e, a" + (raises ? ", Nx" : "") +
                      " or none, comma-separated)");
}

// to_chars without a format gives the shortest text that reads back as the same double.
std::string number_text(double v) {
    char buf[32];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? ptr : buf);
}

// Returns the share of the pot that a bet on each of n streets, called, puts all in: the pot
// grows by 1 + 2f a street, from pot to pot + 2 stack.
double geometric_share(double pot, double stack, int streets) {
    // With pot 100, stack 400 and 2 streets, the pot must grow ninefold, so threefold a street,
    // and the share is 1: a bet of 100 makes the pot 300, a bet of 300 makes it 900, and 400 is
    // in.
    return (std::pow((pot + 2 * stack) / pot, 1.0 / streets) - 1) / 2;
}

// Returns the street total of one size in a state, before the thresholds.
int raw_amount(const BetSize& size, const BetState& s) {
    const int me = s.to_act, opp = 1 - me;
    // Counts the current street too.
    const int streets_left = kStreets - s.street;
    const bool facing = s.put[opp] > s.put[me];
    // Shares are taken of the pot as it would be after a call. With 100 in the pot and 50 to call
    // that is 200, so a 50% raise adds 100 to the 50 and gives a street total of 150.
    const double pot_after_call = s.pot + 2.0 * s.put[opp];
    const double behind_after_call = s.stack - s.put[opp];
    switch (size.kind) {
        case BetSize::Kind::kAllIn:
            return s.stack;
        case BetSize::Kind::kPot:
            return s.put[opp] + static_cast<int>(std::lround(size.value * pot_after_call));
        case BetSize::Kind::kGeometric:
            return s.put[opp] +
                   static_cast<int>(std::lround(
                       geometric_share(pot_after_call, behind_after_call, streets_left) *
                       pot_after_call));
        case BetSize::Kind::kTimes:
            // A multiple applies to the opponent's street total: 2.5x over 50 is 125. With no bet
            // to multiply it gives 0, which bet_amounts lifts to its minimum.
            return facing ? static_cast<int>(std::lround(size.value * s.put[opp])) : 0;
    }
    return 0;
}

}  // namespace

// Only "none" as the whole text means no sizes. Empty text, a doubled comma and a trailing comma
// all leave an empty item, which throws.
std::vector<BetSize> parse_sizes(std::string_view text, bool raises) {
    std::vector<BetSize> sizes;
    const std::string_view whole = trimmed(text);
    if (whole == "none" || whole == "NONE") return sizes;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = whole.find(',', start);
        const std::string_view item = trimmed(
            whole.substr(start, comma == std::string_view::npos ? whole.npos : comma - start));
        if (item.empty())
            throw SolverError("bad " + std::string(raises ? "raise" : "bet") + " sizes \"" +
                              std::string(text) + "\" (an empty item)");
        sizes.push_back(parse_size(item, raises));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return sizes;
}

// The text goes back through parse_sizes when a save is loaded, and it must hold no space, since
// config_of splits the bets from the raises there.
std::string sizes_text(const std::vector<BetSize>& sizes) {
    if (sizes.empty()) return "none";
    std::string out;
    for (const BetSize& s : sizes) {
        if (!out.empty()) out += ',';
        switch (s.kind) {
            case BetSize::Kind::kPot:
                // Undoes the division by 100 in parse_size: 0.75 is written as 75%.
                out += number_text(s.value * 100) + "%";
                break;
            case BetSize::Kind::kGeometric:
                out += "e";
                break;
            case BetSize::Kind::kAllIn:
                out += "a";
                break;
            case BetSize::Kind::kTimes:
                out += number_text(s.value) + "x";
                break;
        }
    }
    return out;
}

void set_all_sizes(SolveConfig& config, const std::vector<BetSize>& bets,
                   const std::vector<BetSize>& raises) {
    for (auto& player : config.sizes)
        for (StreetSizes& street : player) street = {bets, raises};
}

// The number in a bet or raise is the player's total for the street, not the chips added. An
// all-in needs none.
std::string Move::token() const {
    switch (kind) {
        case Kind::kFold:
            return "f";
        case Kind::kCheck:
            return "x";
        case Kind::kCall:
            return "c";
        case Kind::kBet:
            return std::string(1, 'b').append(std::to_string(amount));
        case Kind::kRaise:
            return std::string(1, 'r').append(std::to_string(amount));
        case Kind::kAllIn:
            return "a";
    }
    return "?";
}

// The order of the steps matters: each size is bounded and perhaps turned into an all-in, then the
// extra all-in is added, and only then are equal and near amounts removed. The result is in
// ascending order.
std::vector<int> bet_amounts(const SolveConfig& config, const BetState& s) {
    const int me = s.to_act, opp = 1 - me;
    const bool facing = s.put[opp] > s.put[me];
    std::vector<int> amounts;
    // Facing an all-in, or a bet that takes the whole stack to call: no raise.
    if (s.put[opp] >= s.stack) return amounts;
    const StreetSizes& sizes = config.sizes[me][s.street];
    const double pot_now = s.pot + s.put[0] + s.put[1];
    // A raise must go at least as far over the opponent's total as the last raise did: a total of
    // 60 after a raise of 40 makes 100 the least. The floor of 1 keeps a raise above a call.
    const int least = facing ? s.put[opp] + std::max(s.last_raise, 1) : 1;
    for (const BetSize& size : facing ? sizes.raises : sizes.bets) {
        int amount = std::clamp(raw_amount(size, s), least, s.stack);
        // Goes all in when little would be left compared with the pot after a call. With a
        // threshold of 0.1, pot 100, stack 400 and amount 380, the 20 left are below 0.1 * 860 =
        // 86, so the amount becomes 400.
        if (s.stack - amount < config.force_allin * (s.pot + 2.0 * amount)) amount = s.stack;
        amounts.push_back(amount);
    }
    // Adds the all-in when the chips left are at most add_allin times the present pot: 120 left
    // against a pot of 100 qualifies at 1.5. An empty list stays empty, so "none" does not turn
    // into an all-in.
    if (!amounts.empty() && s.stack - s.put[me] <= config.add_allin * pot_now)
        amounts.push_back(s.stack);
    std::sort(amounts.begin(), amounts.end());
    // unique drops only neighbours, hence the sort before it. Equal amounts are common once sizes
    // have met the same bound.
    amounts.erase(std::unique(amounts.begin(), amounts.end()), amounts.end());
    // Merge from the top: a size within the threshold of the last one kept is dropped.
    std::vector<int> kept;
    // With pot 100 and a threshold of 0.1, amounts 50, 55 and 70 keep 70 and 55, while 50 is only
    // 5 below 55 and goes. Starting from the top means that the largest amount, such as an all-in,
    // is kept.
    for (auto it = amounts.rbegin(); it != amounts.rend(); ++it)
        if (kept.empty() || kept.back() - *it >= config.merge * pot_now) kept.push_back(*it);
    std::reverse(kept.begin(), kept.end());
    return kept;
}

// Fold and call, or check, come first, followed by the sizes in ascending order.
std::vector<Move> open_moves(const SolveConfig& config, const BetState& s) {
    const int me = s.to_act, opp = 1 - me;
    std::vector<Move> moves;
    const bool facing = s.put[opp] > s.put[me];
    if (facing) {
        moves.push_back({Move::Kind::kFold, 0});
        moves.push_back({Move::Kind::kCall, s.put[opp]});
    } else {
        moves.push_back({Move::Kind::kCheck, 0});
    }
    // A lead is OOP's first act on a street after the first. When donk is off and IP was the last
    // street's aggressor, only the check is offered.
    const bool lead = !facing && me == kOop && !s.opened && s.street > 0;
    if (lead && !config.donk && s.prev_aggressor == kIp) return moves;
    for (const int amount : bet_amounts(config, s)) {
        // An amount equal to the stack is an all-in whether it bets or raises, so it is tested
        // first.
        const Move::Kind kind = amount == s.stack ? Move::Kind::kAllIn
                                : facing          ? Move::Kind::kRaise
                                                  : Move::Kind::kBet;
        moves.push_back({kind, amount});
    }
    return moves;
}

// The first check only sets opened, through after(); a check in a state already opened ends the
// street, and so does any call.
bool closes_street(const BetState& s, const Move& move) {
    return move.kind == Move::Kind::kCall || (move.kind == Move::Kind::kCheck && s.opened);
}

BetState after(const BetState& s, const Move& move) {
    BetState next = s;
    const int me = s.to_act, opp = 1 - me;
    if (move.kind == Move::Kind::kCall) next.put[me] = move.amount;
    if (move.kind == Move::Kind::kBet || move.kind == Move::Kind::kRaise ||
        move.kind == Move::Kind::kAllIn) {
        // Measures the raise from the opponent's total and keeps the larger of the old and new.
        // After a raise of 50 to 100, an all-in to 120 adds only 20, so last_raise stays 50.
        next.last_raise = std::max(s.last_raise, move.amount - s.put[opp]);
        next.put[me] = move.amount;
        next.aggressor = me;
    }
    // A check sets this too, which is how closes_street recognises the second check.
    next.opened = true;
    next.to_act = opp;
    return next;
}

}  // namespace korvane::solver
