// korvane-hand solve: its options (or the same names in a JSON file), the solve with its
// progress line and Ctrl-C, save and load, and the answer at a line.
#include "solve_command.h"

#include <unistd.h>  // for STDERR_FILENO

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "command_line.h"
#include "interrupt.h"
#include "korvane/answers/solve.h"
#include "korvane/core/platform.h"
#include "korvane/solver/solver.h"
#include "solve_text.h"
#include "text.h"

namespace korvane::cli {
namespace {

using solver::SolveConfig;
using solver::SolveOptions;

// The options that take a value, in the order of the help; the flags after them.
const std::vector<std::pair<std::string, std::string>>& valueOptions() {
    // Built once, on the first call, and shared by reference after that. Each name serves as the
    // command line's option, as the key in the settings and as the key in the JSON configuration,
    // so renaming one changes all three.
    static const std::vector<std::pair<std::string, std::string>> options = [] {
        std::vector<std::pair<std::string, std::string>> o = {
            {"board", "The board: 3, 4 or 5 cards, as one argument"},
            {"dead", "Cards that nobody holds and that do not come"},
            {"pot", "The pot at the root, in chips"},
            {"stack", "The effective stack behind at the root, in chips"},
            {"oop", "The range of the player out of position"},
            {"ip", "The range of the player in position"},
            {"bets", "Bet sizes of both players on every street (default 33%,75%,a)"},
            {"raises", "Raise sizes of both players on every street (default 2.5x)"}};
        // Each kind gets 2 names by player, 3 by street and 6 by both, 11 together and so 22 for
        // the two kinds: oop-bets, turn-raises and ip-river-bets are examples.
        for (const char* kind : {"bets", "raises"}) {
            for (const char* who : {"oop", "ip"})
                o.emplace_back(std::string(who) + "-" + kind, std::string(kind) + " of one player");
            for (const char* street : {"flop", "turn", "river"})
                o.emplace_back(std::string(street) + "-" + kind,
                               std::string(kind) + " on one street");
            for (const char* who : {"oop", "ip"})
                for (const char* street : {"flop", "turn", "river"})
                    o.emplace_back(std::string(who) + "-" + street + "-" + kind,
                                   std::string(kind) + " of one player on one street");
        }
        o.insert(
            o.end(),
            {{"add-allin",
              "All-in is open where the stack is at most this share of the pot "
              "(default 150%)"},
             {"force-allin",
              "A size that leaves less than this share of the pot behind is "
              "all-in (default 15%)"},
             {"merge", "Of sizes closer than this share of the pot, the largest (default 10%)"},
             {"accuracy", "Stop at this exploitability, a share of the pot (default 0.5%)"},
             {"max-iterations", "Stop after N iterations (default 1000)"},
             {"threads", "Worker threads (default 0: one per core)"},
             {"line", "The node to answer: moves and cards from the root (\"b41 c Qs\")"},
             {"save", "Save the solved game to FILE"},
             {"load", "Load a solved game from FILE instead of solving"},
             {"config", "Read the options from a JSON object in FILE (same names)"}});
        return o;
    }();
    return options;
}

const std::vector<std::pair<std::string, std::string>> kFlags = {
    {"donk", "OOP may lead into the last street's bettor"},
    {"compress", "Store regrets and strategy sums in 16 bits"},
    {"json", "Print one JSON object instead of the text"},
    {"print-tree", "Print the tree's size and memory, and do not solve"}};

// The options that describe the game, which --load takes from its file instead.
bool describesGame(const std::string& name) {
    // Whatever is not listed here counts as the game's, including save, accuracy, max-iterations
    // and print-tree, so run() refuses those beside --load too. A new option is refused there as
    // well until its name is added here.
    return name != "line" && name != "json" && name != "load" && name != "threads" &&
           name != "config";
}

// The game and the run of the settings, refusals naming the command line's options.
SolveConfig configOf(const std::map<std::string, std::string>& s) {
    return answers::solveConfig(s, answers::SettingNames::kOptions);
}

SolveOptions optionsOf(const std::map<std::string, std::string>& s) {
    return answers::solveOptions(s, answers::SettingNames::kOptions);
}

// The progress line on standard error when it is a terminal: iterations, exploitability, time.
class SolveProgressLine {
public:
    SolveProgressLine() : terminal_(platform().is_terminal(STDERR_FILENO)) {}
    ~SolveProgressLine() {
        // Runs whether solve() returns or throws, so the row is blank before anything else is
        // printed. The 70 blanks match the width that update() pads to.
        if (shown_) std::fprintf(stderr, "\r%*s\r", 70, "");
    }
    // A copy would carry shown_ along and erase the row a second time when destroyed.
    SolveProgressLine(const SolveProgressLine&) = delete;
    SolveProgressLine& operator=(const SolveProgressLine&) = delete;
    void update(const solver::SolveProgress& p) {
        // A report without a measured exploitability is skipped, so the row keeps its last figures
        // until the next measurement.
        if (!terminal_ || !p.measured) return;
        const std::string text =
            formatted("solve: %d iterations, exploitability %.3f%% of the pot, %.1f s",
                      p.iterations, p.exploitability * 100, p.seconds);
        // The carriage return rewrites the same row, and the padding to 70 columns covers what a
        // longer earlier text left behind.
        std::fprintf(stderr, "\r%-70s", text.c_str());
        std::fflush(stderr);
        shown_ = true;
    }

private:
    bool terminal_;
    bool shown_ = false;
};

// The settings are turned into options and a configuration before the interrupt scope opens, so
// bad input throws before Ctrl-C handling or the progress line exists. Locals are destroyed in
// reverse order: the progress row is erased first, then the interrupt scope ends.
solver::SolvedGame solved(const std::map<std::string, std::string>& s) {
    SolveOptions options = optionsOf(s);
    const SolveConfig config = configOf(s);
    const InterruptScope interrupt;
    SolveProgressLine progress;
    options.stop = &interrupted();
    // The callback holds progress by reference, which is valid because solve() finishes within
    // this scope. It returns true on every report; Ctrl-C reaches the solver through options.stop
    // instead.
    options.progress = [&progress](const solver::SolveProgress& p) {
        progress.update(p);
        return true;
    };
    return solver::solve(config, options);
}

}  // namespace

// Each option is bound to its own map element, whose address stays valid while further names are
// inserted. Indexing also creates every name with an empty string or false, so settings() can use
// the keys of the two maps as the list of known names. This object must stay alive until the
// command line has been parsed. A repeated value option takes its last value.
SolveCommand::SolveCommand(CLI::App& program)
    : app_(program.add_subcommand("solve", "Solve a heads-up postflop game and answer a node")) {
    for (const auto& [name, help] : valueOptions())
        app_->add_option("--" + name, given_[name], help)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    for (const auto& [name, help] : kFlags) app_->add_flag("--" + name, flags_[name], help);
    app_->formatter(program.get_formatter());
}

std::map<std::string, std::string> SolveCommand::settings() const {
    std::map<std::string, std::string> s;
    // The constructor has created this key, so at() finds it even when --config was not given; the
    // value is then empty and no file is read.
    const std::string config = given_.at("config");
    if (!config.empty()) {
        std::ifstream in(config);
        if (!in) throw BadInput("cannot read the configuration \"" + config + "\"");
        nlohmann::json j;
        try {
            in >> j;
        } catch (const nlohmann::json::exception&) {
            throw BadInput("the configuration \"" + config + "\" is no JSON object");
        }
        if (!j.is_object())
            throw BadInput("the configuration \"" + config + "\" is no JSON object");
        for (const auto& [key, v] : j.items()) {
            // The file may use flags and value options alike, but a misspelt name is refused
            // rather than ignored.
            if (given_.count(key) == 0 && flags_.count(key) == 0)
                throw BadInput("the configuration \"" + config + "\" has an unknown name \"" +
                               std::string(key) + "\"");
            // Every value becomes the text that the command line would have given: the string
            // "33%" stays as it is, true becomes "true", and the number 100 becomes "100" through
            // dump().
            s[key] = v.is_string()    ? v.get<std::string>()
                     : v.is_boolean() ? (v.get<bool>() ? "true" : "false")
                                      : v.dump();
        }
    }
    // The count tells an option that was given from one left at its empty default, so only given
    // ones replace the file's value: with a pot of 100 in the file, --pot 60 gives 60 and no --pot
    // leaves 100.
    for (const auto& [name, text] : given_)
        if (app_->get_option("--" + name)->count() > 0) s[name] = text;
    // A flag that is not set writes nothing, so a "true" from the file survives.
    for (const auto& [name, set] : flags_)
        if (set) s[name] = "true";
    return s;
}

std::string SolveCommand::run() const {
    const std::map<std::string, std::string> s = settings();
    // The value is compared because a configuration can hold "json": false, which puts the key in
    // the map with the text "false".
    const bool json = s.count("json") > 0 && s.at("json") == "true";
    if (s.count("load") > 0 && !s.at("load").empty()) {
        // The map is sorted by name, so the refusal names the first offender alphabetically: board
        // before pot. Empty values pass.
        for (const auto& [name, text] : s)
            if (describesGame(name) && !text.empty())
                throw BadInput("--load takes the game from its file; --" + name +
                               " does not go with it");
        const solver::SolvedGame game = solver::SolvedGame::load(s.at("load"));
        return answerText(game, game.node(s.count("line") > 0 ? s.at("line") : ""), json);
    }
    // Reached only without --load. It returns before any solving, so save and line have no effect
    // here.
    if (s.count("print-tree") > 0 && s.at("print-tree") == "true")
        return treeText(solver::tree_size(configOf(s), optionsOf(s)), json);
    const solver::SolvedGame game = solved(s);
    // Saved before the node is looked up, so a line that the game refuses does not cost the
    // finished solve.
    if (s.count("save") > 0 && !s.at("save").empty()) game.save(s.at("save"));
    return answerText(game, game.node(s.count("line") > 0 ? s.at("line") : ""), json);
}

}  // namespace korvane::cli
