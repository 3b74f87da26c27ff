// Fork and join on a fixed table of open loops. A loop takes a free slot, publishes its steps
// under a new generation, runs steps itself, then helps deeper loops until its last step is
// done; idle workers sleep on the count of open loops.
#include "pool.h"

#include <cassert>
#include <climits>

namespace korvane::solver {
namespace {

thread_local int tl_depth = 0;  // the nesting of the loop whose step this thread runs

constexpr std::uint64_t kIndexMask = 0xFFFFFFFFu;

}  // namespace

Pool::Pool(int threads) {
    assert(threads >= 1);
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

Pool::~Pool() {
    quit_.store(true);
    open_.fetch_add(1);
    open_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void Pool::run_step(Slot& slot, int index, int depth) {
    const int saved = tl_depth;
    tl_depth = depth + 1;
    (*slot.step.load(std::memory_order_relaxed))(index);
    tl_depth = saved;
    slot.done.fetch_add(1, std::memory_order_release);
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

void Pool::work() {
    while (!quit_.load()) {
        if (open_.load() == 0) {
            open_.wait(0);
            continue;
        }
        if (!help(0)) std::this_thread::yield();
    }
}

void Pool::for_each(int count, const std::function<void(int)>& step) {
    Slot* slot = nullptr;
    if (!workers_.empty() && count > 1)
        for (Slot& s : slots_) {
            bool free = false;
            if (s.taken.compare_exchange_strong(free, true)) {
                slot = &s;
                break;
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
    open_.fetch_add(1);
    open_.notify_all();
    for (;;) {
        std::uint64_t word = slot->word.load(std::memory_order_acquire);
        const auto index = static_cast<int>(word & kIndexMask);
        if (index >= count) break;
        if (slot->word.compare_exchange_weak(word, word + 1, std::memory_order_acq_rel))
            run_step(*slot, index, depth);
    }
    while (slot->done.load(std::memory_order_acquire) < count)
        if (!help(depth + 1)) std::this_thread::yield();
    open_.fetch_sub(1);
    slot->taken.store(false, std::memory_order_release);
}

}  // namespace korvane::solver
