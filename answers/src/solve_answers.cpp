// A solve's settings and answers.
#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "korvane/answers/answers.h"
#include "korvane/answers/solve.h"
#include "korvane/core/deck_index.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/range.h"
#include "korvane/solver/solver.h"

namespace korvane::answers {
namespace {

using solver::HoldingAnswer;
using solver::NodeAnswer;
using solver::SolveConfig;
using solver::SolveOptions;
using solver::SolverError;

// Spells a setting for a message as its user wrote it: pot becomes --pot on the command line and
// "pot" with its quotes for the API.
std::string named(const std::string& name, SettingNames names) {
    return names == SettingNames::kOptions ? "--" + name : "\"" + name + "\"";
}

// Treats an empty value like an absent one, so a caller that gets a pointer may count on at least
// one character. The pointer leads into s and holds as long as that entry is neither changed nor
// removed.
const std::string* given(const SolveSettings& s, const std::string& name) {
    const auto found = s.find(name);
    return found == s.end() || found->second.empty() ? nullptr : &found->second;
}

// The exact text "true" switches a flag on; another text, such as "1", counts as off and is not
// refused.
bool flag(const SolveSettings& s, const std::string& name) {
    const std::string* v = given(s, name);
    return v != nullptr && *v == "true";
}

// Returns the fallback unchecked when the setting is absent; least applies to a given text alone.
// solveConfig depends on this, passing a fallback of 0 where the least is 1.
int wholeNumber(const SolveSettings& s, const std::string& name, int fallback, int least,
                SettingNames names) {
    const std::string* text = given(s, name);
    if (text == nullptr) return fallback;
    std::size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(*text, &used);
    } catch (const std::exception&) {
        // std::stoi throws both for text that is no number and for one too large for an int.
        // Setting used to 0 sends both to the refusal below.
        used = 0;
    }
    // Comparing used with the length refuses trailing text: for "12x" two of three characters are
    // read, and for "100.0" three of five.
    if (used == 0 || used != text->size() || n < least)
        throw SolverError(named(name, names) + " takes a whole number of at least " +
                          std::to_string(least) + ", got \"" + *text + "\"");
    return n;
}

// Returns a share of the pot: "150%" (or "150") is 1.5.
double share(const SolveSettings& s, const std::string& name, double fallback, SettingNames names) {
    const std::string* given_text = given(s, name);
    if (given_text == nullptr) return fallback;
    std::string text = *given_text;
    // back() needs a character to look at, which given() ensures. A lone "%" becomes empty here,
    // and std::stod then throws, so it is refused like other text that is no number.
    if (text.back() == '%') text.pop_back();
    std::size_t used = 0;
    double v = -1;
    try {
        v = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Written as a negation so that NaN, which std::stod reads from "nan", is refused as well: a
    // comparison with NaN is false. The message quotes the text as given, with its percent sign.
    if (used == 0 || used != text.size() || !(v >= 0))
        throw SolverError(named(name, names) + " takes a share of the pot such as 15%, got \"" +
                          *given_text + "\"");
    // Text is in percent while the fallback is a fraction already, which is why the fallback
    // returns above without this division: "15%" and "15" both give 0.15.
    return v / 100;
}

// The reference leads into s, so s must outlive it. The hint about --load is added for the command
// line alone, as it names an option.
const std::string& need(const SolveSettings& s, const std::string& name, SettingNames names) {
    const std::string* v = given(s, name);
    if (v == nullptr)
        throw SolverError("solve needs " + named(name, names) +
                          (names == SettingNames::kOptions ? " (or --load FILE)" : ""));
    return *v;
}

// Returns "a-b".
std::string dashed(const std::string& a, const std::string& b) {
    std::string out = a;
    out += '-';
    out += b;
    return out;
}

// Returns the sizes of a player on a street: the most particular setting given.
std::string sizesOf(const SolveSettings& s, const std::string& who, const std::string& street,
                    const std::string& kind) {
    // The street counts for more than the player. With both flop-bets and oop-bets given, oop
    // takes flop-bets on the flop, and on the turn, where neither oop-turn-bets nor turn-bets is
    // set, oop-bets.
    for (const std::string& name :
         {dashed(dashed(who, street), kind), dashed(street, kind), dashed(who, kind), kind})
        if (const std::string* v = given(s, name)) return *v;
    return kind == "bets" ? "33%,75%,a" : "2.5x";
}

// The position is the street's number in SolveConfig's sizes. These words also form the setting
// names, both in sizesOf and in solveSettingNames, so the two agree.
const char* const kStreetNames[] = {"flop", "turn", "river"};
// The position is the player's number wherever a player is an index: 0 is oop and 1 is ip, in the
// sizes of the game and in the players of a node's answer.
const char* const kWho[] = {"oop", "ip"};

}  // namespace

const std::vector<std::string>& solveSettingNames() {
    // Built on the first call and kept, so the reference stays good for the rest of the program.
    // Each kind adds 12 names: itself, 2 by player, 3 by street and 6 by both. With the 6 before
    // them and the 8 after, that makes 38.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"board", "dead", "pot", "stack", "oop", "ip"};
        for (const char* kind : {"bets", "raises"}) {
            n.emplace_back(kind);
            for (const char* who : kWho) n.push_back(std::string(who) + "-" + kind);
            for (const char* street : kStreetNames) n.push_back(std::string(street) + "-" + kind);
            for (const char* who : kWho)
                for (const char* street : kStreetNames)
                    n.push_back(std::string(who) + "-" + street + "-" + kind);
        }
        n.insert(n.end(), {"add-allin", "force-allin", "merge", "accuracy", "max-iterations",
                           "threads", "donk", "compress"});
        return n;
    }();
    return names;
}

