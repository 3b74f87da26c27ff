// Fork and join on a fixed table of open loops. A loop takes a free slot, publishes its steps
// under a new generation, runs steps itself, then helps deeper loops until its last step is
// done; idle workers sleep until a loop is published.
#include "pool.h"

#include <cassert>
#include <climits>

namespace korvane::solver {
namespace {

thread_local int tl_depth = 0;  // the nesting of the loop whose step this thread runs

constexpr std::uint64_t kIndexMask = 0xFFFFFFFFu;
// Fruitless looks for a step before a thread sleeps.
constexpr int kSpins = 2000;

}  // namespace

Pool::Pool(int threads) : threads_(threads) { assert(threads >= 1); }

Pool::~Pool() {
    quit_.store(true, std::memory_order_release);
    published_.fetch_add(1, std::memory_order_acq_rel);
    published_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void Pool::run_step(Slot& slot, int index, int depth) {
    const int saved = tl_depth;
    tl_depth = depth + 1;
    (*slot.step.load(std::memory_order_relaxed))(index);
    tl_depth = saved;
    // The loop's thread may sleep on done once nothing is left to help with: the last step
    // wakes it.
    if (slot.done.fetch_add(1, std::memory_order_acq_rel) + 1 ==
        slot.count.load(std::memory_order_relaxed))
        slot.done.notify_all();
}

bool Pool::help(int min_depth) {
    for (;;) {
        Slot* best = nullptr;
        std::uint64_t best_word = 0;
        int best_depth = INT_MAX;
        for (Slot& slot : slots_) {
            const std::uint64_t word = slot.word.load(std::memory_order_acquire);
            const auto index = static_cast<int>(word & kIndexMask);
            if (index >= slot.count.load(std::memory_order_acquire)) continue;
            const int depth = slot.depth.load(std::memory_order_relaxed);
            if (depth < min_depth || depth >= best_depth) continue;
            best = &slot;
            best_word = word;
            best_depth = depth;
        }
        if (best == nullptr) return false;
        if (best->word.compare_exchange_weak(best_word, best_word + 1, std::memory_order_acq_rel)) {
            run_step(*best, static_cast<int>(best_word & kIndexMask), best_depth);
            return true;
        }
    }
}

// A worker takes steps while there are any; after kSpins fruitless looks it sleeps until a loop
// is published (a machine with more threads than cores loses nothing to spinning workers).
void Pool::work() {
    int idle = 0;
    while (!quit_.load(std::memory_order_acquire)) {
        const unsigned seen = published_.load(std::memory_order_acquire);
        if (help(0)) {
            idle = 0;
            continue;
        }
        if (++idle < kSpins) continue;
        idle = 0;
        // Sequentially consistent with publish: either it sees this sleeper or this sleeper
        // sees its loop.
        sleepers_.fetch_add(1);
        if (published_.load() == seen && !quit_.load()) published_.wait(seen);
        sleepers_.fetch_sub(1);
    }
}

void Pool::publish() {
    published_.fetch_add(1);
    if (sleepers_.load() > 0) published_.notify_all();
}

void Pool::for_each(int count, const std::function<void(int)>& step) {
    Slot* slot = nullptr;
    if (threads_ > 1 && count > 1) {
        std::call_once(started_, [this] {
            for (int i = 1; i < threads_; ++i) workers_.emplace_back([this] { work(); });
        });
        for (Slot& s : slots_) {
            bool free = false;
            if (s.taken.compare_exchange_strong(free, true)) {
                slot = &s;
                break;
            }
        }
    }
    if (slot == nullptr) {  // one thread, one step, or every slot in use: run here
        for (int i = 0; i < count; ++i) step(i);
        return;
    }
    const int depth = tl_depth;
    slot->count.store(0, std::memory_order_relaxed);
    slot->step.store(&step, std::memory_order_relaxed);
    slot->depth.store(depth, std::memory_order_relaxed);
    slot->done.store(0, std::memory_order_relaxed);
    const std::uint64_t generation = (slot->word.load() >> 32) + 1;
    slot->word.store(generation << 32, std::memory_order_release);
    slot->count.store(count, std::memory_order_release);
    publish();
    for (;;) {
        std::uint64_t word = slot->word.load(std::memory_order_acquire);
        const auto index = static_cast<int>(word & kIndexMask);
        if (index >= count) break;
        if (slot->word.compare_exchange_weak(word, word + 1, std::memory_order_acq_rel))
            run_step(*slot, index, depth);
    }
    // Help with deeper loops while the last steps run elsewhere; sleep once there are none.
    int idle = 0;
    for (;;) {
        const int done = slot->done.load(std::memory_order_acquire);
        if (done >= count) break;
        if (help(depth + 1)) {
            idle = 0;
        } else if (++idle >= kSpins) {
            slot->done.wait(done, std::memory_order_acquire);
            idle = 0;
        }
    }
    slot->taken.store(false, std::memory_order_release);
}

}  // namespace korvane::solver
