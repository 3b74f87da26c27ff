// korvane-hand equity.
#include "equity_command.h"

#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "equity_text.h"
#include "holding_text.h"
#include "korvane/answers/answers.h"
#include "korvane/engine/by_holding.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/range.h"
#include "progress.h"

namespace korvane::cli {
namespace {

constexpr unsigned kMaxThreads = 256;

// Returns the options of the engine's run from those of the command line.
EquityOptions optionsOf(bool exact, const CLI::Option* samples, std::uint64_t sampleCount,
                        std::uint64_t seed, unsigned threads) {
    EquityOptions options;
    if (exact) options.method = EquityOptions::Method::kExact;
    if (samples->count() > 0) {
        if (exact) throw BadInput("--exact and --samples do not go together");
        if (sampleCount == 0) throw BadInput("--samples takes a number above 0");
        options.method = EquityOptions::Method::kSample;
        options.samples = sampleCount;
    }
    options.seed = seed;
    if (threads > kMaxThreads)
        throw BadInput("--threads takes 0 (one per core) to " + std::to_string(kMaxThreads) +
                       ", got " + std::to_string(threads));
    options.threads = static_cast<int>(threads);
    return options;
}

}  // namespace

EquityCommand::EquityCommand(CLI::App& program)
    : app_(program.add_subcommand("equity", "Win, tie and equity of 2 to 10 hands or ranges")) {
    app_->add_option("players", players_, "A hand (AhKh) or a range for each player")
        ->type_name("RANGE");
    app_->add_option("--board", board_, "0, 3, 4 or 5 board cards")->type_name("CARDS");
    app_->add_option("--dead", dead_, "Cards that nobody holds")->type_name("CARDS");
    app_->add_flag("--exact", exact_, "Count every outcome, however long");
    app_->add_option("--samples", samples_, "Sample N outcomes (Monte Carlo)")->type_name("N");
    app_->add_option("--seed", seed_, "The seed of the samples (default 1)")->type_name("S");
    app_->add_option("--threads", threads_, "Worker threads (default 0: one per core)")
        ->type_name("N");
    app_->add_flag("--by-holding", byHolding_,
                   "Add each holding's equity against the others (JSON: holdings)");
    app_->add_flag("--json", json_, "Print one JSON object instead of the table");
    app_->formatter(program.get_formatter());
}

std::string EquityCommand::run(const HandHooks& hooks) const {
    std::vector<Range> ranges;
    for (const std::string& player : players_) ranges.push_back(Range::parse(player));
    std::vector<int> boardCards = parse_cards(board_);
    std::vector<int> deadCards = parse_cards(dead_);
    EquityOptions options =
        optionsOf(exact_, app_->get_option("--samples"), samples_, seed_, threads_);
    ProgressLine progress("equity");
    options.progress = [&progress](const EquityProgress& p) {
        progress.update(p.total == 0 ? 0.0 : static_cast<double>(p.done) / p.total);
        return true;
    };
    const CardSet board = setOf(boardCards);
    const CardSet dead = setOf(deadCards);
    if (hooks.equity) hooks.equity(ranges, board, dead, options);
    const EquityResult result = equity(ranges, board, dead, options);
    const EquityFigures e = answers::equityFigures(ranges, std::move(boardCards),
                                                   std::move(deadCards), options.seed, result);
    if (!byHolding_) return json_ ? answers::jsonText(answers::equityJson(e)) : equityText(e);
    // Each holding against the others: the same options, the progress line anew.
    ProgressLine holdingProgress("equity by holding");
    options.progress = [&holdingProgress](const EquityProgress& p) {
        holdingProgress.update(p.total == 0 ? 0.0 : static_cast<double>(p.done) / p.total);
        return true;
    };
    const auto holdings = equity_by_holding(ranges, board, dead, options);
    if (!json_) return equityText(e) + holdingText(holdings);
    answers::Json j = answers::equityJson(e);
    j["holdings"] = answers::holdingEquitiesJson(holdings);
    return answers::jsonText(j);
}

}  // namespace korvane::cli
