// An exact heads-up postflop solver: two weighted ranges on a board of 3, 4 or 5 cards, a pot,
// an effective stack and the bet sizes allowed make a game tree with every turn and river card;
// counterfactual regret minimisation (discounted, over every holding at once) finds a strategy
// for every holding at every node, and an exact best response says how far it is from an
// equilibrium.
//
// The game. Out of position (OOP) acts first on every street. A street's betting: check or bet;
// facing a bet fold, call or raise; a call (or a check behind) closes the street, a fold ends the
// hand, a call of an all-in deals the rest of the board and shows down. Chips are whole numbers;
// every amount of a line is the player's total on the street ("r102": raise to 102).
//
// Values. A player's value at a node is what it takes from the pot at the end less what it puts
// in from that node on, in chips; the two players' values at a node add up to the pot there (at
// the root, to the starting pot). A holding's value is its mean over the other's holdings that
// reach the node and share no card with it (and over the cards to come); a range's value is the
// mean of its holdings' weighted by how often each pair of holdings reaches the node.
//
// Exploitability: the mean of the two players' best-response gains, a best response's value
// against the other's strategy less the strategy's own value, as a share of the starting pot:
// (BR_oop + BR_ip - pot) / 2 / pot. It is 0 exactly at an equilibrium; the figure reported is
// that of the strategy returned (the average strategy, as stored).
//
// Threads: solve runs on SolveOptions::threads workers; the same input and options give the
// same result on any number of threads (each chance node sums its cards in one fixed order).
// A SolvedGame is read-only after solve and may be queried from several threads at once.
//
// Errors: every refusal of input (a bad size, a board of 2 cards, ranges that leave no deal, a
// line no node has) throws SolverError with one line for the user; it derives from EngineError.
#ifndef KORVANE_SOLVER_SOLVER_H_
#define KORVANE_SOLVER_SOLVER_H_

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/engine/card_set.h"
#include "korvane/engine/error.h"
#include "korvane/engine/range.h"

