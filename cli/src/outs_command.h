// korvane-hand outs: on a flop or a turn, the next cards that take two hole cards from behind or
// tied to ahead against a holding or a range.
#ifndef KORVANE_CLI_OUTS_COMMAND_H_
#define KORVANE_CLI_OUTS_COMMAND_H_

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace korvane::cli {

// The outs command, registered on the program's command line.
class OutsCommand {
public:
    explicit OutsCommand(CLI::App& program);

    // Returns whether the command line chose this command.
    bool chosen() const { return app_->parsed(); }

    // Returns the lines of the outs (or their JSON object, --json): the standing now, the outs
    // and how many, and the chance of one on the next card. Throws BadInput or EngineError for
    // bad cards or range, or not two hole cards and a board of 3 or 4.
    std::string run() const;

private:
    CLI::App* app_;
    std::vector<std::string> cards_;
    std::string vs_ = "random";
    std::string dead_;
    bool json_ = false;
};

}  // namespace korvane::cli

#endif  // KORVANE_CLI_OUTS_COMMAND_H_
