// /api/analyse, /api/outs and /api/range: korvane-hand's report, the outs of a hand and a range,
// whose work is small and bounded.
#include <string>
#include <string_view>
#include <vector>

#include "endpoints.h"
#include "fields.h"
#include "korvane/answers/answers.h"
#include "korvane/engine/analyse.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/outs.h"
#include "korvane/engine/range.h"

namespace korvane::serve {

// Only the number of hole cards is checked here. A missing "hole" reads as empty text, while a
// missing "vs" means the range "random".
answers::Json analyseAnswer(std::string_view body) {
    const Fields f(body, "/api/analyse", {"hole", "board", "vs", "opponents", "dead"});
    answers::HandQuestion q;
    q.hole = parse_cards(f.text("hole"));
    if (q.hole.size() != 2)
        throw BadRequest("\"hole\" takes two cards, got " + std::to_string(q.hole.size()));
    q.board = parse_cards(f.text("board"));
    q.dead = parse_cards(f.text("dead"));
    const std::string vs = f.text("vs", "random");
    q.range = Range::parse(vs);
    // An explicit 1 and the default of 1 look the same in opponents, so whether the field was sent
    // is kept apart.
    q.opponentsGiven = f.has("opponents");
    // The range check of 1 to 9 comes before the cast, so the narrowing to int loses nothing.
    q.opponents = static_cast<int>(f.whole("opponents", 1, 9).value_or(1));
    const Analysis a = answers::analyseHand(q, vs);
    return answers::handJson(q, a, multiway_estimate(a, q.opponents));
}

// The cards are kept as parsed lists for the JSON and turned into sets only for the call to outs.
answers::Json outsAnswer(std::string_view body) {
    const Fields f(body, "/api/outs", {"hole", "board", "vs", "dead"});
    const std::vector<int> hole = parse_cards(f.text("hole"));
    const std::vector<int> board = parse_cards(f.text("board"));
    const Range vs = Range::parse(f.text("vs", "random"));
    const Outs o = outs(CardSet::of_indexes(hole), CardSet::of_indexes(board), vs,
                        CardSet::of_indexes(parse_cards(f.text("dead"))));
    return answers::outsJson(hole, board, vs, o);
}

// Unlike "vs" in the other two answers, "range" has no fallback: without it, empty text goes to
// the parser.
answers::Json rangeAnswer(std::string_view body) {
    const Fields f(body, "/api/range", {"range"});
    return answers::rangeJson(Range::parse(f.text("range")));
}

}  // namespace korvane::serve
