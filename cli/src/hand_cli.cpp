// korvane-hand: parsing with CLI11, validation of the cards, and the text of both modes.
#include "korvane/cli/hand_cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>   // for std::snprintf, std::fflush, std::ferror
#include <cstring>  // for std::strerror
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"
#include "korvane/analysis/eval7.h"
#include "korvane/core/version.h"
#include "korvane/engine/fast_flop.h"

namespace korvane {
namespace {

constexpr char kProgram[] = "korvane-hand";
constexpr std::string_view kRankChars = "23456789TJQKA";  // by rank index
constexpr std::string_view kSuitChars = "cdhs";           // by suit number
constexpr int kReportCards = 5;
constexpr int kEvalMinCards = 5;
constexpr int kEvalMaxCards = 7;

// Returns the position of c in upper or else in lower, or -1 when it is in neither.
int positionIn(std::string_view upper, std::string_view lower, char c) {
    std::size_t i = upper.find(c);
    if (i == std::string_view::npos) i = lower.find(c);
    return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

// Returns the text that printf would print for this format and these values.
template <typename... Args>
std::string formatted(const char* fmt, Args... args) {
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, fmt, args...);
    return std::string(buffer, n < 0 ? 0 : std::min<std::size_t>(n, sizeof buffer - 1));
}

// Returns the cards at indexes[from, to) written as the library writes them, one blank apart.
std::string cardList(const int* indexes, int from, int to) {
    std::string out;
    for (int i = from; i < to; ++i) {
        if (i > from) out += ' ';
        out += cardName(indexes[i]);
    }
    return out;
}

// Returns a summary line: its label padded to a fixed column, then the text.
std::string line(const char* label, const std::string& text) {
    return formatted("%-20s", label) + text + "\n";
}

// Returns a hand value followed by the name of its category.
std::string valueAndCategory(short value) {
    return std::to_string(value) + " " + value_str[hand_rank(value)];
}

// Returns the best value of five of the cards with these deck indexes (5, 6 or 7 of them).
short bestValue(const std::vector<int>& indexes) {
    int codes[kEvalMaxCards];
    const int n = static_cast<int>(indexes.size());
    for (int i = 0; i < n; ++i) codes[i] = deck[indexes[i]];
    if (n == 5) return eval_5hand(codes);
    if (n == 7) return eval_7hand(codes);
    // Six cards: the best of the six choices that leave one card out.
    short best = 9999;
    for (int skip = 0; skip < n; ++skip) {
        int five[5];
        for (int i = 0, k = 0; i < n; ++i)
            if (i != skip) five[k++] = codes[i];
        best = std::min(best, eval_5hand(five));
    }
    return best;
}

// Returns the text with every control character written as an escape (\t, \n, \r, or \xNN for
// the others), so that a message that quotes an argument stays on one line.
std::string oneLine(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            out += c;
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += formatted("\\x%02x", static_cast<unsigned>(u));
        }
    }
    return out;
}

// Usage lines of the whole program and of its eval mode.
constexpr char kUsage[] =
    "Usage: korvane-hand [--quiet] HOLE HOLE FLOP FLOP FLOP\n"
    "       korvane-hand eval CARD CARD CARD CARD CARD [CARD [CARD]]\n";
constexpr char kEvalUsage[] = "Usage: korvane-hand eval CARD CARD CARD CARD CARD [CARD [CARD]]\n";

// CLI11's help layout with our own usage lines, which name the cards each mode takes.
class HandFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* app, std::string) const override {
        // A blank line between the description and the usage.
        return std::string("\n") + (app->get_parent() == nullptr ? kUsage : kEvalUsage);
    }
};

}  // namespace

int parseCard(std::string_view token) {
    if (token.size() != 2) return -1;
    const int rank = positionIn(kRankChars, "23456789tjqka", token[0]);
    const int suit = positionIn("CDHS", kSuitChars, token[1]);
    return rank < 0 || suit < 0 ? -1 : suit * 13 + rank;
}

std::string cardName(int index) { return {kRankChars[index % 13], kSuitChars[index / 13]}; }

std::string readCards(const std::vector<std::string>& tokens, std::vector<int>& indexes) {
    indexes.clear();
    for (const std::string& token : tokens) {
        const int index = parseCard(token);
        if (index < 0)
            return "unknown card \"" + token +
                   "\" (a card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, as in Ah)";
        if (std::find(indexes.begin(), indexes.end(), index) != indexes.end())
            return "repeated card \"" + token + "\" (" + cardName(index) + " is given twice)";
        indexes.push_back(index);
    }
    return "";
}

