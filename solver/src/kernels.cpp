// The walks' loops over holdings, each built twice (AVX2 and plain) with the choice made once by
// the loader: simple loops that the compiler turns into vector code.
#include "kernels.h"

#include <algorithm>

// The AVX2 build may fuse a multiply and an add into one rounding, so the two builds can differ in
// the last bits of a float.
#define KORVANE_CLONES [[gnu::target_clones("avx2,fma", "default")]]

namespace korvane::solver::kernels {

// Writes scale[i] = 1 / total[i] and base[i] = 0 where total[i] > 0, else 0 and uniform: then
// x * scale + base is the share of x, or uniform, with no branch in the loop.
inline void shares_of(float* total, float* base, int n, float uniform) {
    for (int i = 0; i < n; ++i) {
        // With 3 actions, a total of 4 gives scale 0.25 and base 0, so an x of 1 becomes 0.25; a
        // total of 0 gives scale 0 and base 1/3 for each action.
        const bool some = total[i] > 0;
        base[i] = some ? 0.0f : uniform;
        total[i] = some ? 1.0f / total[i] : 0.0f;
    }
}

// The first pass clips the regrets at 0 and adds them up for each holding, the second scales them.
// Regrets 3, -1 and 1 become 3, 0 and 1 with sum 4, then 0.75, 0 and 0.25. The scratch holds n
// totals, turned in place into scales, followed by n bases.
KORVANE_CLONES void regret_match(const float* regrets, int actions, int n, float* out, float* sum) {
    std::fill(sum, sum + 2 * static_cast<long>(n), 0.0f);
    for (int a = 0; a < actions; ++a) {
        const float* r = regrets + static_cast<long>(a) * n;
        float* o = out + static_cast<long>(a) * n;
        for (int i = 0; i < n; ++i) {
            o[i] = std::max(r[i], 0.0f);
            sum[i] += o[i];
        }
    }
    float* base = sum + n;
    shares_of(sum, base, n, 1.0f / static_cast<float>(actions));
    for (int a = 0; a < actions; ++a) {
        float* o = out + static_cast<long>(a) * n;
        for (int i = 0; i < n; ++i) o[i] = o[i] * sum[i] + base[i];
    }
}

// Nothing is clipped here as it is in regret_match, so the sums must not be negative if the result
// is to be a distribution. The sums are only read.
KORVANE_CLONES void normalise(const float* sums, int actions, int n, float* out, float* total) {
    std::fill(total, total + 2 * static_cast<long>(n), 0.0f);
    for (int a = 0; a < actions; ++a) {
        const float* s = sums + static_cast<long>(a) * n;
        for (int i = 0; i < n; ++i) total[i] += s[i];
    }
    float* base = total + n;
    shares_of(total, base, n, 1.0f / static_cast<float>(actions));
    for (int a = 0; a < actions; ++a) {
        const float* s = sums + static_cast<long>(a) * n;
        float* o = out + static_cast<long>(a) * n;
        for (int i = 0; i < n; ++i) o[i] = s[i] * total[i] + base[i];
    }
}

// The first action assigns and the others add, so out needs no clearing, but there must be at
// least one action.
KORVANE_CLONES void expect(const float* strategy, const float* values, int actions, int n,
                           float* out) {
    for (int i = 0; i < n; ++i) out[i] = strategy[i] * values[i];
    for (int a = 1; a < actions; ++a) {
        const float* s = strategy + static_cast<long>(a) * n;
        const float* v = values + static_cast<long>(a) * n;
        for (int i = 0; i < n; ++i) out[i] += s[i] * v[i];
    }
}

// Each holding takes its own maximum, so neighbouring holdings may take theirs from different
// actions. Action 0 seeds out, which needs actions >= 1.
KORVANE_CLONES void best(const float* values, int actions, int n, float* out) {
    std::copy(values, values + n, out);
    for (int a = 1; a < actions; ++a) {
        const float* v = values + static_cast<long>(a) * n;
        for (int i = 0; i < n; ++i) out[i] = std::max(out[i], v[i]);
    }
}

// The factor is chosen by the sign of the old regret, before the new term is added. With both
// factors 0.5 and a gain of 3, a regret of 10 becomes 8 and one of -10 becomes -2.
KORVANE_CLONES void add_regrets(float* regrets, const float* values, const float* value,
                                int actions, int n, float positive, float negative) {
    for (int a = 0; a < actions; ++a) {
        float* r = regrets + static_cast<long>(a) * n;
        const float* v = values + static_cast<long>(a) * n;
        for (int i = 0; i < n; ++i)
            r[i] = r[i] * (r[i] > 0 ? positive : negative) + (v[i] - value[i]);
    }
}

// The old sum is discounted before the new term comes in: sum 4, discount 0.5, reach 2 and
// probability 0.25 give 2.5.
KORVANE_CLONES void add_sums(float* sums, const float* reach, const float* strategy, int actions,
                             int n, float discount) {
    for (int a = 0; a < actions; ++a) {
        float* s = sums + static_cast<long>(a) * n;
        const float* p = strategy + static_cast<long>(a) * n;
        for (int i = 0; i < n; ++i) s[i] = s[i] * discount + reach[i] * p[i];
    }
}

KORVANE_CLONES bool times(const float* reach, const float* strategy, int n, float* out) {
    // A running maximum in place of an early exit keeps the loop free of branches and fills out to
    // its end even when the answer is already known.
    float any = 0;
    for (int i = 0; i < n; ++i) {
        out[i] = reach[i] * strategy[i];
        any = std::max(any, out[i]);
    }
    return any > 0;
}

KORVANE_CLONES void add(float* out, const float* in, int n) {
    for (int i = 0; i < n; ++i) out[i] += in[i];
}

}  // namespace korvane::solver::kernels
