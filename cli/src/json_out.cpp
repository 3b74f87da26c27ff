// korvane-hand's JSON.
#include "json_out.h"

#include <string>
#include <vector>

#include "hand_figures.h"
#include "korvane/analysis/cards.h"
#include "korvane/cli/card_args.h"

namespace korvane::cli {

Json cardsJson(const std::vector<int>& indexes) {
    Json cards = Json::array();
    for (const int index : indexes) cards.push_back(cardName(index));
    return cards;
}

Json handJson(const HandQuestion& q, const HandFigures& f) {
    static const char* const kStandings[3] = {"behind", "tied", "ahead"};
    Json transitions = Json::object();
    for (int now = 0; now < 3; ++now) {
        Json row = Json::object();
        for (int end = 0; end < 3; ++end) row[kStandings[end]] = f.transitions[now][end];
        transitions[kStandings[now]] = row;
    }
    Json j = {{"hole", cardsJson(q.hole)},
              {"board", cardsJson(q.board)},
              {"vs", q.vs},
              {"opponents", q.opponents},
              {"holdings", f.holdings},
              {"value", f.value},
              {"category", value_str[hand_rank(f.value)]},
              {"strength", f.strength},
              {"ppot", f.ppot},
              {"npot", f.npot},
              {"ehs", f.ehs},
              {"ehs2", f.ehs2},
              {"ahead", f.ahead},
              {"tied", f.tied},
              {"behind", f.behind},
              {"transitions", transitions}};
    if (q.opponentsGiven) {
        j["strength_n"] = strengthAgainst(f, q.opponents);
        j["ehs_n"] = effectiveAgainst(f, q.opponents);
    }
    return j;
}

std::string jsonText(const Json& j) {
    return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace korvane::cli
