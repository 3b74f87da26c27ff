// korvane-hand equity.
#include "equity_command.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "equity_text.h"
#include "holding_text.h"
#include "interrupt.h"
#include "korvane/answers/answers.h"
#include "korvane/engine/by_holding.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/error.h"
#include "korvane/engine/range.h"
#include "progress.h"

namespace korvane::cli {
namespace {

// Returns the standard error written in text as a share: a percentage of an equity, with or
// without its sign ("0.01%" and "0.01" are 0.0001), kMinPrecision .. kMaxPrecision.
double precisionOf(std::string text) {
    // Kept for the message, since the sign is cut from text below.
    const std::string given = text;
    if (!text.empty() && text.back() == '%') text.pop_back();
    std::size_t used = 0;
    double percent = -1;
    // std::stod alone would also take leading blanks, signs, exponents, "inf" and "nan", so other
    // characters are ruled out first. A second "%" fails here too.
    const bool digits = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos;
    if (digits) {
        try {
            percent = std::stod(text, &used);
        } catch (const std::exception&) {
            // Text such as "." passes the character test but makes std::stod throw; 0 then differs
            // from the text's length, which refuses it below.
            used = 0;
        }
    }
    const double share = percent / 100;
    // std::stod stops at a second point: "1.2.3" uses 3 of 5 characters and is refused. The
    // factors of 1e-9 let a limit typed exactly pass when the division by 100 rounds it just
    // outside, and the clamp then puts it back on the limit.
    if (!digits || used != text.size() || share < kMinPrecision * (1 - 1e-9) ||
        share > kMaxPrecision * (1 + 1e-9))
        throw BadInput(
            "--precision takes a standard error of 0.0001% to 10% (such as 0.01%), got \"" + given +
            "\"");
    return std::clamp(share, kMinPrecision, kMaxPrecision);
}

// Returns the options of the engine's run from those of the command line.
EquityOptions optionsOf(bool exact, const std::string& samples, const std::string& precision,
                        std::uint64_t seed, const std::string& threads) {
    EquityOptions options;
    if (exact) options.method = EquityOptions::Method::kExact;
    // Given or not is judged by the text, so "--samples 0" counts as given and is refused by the
    // minimum of 1. Without --exact or --samples the method stays at the default of EquityOptions,
    // also when --precision is set.
    if (!samples.empty()) {
        if (exact) throw BadInput("--exact and --samples do not go together");
        options.method = EquityOptions::Method::kSample;
        options.samples = countOf(samples, "--samples", 1, kMaxSamples,
                                  "a whole number from 1 to " + std::to_string(kMaxSamples));
    }
    if (!precision.empty()) {
        if (exact) throw BadInput("--exact and --precision do not go together");
        if (!samples.empty()) throw BadInput("--samples and --precision do not go together");
        options.precision = precisionOf(precision);
    }
    options.seed = seed;
    options.threads = threadsOf(threads);
    return options;
}

}  // namespace

// CLI11 keeps references to the bound members and fills them when the program parses, so this
// object must stay in place until then. The program's formatter must be set beforehand, as it is
// handed on below.
EquityCommand::EquityCommand(CLI::App& program)
    : app_(program.add_subcommand("equity", "Win, tie and equity of 2 to 10 hands or ranges")) {
    app_->add_option("players", players_, "A hand (AhKh) or a range for each player")
        ->type_name("RANGE");
    // One string takes the whole board: gatherCards in hand_cli.cpp has already joined "Kd 7c 2s"
    // into one argument, as loose cards would otherwise be read as players.
    app_->add_option("--board", board_, "0, 3, 4 or 5 board cards")->type_name("CARDS");
    app_->add_option("--dead", dead_, "Cards that nobody holds")->type_name("CARDS");
    app_->add_flag("--exact", exact_, "Count every outcome, however long");
    app_->add_option("--samples", samples_, "Sample N outcomes (Monte Carlo), 1 to 10^12")
        ->type_name("N");
    app_->add_option("--precision", precision_,
                     "Sample to this standard error of every equity (default 0.05%)")
        ->type_name("P%");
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
    // Ranges, cards and options are all read before the progress line and the engine start, so
    // that input refused here costs no computing.
    for (const std::string& player : players_) ranges.push_back(Range::parse(player));
    std::vector<int> boardCards = parse_cards(board_);
    std::vector<int> deadCards = parse_cards(dead_);
    EquityOptions options = optionsOf(exact_, samples_, precision_, seed_, threads_);
    // Lives until run returns and so spans both engine runs.
    const InterruptScope interrupt;
    ProgressLine progress("equity");
    // The engine calls this as it works; returning false after Ctrl-C asks it to stop. A total of
    // 0 counts as no progress, which avoids dividing by it.
    options.progress = [&progress](const EquityProgress& p) {
        progress.update(p.total == 0 ? 0.0 : static_cast<double>(p.done) / p.total);
        return !interrupted().load();
    };
    const CardSet board = setOf(boardCards);
    const CardSet dead = setOf(deadCards);
    // Called once the options are complete, so that the hook sees, and may replace, what the
    // engine is about to get.
    if (hooks.equity) hooks.equity(ranges, board, dead, options);
    EquityResult result;
    try {
        result = equity(ranges, board, dead, options);
    } catch (const EngineError&) {
        // A stopped run also arrives as an EngineError, so the flag decides whether to report
        // Ctrl-C or pass the error on.
        if (interrupted().load()) throw Interrupted("equity: stopped by Ctrl-C");
        throw;
    }
    // The card vectors are moved away here; the second run below uses the sets board and dead
    // instead. The seed comes from options, not seed_, so a hook's change to it is reported.
    const EquityFigures e = answers::equityFigures(ranges, std::move(boardCards),
                                                   std::move(deadCards), options.seed, result);
    if (!byHolding_) return json_ ? answers::jsonText(answers::equityJson(e)) : equityText(e);
    // Each holding against the others: the same options, the progress line anew.
    ProgressLine holdingProgress("equity by holding");
    // Replaces the first callback, which would go on updating the first run's line.
    options.progress = [&holdingProgress](const EquityProgress& p) {
        holdingProgress.update(p.total == 0 ? 0.0 : static_cast<double>(p.done) / p.total);
        return !interrupted().load();
    };
    // The hook gets the same options again, with its earlier changes still in them apart from the
    // callback, so a relative change would apply twice.
    if (hooks.equity) hooks.equity(ranges, board, dead, options);
    std::vector<std::vector<HoldingEquity>> holdings;
    try {
        holdings = equity_by_holding(ranges, board, dead, options);
    } catch (const EngineError&) {
        // Stopping here also drops the finished figures of the first run, as nothing has been
        // returned yet.
        if (interrupted().load()) throw Interrupted("equity: stopped by Ctrl-C");
        throw;
    }
    if (!json_) return equityText(e) + holdingText(holdings);
    answers::Json j = answers::equityJson(e);
    j["holdings"] = answers::holdingEquitiesJson(holdings);
    return answers::jsonText(j);
}

}  // namespace korvane::cli
