// The seeded generator (splitmix64): the same numbers from the same seed on every machine and
// every run. The engine's samples, the standard game's deck and computer players, and the
// tests' random cases draw from it; the classic game draws from the C library's rand through
// the platform instead (korvane/core/platform.h).
#ifndef KORVANE_CORE_RANDOM_H_
#define KORVANE_CORE_RANDOM_H_

#include <cstdint>
#include <limits>

namespace korvane {

// Returns splitmix64's output of a state: the state's bits mixed so that each bit of the result
// depends on every bit of it. Also a hash of one word.
constexpr std::uint64_t splitmix64_mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The generator: the state moves by a fixed odd step and each word is the mix of the state. A
// uniform random bit generator, so std::shuffle and the standard distributions take it too.
class SplitMix64 {
public:
    using result_type = std::uint64_t;

    explicit constexpr SplitMix64(std::uint64_t seed) : state_(seed) {}

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

    // Returns the next 64-bit word.
    constexpr result_type operator()() { return splitmix64_mix(state_ += 0x9E3779B97F4A7C15ull); }

    // Returns a number 0 .. n - 1: the next word modulo n.
    // REQUIRES: n > 0.
    constexpr int below(int n) {
        return static_cast<int>((*this)() % static_cast<std::uint64_t>(n));
    }

    // Returns a number in [0, 1): the top 53 bits of the next word.
    constexpr double unit() { return static_cast<double>((*this)() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t state_;
};

}  // namespace korvane

#endif  // KORVANE_CORE_RANDOM_H_
