// korvane.solve and korvane.SolvedGame: the solver with the settings of korvane-hand solve, run
// without the GIL, with a progress callback and Ctrl-C heard after every iteration; the answer
// at a node as a dict of numpy arrays by holding.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bindings.h"
#include "cards.h"
#include "korvane/answers/answers.h"
#include "korvane/answers/solve.h"
#include "korvane/engine/error.h"
#include "korvane/solver/solver.h"

namespace korvane::python {
namespace {

using answers::SolveSettings;
using solver::NodeAnswer;
using solver::SolvedGame;

// Returns a setting's text from a Python value: a string as it is, True and False as "true"
// and "false", a number as Python writes it (shares in percent, as korvane-hand reads "0.5"), a
// list of strings joined by commas (sizes: ["60%", "e", "a"]), a korvane.Range by its text.
std::string settingText(const std::string& name, const py::handle& value) {
    // This test must come before the one for int, because Python's bool is a subclass of int: True
    // would otherwise be written as "True" and not as "true".
    if (py::isinstance<py::bool_>(value)) return value.cast<bool>() ? "true" : "false";
    if (py::isinstance<py::str>(value)) return value.cast<std::string>();
    if (py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value))
        return py::str(value).cast<std::string>();
    // The range reaches the solver as text and is parsed again there, so this relies on the
    // canonical form reading back to an equal range.
    if (py::isinstance<Range>(value)) return value.cast<const Range&>().to_string();
    if (py::isinstance<py::list>(value) || py::isinstance<py::tuple>(value)) {
        std::string joined;
        for (const py::handle item : value) {
            if (!py::isinstance<py::str>(item))
                throw py::type_error("the setting " + name + " takes strings in its list");
            // The comma goes in only once there is text before it, so ["60%", "e"] becomes "60%,e"
            // with no comma at either end. An empty list gives an empty text.
            joined += (joined.empty() ? "" : ",") + item.cast<std::string>();
        }
        return joined;
    }
    // None does not get here from a config dict, since addSettings drops it before asking for its
    // text.
    throw py::type_error("the setting " + name +
                         " takes a string, a number, a bool or a list, got " +
                         py::str(py::type::of(value)).cast<std::string>());
}

// Adds the settings of a dict to s: names with "-" or "_" ("add_allin" is "add-allin"), each
// one of the game's or the run's; None leaves a setting out.
void addSettings(SolveSettings& s, const py::dict& config) {
    const std::vector<std::string>& known = answers::solveSettingNames();
    for (const auto& [key, value] : config) {
        std::string name = py::str(key).cast<std::string>();
        // Renaming before the lookup makes "add_allin" and "add-allin" one setting. If a dict
        // holds both, the one that comes later in it overwrites the other.
        for (char& c : name)
            if (c == '_') c = '-';
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw py::value_error("unknown setting \"" + name + "\"");
        // None is dropped only after the name has been checked, so a misspelled name raises even
        // when its value is None.
        if (!value.is_none()) s[name] = settingText(name, value);
    }
}

// The solver's progress hook while the GIL is released: after every iteration it takes the
// GIL back to run pending signal handlers (Ctrl-C's KeyboardInterrupt among them) and, after a
// measure, the caller's callable. When either raises, it keeps the Python error and asks the
// solver to stop.
class Progress {
public:
    explicit Progress(py::object callable) : callable_(std::move(callable)) {}

    bool operator()(const solver::SolveProgress& p) {
        // Held until the function returns, because the callable, its arguments and the error kept
        // in the catch block are all Python objects. It is released again before the solver goes
        // on.
        const py::gil_scoped_acquire locked;
        try {
            // A nonzero result means a signal handler has raised and left its error set in the
            // interpreter; error_already_set takes that error over, so that it follows the same
            // path as one from the callable. Python runs signal handlers only on its main thread,
            // so a solve called from another thread does not hear Ctrl-C here.
            if (PyErr_CheckSignals() != 0) throw py::error_already_set();
            // The signal check above comes first and does not depend on this condition, so a run
            // without a callable, or between two measures, can still be interrupted.
            if (p.measured && !callable_.is_none())
                callable_(p.iterations, p.exploitability, p.seconds);
            return true;
        } catch (py::error_already_set& e) {
            // The error is kept here instead of being thrown through the solver's own frames, and
            // solve raises it once the run has ended.
            failure_ = std::move(e);
            return false;
        }
    }

