// Suit permutations: the symmetry of an equity question. Relabelling the suits changes no
// outcome's weight nor winner when it maps every player's range to itself and the board and the
// dead cards to themselves; the outcomes then come in orbits that are counted once each.
#ifndef KORVANE_ENGINE_SYMMETRY_H_
#define KORVANE_ENGINE_SYMMETRY_H_

#include <array>
#include <cstdint>
#include <vector>

#include "korvane/engine/card_set.h"
#include "korvane/engine/range.h"

namespace korvane::symmetry {

// A permutation of the four suits: suit s goes to to[s].
struct SuitPerm {
    std::array<std::uint8_t, 4> to;

    int card(int index) const { return to[card_suit(index)] * 13 + card_rank(index); }
    std::uint64_t mask(std::uint64_t m) const {
        std::uint64_t out = 0;
        for (int s = 0; s < 4; ++s) out |= (m >> (13 * s) & 0x1FFF) << (13 * to[s]);
        return out;
    }
    int holding(int h) const {
        const HoldingCards c = holding_cards(h);
        return holding_index(card(c.low), card(c.high));
    }
    bool identity() const { return to[0] == 0 && to[1] == 1 && to[2] == 2 && to[3] == 3; }
};

// Returns the permutations of the suits that map each range, the board and the dead cards to
// themselves, the identity first.
std::vector<SuitPerm> group_of(const std::vector<const Range*>& ranges, CardSet board,
                               CardSet dead);

// The images of every holding under each permutation of a group: image[p][h].
struct HoldingImages {
    explicit HoldingImages(const std::vector<SuitPerm>& group);
    std::vector<std::array<std::uint16_t, kHoldings>> image;
};

// Returns the suits' orbits under a group: orbit_of[s] is the smallest suit of s's orbit, and
// orbit_size[s] the size of the orbit of s.
struct SuitOrbits {
    std::array<int, 4> orbit_of;
    std::array<int, 4> orbit_size;
};
SuitOrbits orbits_of(const std::vector<SuitPerm>& group);

}  // namespace korvane::symmetry

#endif  // KORVANE_ENGINE_SYMMETRY_H_
