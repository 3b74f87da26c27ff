// Bots against bots, hand after hand, with the chips counted at every step.
#include "korvane/bots/simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace korvane::standard {

namespace {

void check_chips(const Table& t) {
    if (chips_on_table(t) != kTotalChips) {
        std::fprintf(stderr, "chips on the table: %d, not %d, in hand %d\n", chips_on_table(t),
                     kTotalChips, t.hands);
        std::abort();
    }
}

}  // namespace

// Plays the hands on one table whose seats keep their level throughout; the same seed and levels
// give the same shuffles.
MatchResult play_match(const std::array<Level, kSeats>& levels, int hands, std::uint64_t seed) {
    prepare_bots();
    std::array<std::string, kSeats> names;
    for (int s = 0; s < kSeats; ++s) names[s] = "Bot" + std::to_string(s);
    Table t = new_table(names);
    std::vector<Bot> bots;
    bots.reserve(kSeats);
    for (int s = 0; s < kSeats; ++s) bots.emplace_back(levels[s], s);
    SeededDraws deck_draws(seed);
    // Bots draw from their own stream, so however many draws a decision takes, the decks dealt for
    // a seed stay the same.
    SeededDraws bot_draws(seed ^ 0x5DEECE66Dull);

    MatchResult result;
    double sum = 0;
    double squares = 0;
    for (int hand = 0; hand < hands; ++hand) {
        // Every hand starts from full stacks, so a seat that lost everything plays again and each
        // result is measured from kStartingStack.
        for (Seat& s : t.seats) {
            s.stack = kStartingStack;
            s.in_game = true;
        }
        start_hand(t, shuffled_deck(deck_draws));
        check_chips(t);
        while (t.in_play) {
            // Nobody is to act, so the table moves itself on; in_play is tested again before any
            // bot is asked.
            if (t.to_act < 0) {
                advance(t);
                check_chips(t);
                continue;
            }
            const Action a = bots[t.to_act].decide(t, bot_draws);
            if (apply(t, a) != Refusal::kNone) {
                std::fprintf(stderr, "a bot's move was refused in hand %d\n", t.hands);
                std::abort();
            }
            check_chips(t);
        }
        double first = 0;
        for (int s = 0; s < kSeats; ++s) {
            const int won = t.seats[s].stack - kStartingStack;
            result.won[s] += won;
            // Pools all seats at seat 0's level: wins of 30 and -10 make 20.
            if (levels[s] == levels[0]) first += won;
        }
        sum += first;
        squares += first * first;
        for (Bot& b : bots) b.hand_over(t);
        ++result.hands;
    }
    if (hands > 0) {
        result.first_mean = sum / hands;
        const double variance = squares / hands - result.first_mean * result.first_mean;
        // Standard error of the mean: hands of 10 and -10 give variance 100 and error about 7.07.
        // Rounding could leave the variance just below zero, hence the max.
        result.first_error = std::sqrt(std::max(0.0, variance) / hands);
    }
    return result;
}

}  // namespace korvane::standard
