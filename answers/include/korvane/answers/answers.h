// The engine's answers as korvane-hand and the study's server give them: the questions and
// figures of a hand report and of an equity run, and each as one JSON object (nlohmann-json) in
// the keys of korvane-hand --json, numbers as computed (never rounded for print). The command
// line and the HTTP API write their JSON here, so that both always say the same.
#ifndef KORVANE_ANSWERS_ANSWERS_H_
#define KORVANE_ANSWERS_ANSWERS_H_

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/engine/analyse.h"
#include "korvane/engine/by_holding.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/outs.h"
#include "korvane/engine/range.h"

namespace korvane::answers {

using Json = nlohmann::ordered_json;

// What a hand report is asked: our cards, the board, the dead cards, the opponents' range and
// how many hold it.
struct HandQuestion {
    std::vector<int> hole;   // two deck indexes, in the order given
    std::vector<int> board;  // 3, 4 or 5 deck indexes, in the order given
    std::vector<int> dead;   // deck indexes that nobody holds and that do not come
    Range range;             // the opponents' holdings
    int opponents = 1;       // how many opponents hold the range
    bool opponentsGiven = false;
};

// One player's share of the outcomes of an equity run.
struct EquityPlayer {
    std::string range;  // as the engine writes it
    double win = 0;     // the share of the weight it wins alone
    double tie = 0;     // the share it ties for the best
    double equity = 0;  // win plus each k-way tie counted as 1/k
};

// The answer of an equity run and the facts of its question.
struct EquityFigures {
    std::vector<int> board;  // 0, 3, 4 or 5 deck indexes
    std::vector<int> dead;
    bool exact = false;
    std::uint64_t outcomes = 0;  // outcomes counted (samples when not exact)
    std::uint64_t seed = 0;      // of the samples
    double standardError = 0;    // the largest of the players' equities' (0 when exact)
    std::vector<EquityPlayer> players;
};

// Returns the engine's analysis of the question, whose range was written as vs. Throws the
// engine's EngineError for bad cards, and for a range none of whose holdings misses our cards,
// the board and the dead cards.
Analysis analyseHand(const HandQuestion& q, std::string_view vs);

// Returns the figures of the engine's result for these players (each written as the engine
// writes its range), board, dead cards and seed. REQUIRES: a result for these players.
EquityFigures equityFigures(const std::vector<Range>& players, std::vector<int> board,
                            std::vector<int> dead, std::uint64_t seed, const EquityResult& r);

// Returns the cards of these deck indexes as an array of their names: ["Ah", "Kd"].
Json cardsJson(const std::vector<int>& indexes);

// Returns the object of a hand: hole, board, vs, opponents, holdings, value, category,
// strength, ppot, npot, ehs, ehs2, ahead, tied, behind, transitions (behind, tied and ahead
// now, each with behind, tied and ahead at the river), then strength_n and ehs_n when the
// number of opponents was given (m's).
Json handJson(const HandQuestion& q, const Analysis& a, const MultiwayEstimate& m);

// Returns the object of an equity run: board, dead, exact, outcomes, players (range, win, tie
// and equity of each), stderr.
Json equityJson(const EquityFigures& e);

// Returns the object of a range: range (as the engine writes it), holdings (with a positive
// weight, of 1,326), weight (their sum), and grid: 13 rows from the ace down of 13 cells, each
// the mean weight of its holdings (the pair on the diagonal, suited holdings above it, offsuit
// ones below), as the range command's grid shows them.
Json rangeJson(const Range& range);

// A range's grid by equity: each cell's holdings against other players.
struct GridEquities {
    // cells[row][column] as in RangeGrid: the mean of the equities of the cell's holdings that
    // were run, each weighted by its share of the player's outcomes (its weight times the weight
    // of the others' choices that miss it), which is the equity of the cell's holdings alone
    // against the same players; none for a cell without such a holding.
    std::array<std::array<std::optional<double>, 13>, 13> cells;
    double equity = 0;        // of the whole range: the shares' sum of share times equity
    bool exact = true;        // every holding's run counted every outcome
    double largestError = 0;  // of the holdings' standard errors (0 when exact)
};

// Returns the grid of one player's holdings as equity_by_holding gives them.
GridEquities gridEquities(const std::vector<HoldingEquity>& holdings);

// Returns the range's object (rangeJson) with, after its keys, those of its equity against the
// other players: vs (their ranges as the engine writes them), board, dead, exact, equity (the
// range's), stderr (the largest of its holdings' standard errors) and equities: 13 rows like
// grid's, each cell its equity or null.
Json rangeEquityJson(const Range& range, const std::vector<Range>& vs,
                     const std::vector<int>& board, const std::vector<int>& dead,
                     const GridEquities& g);

// Returns the object of five to seven cards: cards (as given), value, category, and best (the
// best five, in the order that names them).
Json evalJson(const std::vector<int>& cards, short value, const std::vector<int>& best);

// Returns a holding as two cards, the higher rank first (a pair: spades, hearts, diamonds,
// clubs): "AsAh", "AhKs".
std::string holdingName(int holding);

// Returns the object of the outs of two hole cards: hole, board, vs (the range as the engine
// writes it), holdings (the live ones), value (ours now), ahead, tied and behind (their weight
// now), outs (the cards that are outs), chance (that the next card is one), and cards: each
// card that may come next with its gain and loss (of the weight we are ahead of) and out.
Json outsJson(const std::vector<int>& hole, const std::vector<int>& board, const Range& vs,
              const Outs& o);

// Returns, for each player, its holdings' equities against the other players: an array per
// player of {holding, weight, share, win, tie, equity, exact, outcomes}.
Json holdingEquitiesJson(const std::vector<std::vector<HoldingEquity>>& players);

// Returns the text of a JSON value: indented by two blanks, with a newline at the end.
std::string jsonText(const Json& j);

}  // namespace korvane::answers

#endif  // KORVANE_ANSWERS_ANSWERS_H_
