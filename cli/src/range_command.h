// korvane-hand range: the 13 x 13 grid of a range.
#ifndef KORVANE_CLI_RANGE_COMMAND_H_
#define KORVANE_CLI_RANGE_COMMAND_H_

#include <CLI/CLI.hpp>
#include <string>

namespace korvane::cli {

// The range command, registered on the program's command line.
class RangeCommand {
public:
    explicit RangeCommand(CLI::App& program);

    // Returns whether the command line chose this command.
    bool chosen() const { return app_->parsed(); }

    // Returns the range as the engine writes it, its holdings and their share of all 1,326,
    // and its grid, or the JSON object of the range (--json). Throws EngineError for a bad
    // range.
    std::string run() const;

private:
    CLI::App* app_;
    std::string range_;
    bool json_ = false;
};

}  // namespace korvane::cli

#endif  // KORVANE_CLI_RANGE_COMMAND_H_
