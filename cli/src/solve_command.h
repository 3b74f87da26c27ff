// korvane-hand solve: a heads-up postflop game solved to an exploitability target, and the
// answer at the node of a line (text with the 13 x 13 grid of each move, or JSON).
#ifndef KORVANE_CLI_SOLVE_COMMAND_H_
#define KORVANE_CLI_SOLVE_COMMAND_H_

#include <CLI/CLI.hpp>
#include <map>
#include <string>

namespace korvane::cli {

class SolveCommand {
public:
    explicit SolveCommand(CLI::App& program);

    bool chosen() const { return app_->parsed(); }

    // Returns the answer (or the tree's size with --print-tree), having solved (or loaded) the
    // game; Ctrl-C during the solve stops it with what was found. Throws BadInput for bad or
    // missing options and SolverError (an EngineError) for what the solver refuses.
    std::string run() const;

private:
    // Returns every option's value by name: the configuration file's (--config), then the
    // command line's over it; a flag is "true" when set.
    std::map<std::string, std::string> settings() const;

    CLI::App* app_;
    std::map<std::string, std::string> given_;  // option name -> the command line's value
    std::map<std::string, bool> flags_;
};

}  // namespace korvane::cli

#endif  // KORVANE_CLI_SOLVE_COMMAND_H_
