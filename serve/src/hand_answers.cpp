// /api/analyse, /api/outs and /api/range: korvane-hand's report, the outs of a hand and a range,
// whose work is small and bounded.
#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "endpoints.h"
#include "fields.h"
#include "korvane/answers/answers.h"
#include "korvane/bots/numbers.h"
#include "korvane/engine/analyse.h"
#include "korvane/engine/card_set.h"
#include "korvane/engine/outs.h"
#include "korvane/engine/range.h"

namespace korvane::serve {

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
    q.opponentsGiven = f.has("opponents");
    q.opponents = static_cast<int>(f.whole("opponents", 1, 9).value_or(1));
    const Analysis a = answers::analyseHand(q, vs);
    return answers::handJson(q, a, multiway_estimate(a, q.opponents));
}

answers::Json outsAnswer(std::string_view body) {
    const Fields f(body, "/api/outs", {"hole", "board", "vs", "dead"});
    const std::vector<int> hole = parse_cards(f.text("hole"));
    const std::vector<int> board = parse_cards(f.text("board"));
    const Range vs = Range::parse(f.text("vs", "random"));
    const Outs o = outs(CardSet::of_indexes(hole), CardSet::of_indexes(board), vs,
                        CardSet::of_indexes(parse_cards(f.text("dead"))));
    return answers::outsJson(hole, board, vs, o);
}

namespace {

// Returns the range of the best pre-flop classes against one random hand, whole classes from
// the best down until they hold at least percent of the 1,326 holdings (none at 0).
Range topRange(double percent) {
    // The 169 classes from the best against one random hand down (the bots' table of exact
    // pre-flop equities), each class's holdings with it.
    std::array<std::vector<int>, 169> members;
    for (int h = 0; h < kHoldings; ++h) {
        const HoldingCards c = holding_cards(h);
        members[standard::preflop_class(c.low, c.high)].push_back(h);
    }
    std::array<double, 169> equity{};
    for (int k = 0; k < 169; ++k) {
        const HoldingCards c = holding_cards(members[k].front());
        equity[k] = standard::preflop_equity(c.low, c.high);
    }
    std::array<int, 169> order{};
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int x, int y) { return equity[x] > equity[y]; });
    const double wanted = percent / 100 * kHoldings;
    Range range;
    int taken = 0;
    for (const int k : order) {
        if (taken >= wanted) break;
        for (const int h : members[k]) range.set_weight(h, 1);
        taken += static_cast<int>(members[k].size());
    }
    return range;
}

}  // namespace

answers::Json rangeAnswer(std::string_view body) {
    const Fields f(body, "/api/range", {"range", "top"});
    const std::optional<double> top = f.number("top", 0, 100);
    if (top && f.has("range")) throw BadRequest("\"range\" and \"top\" do not go together");
    return answers::rangeJson(top ? topRange(*top) : Range::parse(f.text("range")));
}

}  // namespace korvane::serve
