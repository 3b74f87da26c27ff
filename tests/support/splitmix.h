// The name under which the fast path's tests and benchmark know the sample generator.
#ifndef KORVANE_TESTS_SUPPORT_SPLITMIX_H_
#define KORVANE_TESTS_SUPPORT_SPLITMIX_H_

#include "support/random.h"

namespace korvane::testing {

using Draws = SplitMix64;

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_SPLITMIX_H_