    // Returns a reference so that solve can move the error out when it throws it.
    std::optional<py::error_already_set>& failure() { return failure_; }

private:
    // Dropping this reference changes a Python reference count, which needs the GIL. In solve the
    // hook is created before the GIL is released and destroyed after it is taken back.
    py::object callable_;
    std::optional<py::error_already_set> failure_;
};

// Reads every setting while the GIL is held, since the dict and its values are Python objects,
// then runs the solver on plain C++ data with the GIL released. A bad setting therefore raises
// before any solving starts.
SolvedGame solve(const py::dict& config, const py::object& progress) {
    SolveSettings s;
    addSettings(s, config);
    const solver::SolveConfig game = answers::solveConfig(s, answers::SettingNames::kKeys);
    solver::SolveOptions options = answers::solveOptions(s, answers::SettingNames::kKeys);
    Progress hook(progress);
    // The lambda refers to the hook in this frame, so an error stored during the run is the one
    // checked after it.
    options.progress = [&hook](const solver::SolveProgress& p) { return hook(p); };
    // An optional lets the game be constructed inside the block that runs without the GIL and
    // still outlive that block.
    std::optional<SolvedGame> solved;
    {
        // If the solver throws, unwinding this guard takes the GIL back before pybind11 turns the
        // exception into a Python one.
        const py::gil_scoped_release unlocked;
        solved.emplace(solver::solve(game, options));
    }
    // A run stopped by the hook raises the hook's error; what it found is dropped with it.
    if (hook.failure()) throw std::move(*hook.failure());
    // The move is explicit because the contents of an optional are not moved automatically on
    // return.
    return std::move(*solved);
}

// Indexed by the numeric value of the node's kind, so the order must follow that enumeration; a
// new kind needs its name added here.
const char* const kKinds[] = {"action", "chance", "fold", "showdown"};
// Indexed by the node's street number, with the flop at 0.
const char* const kStreets[] = {"flop", "turn", "river"};

// Builds one player's part of a node as parallel columns: index i means the same holding in the
// names and in each array, so a caller can filter them together.
py::dict playerDict(const solver::PlayerAnswer& p, std::size_t moves, bool acting) {
    const auto n = static_cast<py::ssize_t>(p.holdings.size());
    std::vector<std::string> names;
    py::array_t<double> weights(n), evs(n), equities(n);
    // The strategy has two dimensions for both players, so the key can be read without testing who
    // acts. With 3 holdings and 2 moves its shape is (3, 2) for the acting player and (3, 0) for
    // the other.
    py::array_t<double> strategy({n, static_cast<py::ssize_t>(acting ? moves : 0)});
    auto w = weights.mutable_unchecked<1>();
    auto v = evs.mutable_unchecked<1>();
    auto q = equities.mutable_unchecked<1>();
    auto f = strategy.mutable_unchecked<2>();
    for (py::ssize_t i = 0; i < n; ++i) {
        const solver::HoldingAnswer& h = p.holdings[static_cast<std::size_t>(i)];
        names.push_back(answers::holdingName(h.holding));
        w(i) = h.weight;
        v(i) = h.ev;
        q(i) = h.equity;
        // A holding's strategy is read only for the acting player, and must then have an entry for
        // each move. The other player's array has no columns to write to, and the view would not
        // catch a write outside it.
        if (acting)
            for (std::size_t m = 0; m < moves; ++m)
                f(i, static_cast<py::ssize_t>(m)) = h.strategy[m];
    }
    py::dict d;
    d["weight"] = p.weight;
    d["equity"] = p.equity;
    d["ev"] = p.ev;
    d["holdings"] = names;
    d["weights"] = weights;
    d["strategy"] = strategy;
    d["evs"] = evs;
    d["equities"] = equities;
    return d;
}

py::dict nodeDict(const SolvedGame& game, const std::string& line) {
    // The node is looked up once and everything below is copied from this answer, so the dict
    // stays valid without the game.
    const NodeAnswer a = game.node(line);
    py::dict d;
    d["line"] = a.line;
    d["kind"] = kKinds[static_cast<int>(a.kind)];
    // A negative player means that nobody acts at the node. Wrapping None in py::object gives both
    // branches of the conditional a common type, which py::none and py::str lack.
    d["player"] = a.player < 0 ? py::object(py::none()) : py::str(a.player == 0 ? "oop" : "ip");
    d["street"] = kStreets[a.street];
    d["board"] = namesOf(a.board.indexes());
    d["pot"] = a.pot;
    d["stacks"] = std::vector<int>{a.stacks[0], a.stacks[1]};
    std::vector<std::string> tokens;
    for (const solver::Move& m : a.moves) tokens.push_back(m.token());
    d["actions"] = tokens;
    py::array_t<double> frequencies(static_cast<py::ssize_t>(a.frequencies.size()));
    std::copy(a.frequencies.begin(), a.frequencies.end(), frequencies.mutable_data());
    d["frequencies"] = frequencies;
    d["cards"] = a.cards;
    // Player 0 is oop and player 1 is ip, as in the stacks. When nobody acts, the comparison with
    // a.player is false for both, so neither gets strategy columns.
    for (int p = 0; p < 2; ++p)
        d[p == 0 ? "oop" : "ip"] = playerDict(a.players[p], a.moves.size(), p == a.player);
    return d;
}

}  // namespace

