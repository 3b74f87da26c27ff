// What korvane-hand's commands share.
#include "command_line.h"

#include <cstdint>
#include <string>
#include <vector>

#include "korvane/engine/card_set.h"

namespace korvane::cli {

// Turns words of the command line into the values the commands compute with, and holds the usage
// text. A count is read digit by digit and refused with BadInput when it is malformed or out of
// range; threadsOf adds its own limits and a meaning for empty text. Card arguments are joined for
// a single parse_cards call, which yields indexes in typed order, and setOf turns such indexes
// into an unordered set. HandFormatter puts the text of usage into CLI11's help.
std::uint64_t countOf(const std::string& text, const std::string& option, std::uint64_t least,
                      std::uint64_t most, const std::string& takes) {
    std::uint64_t n = 0;
    bool fits = !text.empty() && text.size() <= 20;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            fits = false;
            break;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so that a long number is refused rather than wrapped. With
        // most 256 and n 25, a next digit 6 gives (256 - 6) / 10 = 25 and passes, while 7 gives 24
        // and is refused.
        if (n > (most - digit) / 10) {
            fits = false;
            break;
        }
        n = n * 10 + digit;
    }
    if (!fits || n < least) throw BadInput(option + " takes " + takes + ", got \"" + text + "\"");
    return n;
}

int threadsOf(const std::string& text) {
    // countOf refuses empty text, so an option that was not given has to be answered here.
    if (text.empty()) return 0;
    return static_cast<int>(countOf(text, "--threads", 0, kMaxThreads,
                                    "0 (one per core) to " + std::to_string(kMaxThreads)));
}

std::vector<int> cardsOf(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += arg + ' ';
    return parse_cards(text);
}

CardSet setOf(const std::vector<int>& indexes) {
    CardSet s;
    for (const int index : indexes) s = s | CardSet::of(index);
    return s;
}

std::string usage(const std::string& command) {
    const std::string hand = "korvane-hand [options] HOLE HOLE BOARD BOARD BOARD [BOARD [BOARD]]\n";
    const std::string eval = "korvane-hand eval CARD CARD CARD CARD CARD [CARD [CARD]] [--json]\n";
    const std::string equity =
        "korvane-hand equity RANGE RANGE [RANGE...] [--board CARDS] [--dead CARDS]\n"
        "             [--exact | --samples N | --precision P%] [--seed S] [--threads N]\n"
        "             [--by-holding] [--json]\n";
    const std::string range =
        "korvane-hand range RANGE [--vs RANGE [--vs RANGE...]] [--board CARDS] [--dead CARDS]\n"
        "             [--threads N] [--no-color] [--json]\n";
    const std::string outs =
        "korvane-hand outs HOLE HOLE BOARD BOARD BOARD [BOARD] [--vs RANGE] [--dead CARDS]\n"
        "             [--json]\n";
    const std::string serve = "korvane-hand serve [--port N] [--open] [--bind ADDR]\n";
    const std::string solve =
        "korvane-hand solve --board CARDS --pot N --stack N --oop RANGE --ip RANGE\n"
        "             [--bets SIZES] [--raises SIZES] [--oop-bets, --flop-bets, ... SIZES]\n"
        "             [--add-allin 150%] [--force-allin 15%] [--merge 10%] [--donk]\n"
        "             [--accuracy 0.5%] [--max-iterations N] [--threads N] [--compress]\n"
        "             [--line LINE] [--json] [--save FILE | --load FILE] [--print-tree]\n"
        "             [--config FILE]\n";
    if (command == "eval") return "Usage: " + eval;
    if (command == "equity") return "Usage: " + equity;
    if (command == "range") return "Usage: " + range;
    if (command == "outs") return "Usage: " + outs;
    if (command == "serve") return "Usage: " + serve;
    if (command == "solve") return "Usage: " + solve;
    // A name without a branch above also ends here, with the whole list; the seven blanks line the
    // later entries up under the first.
    return "Usage: " + hand + "       " + eval + "       " + equity + "       " + range +
           "       " + outs + "       " + serve + "       " + solve;
}

// The program itself has no parent and gets every usage line; a command is looked up by its CLI11
// name, which must match a name tested in usage.
std::string HandFormatter::make_usage(const CLI::App* app, std::string /*name*/) const {
    // A blank line between the description and the usage.
    return "\n" + usage(app->get_parent() == nullptr ? "" : app->get_name());
}

}  // namespace korvane::cli
