// The C library's draws as the tests, benchmarks and fuzzers replay them, and the deal of
// distinct cards with the seeded generator (korvane/core/random.h), so that a random sample or a
// played game is the same on every run and every machine.
#ifndef KORVANE_TESTS_SUPPORT_RANDOM_H_
#define KORVANE_TESTS_SUPPORT_RANDOM_H_

#include <array>
#include <cstdint>
#include <cstdlib>  // for RAND_MAX
#include <utility>
#include <vector>

#include "korvane/core/random.h"

namespace korvane::testing {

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
