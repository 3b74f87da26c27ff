// korvane-hand's own command: the report of a hand.
#include "report_command.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "korvane/answers/answers.h"
#include "korvane/engine/analyse.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/fast_flop.h"
#include "korvane/engine/range.h"
#include "report_text.h"

namespace korvane::cli {
namespace {

// Returns the question's cards: the hole cards and board of the command line's cards, and the
// dead cards. Throws BadInput or EngineError.
HandQuestion cardsOf(const std::vector<std::string>& cards, const std::string& dead) {
    const std::vector<int> indexes = cli::cardsOf(cards);
    const int n = static_cast<int>(indexes.size());
    if (n < 5 || n > 7) {
        // Two cards alone are a question before the flop, which equity answers.
        const std::string hint = n != 2 ? ""
                                        : "; for their equity before the flop: korvane-hand "
                                          "equity " +
                                              card_name(indexes[0]) + card_name(indexes[1]) +
                                              " random";
        throw BadInput(
            "a report takes 5, 6 or 7 cards (two hole cards, then a board of 3, 4 or 5), got " +
            std::to_string(n) + hint);
    }
    HandQuestion q;
    q.hole.assign(indexes.begin(), indexes.begin() + 2);
    q.board.assign(indexes.begin() + 2, indexes.end());
    q.dead = parse_cards(dead);
    return q;
}

// Throws BadInput unless --literal can go with the rest of the command line.
void checkLiteral(const HandQuestion& q, bool json, bool quiet) {
    if (json) throw BadInput("--literal and --json do not go together");
    if (quiet) throw BadInput("--literal and --quiet do not go together");
    if (q.board.size() != 3)
        throw BadInput(
            "--literal needs a flop (the literal library analyses two hole cards and three "
            "board cards), got a board of " +
            std::to_string(q.board.size()) + " cards");
    // Compares the parsed range, not whether --vs was given, so the default passes by its value.
    // run must therefore set q.range before calling this.
    if (!(q.range == Range::random()) || !q.dead.empty())
        throw BadInput(
            "--literal analyses against a random holding with no dead cards (leave out --vs "
            "and --dead)");
}

// Returns the literal library's analysis of the question's flop, having printed its report
// lines on standard output.
FlopAnalysis literalReport(const HandQuestion& q) {
    // Reading three board cards relies on checkLiteral having accepted the question.
    const int indexes[5] = {q.hole[0], q.hole[1], q.board[0], q.board[1], q.board[2]};
    const FlopAnalysis a = analyse_flop(indexes);
    // Text still held in std::cout goes out first, so that it cannot land after the library's
    // lines.
    std::cout << std::flush;
    print_flop_report(a);
    return a;
}

}  // namespace

// The options are bound to this object's members, which parsing fills in. The object must
// therefore stay in place until parsing is done, and an option that is not given leaves its
// member's initial value.
ReportCommand::ReportCommand(CLI::App& program) : program_(&program) {
    program.add_option("cards", cards_, "Two hole cards, then a board of 3, 4 or 5 cards")
        ->type_name("CARD");
    program.add_option("--vs", vs_, "The opponents' range (default random)")->type_name("RANGE");
    program.add_option("--opponents", opponents_, "Opponents holding the range (default 1)")
        ->type_name("N");
    program.add_option("--dead", dead_, "Cards that nobody holds, as one argument")
        ->type_name("CARDS");
    program.add_flag("--json", json_, "Print one JSON object instead of the summary");
    program.add_flag("--literal", literal_, "Add the literal library's own lines and values");
    // Only checkLiteral reads this flag; it changes no output.
    program.add_flag("-q,--quiet", quiet_, "Print the summary only (the default)");
}

std::optional<std::string> ReportCommand::firstGiven() const {
    for (const CLI::Option* option : program_->get_options()) {
        // Options come in the order they were added to the program, not in command-line order, so
        // among those added above the cards win: "--json Ac" gives "Ac".
        if (option->count() == 0 || option->get_name() == "--help") continue;
        // A count above 0 means cards_ has a first element. An option comes back under its long
        // name, so -q gives "--quiet".
        return option->get_name() == "cards" ? cards_.front() : option->get_name();
    }
    return std::nullopt;
}

std::string ReportCommand::run() const {
    HandQuestion q = cardsOf(cards_, dead_);
    q.range = Range::parse(vs_);
    q.opponents = opponents_;
    q.opponentsGiven = program_->get_option("--opponents")->count() > 0;
    if (literal_) checkLiteral(q, json_, quiet_);
    const Analysis a = answers::analyseHand(q, vs_);
    const MultiwayEstimate m = multiway_estimate(a, q.opponents);
    if (json_) return answers::jsonText(answers::handJson(q, a, m));
    if (!literal_) return summaryText(q, a, m);
    const FlopAnalysis library = literalReport(q);
    // The report's last line, ":p9 ", has no line end of its own.
    return "\n\n" + summaryText(q, a, m) + literalValues(library);
}

}  // namespace korvane::cli
