// korvane-hand: the program's command line, the choice of its command, and the end of a run.
#include "korvane/cli/hand_cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_line.h"
#include "equity_command.h"
#include "eval_command.h"
#include "korvane/core/version.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/error.h"
#include "korvane/engine/range.h"
#include "outs_command.h"
#include "range_command.h"
#include "report_command.h"
#include "serve_command.h"
#include "solve_command.h"
#include "text.h"

namespace korvane {
namespace {

constexpr char kProgram[] = "korvane-hand";

constexpr char kDescription[] =
    "Hand strength, positive and negative potential, effective strength and E[HS^2]\n"
    "of two hole cards on a board of 3, 4 or 5 cards against a range of holdings, by\n"
    "exhaustive enumeration; with a command, the value of five to seven cards, the\n"
    "equity of 2 to 10 hands or ranges (and of each holding), the grid of a range,\n"
    "the outs of a hand on a flop or a turn, the study in the browser (serve), or the\n"
    "equilibrium of a heads-up pot after the flop (solve).";

constexpr char kFooter[] =
    "A card is a rank 2-9, T (or 10), J, Q, K or A and a suit c, d, h or s (or one of\n"
    "\u2663 \u2666 \u2665 \u2660), in either case (Ah, ah, AH and A\u2665 are the same card); "
    "cards may be\n"
    "written together (AhKd), with commas (Ah,Kd) or one argument apart, and the\n"
    "cards of equity's and range's --board and --dead in several arguments too. A\n"
    "range is one argument: terms separated by commas, such as \"QQ+, AKs, A5s-A2s, Ah\n"
    "Kh:0.5\", a percentage of the holdings by equity against a random hand (15%,\n"
    "\"top 15%\", 5-20%), or random.\n\n"
    "Examples:\n"
    "  korvane-hand Ad Qc 3h 4c Jh\n"
    "  korvane-hand --vs \"QQ+, AKs\" --opponents 2 As8c 9d8h2s\n"
    "  korvane-hand eval As Ks Qs Js Ts 2c 3d\n"
    "  korvane-hand equity AhAs KdKc\n"
    "  korvane-hand range \"TT+, AQs+, AKo\"\n"
    "  korvane-hand equity --by-holding \"15%\" AhKh --board Kd 7c 2s\n"
    "  korvane-hand outs AhKh Qh7h2c --vs \"QQ, 77, 22\"\n"
    "  korvane-hand serve --open\n"
    "  korvane-hand solve --board \"Td 9d 6h 3c 2s\" --pot 100 --stack 400 \\\n"
    "      --oop \"TT+, 98s, A5s\" --ip \"JJ+, AQs\" --line \"x\"";

// The commands, as the first argument names them.
constexpr const char* kCommands[] = {"eval", "equity", "range", "outs", "serve", "solve"};

constexpr char kUsageHint[] =
    "korvane-hand help describes every option, korvane-hand help COMMAND one command's.\n";

// Prints the message as korvane-hand's one line on standard error; returns kHandBadInput.
int refuse(const std::string& message) {
    std::cerr << kProgram << ": " << cli::oneLine(message) << std::endl;
    return kHandBadInput;
}

// Prints the message's line, then the usage of every command, on standard error; returns
// kHandBadInput.
int refuseWithUsage(const std::string& message) {
    std::cerr << kProgram << ": " << cli::oneLine(message) << "\n"
              << cli::usage("") << kUsageHint << std::flush;
    return kHandBadInput;
}

// Prints a command's text after what the command printed itself, and returns kHandOk. Every
// output of a run ends with this flush, so that errno holds the reason of a failed write when
// finish_output (korvane/core/output.h) looks.
int print(const std::string& text) {
    std::cout << text << std::flush;
    return kHandOk;
}

bool isCommand(std::string_view word) {
    return std::any_of(std::begin(kCommands), std::end(kCommands),
                       [word](const char* c) { return word == c; });
}

// Returns the number of single-character edits (insertions, deletions, changes, and swaps of
// neighbours) that turn a into b.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// Returns the message for a word that names no command: with the nearest command when it is
// one or two edits away ("unknown command \"evl\" (did you mean eval?)").
std::string unknownCommand(std::string_view word) {
    std::string message = "unknown command \"" + std::string(word) + "\"";
    std::string nearest;
    std::size_t best = 3;
    for (const char* c : kCommands) {
        const std::size_t d = editDistance(word, c);
        if (d < best) best = d, nearest = c;
    }
    return nearest.empty() ? message : message + " (did you mean " + nearest + "?)";
}

// Returns whether text parses as a range but not as cards ("AKs", "QQ+", "random").
bool onlyARange(const std::string& text) {
    try {
        (void)parse_cards(text);
        return false;
    } catch (const EngineError&) {
    }
    try {
        (void)Range::parse(text);
        return true;
    } catch (const EngineError&) {
        return false;
    }
}

// Returns whether the first argument is a word meant as a command: three letters or more, not
// beginning with a card, and no range either ("evl", "help" but not "AhKdQs" nor "AKs").
bool meantAsCommand(const std::string& word) {
    if (word.size() < 3 || card_index(word.substr(0, 2)) >= 0 || onlyARange(word)) return false;
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// The arguments of a run, after the words that ask for help ("help" alone is --help, "help
// COMMAND" is COMMAND --help) and with the cards of --board and --dead gathered.
struct Arguments {
    std::vector<std::string> words;      // the arguments, the program's name first
    std::optional<std::string> refusal;  // a message for the usage, when help names no command
};

// Gathers the words that follow the argument of --board or --dead and are each one card into
// that argument, for the commands whose own arguments are ranges, which a card alone never is:
// "--board Kd 7c 2s" is "--board 'Kd 7c 2s'".
void gatherCards(std::vector<std::string>& words) {
    if (words.size() < 2 || (words[1] != "equity" && words[1] != "range")) return;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        out.push_back(words[i]);
        const std::string& w = words[i];
        const bool joined = w.starts_with("--board=") || w.starts_with("--dead=");
        if (!joined && w != "--board" && w != "--dead") continue;
        if (!joined) {
            if (++i == words.size()) break;
            out.push_back(words[i]);
        }
        while (i + 1 < words.size() && card_index(words[i + 1]) >= 0)
            out.back() += ' ' + words[++i];
    }
    words = std::move(out);
}

Arguments argumentsOf(int argc, const char* const* argv) {
    Arguments a{{argv, argv + argc}, std::nullopt};
    if (argc >= 2 && std::string_view(argv[1]) == "help") {
        if (argc > 3) {
            a.refusal = "help takes one command at most";
        } else if (argc == 3 && !isCommand(argv[2])) {
            a.refusal = unknownCommand(argv[2]);
        } else {
            a.words = {argv[0]};
            if (argc == 3) a.words.emplace_back(argv[2]);
            a.words.emplace_back("--help");
        }
    }
    gatherCards(a.words);
    return a;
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
    cli::OutsCommand outs(app);
    cli::ServeCommand serve(app);
    cli::SolveCommand solve(app);
    app.footer(kFooter);
    if (argc < 2) return refuseWithUsage("give a command, or two hole cards and a board");
    const Arguments args = argumentsOf(argc, argv);
    if (args.refusal) return refuseWithUsage(*args.refusal);
    if (const std::string& first = args.words[1]; !isCommand(first) && meantAsCommand(first))
        return refuseWithUsage(unknownCommand(first));
    if (const std::string& first = args.words[1]; first[0] != '-' && onlyARange(first))
        return refuse("\"" + first + "\" is a range, not cards; for its equity before the flop: " +
                      "korvane-hand equity " + cli::shellWord(first) + " random");
    try {
        std::vector<const char*> words;
        for (const std::string& w : args.words) words.push_back(w.c_str());
        app.parse(static_cast<int>(words.size()), words.data());
        const std::vector<CLI::App*> chosen = app.get_subcommands();
        if (const std::optional<std::string> given = report.firstGiven(); !chosen.empty() && given)
            return refuse("\"" + *given + "\" comes before " + chosen.front()->get_name() +
                          " (a command takes the arguments after its name)");
        if (eval.chosen()) return print(eval.run());
        if (equity.chosen()) return print(equity.run(hooks));
        if (range.chosen()) return print(range.run(hooks));
        if (outs.chosen()) return print(outs.run());
        if (serve.chosen()) return serve.run();
        if (solve.chosen()) return print(solve.run());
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
    } catch (const cli::Interrupted& e) {
        refuse(e.what());
        return kHandInterrupted;
    } catch (const EngineError& e) {
        return refuse(e.what());
    }
}

}  // namespace korvane
