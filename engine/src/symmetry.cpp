// The symmetry group of an equity question and what follows from it.
#include "symmetry.h"

#include <algorithm>

namespace korvane::symmetry {
namespace {

// Returns whether p maps the range to itself: every holding of positive weight to one of the
// same weight (p is a bijection, so the others then go to the others).
bool keeps(const SuitPerm& p, const Range& range) {
    const std::array<double, kHoldings>& w = range.weights();
    for (int h = 0; h < kHoldings; ++h)
        if (w[h] > 0 && w[p.holding(h)] != w[h]) return false;
    return true;
}

}  // namespace

std::vector<SuitPerm> group_of(const std::vector<const Range*>& ranges, CardSet board,
                               CardSet dead) {
    std::vector<SuitPerm> group;
    SuitPerm p{{0, 1, 2, 3}};
    do {
        bool ok = p.mask(board.mask()) == board.mask() && p.mask(dead.mask()) == dead.mask();
        for (std::size_t r = 0; r < ranges.size() && ok; ++r) ok = keeps(p, *ranges[r]);
        if (ok) group.push_back(p);
    } while (std::next_permutation(p.to.begin(), p.to.end()));
    return group;  // the identity comes first: the first permutation in order
}

HoldingImages::HoldingImages(const std::vector<SuitPerm>& group) : image(group.size()) {
    for (std::size_t p = 0; p < group.size(); ++p)
        for (int h = 0; h < kHoldings; ++h)
            image[p][h] = static_cast<std::uint16_t>(group[p].holding(h));
}

SuitOrbits orbits_of(const std::vector<SuitPerm>& group) {
    SuitOrbits o{{0, 1, 2, 3}, {0, 0, 0, 0}};
    for (const SuitPerm& p : group)
        for (int s = 0; s < 4; ++s) o.orbit_of[s] = std::min<int>(o.orbit_of[s], p.to[s]);
    for (int s = 0; s < 4; ++s) ++o.orbit_size[o.orbit_of[s]];
    for (int s = 0; s < 4; ++s) o.orbit_size[s] = o.orbit_size[o.orbit_of[s]];
    return o;
}

}  // namespace korvane::symmetry
