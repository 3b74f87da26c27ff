// korvane-hand outs.
#include "outs_command.h"

#include <string>
#include <vector>

#include "command_line.h"
#include "korvane/analysis/cards.h"
#include "korvane/answers/answers.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/outs.h"
#include "korvane/engine/range.h"
#include "text.h"

namespace korvane::cli {

// The options are bound to this object's members by reference and filled in when the program
// parses its command line, so the object must stay in place until then, and run() makes sense only
// afterwards.
OutsCommand::OutsCommand(CLI::App& program)
    : app_(program.add_subcommand(
          "outs", "The next cards that take two hole cards to ahead, on a flop or a turn")) {
    app_->add_option("cards", cards_, "Two hole cards, then a board of 3 or 4 cards")
        ->type_name("CARD");
    app_->add_option("--vs", vs_, "The opponent's holding or range (default random)")
        ->type_name("RANGE");
    app_->add_option("--dead", dead_, "Cards that nobody holds")->type_name("CARDS");
    app_->add_flag("--json", json_, "Print one JSON object instead of the lines");
    // Takes the formatter the program has at this moment; one set on the program later would not
    // reach this command.
    app_->formatter(program.get_formatter());
}

std::string OutsCommand::run() const {
    const std::vector<int> indexes = cardsOf(cards_);
    const int n = static_cast<int>(indexes.size());
    // Five cards are a flop and six a turn; with seven no card is left to come. The check also
    // guarantees the two hole cards that the slices below take.
    if (n != 5 && n != 6)
        throw BadInput(
            "outs take 5 or 6 cards (two hole cards, then a flop or a turn of 3 or 4), got " +
            std::to_string(n));
    const std::vector<int> hole(indexes.begin(), indexes.begin() + 2);
    const std::vector<int> board(indexes.begin() + 2, indexes.end());
    const Range vs = Range::parse(vs_);
    const std::vector<int> dead = parse_cards(dead_);
    // The engine gets sets, while the vectors keep the cards in the order typed for the text and
    // the JSON.
    const Outs o = outs(setOf(hole), setOf(board), vs, setOf(dead));
    if (json_) return answers::jsonText(answers::outsJson(hole, board, vs, o));
    const std::string standing =
        "ahead " + count(o.ahead) + ", tied " + count(o.tied) + ", behind " + count(o.behind);
    // From here on the name means this string and hides the engine function of the same name, so
    // the call above has to come first.
    std::string outs = std::to_string(o.outs.size());
    // Without outs the line is a bare "0"; with two it reads "2: " and then the cards.
    if (!o.outs.empty()) outs += ": " + cardList(o.outs);
    std::string out = line("hole cards", cardList(hole)) + line("board", cardList(board));
    if (!dead.empty()) out += line("dead cards", cardList(dead));
    return out +
           line("against", vs.to_string() + " (" + grouped(o.holdings) +
                               (o.holdings == 1 ? " holding)" : " holdings)")) +
           line("hand value", std::to_string(o.value) + " " + value_str[hand_rank(o.value)]) +
           line("now", standing) + line("outs", outs) + line("next card an out", percent(o.chance));
}

}  // namespace korvane::cli
