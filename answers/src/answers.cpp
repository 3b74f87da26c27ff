// The engine's answers as JSON.
#include "korvane/answers/answers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "korvane/analysis/cards.h"
#include "korvane/engine/analyse.h"
#include "korvane/engine/by_holding.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/error.h"
#include "korvane/engine/outs.h"
#include "korvane/engine/range.h"

namespace korvane::answers {

namespace {

CardSet setOf(const std::vector<int>& indexes) { return CardSet::of_indexes(indexes); }

// The row and column of a holding's cell in a RangeGrid.
struct GridPlace {
    int row;
    int column;
};

// Finds the cell by rank and suit. With the ace at the highest rank, 12, an ace and a king have
// the ranks 12 and 11, which give high 0 and low 1: suited they go to row 0, column 1, offsuit to
// row 1, column 0. gridEquities relies on this being the layout of RangeGrid, as its cells are
// printed beside those of rangeJson.
GridPlace placeOf(int holding) {
    const HoldingCards c = holding_cards(holding);
    // Subtracting from 12 turns the order round, so that the higher rank gets the smaller index
    // and high is at most low.
    const int high = 12 - std::max(card_rank(c.low), card_rank(c.high));
    const int low = 12 - std::min(card_rank(c.low), card_rank(c.high));
    // Suited above the diagonal (the row the higher rank), offsuit below.
    if (card_suit(c.low) == card_suit(c.high)) return {high, low};
    // A pair comes here too, since its two cards differ in suit; high equals low then, which puts
    // it on the diagonal.
    return {low, high};
}

}  // namespace

// The analysis runs on q.range as already parsed; vs serves the error message alone, so that it
// quotes the range as it was typed. The number of opponents plays no part here: it comes in with
// the MultiwayEstimate given to handJson.
Analysis analyseHand(const HandQuestion& q, std::string_view vs) {
    const Analysis a = analyse(setOf(q.hole), setOf(q.board), q.range, setOf(q.dead));
    // With no live holding there is nobody to compare our hand with, so the shares in the analysis
    // would describe nothing. Throwing here spares the callers that check.
    if (a.holdings == 0)
        throw EngineError("no holding of the range \"" + std::string(vs) +
                          "\" misses our cards, the board and the dead cards");
    return a;
}

// One index walks both lists, so r.players must have an entry for each player, in the same order.
// The seed is copied for an exact run as well, where exact tells the reader that nothing was
// sampled.
EquityFigures equityFigures(const std::vector<Range>& players, std::vector<int> board,
                            std::vector<int> dead, std::uint64_t seed, const EquityResult& r) {
    EquityFigures e;
    e.board = std::move(board);
    e.dead = std::move(dead);
    e.exact = r.exact;
    e.outcomes = r.outcomes;
    e.seed = seed;
    e.standardError = r.standard_error;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const PlayerEquity& p = r.players[i];
        e.players.push_back({players[i].to_string(), p.win, p.tie, p.equity});
    }
    return e;
}

Json cardsJson(const std::vector<int>& indexes) {
    Json cards = Json::array();
    for (const int index : indexes) cards.push_back(card_name(index));
    return cards;
}

Json handJson(const HandQuestion& q, const Analysis& a, const MultiwayEstimate& m) {
    // The order is that of the indexes of a.hp: 0 behind, 1 tied, 2 ahead, for the standing now
    // and for the one at the river. For example, a.hp[0][2] becomes transitions.behind.ahead.
    // Reordering the names would mislabel the figures without an error.
    static const char* const kStandings[3] = {"behind", "tied", "ahead"};
    Json transitions = Json::object();
    for (int now = 0; now < 3; ++now) {
        Json row = Json::object();
        for (int end = 0; end < 3; ++end) row[kStandings[end]] = a.hp[now][end];
        transitions[kStandings[now]] = row;
    }
    // A braced list of pairs that each begin with a string becomes a JSON object, and ordered_json
    // keeps the keys in the order written here. The order of the lines is therefore the order of
    // the output.
    Json j = {{"hole", cardsJson(q.hole)},
              {"board", cardsJson(q.board)},
              {"vs", q.range.to_string()},
              {"opponents", q.opponents},
              {"holdings", a.holdings},
              {"value", a.value},
              {"category", value_str[hand_rank(a.value)]},
              {"strength", a.strength},
              {"ppot", a.ppot},
              {"npot", a.npot},
              {"ehs", a.ehs},
              {"ehs2", a.ehs2},
              {"ahead", a.ahead},
              {"tied", a.tied},
              {"behind", a.behind},
              {"transitions", transitions}};
    // m is read in this branch alone, so its figures do not matter when the number of opponents
    // was not given. The two keys are added last and leave the order of the others as it is.
    if (q.opponentsGiven) {
        j["strength_n"] = m.strength;
        j["ehs_n"] = m.ehs;
    }
    return j;
}

Json equityJson(const EquityFigures& e) {
    Json players = Json::array();
    for (const EquityPlayer& p : e.players)
        players.push_back(
            {{"range", p.range}, {"win", p.win}, {"tie", p.tie}, {"equity", p.equity}});
    return {
        {"board", cardsJson(e.board)}, {"dead", cardsJson(e.dead)}, {"exact", e.exact},
        {"outcomes", e.outcomes},      {"players", players},        {"stderr", e.standardError}};
}

