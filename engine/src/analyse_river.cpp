// A river against holdings of one weight, counted by rank pairs and flush cards.
//
// On a five-card board at most one suit F has three or more cards. A holding with k cards of F
// has a flush when the board's cards of F and its k make five, valued by that pattern of ranks
// (a flush beats whatever its seven cards make by ranks alone), and otherwise the value of its
// two ranks with the board's. So the holdings are counted by rank pair from the unseen cards of
// each rank (those of F left out when their cards of F make a flush), and the flushes apart:
// both cards in F by their two ranks, one card in F by its rank times the cards left outside F.
#include "analyse_river.h"

#include <bit>  // for std::bit_cast, std::countr_zero, std::popcount
#include <cassert>
#include <cstdint>

#include "classes.h"
#include "eval_layer.h"

namespace korvane::river_counts {
namespace {

using classes::kRanks;
using eval_layer::Parts;

Standing standing(short ours, short theirs) {
    return theirs < ours ? kBehind : theirs == ours ? kTied : kAhead;
}

}  // namespace

Counts count(CardSet ours, CardSet board, CardSet dead, short ours_value) {
    assert(ours.size() == 2 && board.size() == 5);
    assert(!ours.intersects(board) && !ours.intersects(dead) && !board.intersects(dead));
    const std::uint64_t unseen = kFullDeck & ~(ours | board | dead).mask();
    const Parts parts;
    const classes::BoardSuits suits(board);
    int f = -1;  // F
    for (int s = 0; s < 4; ++s)
        if (suits.count[s] >= 3) f = s;
    const int on_board = f >= 0 ? suits.count[f] : 0;
    const unsigned pattern = f >= 0 ? suits.pattern[f] : 0;
    const auto in_f = f >= 0 ? static_cast<unsigned>(unseen >> (13 * f) & 0x1FFF) : 0u;

    // The unseen cards of each rank, all of them (of_rank) and outside F (off).
    int of_rank[kRanks], off[kRanks];
    std::uint64_t key = 0;
    for (std::uint64_t m = board.mask(); m != 0; m &= m - 1)
        key += Parts::rank_word(card_rank(std::countr_zero(m)));
    for (int r = 0; r < kRanks; ++r) {
        of_rank[r] = std::popcount(unseen & (0x0008004002001ull << r));
        off[r] = of_rank[r] - static_cast<int>(in_f >> r & 1);
    }

    Counts c;
    // The holdings valued by their ranks: on three cards of F all but those with both cards in
    // F, on four or five none with a card in F (and on five they play the board's flush).
    const int* counted = on_board >= 4 ? off : of_rank;
    const short board_flush = on_board == 5 ? parts.flush(pattern) : short{0};
    for (int x = 0; x < kRanks; ++x)
        for (int y = x; y < kRanks; ++y) {
            int n = x == y ? counted[x] * (counted[x] - 1) / 2 : counted[x] * counted[y];
            if (on_board == 3 && x != y) n -= static_cast<int>((in_f >> x & 1) & (in_f >> y & 1));
            if (n == 0) continue;  // also every pair that would make five of a rank
            const short v = on_board == 5
                                ? board_flush
                                : parts.ranks7(key + Parts::rank_word(x) + Parts::rank_word(y));
            c.n[standing(ours_value, v)] += n;
        }
    // Both cards in F.
    if (on_board >= 3)
        for (unsigned as = in_f; as != 0; as &= as - 1)
            for (unsigned bs = as & (as - 1); bs != 0; bs &= bs - 1) {
                const unsigned two = (1u << std::countr_zero(as)) | (1u << std::countr_zero(bs));
                ++c.n[standing(ours_value, parts.flush(pattern | two))];
            }
    // One card in F, the other from the cards left outside it.
    if (on_board >= 4) {
        int outside = 0;
        for (int r = 0; r < kRanks; ++r) outside += off[r];
        for (unsigned as = in_f; as != 0; as &= as - 1)
            c.n[standing(ours_value, parts.flush(pattern | (1u << std::countr_zero(as))))] +=
                outside;
    }
    assert(c.n[0] + c.n[1] + c.n[2] == std::popcount(unseen) * (std::popcount(unseen) - 1) / 2);
    return c;
}

bool sums_exactly(double w) {
    const auto bits = std::bit_cast<std::uint64_t>(w);
    const std::uint64_t exponent = bits >> 52;  // the sign bit too: it must be 0
    if (exponent == 0 || exponent >= 0x7FF) return false;
    std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    significand >>= std::countr_zero(significand);
    return significand <= ((std::uint64_t{1} << 53) - 1) / kHoldings;
}

}  // namespace korvane::river_counts