// Turns each value into text so that an API request passes through the same parsers as the command
// line. The number 100 becomes "100", while 100.0 becomes "100.0", which wholeNumber refuses.
// Null, arrays and objects are errors. Keys are taken as they come, without a look at
// solveSettingNames.
SolveSettings settingsOfJson(const nlohmann::json& object, SettingNames names) {
    SolveSettings s;
    for (const auto& [key, v] : object.items()) {
        if (v.is_string())
            s[key] = v.get<std::string>();
        else if (v.is_boolean())
            s[key] = v.get<bool>() ? "true" : "false";
        else if (v.is_number())
            s[key] = v.dump();
        else
            throw SolverError(named(key, names) +
                              " takes a string, a number or true or false, got " + v.dump());
    }
    return s;
}

SolveConfig solveConfig(const SolveSettings& s, SettingNames names) {
    SolveConfig c;
    c.board = CardSet::of_indexes(parse_cards(need(s, "board", names)));
    if (const std::string* dead = given(s, "dead"))
        c.dead = CardSet::of_indexes(parse_cards(*dead));
    // These two calls are for their exceptions: wholeNumber would return its fallback of 0 for a
    // missing setting instead of complaining.
    need(s, "pot", names);
    need(s, "stack", names);
    c.pot = wholeNumber(s, "pot", 0, 1, names);
    c.stack = wholeNumber(s, "stack", 0, 1, names);
    c.oop = Range::parse(need(s, "oop", names));
    c.ip = Range::parse(need(s, "ip", names));
    // Fills each street for both players, also those a turn or river board has already passed.
    // Each entry holds the bets first and the raises second, and the last argument of parse_sizes
    // tells it which of the two it reads.
    for (int p = 0; p < 2; ++p)
        for (int street = 0; street < solver::kStreets; ++street)
            c.sizes[p][street] = {
                solver::parse_sizes(sizesOf(s, kWho[p], kStreetNames[street], "bets"), false),
                solver::parse_sizes(sizesOf(s, kWho[p], kStreetNames[street], "raises"), true)};
    c.add_allin = share(s, "add-allin", 1.5, names);
    c.force_allin = share(s, "force-allin", 0.15, names);
    c.merge = share(s, "merge", 0.10, names);
    c.donk = flag(s, "donk");
    return c;
}

SolveOptions solveOptions(const SolveSettings& s, SettingNames names) {
    SolveOptions o;
    // Accuracy is read as a percentage like the other shares, so "0.5" and "0.5%" both mean 0.005,
    // the same as the default.
    o.accuracy = share(s, "accuracy", 0.005, names);
    o.max_iterations = wholeNumber(s, "max-iterations", 1000, 1, names);
    // The least is 0 here, not 1, because 0 is a valid setting that leaves the number of threads
    // to the solver.
    o.threads = wholeNumber(s, "threads", 0, 0, names);
    o.compress = flag(s, "compress");
    return o;
}

// Joins the figures of the run, taken from the game, with the answer at one node. The holdings of
// both players go into one list, those of oop first, each marked with its player.
Json solveJson(const solver::SolvedGame& game, const NodeAnswer& n) {
    // Indexed by the numeric value of the node's kind, so the words must stay in the order of that
    // enumeration.
    static const char* const kKinds[] = {"action", "chance", "fold", "showdown"};
    Json actions = Json::array();
    // moves and frequencies run side by side: entry m of each belongs to the same action. A node
    // without moves gives an empty array, so the key is there for each kind of node.
    for (std::size_t m = 0; m < n.moves.size(); ++m)
        actions.push_back({{"action", n.moves[m].token()}, {"frequency", n.frequencies[m]}});
    Json holdings = Json::array();
    for (int p = 0; p < 2; ++p)
        for (const HoldingAnswer& h : n.players[p].holdings)
            holdings.push_back({{"holding", holdingName(h.holding)},
                                {"player", kWho[p]},
                                {"weight", h.weight},
                                {"strategy", h.strategy},
                                {"ev", h.ev},
                                {"equity", h.equity}});
    // A negative player means that nobody is to act; it becomes null and must be tested before it
    // is used as an index into kWho.
    Json node = {{"line", n.line},
                 {"kind", kKinds[static_cast<int>(n.kind)]},
                 {"player", n.player < 0 ? Json(nullptr) : Json(kWho[n.player])},
                 {"board", cardsJson(n.board.indexes())},
                 {"pot", n.pot},
                 {"stacks", {n.stacks[0], n.stacks[1]}},
                 {"actions", actions},
                 {"cards", n.cards},
                 {"oop", {{"equity", n.players[0].equity}, {"ev", n.players[0].ev}}},
                 {"ip", {{"equity", n.players[1].equity}, {"ev", n.players[1].ev}}},
                 {"holdings", holdings}};
    return {{"exploitability", game.exploitability()},
            {"iterations", game.iterations()},
            {"seconds", game.seconds()},
            {"memory_bytes", game.memory_bytes()},
            {"node", node}};
}

Json treeJson(const solver::TreeSize& t) {
    return {{"action_nodes", t.action_nodes},
            {"first_street_action_nodes", t.first_street_action_nodes},
            {"betting_nodes", t.betting_nodes},
            {"chance_nodes", t.chance_nodes},
            {"terminal_nodes", t.terminal_nodes},
            {"oop_holdings", t.oop_holdings},
            {"ip_holdings", t.ip_holdings},
            {"elements", t.elements},
            {"memory_bytes", t.memory_bytes}};
}

}  // namespace korvane::answers
