// Hand potential and effective hand strength by exhaustive enumeration.
#include "analysis/potential.h"

#include <iostream>

#include "analysis/cards.h"
#include "analysis/eval5.h"
#include "analysis/eval7.h"
#include "analysis/strength.h"

namespace korvane {
namespace {

enum State { kBehind = 0, kTied = 1, kAhead = 2 };

// Returns our state against the opponent's value; the lower value is the better hand.
State state_of(int ours, int theirs) {
    return theirs < ours ? kBehind : theirs == ours ? kTied : kAhead;
}

// The transition table: counts[state now][state at the end].
struct Transitions {
    int counts[3][3] = {};
};

// Counts the transitions over every opponent holding and every turn and river, and prints
// "ourrank" and "count": the enumeration that Ppot and Npot share.
Transitions enumerate(const int* cards) {
    // Step 1. The codes of our cards; the seven-card arrays start with a holding and the board.
    bool used[52] = {};
    for (int n = 0; n < 5; ++n) used[cards[n]] = true;
    int ours[7] = {deck[cards[0]], deck[cards[1]], deck[cards[2]], deck[cards[3]], deck[cards[4]]};
    int theirs[7] = {0, 0, ours[2], ours[3], ours[4]};

    // Steps 2 and 3. Our value now.
    const short ours_now = eval_5hand(ours);
    std::cout << "ourrank " << ours_now << std::endl;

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
    int holdings = 0;
    for (int i = 0; i < 52; ++i) {
        if (used[i]) continue;
        for (int j = i + 1; j < 52; ++j) {
            if (used[j]) continue;
            ++holdings;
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
    // Step 5.
    std::cout << holdings << "count \n";
    return t;
}

// Returns the sum of a row of the transition table, as a float (exact below 2^24).
float row_sum(const Transitions& t, State now) {
    return static_cast<float>(t.counts[now][kBehind] + t.counts[now][kTied] +
                              t.counts[now][kAhead]);
}

// Returns a / b, or 0 for an empty row (b == 0).
float share(float a, float b) { return b > 0 ? a / b : 0.0f; }

// Prints the nine terms with their labels, and returns p9 = p6 + p7 + p8, added in double
// precision and rounded once to single precision.
float report(float p1, float p2, float p3, float p4, float p5, float p6, float p7, float p8) {
    const float p9 = static_cast<float>(static_cast<double>(p6) + static_cast<double>(p7) +
                                        static_cast<double>(p8));
    std::cout << p1 << ":p1 " << p2 << ":p2 " << p3 << ":p3 " << p4 << ":p4 \n"
              << p5 << ":p5 " << p6 << ":p6 " << p7 << ":p7 " << p8 << ":p8 " << p9 << ":p9 ";
    return p9;
}

}  // namespace

float Ppot(const int* cards) {
    const Transitions t = enumerate(cards);
    const float p1 = static_cast<float>(t.counts[kTied][kAhead]) / 2.0f;
    const float p2 = static_cast<float>(t.counts[kBehind][kTied]) / 2.0f;
    const float p3 = static_cast<float>(t.counts[kBehind][kAhead]);
    const float p4 = row_sum(t, kBehind);
    const float p5 = row_sum(t, kTied);
    return report(p1, p2, p3, p4, p5, share(p2, p4), share(p3, p4), share(p1, p5));
}

float Npot(const int* cards) {
    const Transitions t = enumerate(cards);
    const float p1 = static_cast<float>(t.counts[kAhead][kTied]) / 2.0f;
    const float p2 = static_cast<float>(t.counts[kTied][kBehind]) / 2.0f;
    const float p3 = static_cast<float>(t.counts[kAhead][kBehind]);
    const float p4 = row_sum(t, kAhead);
    const float p5 = row_sum(t, kTied);
    return report(p1, p2, p3, p4, p5, share(p1, p4), share(p3, p4), share(p2, p5));
}

float EHS(const int* cards) {
    const float hs = handStrength(cards[0], cards[1], cards[2], cards[3], cards[4]);
    const float pp = Ppot(cards);
    const float np = Npot(cards);
    return detail::effective_strength(hs, pp, np);
}

float detail::effective_strength(float hs, float pp, float np) {
    return static_cast<float>((1.0 - np) * hs + (1.0 - hs) * pp);
}

}  // namespace korvane
