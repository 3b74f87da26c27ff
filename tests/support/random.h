// The seeded generators of the tests, benchmarks and fuzzers, and the deal of distinct cards,
// so that a random sample or a played game is the same on every run and every machine.
#ifndef KORVANE_TESTS_SUPPORT_RANDOM_H_
#define KORVANE_TESTS_SUPPORT_RANDOM_H_

#include <array>
#include <cstdint>
#include <cstdlib>  // for RAND_MAX
#include <limits>
#include <utility>
#include <vector>

namespace korvane::testing {

// SplitMix64: the generator of random samples (cards, hands, flops). A uniform random bit
// generator, so std::shuffle and the distributions take it too.
class SplitMix64 {
public:
    using result_type = std::uint64_t;

    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

    // Returns the next 64-bit word.
    result_type operator()() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Returns a number 0..n-1: the next word modulo n.
    // REQUIRES: n > 0.
    int below(int n) { return static_cast<int>((*this)() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// The draws of a scripted platform or a fuzzer's game: numbers 0..RAND_MAX, as the C library's
// rand gives them, from a 32-bit linear congruential step whose high bits make the draw. The
// recorded games of the tests and the fuzzers' corpus are played on exactly these numbers.
class RandDraws {
public:
    explicit RandDraws(std::uint32_t seed = 0) : state_(seed) {}

    // Returns the next draw.
    int operator()() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 1) % (static_cast<unsigned>(RAND_MAX) + 1u));
    }

private:
    std::uint32_t state_;
};

// Returns n distinct deck indexes 0..51: the first n places of the 52 in order after each place
// i < n was exchanged with place i + below(52 - i), below(m) being a number 0..m-1.
// REQUIRES: 0 <= n <= 52.
template <class Below>
std::vector<int> deal(int n, Below&& below) {
    std::array<int, 52> pack{};
    for (int i = 0; i < 52; ++i) pack[i] = i;
    for (int i = 0; i < n; ++i) std::swap(pack[i], pack[i + below(52 - i)]);
    return {pack.begin(), pack.begin() + n};
}

// Returns n distinct deck indexes dealt with the generator's below.
inline std::vector<int> deal(SplitMix64& g, int n) {
    return deal(n, [&g](int m) { return g.below(m); });
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_RANDOM_H_
