// korvane-hand range: the 13 x 13 grid of a range, and with --vs its holdings' equities.
#ifndef KORVANE_CLI_RANGE_COMMAND_H_
#define KORVANE_CLI_RANGE_COMMAND_H_

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "korvane/cli/hand_cli.h"

namespace korvane::cli {

// The range command, registered on the program's command line.
class RangeCommand {
public:
    explicit RangeCommand(CLI::App& program);

    // Returns whether the command line chose this command.
    bool chosen() const { return app_->parsed(); }

    // Returns the range as the engine writes it, its holdings and their share of all 1,326,
    // and its grid, or the JSON object of the range (--json). With --vs, each cell of the grid
    // is instead the equity of its holdings against the --vs ranges on the board, coloured by
    // it when standard output is a terminal (neither with --no-color nor with NO_COLOR set),
    // and the range's equity follows; a progress line shows on standard error meanwhile when
    // it is a terminal and the run is long, and the equity hook, when set, may change the run's
    // options first. Throws BadInput or EngineError for a bad range, card or count, --board,
    // --dead or --threads without --vs, or too many players, and Interrupted when Ctrl-C stopped
    // the run.
    std::string run(const HandHooks& hooks) const;

private:
    // Returns the text or JSON of the range's equity against the --vs ranges.
    std::string runAgainst(const Range& range, const HandHooks& hooks) const;

    CLI::App* app_;
    std::string range_;
    std::vector<std::string> vs_;
    std::string board_;
    std::string dead_;
    std::string threads_;
    bool noColor_ = false;
    bool json_ = false;
};

}  // namespace korvane::cli

#endif  // KORVANE_CLI_RANGE_COMMAND_H_
