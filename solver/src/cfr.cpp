// The walks of the tree. Each node takes the other player's reach and returns the walker's
// values; the vectors live on a stack of scratch memory of the thread that runs the node, and a
// chance node runs its cards on the pool, each into a vector of its own, summed in card order.
#include "cfr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <thread>

#include "kernels.h"

namespace korvane::solver {
namespace {

// Scratch floats of one thread, taken and given back in stack order; a block once allocated
// stays, so that the pointers handed out stay valid until given back.
class Arena {
public:
    // A position in the arena: the block in use and the floats already taken from it. Going back
    // to a mark gives back everything taken after it, so marks have to be released in the reverse
    // of the order they were made.
    struct Mark {
        std::size_t block, used;
    };
    Mark mark() const { return {block_, used_}; }
    void release(Mark m) {
        block_ = m.block;
        used_ = m.used;
    }
    float* take(std::size_t n) {
        // Rounds up to a multiple of 16 floats, so a request for 20 takes 32. The memory isn't
        // cleared: callers get whatever the last user left there.
        n = (n + 15) & ~std::size_t{15};  // 64-byte steps
        // A request never spans two blocks. If the rest of this block is too short, that tail
        // stays unused until a release goes back before it, and the search moves on to blocks kept
        // from earlier, deeper use.
        while (block_ < blocks_.size() && used_ + n > sizes_[block_]) {
            ++block_;
            used_ = 0;
        }
        if (block_ == blocks_.size()) {
            // A new block holds at least 2^20 floats, or the whole request if that is larger, so
            // any request fits in a block of its own.
            const std::size_t size = std::max<std::size_t>(n, std::size_t{1} << 20);
            blocks_.emplace_back(new float[size]);
            sizes_.push_back(size);
            used_ = 0;
        }
        float* p = blocks_[block_].get() + used_;
        used_ += n;
        return p;
    }

private:
    std::vector<std::unique_ptr<float[]>> blocks_;
    std::vector<std::size_t> sizes_;
    std::size_t block_ = 0, used_ = 0;
};

Arena& arena() {
    // One arena for each thread, so taking scratch needs no lock. Another thread may still write
    // through a pointer from here, as the pool's steps do, while the scope that took it is open.
    thread_local Arena a;
    return a;
}

// Scratch of the running thread for one scope.
class Scratch {
public:
    Scratch() : mark_(arena().mark()) {}
    ~Scratch() { arena().release(mark_); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    // This takes from the thread's arena, not from this object. Memory taken through an outer
    // Scratch while an inner one is alive on the same thread would be given back when the inner
    // one ends.
    float* take(std::size_t n) { return arena().take(n); }

private:
    Arena::Mark mark_;
};

// A chance node with fewer nodes below than this deals its cards on the thread that reaches
// it; an action node with at least kForkNodes below walks its moves on the pool.
constexpr std::uint32_t kParallelNodes = 256;
constexpr std::uint32_t kForkNodes = 4096;

// Used to cut a walk short: where no holding of the other player arrives, every value below is
// zero.
bool any_positive(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (v[i] > 0) return true;
    return false;
}

}  // namespace

// Factors for iteration t, counted from 1. At t = 1 they are 0.5, 0.5 and 0.125; at t = 4, where
// t^1.5 is 8, they are 8/9, 0.5 and 0.8^3 = 0.512. With t = 0 the positive and sums factors would
// be 0 and wipe what was gathered.
Discount Discount::of_iteration(int t) {
    // alpha 1.5 and beta 0, as Brown and Sandholm found best in poker, and gamma 3, which on
    // the benchmarks' spots reaches their targets in 5 to 10 % fewer iterations than their 2.
    const double tt = t;
    const double ta = std::pow(tt, 1.5);
    Discount d;
    d.positive = static_cast<float>(ta / (ta + 1));
    // With beta 0, t^0 / (t^0 + 1) is one half at any t.
    d.negative = 0.5f;
    d.sums = static_cast<float>(std::pow(tt / (tt + 1), 3.0));
    return d;
}

// ---- Storage ----------------------------------------------------------------------------------

void zero_fill(void* p, std::size_t bytes, int threads) {
    if (bytes == 0) return;
    // Below this a thread of its own is not worth starting.
    constexpr std::size_t kBlock = std::size_t{32} << 20;
    // One block for each full 32 MiB, at least one and at most the thread count: 100 MiB with 8
    // threads gives 3 blocks. A thread count below 1 is taken as 1.
    const auto blocks = static_cast<std::size_t>(
        std::clamp<std::size_t>(bytes / kBlock, 1, static_cast<std::size_t>(std::max(1, threads))));
    auto* bytes_at = static_cast<unsigned char*>(p);
    const std::size_t step = (bytes + blocks - 1) / blocks;
    std::vector<std::thread> helpers;
    for (std::size_t b = 1; b < blocks; ++b) {
        const std::size_t begin = b * step;
        // The step is rounded up, so a late block could begin past the end; without this test
        // bytes - begin would wrap round to a huge length.
        if (begin < bytes)
            helpers.emplace_back(
                [=] { std::memset(bytes_at + begin, 0, std::min(step, bytes - begin)); });
    }
    // The calling thread clears the first block itself, then waits for the helpers, so all the
    // memory is zero on return.
    std::memset(bytes_at, 0, std::min(step, bytes));
    for (std::thread& t : helpers) t.join();
}

Storage::Storage(const Game& game, bool compress, int threads)
    : game_(game), compressed_(compress) {
    const std::uint64_t n = game.elements();
    if (compressed_) {
        std::uint32_t actions = 0;
        // Maps a node's id to its place in the two scale arrays, which have one entry per action
        // node. Other nodes keep 0, which is also the first action node's slot, so slot() means
        // something for action nodes only.
        slots_.assign(game.nodes().size(), 0);
        for (std::size_t id = 0; id < game.nodes().size(); ++id)
            if (game.nodes()[id].kind == NodeKind::kAction) slots_[id] = actions++;
        packed_regret_ = ZeroedArray<std::int16_t>(n, threads);
        packed_sum_ = ZeroedArray<std::uint16_t>(n, threads);
        // A scale of 0 makes a node that was never written read back as all zeros.
        regret_scale_.assign(actions, 0.0f);
        sum_scale_.assign(actions, 0.0f);
    } else {
        regret_ = ZeroedArray<float>(n, threads);
        sum_ = ZeroedArray<float>(n, threads);
    }
}

std::uint64_t Storage::bytes() const {
    return regret_.size() * sizeof(float) + sum_.size() * sizeof(float) +
           packed_regret_.size() * sizeof(std::int16_t) +
           packed_sum_.size() * sizeof(std::uint16_t) +
           (regret_scale_.size() + sum_scale_.size()) * sizeof(float) +
           slots_.size() * sizeof(std::uint32_t);
}

// Finds the id from the node's address, so the reference must be to an element of the game's own
// node array. A copy of the node would give a meaningless index. The table is filled only in
// compressed storage.
std::uint32_t Storage::slot(const Node& node) const {
    return slots_[static_cast<std::size_t>(&node - game_.nodes().data())];
}

void Storage::read_regrets(const Node& node, std::uint64_t count, float* out) const {
    if (!compressed_) {
        std::copy_n(&regret_[node.offset], count, out);
        return;
    }
    const float scale = regret_scale_[slot(node)];
    const std::int16_t* q = &packed_regret_[node.offset];
    for (std::uint64_t k = 0; k < count; ++k) out[k] = static_cast<float>(q[k]) * scale;
}

// Compressed regrets share one scale per node, set by the largest magnitude. If that is 65534 the
// scale is 2, so -7.2 is stored as -4 and reads back as -8: small regrets beside a large one lose
// the most precision. All count values must be written together, since a new scale changes the
// meaning of every packed number at the node.
void Storage::write_regrets(const Node& node, std::uint64_t count, const float* in) {
    if (!compressed_) {
        std::copy_n(in, count, &regret_[node.offset]);
        return;
    }
    float top = 0;
    for (std::uint64_t k = 0; k < count; ++k) top = std::max(top, std::fabs(in[k]));
    const float scale = top / 32767.0f;
    regret_scale_[slot(node)] = scale;
    // With all regrets zero the scale is 0; this avoids dividing by it and stores zeros.
    const float inv = top > 0 ? 1.0f / scale : 0.0f;
    std::int16_t* q = &packed_regret_[node.offset];
    for (std::uint64_t k = 0; k < count; ++k)
        q[k] = static_cast<std::int16_t>(std::lrint(in[k] * inv));
}

void Storage::read_sums(const Node& node, std::uint64_t count, float* out) const {
    if (!compressed_) {
        std::copy_n(&sum_[node.offset], count, out);
        return;
    }
    const float scale = sum_scale_[slot(node)];
    const std::uint16_t* q = &packed_sum_[node.offset];
    for (std::uint64_t k = 0; k < count; ++k) out[k] = static_cast<float>(q[k]) * scale;
}

// Works as write_regrets does, but the sums are taken to be non-negative, so the full unsigned
// range serves and top needs no absolute value. A largest sum of 131070 gives a scale of 2.
void Storage::write_sums(const Node& node, std::uint64_t count, const float* in) {
    if (!compressed_) {
        std::copy_n(in, count, &sum_[node.offset]);
        return;
    }
    float top = 0;
    for (std::uint64_t k = 0; k < count; ++k) top = std::max(top, in[k]);
    const float scale = top / 65535.0f;
    sum_scale_[slot(node)] = scale;
    const float inv = top > 0 ? 1.0f / scale : 0.0f;
    std::uint16_t* q = &packed_sum_[node.offset];
    for (std::uint64_t k = 0; k < count; ++k)
        q[k] = static_cast<std::uint16_t>(std::lrint(in[k] * inv));
}

// ---- Walks ------------------------------------------------------------------------------------

struct Walker::Pass {
    WalkKind kind;
    // The player whose values the walk returns; the reach passed down is always that of 1 - me. A
    // kCfr walk updates the regrets at this player's nodes and the strategy sums at the other's,
    // so each player needs a walk of their own.
    int me;
    Discount discount;
};

Walker::Walker(const Game& game, Storage& storage, Pool& pool)
    : game_(game), storage_(storage), pool_(pool) {}

// reach has one entry for each holding of the other player, and out has room for one for each of
// player's. The values are weighted by that reach, not divided by it; answer_player does the
// division.
void Walker::walk(WalkKind kind, int player, std::uint32_t id, const float* reach, float* out,
                  const Discount& discount) {
    const Pass pass{kind, player, discount};
    visit(pass, id, reach, out);
}

// Whatever the node's kind, all of out has to be set here, because callers pass scratch memory
// that still holds old numbers.
void Walker::visit(const Pass& pass, std::uint32_t id, const float* reach, float* out) {
    const Node& n = game_.node(id);
    switch (n.kind) {
        case NodeKind::kAction:
            if (n.player == pass.me)
                visit_own(pass, n, reach, out);
            else
                visit_other(pass, n, reach, out);
            return;
        case NodeKind::kChance:
            visit_chance(pass, n, reach, out);
            return;
        case NodeKind::kFold:
            fold_values(pass, n, reach, out);
            return;
        case NodeKind::kShowdown:
            showdown_values(pass, n, reach, out);
            return;
    }
}

void Walker::current_strategy(const Node& n, int holdings, float* out) const {
    Scratch s;
    const std::uint64_t count = std::uint64_t{n.count} * holdings;
    const float* regrets = storage_.regrets(n);
    // Null means that there are no plain floats to point at, so the regrets are unpacked into
    // scratch first.
    if (regrets == nullptr) {
        float* r = s.take(count);
        storage_.read_regrets(n, count, r);
        regrets = r;
    }
    kernels::regret_match(regrets, static_cast<int>(n.count), holdings, out,
                          s.take(2 * std::size_t(holdings)));
}

void Walker::average_strategy(const Node& n, float* out) const {
    Scratch s;
    const int holdings = game_.holdings(n.player).size();
    const std::uint64_t count = std::uint64_t{n.count} * holdings;
    const float* sums = storage_.sums(n);
    if (sums == nullptr) {
        float* r = s.take(count);
        storage_.read_sums(n, count, r);
        sums = r;
    }
    kernels::normalise(sums, static_cast<int>(n.count), holdings, out,
                       s.take(2 * std::size_t(holdings)));
}

void Walker::visit_own(const Pass& pass, const Node& n, const float* reach, float* out) {
    const int size = game_.holdings(pass.me).size();
    const int other = game_.holdings(1 - pass.me).size();
    // Besides saving the walk, this leaves the regrets of the node and of all below it as they
    // are, without this iteration's discount.
    if (!any_positive(reach, other)) {
        std::fill(out, out + size, 0.0f);
        return;
    }
    Scratch s;
    const int actions = static_cast<int>(n.count);
    const std::uint64_t count = std::uint64_t{n.count} * size;
    float* values = s.take(count);
    // My own choice doesn't alter the other's reach, so every move gets the same one. Each move
    // fills its own row of values, which lets the moves run on different threads.
    auto move = [&](int a) { visit(pass, n.first + a, reach, values + std::uint64_t(a) * size); };
    if (n.end - n.first >= kForkNodes)
        pool_.for_each(actions, move);
    else
        for (int a = 0; a < actions; ++a) move(a);
    // A best response picks from the moves' values alone: it needs no strategy at this node and
    // stores nothing.
    if (pass.kind == WalkKind::kBestResponse) {
        kernels::best(values, actions, size, out);
        return;
    }
    float* strategy = s.take(count);
    if (pass.kind == WalkKind::kAverage)
        average_strategy(n, strategy);
    else
        current_strategy(n, size, strategy);
    // out must hold the node's values before add_regrets compares each move with them, and the
    // strategy must be read before the regrets change.
    kernels::expect(strategy, values, actions, size, out);
    if (pass.kind != WalkKind::kCfr) return;
    float* regrets = storage_.regrets(n);
    if (regrets == nullptr) {
        regrets = s.take(count);
        storage_.read_regrets(n, count, regrets);
    }
    kernels::add_regrets(regrets, values, out, actions, size, pass.discount.positive,
                         pass.discount.negative);
    // Plain regrets were changed in place through the pointer; only the unpacked copy has to be
    // written back.
    if (storage_.compressed()) storage_.write_regrets(n, count, regrets);
}

void Walker::visit_other(const Pass& pass, const Node& n, const float* reach, float* out) {
    const int size = game_.holdings(pass.me).size();
    const int other = game_.holdings(1 - pass.me).size();
    std::fill(out, out + size, 0.0f);
    if (!any_positive(reach, other)) return;
    Scratch s;
    const int actions = static_cast<int>(n.count);
    const std::uint64_t count = std::uint64_t{n.count} * other;
    float* strategy = s.take(count);
    // While training, the other player plays the current strategy; average and best-response walks
    // are both measured against the average one.
    if (pass.kind == WalkKind::kCfr)
        current_strategy(n, other, strategy);
    else
        average_strategy(n, strategy);
    if (n.end - n.first >= kForkNodes) {
        // Each move into a vector of its own, summed in move order.
        float* values = s.take(std::uint64_t(actions) * size);
        float* reaches = s.take(count);
        // Chars, not bools: vector<bool> packs its flags into shared words, which threads setting
        // neighbouring flags would race on.
        std::vector<char> reached(actions);
        pool_.for_each(actions, [&](int a) {
            float* r = reaches + std::uint64_t(a) * other;
            reached[a] = kernels::times(reach, strategy + std::uint64_t(a) * other, other, r);
            if (reached[a]) visit(pass, n.first + a, r, values + std::uint64_t(a) * size);
        });
        // Adding in a fixed order keeps the float result independent of which thread finishes
        // first. A move that wasn't reached left its row unset, so it must be skipped.
        for (int a = 0; a < actions; ++a)
            if (reached[a]) kernels::add(out, values + std::uint64_t(a) * size, size);
    } else {
        float* child_reach = s.take(other);
        float* values = s.take(size);
        for (int a = 0; a < actions; ++a) {
            if (!kernels::times(reach, strategy + std::uint64_t(a) * other, other, child_reach))
                continue;
            // The values are added without a weight, because the child's reach already carries the
            // strategy: a reach of 0.8 and a frequency of 0.25 go down as 0.2.
            visit(pass, n.first + a, child_reach, values);
            kernels::add(out, values, size);
        }
    }
    if (pass.kind != WalkKind::kCfr) return;
    float* sums = storage_.sums(n);
    if (sums == nullptr) {
        sums = s.take(count);
        storage_.read_sums(n, count, sums);
    }
    kernels::add_sums(sums, reach, strategy, actions, other, pass.discount.sums);
    if (storage_.compressed()) storage_.write_sums(n, count, sums);
}

void Walker::visit_chance(const Pass& pass, const Node& n, const float* reach, float* out) {
    const int size = game_.holdings(pass.me).size();
    const int other = game_.holdings(1 - pass.me).size();
    std::fill(out, out + size, 0.0f);
    if (!any_positive(reach, other)) return;
    Scratch s;
    const int cards = static_cast<int>(n.count);
    float* values = s.take(std::uint64_t(cards) * size);
    const Holdings& mine = game_.holdings(pass.me);
    const Holdings& theirs = game_.holdings(1 - pass.me);
    auto deal = [&](int o) {
        const std::uint32_t child = n.first + o;
        const int card = game_.node(child).card;
        // A scope for each card, opened on the thread that runs it, so the reach copy is given
        // back before the next card.
        Scratch inner;
        float* child_reach = inner.take(other);
        std::copy_n(reach, other, child_reach);
        for (const std::uint32_t j : theirs.with_card[card]) child_reach[j] = 0;
        float* v = values + std::uint64_t(o) * size;
        visit(pass, child, child_reach, v);
        // The subtree may give these holdings a value, as fold_values does for every holding,
        // though they can't be held once the card is out. The zeros must be in place before the
        // renames below copy them to the matching holdings.
        for (const std::uint32_t i : mine.with_card[card]) v[i] = 0;
    };
    const std::function<void(int)> step = deal;
    if (n.end - n.first >= kParallelNodes)
        pool_.for_each(cards, step);
    else
        for (int o = 0; o < cards; ++o) deal(o);
    const Board& board = game_.board(n.board);
    for (int o = 0; o < cards; ++o) {
        const float* v = values + std::uint64_t(o) * size;
        kernels::add(out, v, size);
        // Each rename stands for another card of the orbit: its values are the kept card's, read
        // at the renamed holding. An orbit with two renames is thus added three times from one
        // walk. from[i] isn't tested, so it must be a valid index for every holding.
        for (const std::uint8_t r : board.orbits[o].renames) {
            const std::vector<std::uint32_t>& from = game_.rename(r, pass.me);
            for (int i = 0; i < size; ++i) out[i] += v[from[i]];
        }
    }
    const float share = 1.0f / static_cast<float>(board.deals);
    for (int i = 0; i < size; ++i) out[i] *= share;
}

void Walker::fold_values(const Pass& pass, const Node& n, const float* reach, float* out) const {
    const int me = pass.me;
    const Holdings& mine = game_.holdings(me);
    const Holdings& theirs = game_.holdings(1 - me);
    const float value = static_cast<float>(n.player == me ? -n.put[me] : n.pot - n.put[me]);
    // The reach of the other's holdings with each card, card by card: sums with no chain
    // through memory.
    std::array<float, kDeckCards> by_card{};
    for (int c = 0; c < kDeckCards; ++c) {
        float sum = 0;
        for (const std::uint32_t j : theirs.with_card[c]) sum += reach[j];
        by_card[c] = sum;
    }
    float total = 0;
    for (int j = 0; j < theirs.size(); ++j) total += reach[j];
    const std::vector<int>& same = game_.same(me);
    for (int i = 0; i < mine.size(); ++i) {
        // The other's holding with both my cards was subtracted once for each card, so it is added
        // back once. With a total of 10, card sums of 2 and 3 and a shared holding of 1, the reach
        // met is 6.
        const float both = same[i] >= 0 ? reach[same[i]] : 0.0f;
        out[i] = value * (total - by_card[mine.cards[i][0]] - by_card[mine.cards[i][1]] + both);
    }
}

void Walker::showdown_values(const Pass& pass, const Node& n, const float* reach,
                             float* out) const {
    const int me = pass.me;
    const Board& board = game_.board(n.board);
    const Ranking& ours = board.ranked[me];
    const Ranking& theirs = board.ranked[1 - me];
    const auto size = static_cast<int>(ours.index.size());
    const auto other = static_cast<int>(theirs.index.size());
    // Holdings missing from this board's ranking aren't touched by the loops below and keep this
    // zero.
    std::fill(out, out + game_.holdings(me).size(), 0.0f);
    Scratch s;
    float* w = s.take(other);
    for (int j = 0; j < other; ++j) w[j] = reach[theirs.index[j]];
    float* beaten = s.take(size);
    float* beating = s.take(size);
    // value = (pot/2 + c)(W - L) + (pot/2) R: W, L and R the reach of the other's holdings that
    // it beats, loses to, and of all of them, each less those that share a card with it. W
    // climbs from the weakest, L comes down from the strongest, in one loop for the speed of
    // two chains of sums at once.
    std::array<float, kDeckCards> up{}, down{};
    float up_total = 0, down_total = 0;
    // Both places move one way only, so the loop is linear in the two ranges. That needs lo and hi
    // never to fall as k grows.
    int j = 0, l = other;
    for (int k = 0, m = size - 1; k < size; ++k, --m) {
        for (; j < ours.lo[k]; ++j) {
            up_total += w[j];
            up[theirs.cards[j][0]] += w[j];
            up[theirs.cards[j][1]] += w[j];
        }
        // Nothing is added back here, unlike in fold_values: the holding with both my cards ties
        // with mine, so it is in neither the beaten nor the beating sums.
        beaten[k] = up_total - up[ours.cards[k][0]] - up[ours.cards[k][1]];
        for (; l > ours.hi[m]; --l) {
            down_total += w[l - 1];
            down[theirs.cards[l - 1][0]] += w[l - 1];
            down[theirs.cards[l - 1][1]] += w[l - 1];
        }
        beating[m] = down_total - down[ours.cards[m][0]] - down[ours.cards[m][1]];
    }
    // All of them: what climbed, and what is left above the last holding's place.
    for (; j < other; ++j) {
        up_total += w[j];
        up[theirs.cards[j][0]] += w[j];
        up[theirs.cards[j][1]] += w[j];
    }
    // This is the pot the tree started with, not n.pot. With 60 at the start and 20 put in by me,
    // a win gives 50 + 30 = 80, a loss -50 + 30 = -20 and a tie 30.
    const float half = static_cast<float>(game_.config().pot) * 0.5f;
    const float stake = half + static_cast<float>(n.put[me]);
    const std::vector<int>& same = game_.same(me);
    for (int k = 0; k < size; ++k) {
        const int i = ours.index[k];
        const float both = same[i] >= 0 ? reach[same[i]] : 0.0f;
        const float all = up_total - up[ours.cards[k][0]] - up[ours.cards[k][1]] + both;
        out[i] = stake * (beaten[k] - beating[k]) + half * all;
    }
}

}  // namespace korvane::solver
