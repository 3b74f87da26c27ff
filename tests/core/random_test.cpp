// The seeded generator.
#include "korvane/core/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace korvane {
namespace {

// The reference sequence of splitmix64 from the seed 1234567, as published with the generator.
TEST(SplitMix64, GivesThePublishedSequence) {
    SplitMix64 g(1234567);
    const std::uint64_t kPublished[] = {6457827717110365317ull, 3203168211198807973ull,
                                        9817491932198370423ull, 4593380528125082431ull,
                                        16408922859458223821ull};
    for (const std::uint64_t word : kPublished) EXPECT_EQ(g(), word);
}

TEST(SplitMix64, BelowAndUnitStayInTheirRanges) {
    SplitMix64 g(7);
    for (int i = 0; i < 1000; ++i) {
        const int n = 1 + i % 52;
        const int b = g.below(n);
        EXPECT_TRUE(b >= 0 && b < n) << b << " of " << n;
        const double u = g.unit();
        EXPECT_TRUE(u >= 0 && u < 1) << u;
    }
}

}  // namespace
}  // namespace korvane
