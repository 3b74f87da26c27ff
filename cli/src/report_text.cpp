// The text of korvane-hand's hand report.
#include "report_text.h"

#include <string>

#include "korvane/analysis/cards.h"
#include "korvane/engine/analyse.h"
#include "korvane/engine/fast_flop.h"
#include "text.h"

namespace korvane::cli {
namespace {

constexpr const char* kStandings[3] = {"behind", "tied", "ahead"};

// Returns a share as a percentage right-aligned in 7 columns ("  8.59%", "100.00%").
std::string share(double s) { return formatted("%7s", percent(s).c_str()); }

// Returns the table of runouts: a row for each standing now, a column for each standing at
// the river, each cell the weight of its runouts and their share of the row.
std::string transitionTable(const Analysis& a) {
    std::string out = "standing now (rows) and at the river (columns): runouts, share of the row\n";
    out += formatted("%-7s", "");
    for (const char* standing : kStandings) out += formatted("%20s", standing);
    out += formatted("%12s\n", "total");
    for (int now = 0; now < 3; ++now) {
        double total = 0;
        for (const double weight : a.hp[now]) total += weight;
        out += formatted("%-7s", kStandings[now]);
        for (const double weight : a.hp[now]) {
            out += formatted("%12s", count(weight).c_str());
            out += total > 0 ? formatted("%8s", percent(weight / total).c_str())
                             : formatted("%8s", "-");
        }
        out += formatted("%12s\n", count(total).c_str());
    }
    return out;
}

// Returns the lines of the range: what it is and the holdings it keeps.
std::string rangeLines(const HandQuestion& q, const Analysis& a) {
    const double weight = a.ahead + a.tied + a.behind;
    std::string holdings = grouped(a.holdings) + (a.holdings == 1 ? " holding" : " holdings");
    if (count(weight) != grouped(a.holdings)) holdings += ", weight " + count(weight);
    std::string out = line("against", q.range.to_string() + " (" + holdings + ")");
    if (!q.dead.empty()) out += line("dead cards", cardList(q.dead));
    return out;
}

// Returns the lines against several opponents, when there are several.
std::string opponentLines(const HandQuestion& q, const MultiwayEstimate& m, bool river) {
    if (q.opponents < 2) return "";
    const std::string n = std::to_string(q.opponents);
    std::string out = line("HS, " + n + " opponents",
                           share(m.strength) + "  (HS^" + n + ": the usual approximation)");
    if (!river) out += line("EHS, " + n + " opponents", share(m.ehs));
    return out;
}

}  // namespace

std::string summaryText(const HandQuestion& q, const Analysis& a, const MultiwayEstimate& m) {
    const bool river = q.board.size() == 5;
    std::string out = line("hole cards", cardList(q.hole)) + line("board", cardList(q.board));
    out += rangeLines(q, a);
    out += line("hand value", std::to_string(a.value) + " " + value_str[hand_rank(a.value)]);
    out += line("hand strength", share(a.strength) + "  (ahead " + count(a.ahead) + ", tied " +
                                     count(a.tied) + ", behind " + count(a.behind) + ")");
    if (!river) {
        out += line("positive potential", share(a.ppot));
        out += line("negative potential", share(a.npot));
        out += line("effective strength", share(a.ehs));
        out += line("E[HS^2]", formatted("%7.4f", a.ehs2) + "  (the mean square on the river)");
    }
    out += opponentLines(q, m, river);
    if (!river) out += transitionTable(a);
    return out;
}

std::string literalValues(const FlopAnalysis& a) {
    return line("library strength", formatted("%f", a.strength)) +
           line("library Ppot", formatted("%f", a.ppot)) +
           line("library Npot", formatted("%f", a.npot)) +
           line("library EHS", formatted("%f", a.ehs));
}

}  // namespace korvane::cli
