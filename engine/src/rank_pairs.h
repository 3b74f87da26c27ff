// Pairs of ranks, equal ones too, in the one numbering that every count by rank pair uses.
#ifndef KORVANE_ENGINE_RANK_PAIRS_H_
#define KORVANE_ENGINE_RANK_PAIRS_H_

#include <array>
#include <cstdint>

namespace korvane::rank_pairs {

inline constexpr int kRanks = 13;
inline constexpr int kPairs = kRanks * (kRanks + 1) / 2;  // pairs of ranks, equal ones too

// pair_index[a][b]: the number of the rank pair {a, b}, either order.
inline constexpr auto pair_index = [] {
    std::array<std::array<std::uint8_t, kRanks>, kRanks> t{};
    int q = 0;
    for (int lo = 0; lo < kRanks; ++lo)
        for (int hi = lo; hi < kRanks; ++hi, ++q)
            t[lo][hi] = t[hi][lo] = static_cast<std::uint8_t>(q);
    return t;
}();

// The two ranks of each rank pair, lower first.
inline constexpr auto pair_ranks = [] {
    std::array<std::array<std::uint8_t, 2>, kPairs> t{};
    for (int lo = 0; lo < kRanks; ++lo)
        for (int hi = lo; hi < kRanks; ++hi)
            t[pair_index[lo][hi]] = {static_cast<std::uint8_t>(lo), static_cast<std::uint8_t>(hi)};
    return t;
}();

}  // namespace korvane::rank_pairs

#endif  // KORVANE_ENGINE_RANK_PAIRS_H_