std::string formatFlopSummary(const int* indexes, const FlopAnalysis& a, double milliseconds) {
    std::string out;
    out += line("hole cards", cardList(indexes, 0, 2));
    out += line("flop", cardList(indexes, 2, 5));
    out += line("hand value", valueAndCategory(a.ourValue));
    out += line("hand strength", formatted("%f (ahead %d, tied %d, behind %d of %d holdings)",
                                           a.strength, a.ahead, a.tied, a.behind, a.holdings));
    out += line("positive potential", formatted("%f", a.ppot));
    out += line("negative potential", formatted("%f", a.npot));
    out += line("effective strength", formatted("%f", a.ehs));

    // The standing now (rows) against the standing at the river (columns). A share is a cell
    // over its row's total; an empty row has no shares.
    static const char* const kStates[3] = {"behind", "tied", "ahead"};
    out += "standing now (rows) and at the river (columns): runouts, share of the row\n";
    out += formatted("%-6s", "");
    for (const char* state : kStates) out += formatted("%18s", state);
    out += formatted("%10s\n", "total");
    for (int now = 0; now < 3; ++now) {
        long long total = 0;
        for (int end = 0; end < 3; ++end) total += a.hp[now][end];
        out += formatted("%-6s", kStates[now]);
        for (int end = 0; end < 3; ++end) {
            const int count = a.hp[now][end];
            out += formatted("%9d ", count);
            out += total == 0 ? formatted("%8s", "-")
                              : formatted("%.6f", static_cast<double>(count) / total);
        }
        out += formatted("%10lld\n", total);
    }
    out += formatted("analysis took %.3f ms\n", milliseconds);
    return out;
}

std::string formatEval(const std::vector<int>& indexes) {
    return line("cards", cardList(indexes.data(), 0, static_cast<int>(indexes.size()))) +
           line("hand value", valueAndCategory(bestValue(indexes)));
}

int runKorvaneHand(int argc, const char* const* argv) {
    CLI::App app{
        "Hand strength, positive and negative potential and effective strength of two hole\n"
        "cards and a flop against one opponent, by exhaustive enumeration; or, with eval, the\n"
        "value of the best five of five to seven cards (1 best .. 7462 worst).",
        kProgram};
    app.formatter(std::make_shared<HandFormatter>());
    app.set_version_flag("--version", std::string(kProgram) + " " + kVersion,
                         "Print the name and version and exit");
    bool quiet = false;
    std::vector<std::string> tokens;
    std::vector<std::string> evalTokens;
    app.add_flag("-q,--quiet", quiet,
                 "Leave out the library's report lines; print only the summary");
    app.add_option("cards", tokens, "Two hole cards, then the three cards of the flop")
        ->type_name("CARD");
    CLI::App* eval = app.add_subcommand("eval", "Value and category of the best five of 5-7 cards");
    eval->add_option("cards", evalTokens, "Five, six or seven cards")->type_name("CARD");
    eval->formatter(app.get_formatter());
    eval->fallthrough();  // --quiet may follow eval; it changes nothing there
    app.footer(
        "A card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, in either case\n"
        "(Ah, ah and AH are the same card).\n\n"
        "Examples:\n"
        "  korvane-hand 5c 6c 7c 8c Ah\n"
        "  korvane-hand --quiet Kc Kd 2h 7s 9c\n"
        "  korvane-hand eval As Ks Qs Js Ts 2c 3d");

    const auto refuse = [](const std::string& message) {
        std::cerr << kProgram << ": " << oneLine(message) << std::endl;
        return kHandBadInput;
    };
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help() << std::flush;
        return kHandOk;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << std::endl;
        return kHandOk;
    } catch (const CLI::ParseError& e) {
        return refuse(e.what());
    }

    if (eval->parsed() && !tokens.empty())
        return refuse("card \"" + tokens.front() + "\" comes before eval (eval takes the cards)");
    std::vector<int> indexes;
    if (const std::string problem = readCards(eval->parsed() ? evalTokens : tokens, indexes);
        !problem.empty())
        return refuse(problem);
    const int n = static_cast<int>(indexes.size());
    init_deck(deck);

    if (eval->parsed()) {
        if (n < kEvalMinCards || n > kEvalMaxCards)
            return refuse("eval takes 5, 6 or 7 cards, got " + std::to_string(n));
        std::cout << formatEval(indexes) << std::flush;
        return kHandOk;
    }

    if (n != kReportCards)
        return refuse("a report takes 5 cards (two hole cards, then the flop), got " +
                      std::to_string(n));
    const auto start = std::chrono::steady_clock::now();
    const FlopAnalysis a = analyse_flop(indexes.data());
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (!quiet) {
        std::cout << std::flush;
        print_flop_report(a);
        std::cout << "\n\n";  // the report's last line, ":p9 ", has no line end of its own
    }
    std::cout << formatFlopSummary(indexes.data(), a, took.count()) << std::flush;
    return kHandOk;
}

int finishOutput(int status) {
    // Every output of a run ends with a flush, right before it returns: when a write failed, errno
    // still holds its reason, unless the flushes here fail and set it again.
    const bool flushed = static_cast<bool>(std::cout.flush()) && std::fflush(stdout) == 0;
    if (flushed && std::ferror(stdout) == 0) return status;
    const int reason = errno != 0 ? errno : EIO;
    std::cerr << kProgram << ": cannot write the output: " << std::strerror(reason) << std::endl;
    return kHandWriteError;
}

}  // namespace korvane
