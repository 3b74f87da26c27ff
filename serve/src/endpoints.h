// The endpoints of the API, each from the body of its request to the JSON of its answer.
#ifndef KORVANE_SERVE_ENDPOINTS_H_
#define KORVANE_SERVE_ENDPOINTS_H_

#include <functional>
#include <string_view>

#include "korvane/answers/answers.h"

namespace korvane::serve {

// Asked during long work; once it returns true the work stops (the client went away).
using Gone = std::function<bool()>;

// The work that stopped because its client went away: nobody reads its answer.
struct ClientGone {};

// Each returns the object of korvane-hand's --json for the question of its body, and throws
// BadRequest (fields.h) or the engine's EngineError for a bad one, ClientGone when gone()
// stopped it.
answers::Json equityAnswer(std::string_view body, const Gone& gone);
answers::Json analyseAnswer(std::string_view body);
answers::Json outsAnswer(std::string_view body);
answers::Json rangeAnswer(std::string_view body);

}  // namespace korvane::serve

#endif  // KORVANE_SERVE_ENDPOINTS_H_
