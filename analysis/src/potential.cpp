// Hand potential and effective hand strength by exhaustive enumeration.
#include "korvane/analysis/potential.h"

#include <cassert>
#include <iostream>

#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"
#include "korvane/analysis/eval7.h"
#include "korvane/analysis/strength.h"

namespace korvane {
namespace {

using detail::kAhead;
using detail::kBehind;
using detail::kTied;
using detail::State;
using detail::state_of;

// The transition table, counts[state now][state at the end], and the holdings counted.
struct Transitions {
    int counts[3][3] = {};
    int holdings = 0;
};

// Counts the transitions over every opponent holding and every turn and river, and prints
// "ourrank": the enumeration that Ppot and Npot share.
Transitions enumerate(const int* cards) {
    for (int n = 0; n < 5; ++n) assert(is_deck_index(cards[n]));
    assert(all_distinct(cards, 5));
    assert(deck_is_filled(deck));

    // Step 1. The codes of our cards; the seven-card arrays start with a holding and the board.
    bool used[52] = {};
    for (int n = 0; n < 5; ++n) used[cards[n]] = true;
    int ours[7] = {deck[cards[0]], deck[cards[1]], deck[cards[2]], deck[cards[3]], deck[cards[4]]};
    int theirs[7] = {0, 0, ours[2], ours[3], ours[4]};

    // Steps 2 and 3. Our value now.
    const short ours_now = eval_5hand(ours);
    detail::print_ourrank(ours_now);

    // Our value at the end depends on the turn and river only, not on the opponent's holding:
    // computed once per pair of them instead of once per holding.
    short ours_at_end[52][52];
    for (int k = 0; k < 52; ++k) {
        if (used[k]) continue;
        for (int l = k + 1; l < 52; ++l) {
            if (used[l]) continue;
            ours[5] = deck[k];
            ours[6] = deck[l];
            ours_at_end[k][l] = eval_7hand(ours);
        }
    }

    // Step 4. Every opponent holding (i, j), then every turn and river (k, l) of the other cards.
    Transitions t;
    for (int i = 0; i < 52; ++i) {
        if (used[i]) continue;
        for (int j = i + 1; j < 52; ++j) {
            if (used[j]) continue;
            ++t.holdings;
            theirs[0] = deck[i];
            theirs[1] = deck[j];
            int* row = t.counts[state_of(ours_now, eval_5hand(theirs))];
            for (int k = 0; k < 52; ++k) {
                if (used[k] || k == i || k == j) continue;
                theirs[5] = deck[k];
                for (int l = k + 1; l < 52; ++l) {
                    if (used[l] || l == i || l == j) continue;
                    theirs[6] = deck[l];
                    ++row[state_of(ours_at_end[k][l], eval_7hand(theirs))];
                }
            }
        }
    }
    return t;
}

// Returns a / b, or 0 for an empty row (b == 0).
float share(float a, float b) { return b > 0 ? a / b : 0.0f; }

// Step 5 and the report: the count line and the terms; returns p9.
float potential(const int* cards, bool positive) {
    const Transitions t = enumerate(cards);
    float p[9];
    detail::potential_terms(t.counts, positive, p);
    detail::print_count_and_terms(t.holdings, p);
    return p[8];
}

}  // namespace

float Ppot(const int* cards) { return potential(cards, true); }

float Npot(const int* cards) { return potential(cards, false); }

float EHS(const int* cards) {
    const float hs = handStrength(cards[0], cards[1], cards[2], cards[3], cards[4]);
    const float pp = Ppot(cards);
    const float np = Npot(cards);
    return detail::effective_strength(hs, pp, np);
}

void detail::potential_terms(const int (&counts)[3][3], bool positive, float (&p)[9]) {
    // The sum of a row of the transition table, as a float (exact below 2^24).
    auto row_sum = [&](State now) {
        return static_cast<float>(counts[now][kBehind] + counts[now][kTied] + counts[now][kAhead]);
    };
    if (positive) {
        p[0] = static_cast<float>(counts[kTied][kAhead]) / 2.0f;
        p[1] = static_cast<float>(counts[kBehind][kTied]) / 2.0f;
        p[2] = static_cast<float>(counts[kBehind][kAhead]);
        p[3] = row_sum(kBehind);
        p[4] = row_sum(kTied);
        p[5] = share(p[1], p[3]);
        p[6] = share(p[2], p[3]);
        p[7] = share(p[0], p[4]);
    } else {
        p[0] = static_cast<float>(counts[kAhead][kTied]) / 2.0f;
        p[1] = static_cast<float>(counts[kTied][kBehind]) / 2.0f;
        p[2] = static_cast<float>(counts[kAhead][kBehind]);
        p[3] = row_sum(kAhead);
        p[4] = row_sum(kTied);
        p[5] = share(p[0], p[3]);
        p[6] = share(p[2], p[3]);
        p[7] = share(p[1], p[4]);
    }
    // p9: added in double precision and rounded once to single precision.
    p[8] = static_cast<float>(static_cast<double>(p[5]) + static_cast<double>(p[6]) +
                              static_cast<double>(p[7]));
}

void detail::print_ourrank(short ours) { std::cout << "ourrank " << ours << std::endl; }

void detail::print_count_and_terms(int holdings, const float (&p)[9]) {
    std::cout << holdings << "count \n";
    std::cout << p[0] << ":p1 " << p[1] << ":p2 " << p[2] << ":p3 " << p[3] << ":p4 \n"
              << p[4] << ":p5 " << p[5] << ":p6 " << p[6] << ":p7 " << p[7] << ":p8 " << p[8]
              << ":p9 ";
}

float detail::effective_strength(float hs, float pp, float np) {
    return static_cast<float>((1.0 - np) * hs + (1.0 - hs) * pp);
}

}  // namespace korvane
