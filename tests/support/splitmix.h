// A fixed-seed generator of the tests' and benchmarks' own (splitmix64), so a
// random sample is the same on every run and every machine.
#ifndef KORVANE_TESTS_SUPPORT_SPLITMIX_H_
#define KORVANE_TESTS_SUPPORT_SPLITMIX_H_

#include <cstdint>

namespace korvane::testing {

class Draws {
public:
    explicit Draws(std::uint64_t seed) : state_(seed) {}
    // Returns a number 0..n-1.
    int below(int n) {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<int>((z ^ (z >> 31)) % static_cast<std::uint64_t>(n));
    }

private:
    std::uint64_t state_;
};

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_SPLITMIX_H_
