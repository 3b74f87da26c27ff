// The out-of-line part of the five-card evaluator: findit's failure message.
#include "korvane/analysis/eval5.h"

#include <cstdio>

namespace korvane::detail {

void report_no_match(int key) { std::fprintf(stderr, "ERROR:  no match found; key = %d\n", key); }

}  // namespace korvane::detail
