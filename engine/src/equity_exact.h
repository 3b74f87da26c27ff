// The exact count of equity, as tasks on worker threads.
//
// With two or more cards to come, every choice of holdings of the ranged players (twins in
// increasing order) is walked, and the least choice of each orbit under the suit permutations
// of the question has its completions counted by ranks and flush suits (completions.h), spread
// over its orbit. With one card to come or none, the boards are walked instead (one river card
// of each orbit of the cards left), every holding of every player valued once on each, and each
// choice of holdings is then an outcome tallied from those values in a few operations.
//
// The tasks are the choices of the first ranged players' holdings (and the river card): enough
// of them to keep every thread busy to the end, the same for any thread count, their sums added
// in their order, so that the result does not depend on the thread count. Their work, in units
// (choices walked, or outcomes), is estimated before the run and measured as it goes.
#ifndef KORVANE_ENGINE_EQUITY_EXACT_H_
#define KORVANE_ENGINE_EQUITY_EXACT_H_

#include <optional>
#include <vector>

#include "equity_field.h"
#include "korvane/engine/equity.h"
#include "korvane/engine/range.h"

namespace korvane::equity_detail {

// How an exact run is to end.
enum class Budget {
    kNone,   // whatever it takes
    kJudge,  // stop it within its first moments when it will not fit kExactSeconds
};

// Returns the exact equity of the field on the threads, or nothing when the budget stopped it
// (it would not have fit). Throws EngineError("equity: stopped") when control's stop was asked
// for, and for a question with no outcome.
std::optional<EquityResult> count_exactly(const Field& field, const std::vector<Range>& players,
                                          int threads, Budget budget, Control& control);

// Returns whether the exact count would fit kExactSeconds on the threads, measured by the same
// start as count_exactly (and stopped there).
bool exact_fits(const Field& field, const std::vector<Range>& players, int threads,
                Control& control);

}  // namespace korvane::equity_detail

#endif  // KORVANE_ENGINE_EQUITY_EXACT_H_
