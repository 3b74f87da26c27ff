// The row loop of evaluate_many, instantiated for every index type and hand size.
#include "batch.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "card_input.h"
#include "korvane/analysis/cards.h"
#include "korvane/analysis/eval5.h"
#include "korvane/engine/fast_eval.h"

namespace korvane::python {
namespace {

constexpr int kDeck = 52;

// Returns element j of a row, converted to a wider integer of its own signedness.
template <typename T>
auto element(const std::byte* row, std::ptrdiff_t colStride, int j) {
    T v;
    std::memcpy(&v, row + j * colStride, sizeof v);
    if constexpr (std::is_signed_v<T>) {
        return static_cast<long long>(v);
    } else {
        return static_cast<unsigned long long>(v);
    }
}

// Returns what is wrong with a row that is no hand: the first index outside the deck, or else
// the first index given twice.
template <typename T>
[[gnu::noinline]] std::string describe(const std::byte* row, std::ptrdiff_t i,
                                       const IndexRows& rows) {
    const std::string at = "row " + std::to_string(i) + ", column ";
    for (int j = 0; j < rows.k; ++j) {
        const auto v = element<T>(row, rows.colStride, j);
        if (static_cast<unsigned long long>(v) >= kDeck)  // a negative index too
            return at + std::to_string(j) + ": " + std::to_string(v) +
                   " is no deck index (0 to 51)";
    }
    for (int j = 1; j < rows.k; ++j) {
        const auto v = element<T>(row, rows.colStride, j);
        for (int e = 0; e < j; ++e)
            if (element<T>(row, rows.colStride, e) == v)
                return at + std::to_string(j) + ": deck index " + std::to_string(v) + " (" +
                       cardName(static_cast<int>(v)) + ") is also in column " + std::to_string(e);
    }
    return at + "?: no hand";  // not reached: the caller found a fault
}

// The best value of five of the k card codes.
template <int K>
short bestOf(const int* codes) {
    if constexpr (K == 7) {
        return eval_7fast(codes);
    } else if constexpr (K == 5) {
        return eval_5hand(codes);
    } else {
        short best = eval_5hand(codes + 1);  // six choices, each leaving one card out
        for (int skip = 1; skip < K; ++skip) {
            int five[5];
            for (int j = 0, f = 0; j < K; ++j)
                if (j != skip) five[f++] = codes[j];
            best = std::min(best, eval_5hand(five));
        }
        return best;
    }
}

// Rows are taken in blocks: a first loop checks a block's indexes and turns them into card
// codes, a second one values the block, a loop of table lookups alone that keeps many of them
// in flight.
constexpr std::ptrdiff_t kBlock = 256;

// Returns the card codes of a row's K indexes at codes[0..K-1], or false when an index is
// outside the deck or repeats (then codes means nothing).
template <typename T, int K, bool kDense>
bool rowCodes(const std::byte* row, std::ptrdiff_t colStride, int* codes) {
    // An index is in the deck when, read as unsigned, it is below 52 (a negative one is not).
    // Indexes in the deck are distinct when their bits, added, make the same word as when they
    // are or-ed: a repeated bit carries.
    std::uint64_t bits = 0;
    std::uint64_t sum = 0;
    bool outside = false;
    for (int j = 0; j < K; ++j) {
        const auto index = static_cast<unsigned long long>(
            element<T>(row, kDense ? static_cast<std::ptrdiff_t>(sizeof(T)) : colStride, j));
        outside |= index >= kDeck;
        const std::uint64_t bit = std::uint64_t{1} << (index & 63);
        bits |= bit;
        sum += bit;
        codes[j] = deck[outside ? 0 : index];
    }
    return !outside && bits == sum;
}

template <typename T, int K, bool kDense>
[[gnu::flatten]] std::optional<RowProblem> evaluateAll(const IndexRows& rows, std::int32_t* out) {
    int codes[kBlock][K];
    for (std::ptrdiff_t first = 0; first < rows.n; first += kBlock) {
        const std::ptrdiff_t count = std::min(kBlock, rows.n - first);
        bool good = true;
        for (std::ptrdiff_t b = 0; b < count; ++b)
            good &= rowCodes<T, K, kDense>(rows.data + (first + b) * rows.rowStride, rows.colStride,
                                           codes[b]);
        if (!good) [[unlikely]] {
            for (std::ptrdiff_t i = first;; ++i) {
                const std::byte* row = rows.data + i * rows.rowStride;
                int unused[K];
                if (!rowCodes<T, K, kDense>(row, rows.colStride, unused))
                    return RowProblem{i, describe<T>(row, i, rows)};
            }
        }
        for (std::ptrdiff_t b = 0; b < count; ++b) out[first + b] = bestOf<K>(codes[b]);
    }
    return std::nullopt;
}

template <typename T, int K>
std::optional<RowProblem> evaluateSized(const IndexRows& rows, std::int32_t* out) {
    if (rows.colStride == static_cast<std::ptrdiff_t>(sizeof(T)))
        return evaluateAll<T, K, true>(rows, out);
    return evaluateAll<T, K, false>(rows, out);
}

template <typename T>
std::optional<RowProblem> evaluateTyped(const IndexRows& rows, std::int32_t* out) {
    if (rows.k == 5) return evaluateSized<T, 5>(rows, out);
    if (rows.k == 6) return evaluateSized<T, 6>(rows, out);
    return evaluateSized<T, 7>(rows, out);
}

}  // namespace

short bestValue(const int* indexes, int n) {
    int codes[7];
    for (int j = 0; j < n; ++j) codes[j] = deck[indexes[j]];
    if (n == 5) return bestOf<5>(codes);
    if (n == 6) return bestOf<6>(codes);
    return bestOf<7>(codes);
}

std::optional<RowProblem> evaluateRows(const IndexRows& rows, std::int32_t* out) {
    switch (rows.type) {
        case IndexType::kI8:
            return evaluateTyped<std::int8_t>(rows, out);
        case IndexType::kU8:
            return evaluateTyped<std::uint8_t>(rows, out);
        case IndexType::kI16:
            return evaluateTyped<std::int16_t>(rows, out);
        case IndexType::kU16:
            return evaluateTyped<std::uint16_t>(rows, out);
        case IndexType::kI32:
            return evaluateTyped<std::int32_t>(rows, out);
        case IndexType::kU32:
            return evaluateTyped<std::uint32_t>(rows, out);
        case IndexType::kI64:
            return evaluateTyped<std::int64_t>(rows, out);
        case IndexType::kU64:
            return evaluateTyped<std::uint64_t>(rows, out);
    }
    return std::nullopt;
}

}  // namespace korvane::python