// A cell's weight is the sum over its holdings, so dividing by its size gives the mean: four
// suited holdings whose weights add up to 2 show as 0.5. The sum for the whole range is written
// undivided under weight.
Json rangeJson(const Range& range) {
    const RangeGrid grid = range.grid();
    Json rows = Json::array();
    for (const auto& row : grid.cells) {
        Json cells = Json::array();
        for (const RangeCell& c : row) cells.push_back(c.weight / c.size);
        rows.push_back(cells);
    }
    return {{"range", range.to_string()},
            {"holdings", grid.holdings},
            {"weight", grid.weight},
            {"grid", rows}};
}

// Gathers, for each cell, the shares and the shares times equity, then divides the second by the
// first. Two holdings of one cell with shares 0.02 and 0.06 and equities 0.5 and 0.7 give 0.052 /
// 0.08 = 0.65. With no holdings the cells stay empty, equity and largestError stay 0 and exact
// stays true.
GridEquities gridEquities(const std::vector<HoldingEquity>& holdings) {
    GridEquities g;
    std::array<std::array<double, 13>, 13> shares{};
    std::array<std::array<double, 13>, 13> sums{};
    for (const HoldingEquity& h : holdings) {
        const GridPlace at = placeOf(h.holding);
        shares[at.row][at.column] += h.share;
        sums[at.row][at.column] += h.share * h.equity.equity;
        // This sum is not divided afterwards: the shares are parts of the whole player's outcomes,
        // so they carry the full weighting already.
        g.equity += h.share * h.equity.equity;
        // One sampled holding is enough to make the whole grid inexact.
        g.exact = g.exact && h.exact;
        g.largestError = std::max(g.largestError, h.equity.standard_error);
    }
    // A cell whose shares add up to 0 keeps its empty optional. Dividing there would be 0 / 0, and
    // a 0 in its place would read as a hand that always loses.
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 13; ++column)
            if (shares[row][column] > 0)
                g.cells[row][column] = sums[row][column] / shares[row][column];
    return g;
}

Json rangeEquityJson(const Range& range, const std::vector<Range>& vs,
                     const std::vector<int>& board, const std::vector<int>& dead,
                     const GridEquities& g) {
    // Starting from the range's own object puts its keys first; the equity keys are appended below
    // in the order they are assigned.
    Json j = rangeJson(range);
    Json others = Json::array();
    for (const Range& r : vs) others.push_back(r.to_string());
    Json rows = Json::array();
    for (const auto& row : g.cells) {
        Json cells = Json::array();
        // Both branches are made Json because the conditional needs one type. An empty cell is
        // written as null, which keeps each row at 13 entries.
        for (const std::optional<double>& c : row) cells.push_back(c ? Json(*c) : Json(nullptr));
        rows.push_back(cells);
    }
    j["vs"] = others;
    j["board"] = cardsJson(board);
    j["dead"] = cardsJson(dead);
    j["exact"] = g.exact;
    j["equity"] = g.equity;
    j["stderr"] = g.largestError;
    j["equities"] = rows;
    return j;
}

Json evalJson(const std::vector<int>& cards, short value, const std::vector<int>& best) {
    return {{"cards", cardsJson(cards)},
            {"value", value},
            {"category", value_str[hand_rank(value)]},
            {"best", cardsJson(best)}};
}

std::string holdingName(int holding) {
    const HoldingCards c = holding_cards(holding);
    // The low card leads when its rank is the higher one. Between equal ranks the greater deck
    // index leads, which is what gives a pair its fixed order of suits. Every holding thus has one
    // spelling, whichever order its cards were dealt in.
    const bool lowFirst = card_rank(c.low) > card_rank(c.high) ||
                          (card_rank(c.low) == card_rank(c.high) && c.low > c.high);
    return lowFirst ? card_name(c.low) + card_name(c.high) : card_name(c.high) + card_name(c.low);
}

Json outsJson(const std::vector<int>& hole, const std::vector<int>& board, const Range& vs,
              const Outs& o) {
    Json cards = Json::array();
    for (const NextCard& c : o.cards)
        cards.push_back(
            {{"card", card_name(c.card)}, {"gain", c.gain}, {"loss", c.loss}, {"out", c.out}});
    return {{"hole", cardsJson(hole)},
            {"board", cardsJson(board)},
            {"vs", vs.to_string()},
            {"holdings", o.holdings},
            {"value", o.value},
            {"ahead", o.ahead},
            {"tied", o.tied},
            {"behind", o.behind},
            {"outs", cardsJson(o.outs)},
            {"chance", o.chance},
            {"cards", cards}};
}

Json holdingEquitiesJson(const std::vector<std::vector<HoldingEquity>>& players) {
    Json out = Json::array();
    for (const std::vector<HoldingEquity>& holdings : players) {
        // A player without holdings still adds an empty array, so that the position in the outer
        // array remains the player's number.
        Json player = Json::array();
        for (const HoldingEquity& h : holdings)
            player.push_back({{"holding", holdingName(h.holding)},
                              {"weight", h.weight},
                              {"share", h.share},
                              {"win", h.equity.win},
                              {"tie", h.equity.tie},
                              {"equity", h.equity.equity},
                              {"exact", h.exact},
                              {"outcomes", h.outcomes}});
        out.push_back(player);
    }
    return out;
}

std::string jsonText(const Json& j) {
    // The third argument leaves characters beyond ASCII as they are instead of escaping them. The
    // replace handler puts the Unicode replacement character where a string is not valid UTF-8;
    // the default handler would throw, and one odd byte in an input would cost the whole answer.
    return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace korvane::answers
