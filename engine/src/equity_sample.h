// The Monte Carlo run of equity.
//
// A sample deals the ranged players their holdings and the board its missing cards. A player
// whose live holdings are every pair of the cards left, at one weight (a random hand), is dealt
// two of the cards left, as is the board; the others are drawn by weight first. When those can
// rarely meet, they are drawn together again until no two share a card; when they often would
// (narrow ranges over the same cards), each is drawn from its holdings that miss the cards of
// those before it, and the sample weighted by how likely that was: the product, over those
// players, of the weight of the holdings left to each, against its whole weight. Either way an
// estimate is the weighted mean over the samples, a ratio whose standard error is estimated
// with it.
//
// Samples come in chunks of a fixed size, each from its own seed, tallied by who wins into
// per-thread sums that are whole numbers (counts, or weights in fixed point), so that their
// total is the same whichever thread drew which chunk. A run to a precision draws rounds of
// chunks: after each, the standard errors so far say how many more samples it needs.
#ifndef KORVANE_ENGINE_EQUITY_SAMPLE_H_
#define KORVANE_ENGINE_EQUITY_SAMPLE_H_

#include "equity_field.h"
#include "korvane/engine/equity.h"

namespace korvane::equity_detail {

// Returns the sampled equity of the field: options.samples samples, or (0) as many as reach a
// standard error of options.precision (kDefaultPrecision for 0) on every player's equity, on
// the threads. Throws EngineError("equity: stopped") when control's stop was asked for, and
// when the samples find no deal.
EquityResult sample(const Field& field, const EquityOptions& options, int threads,
                    Control& control);

}  // namespace korvane::equity_detail

#endif  // KORVANE_ENGINE_EQUITY_SAMPLE_H_