void bindSolve(py::module_& m) {
    // No constructor is registered, so Python code gets a SolvedGame only from korvane.solve or
    // SolvedGame.load.
    py::class_<SolvedGame>(m, "SolvedGame", R"doc(A solved heads-up game: korvane.solve returns one,
SolvedGame.load reads one back. Read-only; its methods may run on several threads at once.)doc")
        .def_property_readonly("exploitability", &SolvedGame::exploitability,
                               "The mean of the two players' best-response gains against the "
                               "strategy returned, as a share of the pot at the root.")
        .def_property_readonly("iterations", &SolvedGame::iterations)
        .def_property_readonly("seconds", &SolvedGame::seconds, "The solve's wall time.")
        .def_property_readonly("memory_bytes", &SolvedGame::memory_bytes,
                               "The storage of the regrets and strategy sums, and the tree.")
        .def_property_readonly("compressed", &SolvedGame::compressed)
        .def(
            "root_values",
            [](const SolvedGame& g) {
                const SolvedGame::RootValues v = g.root_values();
                py::dict d;
                // Both pairs are in the order oop, ip. With a pot of 100 and best responses worth
                // 52 and 49, the exploitability is (101 - 100) / 2 / 100 = 0.005 of the pot.
                d["best_response"] = std::vector<double>{v.best_response[0], v.best_response[1]};
                d["strategy"] = std::vector<double>{v.strategy[0], v.strategy[1]};
                return d;
            },
            R"doc(Returns each player's value at the root in chips, [oop, ip], against the other's
strategy: "best_response" (a best response's) and "strategy" (its own strategy's; the two add up
to the pot). exploitability is (sum of best_response - pot) / 2 / pot.)doc")
        .def("node", &nodeDict, py::arg("line") = "",
             R"doc(Returns the node of line as a dict: the line's moves and cards from the root, by
tokens x, c, f, bN, rN, a and a card for each turn or river dealt ("x b41 c Qs"; "b75%" and
"r2.5x" pick the nearest size); "" is the root. Keys: "line" (canonical), "kind" ("action",
"chance", "fold" or "showdown"), "player" ("oop", "ip" or None), "street", "board", "pot",
"stacks" ([oop, ip] behind), "actions" (tokens), "frequencies" (the acting range's, per action),
"cards" (at a chance node, those that may come), and "oop" and "ip": each a dict of "weight",
"equity" and "ev" (the range's; the two evs add up to the pot), "holdings" (the names of those
that reach the node), and numpy arrays by holding: "weights" (how often each reaches it),
"strategy" (holdings x actions, for the acting player; no columns for the other), "evs" (chips)
and "equities". Raises ValueError for a line no node has, naming the tokens open there.)doc")
        .def("save", &SolvedGame::save, py::arg("path"),
             "Writes the game to a file that SolvedGame.load (and korvane-hand solve --load) "
             "reads back.")
        .def_static("load", &SolvedGame::load, py::arg("path"),
                    "Returns the game saved in path; raises ValueError when it cannot.");

    // SolvedGame is registered above before this function that returns it, so the generated
    // signature shows its Python name. The default None for progress is what the hook tests for
    // before it calls anything.
    m.def("solve", &solve, py::arg("config"), py::arg("progress") = py::none(),
          R"doc(Returns the solved game (a korvane.SolvedGame) of a heads-up pot after the flop.

config is a dict of korvane-hand solve's settings, by the names of its options and of its
--config file (with "-" or "_": "add_allin" is "add-allin"; None leaves one out). The game: "board" (3, 4 or 5 cards), "dead", "pot", "stack" (effective,
behind), "oop" and "ip" (ranges: text or korvane.Range); the sizes "bets" and "raises" (both
players, every street; a comma list or a list of "N%", "e", "a", "Nx" or "none") and the more
particular "oop_bets", "turn_bets", "ip_river_raises"...; "add_allin", "force_allin" and "merge"
(shares of the pot in percent: "150%" or 150); "donk" (bool). The run: "accuracy" (in percent,
"0.5%" or 0.5; the default), "max_iterations" (1000), "threads" (0: one per core), "compress"
(16-bit storage). Runs without the GIL. progress, if given, is called as
progress(iterations, exploitability, seconds) on the calling thread after each measure; an
exception it raises, or Ctrl-C (heard after every iteration), stops the run and propagates.
Raises ValueError for an unknown setting or one that does not read, with korvane-hand's
message, and TypeError for a value of another type.)doc");
}

}  // namespace korvane::python
