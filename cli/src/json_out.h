// korvane-hand's JSON (nlohmann-json): one object per run, keys in a fixed order, numbers as
// computed (never rounded for print).
#ifndef KORVANE_CLI_JSON_OUT_H_
#define KORVANE_CLI_JSON_OUT_H_

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hand_question.h"
#include "korvane/engine/analyse.h"

namespace korvane::cli {

using Json = nlohmann::ordered_json;

// Returns the cards of these deck indexes as an array of their names: ["Ah", "Kd"].
Json cardsJson(const std::vector<int>& indexes);

// Returns the object of a hand: hole, board, vs, opponents, holdings, value, category,
// strength, ppot, npot, ehs, ehs2, ahead, tied, behind, transitions (behind, tied and ahead
// now, each with behind, tied and ahead at the river), then strength_n and ehs_n when the
// number of opponents was given (m's).
Json handJson(const HandQuestion& q, const Analysis& a, const MultiwayEstimate& m);

// Returns the text of a JSON value: indented by two blanks, with a newline at the end.
std::string jsonText(const Json& j);

}  // namespace korvane::cli

#endif  // KORVANE_CLI_JSON_OUT_H_
