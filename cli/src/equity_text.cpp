// The text of korvane-hand equity.
#include "equity_text.h"

#include <string>

#include "text.h"

namespace korvane::cli {
namespace {

constexpr std::size_t kLineWidth = 80;
constexpr std::size_t kRangeFrom = 39;  // the column where the range starts

// Returns the range cut to end by the 80th column, "..." marking a cut.
std::string fitted(const std::string& range) {
    const std::size_t room = kLineWidth - kRangeFrom;
    return range.size() <= room ? range : range.substr(0, room - 3) + "...";
}

// Returns how the outcomes were counted.
std::string outcomeLine(const EquityFigures& e) {
    if (e.exact)
        return line("outcomes",
                    grouped(static_cast<long long>(e.outcomes)) + " (exact enumeration)");
    return line("outcomes", grouped(static_cast<long long>(e.outcomes)) +
                                " samples (Monte Carlo, seed " + std::to_string(e.seed) + ")") +
           line("standard error", formatted("%.3f%%", e.standardError * 100) + " (of an equity)");
}

}  // namespace

std::string equityText(const EquityFigures& e) {
    std::string out = line("board", cardList(e.board));
    if (!e.dead.empty()) out += line("dead cards", cardList(e.dead));
    out += outcomeLine(e) + "\n";
    out += formatted("%-7s%9s%9s%9s     %s\n", "player", "win", "tie", "equity", "range");
    for (std::size_t i = 0; i < e.players.size(); ++i) {
        const EquityPlayer& p = e.players[i];
        out +=
            formatted("%-7zu%9s%9s%9s     %s\n", i + 1, percent(p.win).c_str(),
                      percent(p.tie).c_str(), percent(p.equity).c_str(), fitted(p.range).c_str());
    }
    return out;
}

}  // namespace korvane::cli
