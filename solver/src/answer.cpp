// The answer at a node: the line read token by token from the root (the reach of both ranges
// carried along by the average strategy), then at the node each holding's strategy, value and
// equity, and the ranges' totals. The tree keeps one card of each suit-symmetric orbit, so the
// walk carries the suit permutation that takes the kept cards to the real ones, and answers in
// the real ones.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "korvane/engine/fast_eval.h"
#include "korvane/solver/solver.h"
#include "solution.h"

namespace korvane::solver {
namespace {

using Suits = std::array<int, 4>;

int map_card(const Suits& perm, int card) { return perm[card_suit(card)] * 13 + card_rank(card); }

int map_holding(const Suits& perm, int holding) {
    const HoldingCards c = holding_cards(holding);
    return holding_index(map_card(perm, c.low), map_card(perm, c.high));
}

Suits inverse(const Suits& perm) {
    Suits inv{};
    for (int s = 0; s < 4; ++s) inv[perm[s]] = s;
    return inv;
}

std::string joined(const std::vector<std::string>& tokens) {
    std::string out;
    for (const std::string& t : tokens) out += (out.empty() ? "" : " ") + t;
    return out;
}

// Where a line leads: the node (in the kept cards), the permutation from them to the real
// ones, the real board, both players' reach there and the line's canonical tokens.
struct Place {
    std::uint32_t id = 0;
    Suits to_real = {0, 1, 2, 3};
    CardSet board;
    std::array<std::vector<float>, 2> reach;
    std::vector<std::string> tokens;
};

// Returns the number in "bN%" or "rNx" (the size between the letter and the suffix), or -1.
double size_number(const std::string& token) {
    double number = -1;
    std::istringstream in(token.substr(1, token.size() - 2));
    if (!(in >> number) || !in.eof()) return -1;
    return number;
}

// Returns the move of an action node that a token names ("bN%" and "rNx": the nearest bet or
// raise in chips), or -1.
int find_move(const Node& n, const Game& game, const std::string& token) {
    for (std::uint32_t c = 0; c < n.count; ++c)
        if (game.node(n.first + c).move.token() == token) return static_cast<int>(c);
    const bool pot_share = token.size() > 2 && token[0] == 'b' && token.back() == '%';
    const bool times = token.size() > 2 && token[0] == 'r' && token.back() == 'x';
    const double number = pot_share || times ? size_number(token) : -1;
    if (number <= 0) return -1;
    const int facing = std::max(n.put[0], n.put[1]) - n.before;
    const double target = pot_share ? number / 100 * n.pot : number * facing;
    int best = -1;
    for (std::uint32_t c = 0; c < n.count; ++c) {
        const Move& m = game.node(n.first + c).move;
        if (m.kind == Move::Kind::kFold || m.kind == Move::Kind::kCheck ||
            m.kind == Move::Kind::kCall || (pot_share && facing > 0) || (times && facing == 0))
            continue;
        if (best < 0 || std::fabs(m.amount - target) <
                            std::fabs(game.node(n.first + best).move.amount - target))
            best = static_cast<int>(c);
    }
    return best;
}

std::string open_tokens(const Game& game, const Node& n) {
    if (n.kind == NodeKind::kChance) return "a card off the board";
    if (n.kind != NodeKind::kAction) return "nothing, the hand is over";
    std::vector<std::string> tokens;
    for (std::uint32_t c = 0; c < n.count; ++c)
        tokens.push_back(game.node(n.first + c).move.token());
    return joined(tokens);
}

void deal_card(const Game& game, Place& place, const std::string& token) {
    const Node& n = game.node(place.id);
    const int real = card_index(token);
    const bool open =
        real >= 0 && !place.board.contains(real) && !game.config().dead.contains(real);
    const Game::Dealt dealt =
        open ? game.deal(n.board, map_card(inverse(place.to_real), real)) : Game::Dealt{-1, -1};
    if (dealt.orbit < 0)
        throw SolverError("no card \"" + token + "\" after \"" + joined(place.tokens) +
                          "\" (open: " + open_tokens(game, n) + ")");
    if (dealt.rename >= 0) {
        // real = to_real(kept) and kept = sigma(orbit card): to_real becomes to_real o sigma,
        // and a holding h of the orbit card's subtree stands where sigma(h) stood.
        const Suits& sigma = game.rename_suits(dealt.rename);
        Suits composed{};
        for (int suit = 0; suit < 4; ++suit) composed[suit] = place.to_real[sigma[suit]];
        place.to_real = composed;
        for (int p = 0; p < 2; ++p) {
            const Holdings& hs = game.holdings(p);
            std::vector<float> renamed(hs.size(), 0.0f);
            for (int i = 0; i < hs.size(); ++i) {
                const int from = hs.index[map_holding(sigma, hs.number[i])];
                if (from >= 0) renamed[i] = place.reach[p][from];
            }
            place.reach[p] = std::move(renamed);
        }
    }
    place.id = n.first + dealt.orbit;
    const int card = game.node(place.id).card;
    for (int p = 0; p < 2; ++p)
        for (const std::uint32_t i : game.holdings(p).with_card[card]) place.reach[p][i] = 0;
    place.board = place.board | CardSet::of(real);
    place.tokens.push_back(card_name(real));
}

Place follow(Solution& s, Walker& walker, std::string_view line) {
    const Game& game = s.game();
    Place place;
    place.board = game.config().board;
    for (int p = 0; p < 2; ++p) place.reach[p] = s.root_reach(p);
    std::istringstream in{std::string(line)};
    for (std::string token; in >> token;) {
        const Node& n = game.node(place.id);
        if (n.kind == NodeKind::kChance) {
            deal_card(game, place, token);
            continue;
        }
        const int child = n.kind == NodeKind::kAction ? find_move(n, game, token) : -1;
        if (child < 0)
            throw SolverError("no move \"" + token + "\" after \"" + joined(place.tokens) +
                              "\" (open: " + open_tokens(game, n) + ")");
        const int size = game.holdings(n.player).size();
        std::vector<float> strategy(std::size_t{n.count} * size);
        walker.average_strategy(n, strategy.data());
        for (int i = 0; i < size; ++i)
            place.reach[n.player][i] *= strategy[std::size_t(child) * size + i];
        place.id = n.first + child;
        place.tokens.push_back(game.node(place.id).move.token());
    }
    return place;
}

// Adds, for each of my holdings that misses a river board, the reach of the other's holdings
// it beats plus half of those it ties (wins) and of all that it meets (weight).
void add_river_equity(const Game& game, CardSet board, int me, const std::vector<float>& reach,
                      std::vector<double>& wins, std::vector<double>& weight) {
    FastHand base;
    for (const int c : board.indexes()) base = fast_add_id(base, c);
    struct Entry {
        int strength, index;
    };
    std::array<std::vector<Entry>, 2> sorted;
    for (int p = 0; p < 2; ++p) {
        const Holdings& hs = game.holdings(p);
        for (int i = 0; i < hs.size(); ++i) {
            if (holding_set(hs.number[i]).intersects(board)) continue;
            const FastHand h = fast_add_id(fast_add_id(base, hs.cards[i][0]), hs.cards[i][1]);
            sorted[p].push_back({7463 - fast_value(h), i});
        }
        std::sort(sorted[p].begin(), sorted[p].end(),
                  [](Entry a, Entry b) { return a.strength < b.strength; });
    }
    const Holdings& mine = game.holdings(me);
    const Holdings& theirs = game.holdings(1 - me);
    // Two climbing sums: of the other's holdings weaker than mine, and of those not stronger.
    std::array<std::array<double, kDeckCards>, 2> by_card{};
    std::array<double, 2> total{};
    std::array<std::size_t, 2> at{};
    const std::vector<Entry>& other = sorted[1 - me];
    auto add = [&](int which, const Entry& e) {
        const double w = reach[e.index];
        total[which] += w;
        by_card[which][theirs.cards[e.index][0]] += w;
        by_card[which][theirs.cards[e.index][1]] += w;
    };
    auto less = [&](int which, int i) {
        return total[which] - by_card[which][mine.cards[i][0]] - by_card[which][mine.cards[i][1]];
    };
    for (const Entry& h : sorted[me]) {
        for (; at[0] < other.size() && other[at[0]].strength < h.strength; ++at[0])
            add(0, other[at[0]]);
        for (; at[1] < other.size() && other[at[1]].strength <= h.strength; ++at[1])
            add(1, other[at[1]]);
        wins[h.index] += 0.5 * (less(0, h.index) + less(1, h.index));
    }
    for (; at[1] < other.size(); ++at[1]) add(1, other[at[1]]);
    for (const Entry& h : sorted[me]) {
        const int same = game.same(me)[h.index];
        weight[h.index] += less(1, h.index) + (same >= 0 ? reach[same] : 0.0);
    }
}

// Each of my holdings' share of the pot at showdown against the other's reach, over every
// completion of the board (kept cards): wins over weight.
std::vector<double> equities(const Game& game, CardSet board, int me,
                             const std::vector<float>& reach) {
    const int size = game.holdings(me).size();
    std::vector<double> wins(size, 0.0), weight(size, 0.0);
    std::vector<int> deck;
    for (int c = 0; c < kDeckCards; ++c)
        if (!board.contains(c) && !game.config().dead.contains(c)) deck.push_back(c);
    const auto n = static_cast<int>(deck.size());
    if (board.size() == 5) add_river_equity(game, board, me, reach, wins, weight);
    for (int a = 0; a < n && board.size() == 4; ++a)
        add_river_equity(game, board | CardSet::of(deck[a]), me, reach, wins, weight);
    for (int a = 0; a < n && board.size() == 3; ++a)
        for (int b = a + 1; b < n; ++b)
            add_river_equity(game, board | CardSet::of(deck[a]) | CardSet::of(deck[b]), me, reach,
                             wins, weight);
    for (int i = 0; i < size; ++i) wins[i] = weight[i] > 0 ? wins[i] / weight[i] : 0.0;
    return wins;
}

// Returns for each of my holdings the other's reach that shares no card with it or the board.
std::vector<double> met_reach(const Game& game, CardSet board, int me,
                              const std::vector<float>& reach) {
    const Holdings& mine = game.holdings(me);
    const Holdings& theirs = game.holdings(1 - me);
    std::array<double, kDeckCards> by_card{};
    double total = 0;
    for (int j = 0; j < theirs.size(); ++j) {
        if (holding_set(theirs.number[j]).intersects(board)) continue;
        total += reach[j];
        by_card[theirs.cards[j][0]] += reach[j];
        by_card[theirs.cards[j][1]] += reach[j];
    }
    std::vector<double> met(mine.size(), 0.0);
    for (int i = 0; i < mine.size(); ++i) {
        if (holding_set(mine.number[i]).intersects(board)) continue;
        const int same = game.same(me)[i];
        met[i] = total - by_card[mine.cards[i][0]] - by_card[mine.cards[i][1]] +
                 (same >= 0 ? reach[same] : 0.0);
    }
    return met;
}

// The answer of one player at the node: its holdings in the real cards, their values (the
// walk's, per unit of the other's reach they meet, plus what the player has put in) and
// equities, and the totals weighted by how often each pair of holdings reaches the node.
void answer_player(const Game& game, Walker& walker, const Place& place, int p,
                   const std::vector<float>& strategy, NodeAnswer& answer) {
    const Node& n = game.node(place.id);
    const Holdings& hs = game.holdings(p);
    const Suits from_real = inverse(place.to_real);
    CardSet kept_board;
    for (const int c : place.board.indexes())
        kept_board = kept_board | CardSet::of(map_card(from_real, c));
    std::vector<float> values(hs.size());
    walker.walk(WalkKind::kAverage, p, place.id, place.reach[1 - p].data(), values.data());
    const std::vector<double> equity = equities(game, kept_board, p, place.reach[1 - p]);
    const std::vector<double> met = met_reach(game, kept_board, p, place.reach[1 - p]);
    const bool acting = n.kind == NodeKind::kAction && n.player == p;
    PlayerAnswer& pa = answer.players[p];
    pa = {0, 0, 0, {}};
    double joint = 0, value = 0;
    for (int real = 0; real < kHoldings; ++real) {
        const int i = hs.index[map_holding(from_real, real)];
        if (i < 0 || holding_set(real).intersects(place.board) || place.reach[p][i] <= 0) continue;
        const double r = place.reach[p][i];
        HoldingAnswer h{real, r, {}, n.put[p] + (met[i] > 0 ? values[i] / met[i] : 0.0), equity[i]};
        for (std::uint32_t a = 0; acting && a < n.count; ++a) {
            h.strategy.push_back(strategy[std::size_t(a) * hs.size() + i]);
            answer.frequencies[a] += r * met[i] * h.strategy.back();
        }
        pa.weight += r;
        joint += r * met[i];
        value += r * values[i];
        pa.equity += r * met[i] * equity[i];
        pa.holdings.push_back(std::move(h));
    }
    pa.ev = n.put[p] + (joint > 0 ? value / joint : 0.0);
    pa.equity = joint > 0 ? pa.equity / joint : 0.0;
    for (std::uint32_t a = 0; acting && a < n.count; ++a)
        answer.frequencies[a] = joint > 0 ? answer.frequencies[a] / joint : 0.0;
}

}  // namespace

NodeAnswer SolvedGame::node(std::string_view line) const {
    Solution& s = *solution_;
    const Game& game = s.game();
    Pool pool(s.threads);
    Walker walker(game, s.storage(), pool);
    const Place place = follow(s, walker, line);
    const Node& n = game.node(place.id);
    NodeAnswer answer;
    answer.kind = static_cast<NodeAnswer::Kind>(n.kind);
    answer.line = joined(place.tokens);
    answer.player = n.kind == NodeKind::kAction ? n.player : -1;
    answer.street = place.board.size() - 3;
    answer.board = place.board;
    answer.pot = n.pot;
    for (int p = 0; p < 2; ++p) answer.stacks[p] = game.config().stack - n.put[p];
    std::vector<float> strategy;
    if (n.kind == NodeKind::kAction) {
        for (std::uint32_t c = 0; c < n.count; ++c)
            answer.moves.push_back(game.node(n.first + c).move);
        strategy.resize(std::size_t{n.count} * game.holdings(n.player).size());
        walker.average_strategy(n, strategy.data());
        answer.frequencies.assign(n.count, 0.0);
    }
    for (int c = 0; n.kind == NodeKind::kChance && c < kDeckCards; ++c)
        if (!place.board.contains(c) && !game.config().dead.contains(c))
            answer.cards.push_back(card_name(c));
    for (int p = 0; p < 2; ++p) answer_player(game, walker, place, p, strategy, answer);
    return answer;
}

}  // namespace korvane::solver
