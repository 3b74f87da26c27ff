// korvane-hand range.
#include "range_command.h"

#include <unistd.h>  // for STDOUT_FILENO

#include <cstdlib>
#include <string>
#include <vector>

#include "command_line.h"
#include "interrupt.h"
#include "korvane/answers/answers.h"
#include "korvane/core/platform.h"
#include "korvane/engine/by_holding.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/error.h"
#include "korvane/engine/range.h"
#include "progress.h"
#include "range_text.h"

namespace korvane::cli {

RangeCommand::RangeCommand(CLI::App& program)
    : app_(program.add_subcommand("range", "The 13 x 13 grid of a range and its holdings")) {
    app_->add_option("range", range_, "The range, as one argument")->type_name("RANGE")->required();
    // Each --vs takes exactly one argument, so in "--vs AA KK" the KK is left for the positional
    // range. Repeated options are gathered in order, one entry per opponent.
    app_->add_option("--vs", vs_, "Each cell's equity against this range (once per player)")
        ->type_name("RANGE")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app_->add_option("--board", board_, "With --vs: 0, 3, 4 or 5 board cards")->type_name("CARDS");
    app_->add_option("--dead", dead_, "With --vs: cards that nobody holds")->type_name("CARDS");
    // Kept as text, so that run() can tell an explicit 0 from an option that was not given.
    app_->add_option("--threads", threads_, "With --vs: worker threads (default 0: one per core)")
        ->type_name("N");
    app_->add_flag("--no-color", noColor_, "With --vs: no colours, even on a terminal");
    app_->add_flag("--json", json_, "Print one JSON object instead of the grid");
    app_->formatter(program.get_formatter());
}

std::string RangeCommand::run(const HandHooks& hooks) const {
    const Range range = Range::parse(range_);
    if (!vs_.empty()) return runAgainst(range, hooks);
    // These options would have no effect on the plain grid, so they are refused rather than
    // silently ignored.
    if (!board_.empty() || !dead_.empty() || !threads_.empty())
        throw BadInput("range takes --board, --dead and --threads only with --vs");
    return json_ ? answers::jsonText(answers::rangeJson(range)) : rangeText(range);
}

std::string RangeCommand::runAgainst(const Range& range, const HandHooks& hooks) const {
    // The range asked about must stay first: the engine call below asks for player 0, and the
    // opponents are later taken from index 1 on.
    std::vector<Range> players{range};
    for (const std::string& v : vs_) players.push_back(Range::parse(v));
    const std::vector<int> boardCards = parse_cards(board_);
    const std::vector<int> deadCards = parse_cards(dead_);
    const CardSet board = setOf(boardCards);
    const CardSet dead = setOf(deadCards);
    EquityOptions options;
    options.threads = threadsOf(threads_);
    // Clears the flag before the run starts. Being declared before the progress line, it is
    // destroyed after it, so SIGINT is still caught while that line is erased.
    const InterruptScope interrupt;
    ProgressLine progress("range by holding");
    // Refers to the local progress line, so options must not be used after this function returns.
    // A result of false asks the engine to stop.
    options.progress = [&progress](const EquityProgress& p) {
        // A total of 0 counts as nothing done, which avoids a division by zero; 50 of 200 gives
        // 0.25.
        progress.update(p.total == 0 ? 0.0 : static_cast<double>(p.done) / p.total);
        return !interrupted().load();
    };
    // Runs once threads and progress are set, so the hook sees these settings and can override
    // them.
    if (hooks.equity) hooks.equity(players, board, dead, options);
    std::vector<HoldingEquity> holdings;
    try {
        holdings = equity_by_holding_of(players, 0, board, dead, options);
    } catch (const EngineError&) {
        // A stopped run also surfaces as an EngineError; the flag tells it from a real failure,
        // which is rethrown unchanged.
        if (interrupted().load()) throw Interrupted("range: stopped by Ctrl-C");
        throw;
    }
    const std::vector<Range> vs(players.begin() + 1, players.end());
    const answers::GridEquities grid = answers::gridEquities(holdings);
    if (json_)
        return answers::jsonText(answers::rangeEquityJson(range, vs, boardCards, deadCards, grid));
    // An empty NO_COLOR counts as not set. Colour depends on standard output, where the grid goes,
    // whereas the progress line depends on standard error, so a piped grid has no escapes even if
    // progress shows.
    const char* noColor = std::getenv("NO_COLOR");
    const bool color = !noColor_ && (noColor == nullptr || *noColor == '\0') &&
                       platform().is_terminal(STDOUT_FILENO);
    return rangeEquityText({range, vs, boardCards, deadCards}, grid, color);
}

}  // namespace korvane::cli
