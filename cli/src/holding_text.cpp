// The text of each holding's equity.
#include "holding_text.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "korvane/answers/answers.h"
#include "korvane/engine/preflop_order.h"
#include "text.h"

namespace korvane::cli {
namespace {

// A row: one holding, or the holdings of a class that share one equity.
struct Row {
    // Either a class with its count, as in "AKs (4)", or one holding's own cards, as in "AhKh".
    std::string name;
    // For a merged row, the sum of its members' shares, so merging leaves the column's total
    // unchanged.
    double share;
    PlayerEquity equity;
};

// Returns the name of a class of starting hands: "AA", "AKs", "AKo".
std::string className(int holding) {
    const HoldingCards c = holding_cards(holding);
    // The higher rank leads the name whichever of the two cards carries it, so every holding of a
    // class gets the same name.
    const int high = std::max(card_rank(c.low), card_rank(c.high));
    const int low = std::min(card_rank(c.low), card_rank(c.high));
    std::string name{kRankLetters[high], kRankLetters[low]};
    // Pairs get no suffix, since their two cards can never share a suit.
    if (high != low) name += card_suit(c.low) == card_suit(c.high) ? 's' : 'o';
    return name;
}

// Returns the rows of one player's holdings, the best equity first.
std::vector<Row> rowsOf(const std::vector<HoldingEquity>& holdings) {
    // Holds pointers into the caller's vector, which outlives this call. The map walks the classes
    // in ascending order of preflop_class, the order that rows of equal equity end up in.
    std::map<int, std::vector<const HoldingEquity*>> byClass;
    for (const HoldingEquity& h : holdings) {
        const HoldingCards c = holding_cards(h.holding);
        byClass[preflop_class(c.low, c.high)].push_back(&h);
    }
    std::vector<Row> rows;
    for (const auto& entry : byClass) {
        const std::vector<const HoldingEquity*>& members = entry.second;
        // A class enters the map only together with its first holding, so front() always exists.
        const PlayerEquity& first = members.front()->equity;
        // The doubles are compared exactly: one member that differs in the last bit gives the
        // whole class separate rows.
        const bool alike = std::all_of(members.begin(), members.end(), [&](const auto* h) {
            return h->equity.equity == first.equity && h->equity.win == first.win;
        });
        // A class with a single holding present keeps its card name, which tells the suits.
        if (alike && members.size() > 1) {
            double share = 0;
            // Shares add up while the equity is common: four holdings of 0.02 each make one row of
            // 0.08.
            for (const HoldingEquity* h : members) share += h->share;
            rows.push_back(
                {className(members.front()->holding) + " (" + std::to_string(members.size()) + ")",
                 share, members.front()->equity});
        } else {
            for (const HoldingEquity* h : members)
                rows.push_back({answers::holdingName(h->holding), h->share, h->equity});
        }
    }
    // Stable, so equal equities keep the class order and, within a class, the order of the input.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.equity.equity > b.equity.equity; });
    return rows;
}

}  // namespace

std::string holdingText(const std::vector<std::vector<HoldingEquity>>& players) {
    std::string out =
        "\neach holding: its share of its player's outcomes, its equity against the others\n";
    out +=
        formatted("%-7s%-12s%9s%9s%9s%9s\n", "player", "holding", "share", "win", "tie", "equity");
    // Sorting is done per player, so each player's rows stay together; players are numbered from 1
    // in print.
    for (std::size_t p = 0; p < players.size(); ++p)
        for (const Row& r : rowsOf(players[p]))
            out += formatted("%-7zu%-12s%9s%9s%9s%9s\n", p + 1, r.name.c_str(),
                             percent(r.share).c_str(), percent(r.equity.win).c_str(),
                             percent(r.equity.tie).c_str(), percent(r.equity.equity).c_str());
    return out;
}

}  // namespace korvane::cli