namespace korvane::solver {

class SolverError : public EngineError {
public:
    using EngineError::EngineError;
};

enum Player : int { kOop = 0, kIp = 1 };
enum Street : int { kFlop = 0, kTurn = 1, kRiver = 2 };
inline constexpr int kStreets = 3;

// One bet or raise size.
struct BetSize {
    enum class Kind {
        kPot,        // value: a share of the pot (0.75 for "75%"); a raise adds it of the pot
                     // after the call to the call
        kGeometric,  // "e": the share of the pot that, bet on this and every later street and
                     // called, puts the stack all in on the river
        kAllIn,      // "a"
        kTimes,      // value: raises only, to value times the bet faced ("2.5x")
    };
    Kind kind;
    double value = 0;
    friend bool operator==(const BetSize&, const BetSize&) = default;
};

// Returns the sizes of text: a comma list of "N%", "e", "a", "Nx" (raises only, N > 1), or
// "none" (no sizes); blanks around items allowed. Throws SolverError naming the bad item.
std::vector<BetSize> parse_sizes(std::string_view text, bool raises);
// Returns sizes as parse_sizes reads them ("60%,e,a"; "none" for none).
std::string sizes_text(const std::vector<BetSize>& sizes);

struct StreetSizes {
    std::vector<BetSize> bets;    // when no bet stands
    std::vector<BetSize> raises;  // facing a bet
};

// The game and its tree.
struct SolveConfig {
    CardSet board;  // 3, 4 or 5 cards: the street the game starts on
    CardSet dead;   // out of both ranges and of the cards to come
    Range oop, ip;  // weighted; holdings on the board or the dead cards are left out
    int pot = 0;    // at the root, > 0
    int stack = 0;  // effective, behind, at the root, > 0
    std::array<std::array<StreetSizes, kStreets>, 2> sizes;  // [player][street]
    // Shares of the pot (0 = off). add_allin: all-in is a choice wherever the stack behind is at
    // most this share of the pot. force_allin: a bet or raise that would leave behind less than
    // this share of the pot once called is all-in. merge: of sizes closer than this share of the
    // pot, only the largest is kept.
    double add_allin = 0, force_allin = 0, merge = 0;
    // Whether OOP may lead on the turn or river into the player who bet last on the street
    // before (otherwise it checks there).
    bool donk = false;
};

// Sets the sizes of every player and street to bets and raises.
void set_all_sizes(SolveConfig& config, const std::vector<BetSize>& bets,
                   const std::vector<BetSize>& raises);

inline constexpr int kMaxThreads = 256;

// How far a run has come, given to SolveOptions::progress.
struct SolveProgress {
    int iterations;
    double exploitability;  // share of the pot, at the last measure (negative before the first)
    double seconds;
    bool measured;  // whether the exploitability was measured after this iteration
};

struct SolveOptions {
    double accuracy = 0.005;    // stop once the exploitability is at most this share of the pot
    int max_iterations = 1000;  // stop after this many
    double seconds = 0;         // stop after about this long (0: no limit)
    int threads = 0;            // workers; 0 means one per core; at most kMaxThreads
    bool compress = false;      // regrets and strategy sums in 16 bits
    bool isomorphism = true;    // suit symmetry at chance nodes, where the input has it
    // Measure the exploitability every this many iterations (0: chosen from the accuracy and
    // the progress of the measures); it is always measured at the end.
    int check_every = 0;
    // If set and it becomes true, the run stops after the iteration under way, keeping it.
    const std::atomic<bool>* stop = nullptr;
    // If set, called on the calling thread after every iteration (a measure included, when
    // one is taken); returning false stops the run, the exploitability measured first.
    std::function<bool(const SolveProgress&)> progress;
};

// The size of a game's tree, known before its storage is allocated.
struct TreeSize {
    std::uint64_t action_nodes = 0;
    std::uint64_t first_street_action_nodes = 0;  // before any card is dealt
    std::uint64_t betting_nodes = 0;  // action nodes of the tree with one card per chance node
    std::uint64_t chance_nodes = 0;
    std::uint64_t terminal_nodes = 0;
    std::uint64_t elements = 0;      // regrets (and strategy sums) stored: actions x holdings
    std::uint64_t memory_bytes = 0;  // storage of the solve in the mode asked, tree included
    int oop_holdings = 0, ip_holdings = 0;
};

// Returns the size of the tree of config (and options.isomorphism and compress). Throws
// SolverError as solve does for bad input.
TreeSize tree_size(const SolveConfig& config, const SolveOptions& options = {});

// One move at a node, by its token: "x" check, "c" call, "f" fold, "bN" bet N, "rN" raise to N,
// "a" all-in (a bet or raise of the whole stack).
struct Move {
    enum class Kind { kFold, kCheck, kCall, kBet, kRaise, kAllIn };
    Kind kind;
    int amount = 0;  // the player's total on the street after the move (0 for f and x)
    std::string token() const;
};

struct HoldingAnswer {
    int holding;                   // the engine's holding number
    double weight;                 // how often it reaches the node: range weight x strategy
    std::vector<double> strategy;  // the acting player's: a frequency per move; else empty
    double ev;                     // chips, as the values above
    double equity;                 // share of the pot it wins at showdown with every runout
};

struct PlayerAnswer {
    double weight;                        // of the range at the node
    double equity;                        // of the range against the other's
    double ev;                            // chips; oop.ev + ip.ev = pot
    std::vector<HoldingAnswer> holdings;  // those that reach the node, in the engine's order
};

struct NodeAnswer {
    enum class Kind { kAction, kChance, kFold, kShowdown };
    Kind kind;
    std::string line;                     // the line in canonical tokens
    int player = -1;                      // who acts at an action node; -1 otherwise
    int street;                           // of the board at the node
    CardSet board;                        // with the cards of the line
    int pot;                              // every chip in
    std::array<int, 2> stacks;            // behind
    std::vector<Move> moves;              // at an action node
    std::vector<double> frequencies;      // the acting range's, per move
    std::vector<std::string> cards;       // at a chance node, the cards that may come
    std::array<PlayerAnswer, 2> players;  // [kOop], [kIp]
};

class Solution;  // the tree, its storage, the deal

// A solved game: the strategy, its exploitability, and the answer at any node.
class SolvedGame {
public:
    SolvedGame(SolvedGame&&) noexcept;
    SolvedGame& operator=(SolvedGame&&) noexcept;
    ~SolvedGame();

    const SolveConfig& config() const;
    double exploitability() const;  // share of the pot
    int iterations() const;
    double seconds() const;              // of the solve
    std::uint64_t memory_bytes() const;  // of the storage and the tree
    bool compressed() const;

    // Returns each player's value at the root (chips) against the other's average strategy:
    // of a best response, and of its own average strategy. The strategies' values add up to the
    // pot; exploitability() is (best_response[0] + best_response[1] - pot) / 2 / pot.
    struct RootValues {
        std::array<double, 2> best_response;
        std::array<double, 2> strategy;
    };
    RootValues root_values() const;

    // Returns the answer at the node of line: tokens separated by blanks, moves as Move::token
    // writes them ("bN%" and "rNx" also pick the nearest size) and a card where one is dealt;
    // "" is the root. Throws SolverError naming the first token that no node has, with the
    // tokens that are open there.
    NodeAnswer node(std::string_view line) const;

    // Writes the game to a file that load reads back; throws SolverError when it cannot.
    void save(const std::string& path) const;
    static SolvedGame load(const std::string& path);

    explicit SolvedGame(std::unique_ptr<Solution> solution);

private:
    std::unique_ptr<Solution> solution_;
};

// Returns the solved game of config: iterations until the exploitability is at most
// options.accuracy, options.max_iterations, options.seconds, options.stop or progress's false,
// whichever comes first (at least one iteration). Throws SolverError for a board of other than
// 3, 4 or 5 cards, a board and dead cards that meet, a pot or stack not positive, a range with
// no live holding, ranges that leave no deal, a thread count negative or above kMaxThreads, a
// negative iteration cap, or a tree too large to store.
SolvedGame solve(const SolveConfig& config, const SolveOptions& options = {});

}  // namespace korvane::solver

#endif  // KORVANE_SOLVER_SOLVER_H_
