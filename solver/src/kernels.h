// The loops over holdings of the walks, built for AVX2 and for plain x86-64 and chosen by the
// processor at load time. Arrays are actions x holdings, action-major.
#ifndef KORVANE_SOLVER_KERNELS_H_
#define KORVANE_SOLVER_KERNELS_H_

namespace korvane::solver::kernels {

// out = each holding's positive regrets over their sum, or uniform where none is positive;
// sum is scratch for 2n floats.
void regret_match(const float* regrets, int actions, int n, float* out, float* sum);
// out = sums over their total, or uniform where the total is 0; total is scratch for 2n
// floats.
void normalise(const float* sums, int actions, int n, float* out, float* total);
// out[i] = sum over actions of strategy[a][i] * values[a][i].
void expect(const float* strategy, const float* values, int actions, int n, float* out);
// out[i] = max over actions of values[a][i].
void best(const float* values, int actions, int n, float* out);
// regrets = regrets * (positive or negative by sign) + values[a] - value.
void add_regrets(float* regrets, const float* values, const float* value, int actions, int n,
                 float positive, float negative);
// sums = sums * discount + reach * strategy[a].
void add_sums(float* sums, const float* reach, const float* strategy, int actions, int n,
              float discount);
// out = reach * strategy; returns whether any of it is positive.
bool times(const float* reach, const float* strategy, int n, float* out);
// out += in.
void add(float* out, const float* in, int n);

}  // namespace korvane::solver::kernels

#endif  // KORVANE_SOLVER_KERNELS_H_
