// The engine's numbers for the standard game: the flop from analyse_flop, the turn and the river
// by plain enumeration with the fast seven-card tables, pre-flop equity from the generated table.
#include "korvane/standard/numbers.h"

#include <algorithm>

#include "korvane/analysis/eval5.h"
#include "korvane/analysis/potential.h"
#include "korvane/analysis/strength.h"
#include "korvane/engine/fast_eval.h"
#include "korvane/engine/fast_flop.h"
#include "korvane/standard/cards.h"
#include "korvane/standard/hand_value.h"

namespace korvane::standard {

namespace {

// Seen from our side of the comparison. The values also index counts in turn_strength, so they
// must stay 0 to 2 in the order potential_terms is given.
enum State { kBehind = 0, kTied = 1, kAhead = 2 };

// Lower values are better hands, so a smaller value of theirs puts us behind.
State state_of(short ours, short theirs) {
    return theirs < ours ? kBehind : theirs == ours ? kTied : kAhead;
}

// Returns the value of the best five of six card codes.
short six_card_value(const int* c) {
    // This first five leaves out card 0; the loop leaves out cards 1 to 5 in turn, which makes all
    // six choices.
    short best = eval_5cards(c[1], c[2], c[3], c[4], c[5]);
    for (int out = 1; out < 6; ++out) {
        int five[5];
        int n = 0;
        for (int i = 0; i < 6; ++i)
            if (i != out) five[n++] = c[i];
        best = std::min(best, eval_5hand(five));
    }
    return best;
}

// The holding indexes: first[a] + b for a < b, the holdings in the order (0,1), (0,2) .. (50,51).
constexpr std::array<int, 52> kFirst = [] {
    std::array<int, 52> f{};
    int n = 0;
    for (int a = 0; a < 52; ++a) {
        // n is the index of the holding (a, a + 1), so subtracting a + 1 lets b be added directly.
        // For a = 0 the entry is -1 and (0,1) gets 0; for a = 1 it is 51 - 2 = 49 and (1,2) gets
        // 51. The last holding, (50,51), gets 1274 + 51 = 1325.
        f[a] = n - (a + 1);
        n += 51 - a;
    }
    return f;
}();

Strength turn_strength(const std::array<int, 2>& hole, const std::vector<int>& board) {
    bool used[52] = {};
    for (int c : hole) used[c] = true;
    for (int c : board) used[c] = true;
    int ours[6] = {card_code(hole[0]), card_code(hole[1])};
    int theirs[6] = {0, 0};
    // The board fills places 2 to 5 of both hands, so the loop over holdings replaces only
    // theirs[0] and theirs[1].
    for (int i = 0; i < 4; ++i) ours[2 + i] = theirs[2 + i] = card_code(board[i]);
    const short ours_now = six_card_value(ours);

    FastHand table;
    for (int i = 0; i < 4; ++i) table = fast_add(table, ours[2 + i]);
    const FastHand ours_hand = fast_add(fast_add(table, ours[0]), ours[1]);
    // Our value for each of the 46 possible rivers is worked out once here, then reused against
    // all 1035 opposing holdings.
    short ours_at_end[52] = {};
    for (int r = 0; r < 52; ++r)
        if (!used[r]) ours_at_end[r] = fast_value(fast_add(ours_hand, card_code(r)));

    int ahead = 0, tied = 0, behind = 0;
    int counts[3][3] = {};
    for (int i = 0; i < 52; ++i) {
        if (used[i]) continue;
        for (int j = i + 1; j < 52; ++j) {
            if (used[j]) continue;
            theirs[0] = card_code(i);
            theirs[1] = card_code(j);
            const State now = state_of(ours_now, six_card_value(theirs));
            (now == kAhead ? ahead : now == kTied ? tied : behind) += 1;
            const FastHand hand = fast_add(fast_add(table, theirs[0]), theirs[1]);
            for (int r = 0; r < 52; ++r) {
                // The river can't be a card the opponent holds, which leaves 44 rivers for each
                // holding.
                if (used[r] || r == i || r == j) continue;
                // The row is the standing on the turn, the column the standing after this river.
                ++counts[now][state_of(ours_at_end[r], fast_value(fast_add(hand, card_code(r))))];
            }
        }
    }
    Strength s;
    s.hs = korvane::detail::strength_of(ahead, tied, behind);
    // Both calls write into the same array, so terms[8] must be read into ppot before the second
    // call overwrites it.
    float terms[9];
    korvane::detail::potential_terms(counts, true, terms);
    s.ppot = terms[8];
    korvane::detail::potential_terms(counts, false, terms);
    s.npot = terms[8];
    s.ehs = korvane::detail::effective_strength(s.hs, s.ppot, s.npot);
    return s;
}

Strength river_strength(const std::array<int, 2>& hole, const std::vector<int>& board) {
    bool used[52] = {};
    for (int c : hole) used[c] = true;
    for (int c : board) used[c] = true;
    FastHand table;
    for (int c : board) table = fast_add(table, card_code(c));
    const short ours =
        fast_value(fast_add(fast_add(table, card_code(hole[0])), card_code(hole[1])));
    int ahead = 0, tied = 0, behind = 0;
    for (int i = 0; i < 52; ++i) {
        if (used[i]) continue;
        // The first card is added once per outer step and shared by every second card paired with
        // it.
        const FastHand one = fast_add(table, card_code(i));
        for (int j = i + 1; j < 52; ++j) {
            if (used[j]) continue;
            const State now = state_of(ours, fast_value(fast_add(one, card_code(j))));
            (now == kAhead ? ahead : now == kTied ? tied : behind) += 1;
        }
    }
    Strength s;
    s.hs = korvane::detail::strength_of(ahead, tied, behind);
    // No card is left to come, so the standing can't change and the effective strength is the hand
    // strength itself.
    s.ehs = s.hs;
    return s;
}

}  // namespace

int preflop_class(int a, int b) {
    // Pairs lie on the diagonal of a 13 by 13 grid, suited hands on one side, offsuit on the
    // other. Ranks 12 and 11 give 12 * 13 + 11 = 167 suited and 11 * 13 + 12 = 155 offsuit, in
    // either card order.
    const int high = std::max(rank_of(a), rank_of(b));
    const int low = std::min(rank_of(a), rank_of(b));
    if (high == low) return high * 13 + high;
    if (suit_of(a) == suit_of(b)) return high * 13 + low;
    return low * 13 + high;
}

double preflop_equity(int a, int b) {
    return static_cast<double>(detail::kPreflopPoints[preflop_class(a, b)]) /
           static_cast<double>(detail::kPreflopTotal);
}

Strength street_strength(const std::array<int, 2>& hole, const std::vector<int>& board) {
    // Comes before the branches because turn_strength and river_strength use card_code without
    // making this call themselves.
    ensure_card_codes();
    if (board.size() == 3) {
        const int indexes[5] = {hole[0], hole[1], board[0], board[1], board[2]};
        const FlopAnalysis a = analyse_flop(indexes);
        return {a.strength, a.ppot, a.npot, a.ehs};
    }
    if (board.size() == 4) return turn_strength(hole, board);
    // Every board size other than 3 or 4 ends up here, so the caller must pass five cards for the
    // river.
    return river_strength(hole, board);
}

short holding_value(int a, int b, const std::vector<int>& board) {
    ensure_card_codes();
    int c[7] = {card_code(a), card_code(b)};
    const int n = static_cast<int>(board.size());
    for (int i = 0; i < n; ++i) c[2 + i] = card_code(board[i]);
    if (n == 5) return eval_7fast(c);
    if (n == 4) return six_card_value(c);
    return eval_5hand(c);
}

void prepare_numbers() { ensure_card_codes(); }

int holding_index(int a, int b) {
    // kFirst works only with the lower card first; the swap gives (2,1) the same index as (1,2).
    if (a > b) std::swap(a, b);
    return kFirst[a] + b;
}

std::array<int, 2> holding_cards(int index) {
    // Moves a up while the first holding of a + 1 is not past the index. For 51, a = 1 starts at
    // 51 and a = 2 at 101, so a stops at 1 and b is 51 - 49 = 2.
    int a = 0;
    while (a < 51 && kFirst[a + 1] + a + 2 <= index) ++a;
    return {a, index - kFirst[a]};
}

float range_strength(const std::array<int, 2>& hole, const std::vector<int>& board,
                     const Range& range) {
    ensure_card_codes();
    bool used[52] = {};
    for (int c : hole) used[c] = true;
    for (int c : board) used[c] = true;
    const int n = static_cast<int>(board.size());
    int ours[7] = {card_code(hole[0]), card_code(hole[1])};
    int theirs[7] = {0, 0};
    for (int i = 0; i < n; ++i) ours[2 + i] = theirs[2 + i] = card_code(board[i]);
    // Both sides go through the same evaluator, chosen by board size, so their values compare
    // directly.
    const auto value = [n](const int* c) {
        if (n == 5) return eval_7fast(c);
        if (n == 4) return six_card_value(c);
        return eval_5hand(c);
    };
    const short mine = value(ours);

    double won = 0, weight = 0;
    for (int i = 0; i < 52; ++i) {
        if (used[i]) continue;
        for (int j = i + 1; j < 52; ++j) {
            if (used[j]) continue;
            // The same index as holding_index gives, without the swap because i < j already.
            const float w = range[kFirst[i] + j];
            // Holdings outside the range are skipped before the costlier evaluation.
            if (w <= 0) continue;
            theirs[0] = card_code(i);
            theirs[1] = card_code(j);
            const short v = value(theirs);
            weight += w;
            // A tie counts half: weights of 1 beaten, 0.5 tied and 0.5 lost to give 1.25 / 2 =
            // 0.625.
            won += v > mine ? w : v == mine ? w / 2 : 0;
        }
    }
    // When the known cards block the whole range there is nothing to divide by, and the result is
    // an even 0.5.
    return weight > 0 ? static_cast<float>(won / weight) : 0.5f;
}

}  // namespace korvane::standard
