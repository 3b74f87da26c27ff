// korvane-hand eval.
#include "eval_command.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

#include "command_line.h"
#include "korvane/analysis/cards.h"
#include "korvane/answers/answers.h"
#include "korvane/engine/fast_eval.h"
#include "text.h"

namespace korvane::cli {
namespace {

// Answers the eval command: typed cards become deck indexes, their number is checked, and their
// value and best five are printed as lines or JSON. Seven cards are valued by one lookup, while
// five or six go through bestFive, which tries each choice of five and keeps the smallest value.
// The winning five are then sorted for display by orderBestFirst. A deck index modulo 13 is the
// rank, with the ace highest at 12.
constexpr int kAce = 12;
constexpr int kFive = 3;

// Orders five cards best first, as bestFive describes.
void orderBestFirst(std::array<int, 5>& five, short value) {
    std::array<int, 13> times{};
    for (const int card : five) ++times[card % 13];
    const int category = hand_rank(value);
    // The category test matters: A 9 5 4 2 also has one ace, one five and no king, but its ace
    // must stay first.
    const bool wheel = (category == 1 || category == 5) && times[kAce] == 1 && times[kFive] == 1 &&
                       times[kAce - 1] == 0;
    const auto rankOf = [&](int card) {
        const int rank = card % 13;
        // Below the lowest rank, 0, so A 5 4 3 2 becomes 5 4 3 2 A.
        return wheel && rank == kAce ? -1 : rank;
    };
    std::stable_sort(five.begin(), five.end(), [&](int a, int b) {
        // Counts go before ranks: A K K 9 9 becomes K K 9 9 A. Cards of equal rank keep their
        // order, as the sort is stable.
        if (times[a % 13] != times[b % 13]) return times[a % 13] > times[b % 13];
        return rankOf(a) > rankOf(b);
    });
}

}  // namespace

short valueOf(const std::vector<int>& indexes) {
    if (indexes.size() != 7) return bestFive(indexes).value;
    std::array<std::uint8_t, 7> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<std::uint8_t>(indexes[i]);
    return eval_7ids(ids.data());
}

BestFive bestFive(const std::vector<int>& indexes) {
    const int n = static_cast<int>(indexes.size());
    BestFive best{{}, 0};
    // Every choice of five positions a < b < c < d < e, in order: 21 of seven cards.
    std::array<int, 5> at{0, 1, 2, 3, 4};
    for (;;) {
        std::array<std::uint8_t, 5> five{};
        for (int i = 0; i < 5; ++i) five[i] = static_cast<std::uint8_t>(indexes[at[i]]);
        const short value = eval_5ids(five.data());
        // 0 means no choice yet, as smaller values are better. The strict comparison keeps the
        // first of equal choices.
        if (best.value == 0 || value < best.value) {
            best.value = value;
            std::copy(five.begin(), five.end(), best.cards.begin());
        }
        // Finds the last position that can still move up. With seven cards, 0 1 2 3 6 has its end
        // at the limit, so the 3 becomes 4 and the end restarts at 5: 0 1 2 4 5.
        int i = 4;
        while (i >= 0 && at[i] == n - 5 + i) --i;
        // Every position is at its limit; with five cards that is so after the first choice.
        if (i < 0) break;
        ++at[i];
        for (int k = i + 1; k < 5; ++k) at[k] = at[k - 1] + 1;
    }
    orderBestFirst(best.cards, best.value);
    return best;
}

EvalCommand::EvalCommand(CLI::App& program)
    : app_(program.add_subcommand("eval", "Value, category and best five of 5 to 7 cards")) {
    app_->add_option("cards", cards_, "Five, six or seven cards")->type_name("CARD");
    app_->add_flag("--json", json_, "Print one JSON object instead of the lines");
    app_->formatter(program.get_formatter());
}

std::string EvalCommand::run() const {
    const std::vector<int> indexes = cardsOf(cards_);
    const int n = static_cast<int>(indexes.size());
    // Counts cards, not arguments, since one argument may hold several.
    if (n < 5 || n > 7) throw BadInput("eval takes 5, 6 or 7 cards, got " + std::to_string(n));
    const short value = valueOf(indexes);
    const BestFive best = bestFive(indexes);
    // For seven cards this compares two separate lookups; for five or six, both values come from
    // bestFive.
    assert(best.value == value);
    if (json_)
        return answers::jsonText(
            answers::evalJson(indexes, value, {best.cards.begin(), best.cards.end()}));
    return line("cards", cardList(indexes)) +
           line("hand value", std::to_string(value) + " " + value_str[hand_rank(value)]) +
           line("best five", cardList({best.cards.begin(), best.cards.end()}));
}

}  // namespace korvane::cli
