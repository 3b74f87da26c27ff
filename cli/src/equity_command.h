// korvane-hand equity: the win, tie and equity shares of 2 to 10 hands or ranges.
#ifndef KORVANE_CLI_EQUITY_COMMAND_H_
#define KORVANE_CLI_EQUITY_COMMAND_H_

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "korvane/cli/hand_cli.h"

namespace korvane::cli {

// The equity command, registered on the program's command line.
class EquityCommand {
public:
    explicit EquityCommand(CLI::App& program);

    // Returns whether the command line chose this command.
    bool chosen() const { return app_->parsed(); }

    // Returns the table (or the JSON object, --json) of the players' shares, and with
    // --by-holding the table (JSON: "holdings") of each holding's, having shown a
    // progress line on standard error meanwhile when it is a terminal and the run is long; the
    // equity hook, when set, may change the run's options first. Throws BadInput or EngineError
    // for a bad range, card or count, too few or too many players, or a board of the wrong size,
    // and Interrupted when Ctrl-C stopped the run.
    std::string run(const HandHooks& hooks) const;

private:
    CLI::App* app_;
    std::vector<std::string> players_;
    std::string board_;
    std::string dead_;
    bool exact_ = false;
    std::string samples_;  // the counts as typed: checked by the command, not wrapped by CLI11
    std::string precision_;
    std::uint64_t seed_ = 1;
    std::string threads_;
    bool byHolding_ = false;
    bool json_ = false;
};

}  // namespace korvane::cli

#endif  // KORVANE_CLI_EQUITY_COMMAND_H_
