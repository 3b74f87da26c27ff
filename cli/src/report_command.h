// korvane-hand's own command: the report of two hole cards and a board against a range.
#ifndef KORVANE_CLI_REPORT_COMMAND_H_
#define KORVANE_CLI_REPORT_COMMAND_H_

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace korvane::cli {

// The report, whose options and cards are the program's own.
class ReportCommand {
public:
    explicit ReportCommand(CLI::App& program);

    // Returns the first of the program's own options or cards that the command line gave, as
    // given ("--json", "Ac"), or nothing when it gave none.
    std::optional<std::string> firstGiven() const;

    // Returns the summary, or the JSON object (--json); with --literal, prints the literal
    // library's report lines on standard output first and returns the summary and the
    // library's four values. Throws BadInput or EngineError, having printed nothing, for bad
    // cards, a bad range, or options that do not go together.
    std::string run() const;

private:
    CLI::App* program_;
    std::vector<std::string> cards_;
    std::string vs_ = "random";
    int opponents_ = 1;
    std::string dead_;
    bool json_ = false;
    bool literal_ = false;
    bool quiet_ = false;
};

}  // namespace korvane::cli

#endif  // KORVANE_CLI_REPORT_COMMAND_H_
