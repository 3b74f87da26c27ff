// Ranges: the notation read and written, counts and the grid.
#include "korvane/engine/range.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "korvane/engine/error.h"
#include "korvane/engine/preflop_order.h"

namespace korvane {
namespace {

constexpr char kTermHelp[] =
    "a term is a pair such as TT, a rank pair such as AKs, AKo or AK, one of them with + or a "
    "span such as 22-55 or A5s-A2s, a holding such as AhKh, a percentage such as 15%, or "
    "random; a weight such as :0.5 may follow";

// The kinds of a cell of rank pairs.
enum class Kind { kPair, kSuited, kOffsuit, kBoth };

// A cell as a term names it: its ranks (high >= low, equal for a pair) and kind.
struct CellTerm {
    int high, low;
    Kind kind;
};

[[noreturn]] void bad_term(std::string_view term, std::string_view why) {
    throw EngineError("bad range term \"" + std::string(term) + "\" (" + std::string(why) + ")");
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_lower(std::string_view s, std::string_view word) {
    if (s.size() != word.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (lower(s[i]) != word[i]) return false;
    return true;
}

// Returns the decimal number of text (digits with at most one point), or nothing.
std::optional<double> decimal(std::string_view text) {
    bool digits = false, point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    double x = 0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
}

// Returns the weight written after the colon: a decimal number above 0 and at most 1.
double parse_weight(std::string_view term, std::string_view text) {
    const std::optional<double> w = decimal(text);
    if (!w || !(*w > 0 && *w <= 1))
        bad_term(term, "a weight is a decimal number above 0 and at most 1, as in :0.5");
    return *w;
}

constexpr char kPercentHelp[] =
    "a percentage of the holdings is 15%, top 15% or a band such as 5-20%, above 0 and at most "
    "100";

// Returns the band, in percent, of a percentage term's body ("15%" and "top 15%" are 0 to 15,
// "5-20%" and "5%-20%" are 5 to 20), or nothing when the body does not end with "%".
std::optional<std::pair<double, double>> parse_percent(std::string_view term,
                                                       std::string_view body) {
    if (!body.ends_with('%')) return std::nullopt;
    body.remove_suffix(1);
    if (body.size() >= 3 && equals_lower(body.substr(0, 3), "top")) body = trimmed(body.substr(3));
    std::optional<double> from = 0.0, to;
    if (const std::size_t dash = body.find('-'); dash != std::string_view::npos) {
        std::string_view first = trimmed(body.substr(0, dash));
        if (first.ends_with('%')) first.remove_suffix(1);
        from = decimal(first);
        to = decimal(trimmed(body.substr(dash + 1)));
    } else {
        to = decimal(body);
    }
    if (!from || !to || !(*to > 0 && *to <= 100)) bad_term(term, kPercentHelp);
    if (*from >= *to)
        bad_term(term, "a band of percentages names the lower end first, as in 5-20%");
    return std::pair(*from, *to);
}

// Returns the cell that text names ("AA", "AKs", "AKo", "AK", "A10s", "1010"), or throws for
// term.
CellTerm parse_cell(std::string_view term, std::string_view text) {
    std::size_t first = 0, second = 0;
    const int high = leading_rank(text, &first);
    const int low = high < 0 ? -1 : leading_rank(text.substr(first), &second);
    if (low < 0 || text.size() > first + second + 1) bad_term(term, kTermHelp);
    const bool kinded = text.size() == first + second + 1;
    Kind kind = Kind::kBoth;
    if (kinded) {
        const char k = lower(text.back());
        if (k != 's' && k != 'o') bad_term(term, kTermHelp);
        kind = k == 's' ? Kind::kSuited : Kind::kOffsuit;
    }
    if (high == low) {
        if (kinded) bad_term(term, "a pair is neither suited nor offsuit");
        kind = Kind::kPair;
    } else if (high < low) {
        bad_term(term, "name the higher rank first, as in AKs");
    }
    return {high, low, kind};
}

// Calls add(high, low, kind) for every cell of the notation's body: a cell, "cell+" or
// "cell-cell"; throws for term.
template <typename Add>
void for_each_cell(std::string_view term, std::string_view body, Add&& add) {
    const std::size_t dash = body.find('-');
    const bool plus = !body.empty() && body.back() == '+';
    if (dash != std::string_view::npos) {
        const CellTerm a = parse_cell(term, trimmed(body.substr(0, dash)));
        const CellTerm b = parse_cell(term, trimmed(body.substr(dash + 1)));
        if (a.kind != b.kind || (a.kind != Kind::kPair && a.high != b.high))
            bad_term(term, "a span joins two pairs, or two rank pairs of one kind and top rank");
        const int from = a.kind == Kind::kPair ? std::min(a.high, b.high) : std::min(a.low, b.low);
        const int to = a.kind == Kind::kPair ? std::max(a.high, b.high) : std::max(a.low, b.low);
        for (int r = from; r <= to; ++r)
            a.kind == Kind::kPair ? add(r, r, a.kind) : add(a.high, r, a.kind);
        return;
    }
    const CellTerm c = parse_cell(term, plus ? body.substr(0, body.size() - 1) : body);
    if (!plus) {
        add(c.high, c.low, c.kind);
    } else if (c.kind == Kind::kPair) {
        for (int r = c.high; r <= 12; ++r) add(r, r, c.kind);
    } else {
        for (int r = c.low; r < c.high; ++r) add(c.high, r, c.kind);
    }
}

// Sets the weight of every holding of the cell (high, low, kind) to w.
void set_cell(std::array<double, kHoldings>& weights, int high, int low, Kind kind, double w) {
    for (int s1 = 0; s1 < 4; ++s1)
        for (int s2 = 0; s2 < 4; ++s2) {
            const bool suited = s1 == s2;
            if (kind == Kind::kPair
                    ? s2 <= s1
                    : (kind == Kind::kSuited && !suited) || (kind == Kind::kOffsuit && suited))
                continue;
            weights[holding_index(s1 * 13 + high, s2 * 13 + low)] = w;
        }
}

// Applies one term (blanks trimmed) to the weights.
void apply_term(std::array<double, kHoldings>& weights, std::string_view term) {
    if (term.empty()) bad_term(term, "an empty term, between two commas or at an end");
    const std::size_t colon = term.find(':');
    const std::string_view body = trimmed(term.substr(0, colon));
    const double w =
        colon == std::string_view::npos ? 1.0 : parse_weight(term, trimmed(term.substr(colon + 1)));
    if (equals_lower(body, "random") || equals_lower(body, "any")) {
        weights.fill(w);
        return;
    }
    // A percentage of the holdings, by the classes' equity against a random hand.
    if (const auto band = parse_percent(term, body)) {
        const Range classes = preflop_band(band->first, band->second);
        if (classes.empty())
            bad_term(term, "no class of starting hands has the middle of its holdings in it");
        for (int h = 0; h < kHoldings; ++h)
            if (classes.weight(h) > 0) weights[h] = w;
        return;
    }
    // A holding: cards as parse_cards reads them ("AhKh", "Ah Kh", "A♥K♥").
    if (const std::optional<std::vector<int>> cards = read_cards(body); cards && !body.empty()) {
        if (cards->size() != 2)
            bad_term(term, "a holding is two cards, not " + std::to_string(cards->size()));
        if ((*cards)[0] == (*cards)[1]) bad_term(term, "a holding is two different cards");
        weights[holding_index((*cards)[0], (*cards)[1])] = w;
        return;
    }
    for_each_cell(term, body, [&](int high, int low, Kind kind) {
        if (kind == Kind::kBoth) {
            set_cell(weights, high, low, Kind::kSuited, w);
            set_cell(weights, high, low, Kind::kOffsuit, w);
        } else {
            set_cell(weights, high, low, kind, w);
        }
    });
}

// Returns the holdings of a cell (pair, suited or offsuit; not both), by number.
std::vector<int> cell_holdings(int high, int low, Kind kind) {
    std::array<double, kHoldings> marks{};
    set_cell(marks, high, low, kind, 1.0);
    std::vector<int> out;
    for (int h = 0; h < kHoldings; ++h)
        if (marks[h] > 0) out.push_back(h);
    return out;
}

// The weight that every holding of a cell has, 0 for a cell outside the range, or -1 for a
// cell whose holdings differ.
double cell_weight(const std::array<double, kHoldings>& weights, int high, int low, Kind kind) {
    const std::vector<int> hs = cell_holdings(high, low, kind);
    for (const int h : hs)
        if (weights[h] != weights[hs.front()]) return -1;
    return weights[hs.front()];
}

// Returns the shortest decimal that reads back to w, ":0.5" style, or "" for 1.
std::string weight_suffix(double w) {
    if (w == 1.0) return "";
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, w, std::chars_format::fixed).ptr;
    std::string suffix(":");
    suffix.append(text, end);
    return suffix;
}

std::string cell_name(int high, int low, Kind kind) {
    std::string name{kRankLetters[high], kRankLetters[low]};
    if (kind == Kind::kSuited) name += 's';
    if (kind == Kind::kOffsuit) name += 'o';
    return name;
}

// A run of cells of one row (the pairs, or one top rank and kind) that share a weight: the
// cells at positions from .. to of the row, `to` the higher.
struct Run {
    int from, to;
    double weight;
};

// Returns the maximal runs of equal positive weights in row[0..n-1] (-1 and 0 break runs).
std::vector<Run> runs_of(const double* row, int n) {
    std::vector<Run> runs;
    for (int i = 0; i < n; ++i) {
        if (row[i] <= 0) continue;
        if (!runs.empty() && runs.back().to == i - 1 && runs.back().weight == row[i])
            runs.back().to = i;
        else
            runs.push_back({i, i, row[i]});
    }
    return runs;
}

// Returns the term of a run: one cell, a "+" term when it reaches the top of its row (top is
// the row's highest position) or a span, higher end first. name(i) names the cell at i.
template <typename Name>
std::string run_term(const Run& run, int top, Name&& name) {
    std::string term = name(run.to);
    if (run.from != run.to)
        term = run.to == top ? name(run.from) + "+" : term + "-" + name(run.from);
    return term + weight_suffix(run.weight);
}

// Adds the terms of the non-pair cells with top rank high: runs of each kind, a suited and an
// offsuit run over the same cells at one weight as one term of both kinds.
void add_row_terms(const std::array<double, kHoldings>& weights, int high,
                   std::vector<std::string>& terms) {
    double suited[13] = {}, offsuit[13] = {};
    for (int low = 0; low < high; ++low) {
        suited[low] = cell_weight(weights, high, low, Kind::kSuited);
        offsuit[low] = cell_weight(weights, high, low, Kind::kOffsuit);
    }
    const std::vector<Run> rs = runs_of(suited, high), ro = runs_of(offsuit, high);
    std::vector<bool> paired(ro.size(), false);
    // Runs by their higher end, from the top kicker down.
    for (auto s = rs.rbegin(); s != rs.rend(); ++s) {
        bool both = false;
        for (std::size_t o = 0; o < ro.size(); ++o)
            if (ro[o].from == s->from && ro[o].to == s->to && ro[o].weight == s->weight)
                both = paired[o] = true;
        const Kind kind = both ? Kind::kBoth : Kind::kSuited;
        terms.push_back(
            run_term(*s, high - 1, [&](int low) { return cell_name(high, low, kind); }));
    }
    for (std::size_t o = ro.size(); o-- > 0;)
        if (!paired[o])
            terms.push_back(run_term(
                ro[o], high - 1, [&](int low) { return cell_name(high, low, Kind::kOffsuit); }));
}

// Adds "AhKh"-style terms for the holdings of cells whose weights differ.
void add_holding_terms(const std::array<double, kHoldings>& weights, int high, int low, Kind kind,
                       std::vector<std::string>& terms) {
    if (cell_weight(weights, high, low, kind) >= 0) return;
    for (const int h : cell_holdings(high, low, kind)) {
        if (weights[h] <= 0) continue;
        const HoldingCards c = holding_cards(h);
        const bool low_first = card_rank(c.low) > card_rank(c.high);
        terms.push_back(card_name(low_first ? c.low : c.high) +
                        card_name(low_first ? c.high : c.low) + weight_suffix(weights[h]));
    }
}

}  // namespace

Range Range::parse(std::string_view text) {
    if (trimmed(text).empty()) throw EngineError("empty range (no term)");
    Range r;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        apply_term(r.weights_, trimmed(text.substr(from, comma - from)));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return r;
}

void Range::set_weight(int h, double w) {
    if (h < 0 || h >= kHoldings)
        throw EngineError("holding number " + std::to_string(h) + " is outside 0..1325");
    if (!(w >= 0 && w <= 1)) {  // false for a NaN too
        std::ostringstream text;
        text << "weight " << w << " is outside 0..1";
        throw EngineError(text.str());
    }
    weights_[h] = w;
}

Range Range::random() {
    Range r;
    r.weights_.fill(1.0);
    return r;
}

Range Range::single(int a, int b) {
    if (a < 0 || a >= kDeckCards || b < 0 || b >= kDeckCards || a == b)
        throw EngineError("a holding is two different cards 0..51, not " + std::to_string(a) +
                          " and " + std::to_string(b));
    Range r;
    r.weights_[holding_index(a, b)] = 1.0;
    return r;
}

int Range::count() const {
    int n = 0;
    for (const double w : weights_) n += w > 0;
    return n;
}

double Range::total_weight() const {
    double sum = 0;
    for (const double w : weights_) sum += w;
    return sum;
}

std::string Range::to_string() const {
    if (std::all_of(weights_.begin(), weights_.end(), [&](double w) { return w == weights_[0]; }))
        return weights_[0] == 0 ? "" : "random" + weight_suffix(weights_[0]);
    std::vector<std::string> terms;
    double pairs[13];
    for (int r = 0; r < 13; ++r) pairs[r] = cell_weight(weights_, r, r, Kind::kPair);
    const std::vector<Run> pair_runs = runs_of(pairs, 13);
    for (auto run = pair_runs.rbegin(); run != pair_runs.rend(); ++run)
        terms.push_back(run_term(*run, 12, [](int r) { return cell_name(r, r, Kind::kPair); }));
    for (int high = 12; high > 0; --high) add_row_terms(weights_, high, terms);
    for (int high = 12; high >= 0; --high) {
        add_holding_terms(weights_, high, high, Kind::kPair, terms);
        for (int low = high - 1; low >= 0; --low) {
            add_holding_terms(weights_, high, low, Kind::kSuited, terms);
            add_holding_terms(weights_, high, low, Kind::kOffsuit, terms);
        }
    }
    std::string out;
    for (const std::string& t : terms) out += (out.empty() ? "" : ", ") + t;
    return out;
}

RangeGrid Range::grid() const {
    RangeGrid g{};
    for (int row = 0; row < 13; ++row)
        for (int col = 0; col < 13; ++col) {
            const int high = 12 - std::min(row, col), low = 12 - std::max(row, col);
            const Kind kind = row == col ? Kind::kPair : row < col ? Kind::kSuited : Kind::kOffsuit;
            RangeCell& cell = g.cells[row][col];
            cell = {high, low, kind == Kind::kSuited, 0, 0, 0.0};
            for (const int h : cell_holdings(high, low, kind)) {
                ++cell.size;
                cell.holdings += weights_[h] > 0;
                cell.weight += weights_[h];
            }
        }
    g.holdings = count();
    g.weight = total_weight();
    return g;
}

}  // namespace korvane
