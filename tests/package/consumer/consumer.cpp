// A program that uses the installed library as its users do, values known from the rules.
// Prints "<name> <version>: ok" and exits 0, or names what is wrong and exits 1.
#include <cstdio>
#include <cstring>

#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"
#include "korvane/analysis/eval7.h"
#include "korvane/core/version.h"
#include "korvane/engine/fast_eval.h"

namespace {

int failures = 0;

void expect(bool ok, const char* what) {
    if (!ok) {
        std::printf("wrong: %s\n", what);
        ++failures;
    }
}

// Returns the card codes of seven cards given as rank and suit characters, "AsKsQsJsTs2c3d".
void codes_of(const char* text, int n, int* codes) {
    for (int i = 0; i < n; ++i)
        codes[i] = korvane::deck[korvane::finddeckindex(text[2 * i + 1], text[2 * i])];
}

}  // namespace

int main(int argc, char** argv) {
    using namespace korvane;
    init_deck(deck);
    int hand[7];

    codes_of("AsKsQsJsTs", 5, hand);  // the best hand there is
    expect(eval_5hand(hand) == 1, "a royal flush is value 1");
    expect(std::strcmp(value_str[hand_rank(eval_5hand(hand))], "Straight Flush") == 0,
           "a royal flush is a straight flush");
    codes_of("7c5d4h3s2c", 5, hand);  // the worst
    expect(eval_5hand(hand) == 7462, "seven high is value 7462");
    codes_of("AcAdAhAsKc", 5, hand);  // the best four of a kind
    expect(eval_5hand(hand) == 11, "four aces and a king are value 11");

    codes_of("AsKsQsJsTs2c3d", 7, hand);
    expect(eval_7hand(hand) == 1 && eval_7fast(hand) == 1, "seven cards with a royal flush");
    codes_of("2c2d7h9sJcKdAh", 7, hand);  // a pair of deuces, ace, king, jack
    expect(eval_7fast(hand) == eval_7hand(hand), "the fast evaluator agrees with the literal one");
    expect(hand_rank(eval_7hand(hand)) == 8, "a pair of deuces is one pair");

    const bool versionOk = argc > 1 && std::strcmp(argv[1], kVersion) == 0 &&
                           std::strcmp(kProjectName, "korvane") == 0;
    expect(versionOk, "the version header names the installed version");
    if (failures != 0) return 1;
    std::printf("%s %s: ok\n", kProjectName, kVersion);
    return 0;
}
