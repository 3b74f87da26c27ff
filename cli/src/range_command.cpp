// korvane-hand range.
#include "range_command.h"

#include <string>

#include "korvane/answers/answers.h"
#include "korvane/engine/range.h"
#include "range_text.h"

namespace korvane::cli {

RangeCommand::RangeCommand(CLI::App& program)
    : app_(program.add_subcommand("range", "The 13 x 13 grid of a range and its holdings")) {
    app_->add_option("range", range_, "The range, as one argument")->type_name("RANGE")->required();
    app_->add_flag("--json", json_, "Print one JSON object instead of the grid");
    app_->formatter(program.get_formatter());
}

std::string RangeCommand::run() const {
    const Range range = Range::parse(range_);
    return json_ ? answers::jsonText(answers::rangeJson(range)) : rangeText(range);
}

}  // namespace korvane::cli
