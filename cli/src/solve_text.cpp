// The text and the JSON of korvane-hand solve.
#include "solve_text.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "korvane/answers/answers.h"
#include "korvane/answers/solve.h"
#include "korvane/core/deck_index.h"
#include "text.h"

namespace korvane::cli {
namespace {

using answers::jsonText;
using solver::HoldingAnswer;
using solver::NodeAnswer;

// Returns the letter of the grid's row or column i, the ranks running from the ace down.
constexpr char rank_high_first(int i) { return kRankLetters[12 - i]; }
// Indexed by player number: 0 is out of position, 1 in position. The stacks and players of a node
// are read in the same order.
const char* const kPlayers[] = {"OOP", "IP"};

// Returns the grid cell (row, column as RangeGrid lays them out) of a holding.
std::pair<int, int> cellOf(int holding) {
    // The ranks are compared afresh, so the cell does not depend on the order in which the holding
    // stores its cards.
    const HoldingCards c = holding_cards(holding);
    const int high = std::max(card_rank(c.low), card_rank(c.high));
    const int low = std::min(card_rank(c.low), card_rank(c.high));
    // The cards of a pair differ in suit, so pairs take the unsuited branch and land on the
    // diagonal, high and low being equal. With the ace as 12 and the king as 11, AKs goes to row
    // 0, column 1 and AKo to row 1, column 0.
    const bool suited = card_suit(c.low) == card_suit(c.high);
    // Rows and columns from the ace (0): suited above the diagonal (row = higher rank).
    return suited ? std::pair{12 - high, 12 - low} : std::pair{12 - low, 12 - high};
}

// Returns the 13 x 13 grid of one move: each cell the acting holdings' mean frequency of it,
// weighted by how often they reach the node, in percent ("." for a cell without holdings).
std::string moveGrid(const NodeAnswer& node, std::size_t move) {
    // Both tables must start at zero, since they are only added to; a weight still at zero later
    // marks an empty cell.
    std::array<std::array<double, 13>, 13> sum{}, weight{};
    for (const HoldingAnswer& h : node.players[node.player].holdings) {
        const auto [row, column] = cellOf(h.holding);
        // Two holdings of one cell with weights 1 and 0.5 that make the move 80% and 20% of the
        // time add up to 0.9 over a weight of 1.5, shown as 60.
        sum[row][column] += h.weight * h.strategy[move];
        weight[row][column] += h.weight;
    }
    // The blank after the newline stands above the rank letter that opens each row, so the column
    // letters line up with the cells.
    std::string out = node.moves[move].token() + ": share of each cell (%)\n ";
    for (int column = 0; column < 13; ++column) out += formatted("%5c", rank_high_first(column));
    out += '\n';
    for (int row = 0; row < 13; ++row) {
        out += rank_high_first(row);
        // Testing the weight first avoids dividing zero by zero; the dot is padded to the same
        // five columns as a number.
        for (int column = 0; column < 13; ++column)
            out += weight[row][column] > 0
                       ? formatted("%5.0f", 100 * sum[row][column] / weight[row][column])
                       : std::string("    .");
        out += '\n';
    }
    return out + '\n';
}

std::string nodeLine(const NodeAnswer& n) {
    std::string what;
    switch (n.kind) {
        // The player is read for this kind alone; the other kinds have fixed words.
        case NodeAnswer::Kind::kAction:
            what = std::string(kPlayers[n.player]) + " to act";
            break;
        case NodeAnswer::Kind::kChance:
            what = "a card comes";
            break;
        case NodeAnswer::Kind::kFold:
            what = "the hand ends with a fold";
            break;
        case NodeAnswer::Kind::kShowdown:
            what = "showdown";
            break;
    }
    return what + formatted("; pot %d, behind: OOP %d, IP %d", n.pot, n.stacks[0], n.stacks[1]);
}

// Move columns are headed only for the player to act, while the rows print whatever the strategy
// holds. The table lines up as long as the acting player's strategies have one entry for each move
// and the other player's are empty.
std::string holdingsTable(const NodeAnswer& n, int p) {
    const bool acting = n.kind == NodeAnswer::Kind::kAction && n.player == p;
    std::string out = formatted("%-10s %8s %8s %9s", kPlayers[p], "weight", "equity", "EV");
    for (std::size_t m = 0; acting && m < n.moves.size(); ++m)
        out += formatted(" %7s", n.moves[m].token().c_str());
    out += '\n';
    for (const HoldingAnswer& h : n.players[p].holdings) {
        // Each width matches the header's: the equity takes seven columns plus its percent sign,
        // which fills the header's eight.
        out += formatted("%-10s %8.3f %7.2f%% %9.2f", answers::holdingName(h.holding).c_str(),
                         h.weight, 100 * h.equity, h.ev);
        for (const double f : h.strategy) out += formatted(" %6.1f%%", 100 * f);
        out += '\n';
    }
    return out;
}

std::string summaryText(const solver::SolvedGame& game, const NodeAnswer& n) {
    std::string out = line("board", n.board.to_string());
    // The exploitability is a share of the pot, so 0.005 prints as 0.500%. Memory is in megabytes
    // of 1,000,000 bytes.
    out += line("exploitability",
                formatted("%.3f%% of the pot after %d iterations (%.1f s, memory %.1f MB)",
                          100 * game.exploitability(), game.iterations(), game.seconds(),
                          static_cast<double>(game.memory_bytes()) / 1e6));
    out += line("line", n.line.empty() ? "(the root)" : n.line);
    out += line("node", nodeLine(n));
    std::string moves;
    // Moves and frequencies are parallel lists, so frequencies needs an entry for each move. A
    // node without moves gets no such line.
    for (std::size_t m = 0; m < n.moves.size(); ++m)
        moves += (m == 0 ? "" : ", ") + n.moves[m].token() + " " + percent(n.frequencies[m]);
    if (!moves.empty()) out += line("moves", moves);
    if (!n.cards.empty()) out += line("cards", std::to_string(n.cards.size()) + " may come");
    for (int p = 0; p < 2; ++p)
        out += line(kPlayers[p], "weight " + count(n.players[p].weight) + ", equity " +
                                     percent(n.players[p].equity) +
                                     formatted(", EV %.2f", n.players[p].ev));
    return out + '\n';
}

}  // namespace

// JSON returns before any text is built. The text is the summary, then one grid for each move,
// then the holdings of both players, whoever is to act.
std::string answerText(const solver::SolvedGame& game, const NodeAnswer& node, bool json) {
    if (json) return jsonText(answers::solveJson(game, node));
    std::string out = summaryText(game, node);
    // The kind is tested in the loop condition so that only action nodes get grids; moveGrid()
    // indexes the acting player's strategy by move.
    for (std::size_t m = 0; node.kind == NodeAnswer::Kind::kAction && m < node.moves.size(); ++m)
        out += moveGrid(node, m);
    return out + holdingsTable(node, 0) + '\n' + holdingsTable(node, 1);
}

std::string treeText(const solver::TreeSize& t, bool json) {
    if (json) return jsonText(answers::treeJson(t));
    // grouped() takes a signed number, so the unsigned counts are converted here.
    auto n = [](std::uint64_t v) { return grouped(static_cast<long long>(v)); };
    return line("action nodes", n(t.action_nodes) + " (" + n(t.first_street_action_nodes) +
                                    " before a card comes, " + n(t.betting_nodes) +
                                    " with one card at each chance node)") +
           line("chance nodes", n(t.chance_nodes)) + line("terminal nodes", n(t.terminal_nodes)) +
           line("holdings", "OOP " + n(t.oop_holdings) + ", IP " + n(t.ip_holdings)) +
           line("stored", n(t.elements) + " regrets and as many strategy sums") +
           line("memory", n(t.memory_bytes / 1000000) + " MB");
}

}  // namespace korvane::cli
