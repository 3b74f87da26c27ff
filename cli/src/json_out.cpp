// korvane-hand's JSON.
#include "json_out.h"

#include <string>
#include <vector>

#include "hand_question.h"
#include "korvane/analysis/cards.h"
#include "korvane/engine/analyse.h"
#include "korvane/engine/card_set.h"

namespace korvane::cli {

// Builds the JSON values of a run and writes them as text. cardsJson supplies the card arrays of
// both the hand and the equity objects, and jsonText turns a finished object into output. Json
// keeps keys in insertion order, so the order of the statements here is the order printed.
Json cardsJson(const std::vector<int>& indexes) {
    Json cards = Json::array();
    for (const int index : indexes) cards.push_back(card_name(index));
    return cards;
}

Json handJson(const HandQuestion& q, const Analysis& a, const MultiwayEstimate& m) {
    // Must follow the index order of a.hp: hp[0][2] becomes transitions.behind.ahead.
    static const char* const kStandings[3] = {"behind", "tied", "ahead"};
    Json transitions = Json::object();
    for (int now = 0; now < 3; ++now) {
        Json row = Json::object();
        for (int end = 0; end < 3; ++end) row[kStandings[end]] = a.hp[now][end];
        transitions[kStandings[now]] = row;
    }
    Json j = {{"hole", cardsJson(q.hole)},
              {"board", cardsJson(q.board)},
              {"vs", q.range.to_string()},
              {"opponents", q.opponents},
              {"holdings", a.holdings},
              {"value", a.value},
              {"category", value_str[hand_rank(a.value)]},
              {"strength", a.strength},
              {"ppot", a.ppot},
              {"npot", a.npot},
              {"ehs", a.ehs},
              {"ehs2", a.ehs2},
              {"ahead", a.ahead},
              {"tied", a.tied},
              {"behind", a.behind},
              {"transitions", transitions}};
    // The opponents key is written in any case, but these two only when the number was given.
    if (q.opponentsGiven) {
        j["strength_n"] = m.strength;
        j["ehs_n"] = m.ehs;
    }
    return j;
}

// Invalid UTF-8 is replaced instead of making dump throw.
std::string jsonText(const Json& j) {
    return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace korvane::cli
