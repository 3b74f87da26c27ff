// A solve's question and answers as korvane-hand solve and the study's server share them: the
// settings (the options of solve by their long names, each as text, as the command line, a
// --config file or an API request gives them) read into the solver's game and run, and the
// answer at a node and the size of a tree as JSON objects in the keys of solve --json.
#ifndef KORVANE_ANSWERS_SOLVE_H_
#define KORVANE_ANSWERS_SOLVE_H_

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "korvane/solver/solver.h"

namespace korvane::answers {

using Json = nlohmann::ordered_json;

// Settings by name ("pot" -> "100", "oop-river-bets" -> "50%,a", "donk" -> "true"); a name that
// is absent or empty takes its default.
using SolveSettings = std::map<std::string, std::string>;

// How a refusal names a setting: as the command line's option (--pot) or as the API's key
// ("pot").
enum class SettingNames { kOptions, kKeys };

// The names of the settings that describe a game and its run (those solveConfig and
// solveOptions read): board, dead, pot, stack, oop, ip, the sizes (bets and raises, each also
// per player, per street and per player and street: "oop-bets", "flop-raises",
// "ip-turn-bets"), add-allin, force-allin, merge, accuracy, max-iterations, threads, donk,
// compress.
const std::vector<std::string>& solveSettingNames();

// Returns the settings of a JSON object: strings as they are, booleans "true" or "false",
// numbers as JSON writes them. Throws SolverError for a value of another kind.
SolveSettings settingsOfJson(const nlohmann::json& object, SettingNames names);

// Returns the game of settings: board, pot, stack, oop and ip are needed; dead; each player's
// sizes on each street, the most particular setting given (oop-flop-bets, then flop-bets, then
// oop-bets, then bets; 33%,75%,a for bets and 2.5x for raises by default); add-allin (150%),
// force-allin (15%) and merge (10%), shares of the pot written "15%" or "15"; donk. Throws
// SolverError (or the engine's EngineError for cards and ranges) naming the setting.
solver::SolveConfig solveConfig(const SolveSettings& s, SettingNames names);

// Returns the run of settings: accuracy (0.5%), max-iterations (1000), threads (0: one per
// core), compress. Throws SolverError naming a bad one.
solver::SolveOptions solveOptions(const SolveSettings& s, SettingNames names);

// Returns the answer at a node: {"exploitability", "iterations", "seconds", "memory_bytes",
// "node": {"line", "kind" (action, chance, fold or showdown), "player" (oop, ip or null),
// "board" (by deck index), "pot", "stacks", "actions" ([{"action", "frequency"}] at an action
// node), "cards" (those that may come at a chance node), "oop" and "ip" ({"equity", "ev"}),
// "holdings" ([{"holding", "player", "weight", "strategy", "ev", "equity"}])}}.
Json solveJson(const solver::SolvedGame& game, const solver::NodeAnswer& node);

// Returns the size of a tree: action_nodes, first_street_action_nodes, betting_nodes,
// chance_nodes, terminal_nodes, oop_holdings, ip_holdings, elements, memory_bytes.
Json treeJson(const solver::TreeSize& t);

}  // namespace korvane::answers

#endif  // KORVANE_ANSWERS_SOLVE_H_
