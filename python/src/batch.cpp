// The row loop of evaluate_many, instantiated for every index type, hand size and layout.
#include "batch.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "korvane/engine/card_set.h"
#include "korvane/engine/fast_eval.h"

namespace korvane::python {
namespace {

// Returns the element of type T at p, wherever it sits (numpy does not promise alignment).
template <typename T>
T load(const std::byte* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Returns whether an index is outside the deck: read as unsigned, 52 or more (so that a
// negative one is too).
template <typename T>
bool outsideDeck(T v) {
    return static_cast<std::make_unsigned_t<T>>(v) >= static_cast<unsigned>(kDeckCards);
}

// Returns element j of a row, converted to a wider integer of its own signedness.
template <typename T>
auto element(const std::byte* row, std::ptrdiff_t colStride, int j) {
    const T v = load<T>(row + j * colStride);
    if constexpr (std::is_signed_v<T>) {
        return static_cast<long long>(v);
    } else {
        return static_cast<unsigned long long>(v);
    }
}

// Returns what is wrong with a row, or "" when it is a hand: the first index outside the deck,
// or else the first index given twice.
template <typename T>
std::string fault(const std::byte* row, std::ptrdiff_t i, const IndexRows& rows) {
    const std::string at = "row " + std::to_string(rows.firstRow + i) + ", column ";
    for (int j = 0; j < rows.k; ++j)
        if (outsideDeck(load<T>(row + j * rows.colStride)))
            return at + std::to_string(j) + ": " +
                   std::to_string(element<T>(row, rows.colStride, j)) +
                   " is no deck index (0 to 51)";
    for (int j = 1; j < rows.k; ++j) {
        const auto v = element<T>(row, rows.colStride, j);
        for (int e = 0; e < j; ++e)
            if (element<T>(row, rows.colStride, e) == v)
                return at + std::to_string(j) + ": deck index " + std::to_string(v) + " (" +
                       card_name(static_cast<int>(v)) + ") is also in column " + std::to_string(e);
    }
    return "";
}

// Returns the first row from `first` on that holds no hand, with its fault.
// REQUIRES: there is one.
template <typename T>
[[gnu::noinline, gnu::cold]] RowProblem firstFault(const IndexRows& rows, std::ptrdiff_t first) {
    for (std::ptrdiff_t i = first;; ++i) {
        std::string message = fault<T>(rows.data + i * rows.rowStride, i, rows);
        if (!message.empty()) return {rows.firstRow + i, std::move(message)};
    }
}

// Returns the value of the best five of K distinct card ids.
template <int K>
short bestOfIds(const std::uint8_t* ids) {
    if constexpr (K == 7) {
        return eval_7ids(ids);
    } else if constexpr (K == 5) {
        return eval_5ids(ids);
    } else {
        short best = eval_5ids(ids + 1);  // six choices, each leaving one card out
        for (int skip = 1; skip < K; ++skip) {
            std::uint8_t five[5];
            for (int j = 0, f = 0; j < K; ++j)
                if (j != skip) five[f++] = ids[j];
            best = std::min(best, eval_5ids(five));
        }
        return best;
    }
}

// How a block of rows lies in memory: all its elements in one run (the usual C-ordered
// array), each row's elements side by side, or anyhow.
enum class Layout { kFlat, kDenseRows, kStrided };

// Rows are taken in blocks: a first loop turns a block's indexes into card ids and checks that
// they are in the deck, a second that each row's are distinct, and a third values the rows, a
// loop of table lookups alone that keeps many of them in flight.
constexpr std::ptrdiff_t kBlock = 512;
constexpr std::ptrdiff_t kLine = 64;  // bytes of a cache line

// Writes the card ids of rows [first, first + count) to ids (K per row, packed); returns false
// when one of them is outside the deck (then ids means nothing).
template <typename T, int K, Layout kLayout>
bool blockIds(const IndexRows& rows, std::ptrdiff_t first, std::ptrdiff_t count,
              std::uint8_t* ids) {
    // An index is in the deck when, read as unsigned (so that a negative one is not), it has
    // no bit above the lowest six, and those make less than 52. Both are reductions that stay
    // in vector registers with any integer type: an or of the high bits, and the largest of
    // the ids.
    using Unsigned = std::make_unsigned_t<T>;
    constexpr auto kHigh = static_cast<Unsigned>(~Unsigned{63});
    Unsigned high = 0;
    const std::ptrdiff_t n = count * K;
    if constexpr (kLayout == Layout::kFlat) {
        // One run of count * K elements.
        const std::byte* __restrict src = rows.data + first * rows.rowStride;
        std::uint8_t* __restrict to = ids;
        for (std::ptrdiff_t e = 0; e < n; ++e) {
            const auto v = static_cast<Unsigned>(load<T>(src + e * std::ptrdiff_t{sizeof(T)}));
            high |= v & kHigh;
            to[e] = static_cast<std::uint8_t>(v);
        }
    } else {
        const std::ptrdiff_t colStride =
            kLayout == Layout::kDenseRows ? std::ptrdiff_t{sizeof(T)} : rows.colStride;
        for (std::ptrdiff_t b = 0; b < count; ++b) {
            const std::byte* row = rows.data + (first + b) * rows.rowStride;
            for (int j = 0; j < K; ++j) {
                const auto v = static_cast<Unsigned>(load<T>(row + j * colStride));
                high |= v & kHigh;
                ids[b * K + j] = static_cast<std::uint8_t>(v);
            }
        }
    }
    std::uint8_t largest = 0;
    for (std::ptrdiff_t e = 0; e < n; ++e) largest = std::max(largest, ids[e]);
    return high == 0 && largest < kDeckCards;
}

// Returns whether each of count packed rows of K card ids (each in the deck) holds K distinct
// ones: their bits, added, make the same word as when they are or-ed, as a repeated bit carries.
template <int K>
bool distinctRows(const std::uint8_t* ids, std::ptrdiff_t count) {
    bool repeated = false;
    for (std::ptrdiff_t b = 0; b < count; ++b) {
        std::uint64_t bits = 0;
        std::uint64_t sum = 0;
        for (int j = 0; j < K; ++j) {
            const std::uint64_t bit = std::uint64_t{1} << ids[b * K + j];
            bits |= bit;
            sum += bit;
        }
        repeated |= bits != sum;
    }
    return !repeated;
}

template <typename T, int K, Layout kLayout>
std::optional<RowProblem> evaluateAll(const IndexRows& rows, std::int32_t* out) {
    alignas(64) std::uint8_t ids[kBlock * K];
    for (std::ptrdiff_t first = 0; first < rows.n; first += kBlock) {
        const std::ptrdiff_t count = std::min(kBlock, rows.n - first);
        if (!blockIds<T, K, kLayout>(rows, first, count, ids) || !distinctRows<K>(ids, count))
            return firstFault<T>(rows, first);
        if constexpr (kLayout == Layout::kFlat) {
            // The loop of lookups reads no memory but the tables, so the hardware's prefetch of
            // the array would stop at the block's end: the next block is asked for meanwhile, a
            // cache line per row.
            const std::ptrdiff_t nextBytes =
                std::min(kBlock, rows.n - first - count) * rows.rowStride;
            const std::byte* next = rows.data + (first + count) * rows.rowStride;
            for (std::ptrdiff_t b = 0; b < count; ++b) {
                if (b * kLine < nextBytes) __builtin_prefetch(next + b * kLine);
                out[first + b] = bestOfIds<K>(ids + b * K);
            }
        } else {
            for (std::ptrdiff_t b = 0; b < count; ++b) out[first + b] = bestOfIds<K>(ids + b * K);
        }
    }
    return std::nullopt;
}

template <typename T, int K>
std::optional<RowProblem> evaluateSized(const IndexRows& rows, std::int32_t* out) {
    const auto size = static_cast<std::ptrdiff_t>(sizeof(T));
    if (rows.colStride == size && rows.rowStride == K * size)
        return evaluateAll<T, K, Layout::kFlat>(rows, out);
    if (rows.colStride == size) return evaluateAll<T, K, Layout::kDenseRows>(rows, out);
    return evaluateAll<T, K, Layout::kStrided>(rows, out);
}

template <typename T>
std::optional<RowProblem> evaluateTyped(const IndexRows& rows, std::int32_t* out) {
    if (rows.k == 5) return evaluateSized<T, 5>(rows, out);
    if (rows.k == 6) return evaluateSized<T, 6>(rows, out);
    return evaluateSized<T, 7>(rows, out);
}

}  // namespace

short bestValue(const int* indexes, int n) {
    std::uint8_t ids[7];
    for (int j = 0; j < n; ++j) ids[j] = static_cast<std::uint8_t>(indexes[j]);
    if (n == 5) return bestOfIds<5>(ids);
    if (n == 6) return bestOfIds<6>(ids);
    return bestOfIds<7>(ids);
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
