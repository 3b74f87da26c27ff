// korvane-hand: the program's command line, the choice of its command, and the end of a run.
#include "korvane/cli/hand_cli.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "equity_command.h"
#include "eval_command.h"
#include "korvane/core/version.h"
#include "korvane/engine/error.h"
#include "range_command.h"
#include "report_command.h"
#include "serve_command.h"
#include "text.h"

namespace korvane {
namespace {

constexpr char kProgram[] = "korvane-hand";

constexpr char kDescription[] =
    "Hand strength, positive and negative potential, effective strength and E[HS^2]\n"
    "of two hole cards on a board of 3, 4 or 5 cards against a range of holdings, by\n"
    "exhaustive enumeration; with a command, the value of five to seven cards, the\n"
    "equity of 2 to 10 hands or ranges, the grid of a range, or the study in the\n"
    "browser (serve).";

constexpr char kFooter[] =
    "A card is a rank 2-9, T, J, Q, K or A and a suit c, d, h or s, in either case\n"
    "(Ah, ah and AH are the same card); cards may be written together (AhKd) or one\n"
    "argument apart. A range is one argument: terms separated by commas, such as\n"
    "\"QQ+, AKs, A5s-A2s, KQo:0.5, AhKh\", or random.\n\n"
    "Examples:\n"
    "  korvane-hand Ad Qc 3h 4c Jh\n"
    "  korvane-hand --vs \"QQ+, AKs\" --opponents 2 As8c 9d8h2s\n"
    "  korvane-hand eval As Ks Qs Js Ts 2c 3d\n"
    "  korvane-hand equity AhAs KdKc\n"
    "  korvane-hand range \"TT+, AQs+, AKo\"\n"
    "  korvane-hand serve --open";

// Prints the message as korvane-hand's one line on standard error; returns kHandBadInput.
int refuse(const std::string& message) {
    std::cerr << kProgram << ": " << cli::oneLine(message) << std::endl;
    return kHandBadInput;
}

// Prints a command's text after what the command printed itself, and returns kHandOk. Every
// output of a run ends with this flush, so that errno holds the reason of a failed write when
// finish_output (korvane/core/output.h) looks.
int print(const std::string& text) {
    std::cout << text << std::flush;
    return kHandOk;
}

}  // namespace

int runKorvaneHand(int argc, const char* const* argv, const HandHooks& hooks) {
    CLI::App app{kDescription, kProgram};
    app.formatter(std::make_shared<cli::HandFormatter>());
    app.set_version_flag("--version", std::string(kProgram) + " " + kVersion,
                         "Print the name and version and exit");
    cli::ReportCommand report(app);
    cli::EvalCommand eval(app);
    cli::EquityCommand equity(app);
    cli::RangeCommand range(app);
    cli::ServeCommand serve(app);
    app.footer(kFooter);
    try {
        app.parse(argc, argv);
        const std::vector<CLI::App*> chosen = app.get_subcommands();
        if (const std::optional<std::string> given = report.firstGiven(); !chosen.empty() && given)
            return refuse("\"" + *given + "\" comes before " + chosen.front()->get_name() +
                          " (a command takes the arguments after its name)");
        if (eval.chosen()) return print(eval.run());
        if (equity.chosen()) return print(equity.run(hooks));
        if (range.chosen()) return print(range.run());
        if (serve.chosen()) return serve.run();
        return print(report.run());
    } catch (const CLI::CallForHelp&) {
        const std::string help = app.help();
        return print(help.empty() || help.back() != '\n' ? help + "\n" : help);
    } catch (const CLI::CallForVersion& e) {
        return print(std::string(e.what()) + "\n");
    } catch (const CLI::ParseError& e) {
        return refuse(e.what());
    } catch (const cli::BadInput& e) {
        return refuse(e.what());
    } catch (const EngineError& e) {
        return refuse(e.what());
    }
}

}  // namespace korvane
