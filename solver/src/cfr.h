// The storage of a solve and the walks of the tree over every holding at once: the CFR update
// of one player, a best response, and the values of the average strategy.
//
// A walk for player p takes at each node the other player's reach (a weight per holding: its
// range weight times the probability of its moves on the way, zero for a holding that meets a
// dealt card) and returns p's counterfactual values there: for each holding of p, the sum over
// the other's holdings that share no card with it of reach times p's value (chips won at the
// end less chips put in since the root), averaged over the cards to come. At a fold or a
// showdown this takes time linear in the holdings (prefix sums over the holdings sorted by
// strength, less what shares a card with the holding).
#ifndef KORVANE_SOLVER_CFR_H_
#define KORVANE_SOLVER_CFR_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "game.h"
#include "pool.h"

namespace korvane::solver {

// Writes bytes zeros from p, on up to threads threads in blocks of their own: the first writes
// of a large array take its pages from the system, which is slow on one thread.
void zero_fill(void* p, std::size_t bytes, int threads);

// A fixed array of n elements set to zero (on up to threads threads).
template <class T>
class ZeroedArray {
    static_assert(std::is_trivial_v<T>);

public:
    ZeroedArray() = default;
    ZeroedArray(std::size_t n, int threads) : data_(new T[n]), size_(n) {
        zero_fill(data_.get(), n * sizeof(T), threads);
    }

    std::size_t size() const { return size_; }
    T* data() { return data_.get(); }
    const T* data() const { return data_.get(); }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

private:
    std::unique_ptr<T[]> data_;
    std::size_t size_ = 0;
};

// Regrets and strategy sums, actions x holdings for each action node (the node's offset), in
// floats or in 16 bits with a scale per node.
class Storage {
public:
    // Zeroed storage for the game, set up on up to threads threads.
    Storage(const Game& game, bool compress, int threads = 1);

    bool compressed() const { return compressed_; }
    std::uint64_t bytes() const;

    // Reads a node's regrets or sums into out (count elements from its offset), or writes them.
    void read_regrets(const Node& node, std::uint64_t count, float* out) const;
    void write_regrets(const Node& node, std::uint64_t count, const float* in);
    void read_sums(const Node& node, std::uint64_t count, float* out) const;
    void write_sums(const Node& node, std::uint64_t count, const float* in);
    // In float storage, the node's arrays themselves (nullptr when compressed).
    float* regrets(const Node& node) { return compressed_ ? nullptr : &regret_[node.offset]; }
    float* sums(const Node& node) { return compressed_ ? nullptr : &sum_[node.offset]; }
    const float* sums(const Node& node) const { return compressed_ ? nullptr : &sum_[node.offset]; }

    // The raw arrays, for save and load.
    ZeroedArray<float>& float_sums() { return sum_; }
    ZeroedArray<std::uint16_t>& packed_sums() { return packed_sum_; }
    std::vector<float>& sum_scales() { return sum_scale_; }
    const ZeroedArray<float>& float_sums() const { return sum_; }
    const ZeroedArray<std::uint16_t>& packed_sums() const { return packed_sum_; }
    const std::vector<float>& sum_scales() const { return sum_scale_; }

private:
    std::uint32_t slot(const Node& node) const;
    const Game& game_;
    bool compressed_;
    ZeroedArray<float> regret_, sum_;
    ZeroedArray<std::int16_t> packed_regret_;
    ZeroedArray<std::uint16_t> packed_sum_;
    std::vector<float> regret_scale_, sum_scale_;  // per action node
    std::vector<std::uint32_t> slots_;             // node id -> action node number
};

enum class WalkKind {
    kCfr,           // update the walker's regrets and the other's strategy sums
    kBestResponse,  // the walker's best response to the other's average strategy
    kAverage,       // both players' average strategies
};

// Discounted CFR's weights after iteration t (1, 2, ...): positive regrets are scaled by
// t^a / (t^a + 1), negative ones by t^b / (t^b + 1), and the strategy sums by (t / (t + 1))^g
// before iteration t + 1 adds to them (a = 1.5, b = 0, g = 3).
struct Discount {
    float positive = 1, negative = 1, sums = 1;
    static Discount of_iteration(int t);
};

class Walker {
public:
    Walker(const Game& game, Storage& storage, Pool& pool);

    // Returns into out (the walker's holdings) p's values at node id, given the other's reach.
    // kCfr applies discount before adding iteration's regrets and sums.
    void walk(WalkKind kind, int player, std::uint32_t id, const float* reach, float* out,
              const Discount& discount = {});

    // Writes a node's average strategy (actions x holdings): sums over their total, uniform
    // where a holding has none.
    void average_strategy(const Node& node, float* out) const;

private:
    struct Pass;
    void visit(const Pass& pass, std::uint32_t id, const float* reach, float* out);
    void visit_own(const Pass& pass, const Node& n, const float* reach, float* out);
    void visit_other(const Pass& pass, const Node& n, const float* reach, float* out);
    void visit_chance(const Pass& pass, const Node& n, const float* reach, float* out);
    void fold_values(const Pass& pass, const Node& n, const float* reach, float* out) const;
    void showdown_values(const Pass& pass, const Node& n, const float* reach, float* out) const;
    void current_strategy(const Node& n, int holdings, float* out) const;

    const Game& game_;
    Storage& storage_;
    Pool& pool_;
};

}  // namespace korvane::solver

#endif  // KORVANE_SOLVER_CFR_H_
