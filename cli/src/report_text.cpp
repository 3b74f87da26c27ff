// The text of korvane-hand's hand report.
#include "report_text.h"

#include <string>

#include "hand_figures.h"
#include "korvane/analysis/cards.h"
#include "korvane/engine/fast_flop.h"
#include "text.h"

namespace korvane::cli {
namespace {

constexpr const char* kStandings[3] = {"behind", "tied", "ahead"};

// Returns a share as a percentage right-aligned in 7 columns ("  8.59%", "100.00%").
std::string share(double s) { return formatted("%7s", percent(s).c_str()); }

// Returns the table of runouts: a row for each standing now, a column for each standing at
// the river, each cell the weight of its runouts and their share of the row.
std::string transitionTable(const HandFigures& f) {
    std::string out = "standing now (rows) and at the river (columns): runouts, share of the row\n";
    out += formatted("%-7s", "");
    for (const char* standing : kStandings) out += formatted("%20s", standing);
    out += formatted("%12s\n", "total");
    for (int now = 0; now < 3; ++now) {
        double total = 0;
        for (const double weight : f.transitions[now]) total += weight;
        out += formatted("%-7s", kStandings[now]);
        for (const double weight : f.transitions[now]) {
            out += formatted("%12s", count(weight).c_str());
            out += total > 0 ? formatted("%8s", percent(weight / total).c_str())
                             : formatted("%8s", "-");
        }
        out += formatted("%12s\n", count(total).c_str());
    }
    return out;
}

// Returns the lines of the range: what it is and the holdings it keeps.
std::string rangeLines(const HandQuestion& q, const HandFigures& f) {
    const double weight = f.ahead + f.tied + f.behind;
    std::string holdings = grouped(f.holdings) + (f.holdings == 1 ? " holding" : " holdings");
    if (count(weight) != grouped(f.holdings)) holdings += ", weight " + count(weight);
    std::string out = line("against", q.vs + " (" + holdings + ")");
    if (!q.dead.empty()) out += line("dead cards", cardList(q.dead));
    return out;
}

// Returns the lines against several opponents, when there are several.
std::string opponentLines(const HandQuestion& q, const HandFigures& f, bool river) {
    if (q.opponents < 2) return "";
    const std::string n = std::to_string(q.opponents);
    std::string out =
        line("HS, " + n + " opponents",
             share(strengthAgainst(f, q.opponents)) + "  (HS^" + n + ": the usual approximation)");
    if (!river) out += line("EHS, " + n + " opponents", share(effectiveAgainst(f, q.opponents)));
    return out;
}

}  // namespace

std::string summaryText(const HandQuestion& q, const HandFigures& f) {
    const bool river = q.board.size() == 5;
    std::string out = line("hole cards", cardList(q.hole)) + line("board", cardList(q.board));
    out += rangeLines(q, f);
    out += line("hand value", std::to_string(f.value) + " " + value_str[hand_rank(f.value)]);
    out += line("hand strength", share(f.strength) + "  (ahead " + count(f.ahead) + ", tied " +
                                     count(f.tied) + ", behind " + count(f.behind) + ")");
    if (!river) {
        out += line("positive potential", share(f.ppot));
        out += line("negative potential", share(f.npot));
        out += line("effective strength", share(f.ehs));
        out += line("E[HS^2]", formatted("%7.4f", f.ehs2) + "  (the mean square on the river)");
    }
    out += opponentLines(q, f, river);
    if (!river) out += transitionTable(f);
    return out;
}

std::string literalValues(const FlopAnalysis& a) {
    return line("library strength", formatted("%f", a.strength)) +
           line("library Ppot", formatted("%f", a.ppot)) +
           line("library Npot", formatted("%f", a.npot)) +
           line("library EHS", formatted("%f", a.ehs));
}

}  // namespace korvane::cli
