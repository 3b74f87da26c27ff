// Values of many hands at once: rows of 5, 6 or 7 deck indexes, of any integer type and at any
// strides, as a numpy array holds them. Nothing here touches Python, so it runs without the GIL.
#ifndef KORVANE_PYTHON_BATCH_H_
#define KORVANE_PYTHON_BATCH_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace korvane::python {

// The integer types an array of deck indexes may have.
enum class IndexType { kI8, kU8, kI16, kU16, kI32, kU32, kI64, kU64 };

// An n x k array of deck indexes: element (i, j) starts at data + i * rowStride + j * colStride
// (strides in bytes, either sign).
struct IndexRows {
    const std::byte* data;
    IndexType type;
    std::ptrdiff_t n;
    int k;
    std::ptrdiff_t rowStride;
    std::ptrdiff_t colStride;
    std::ptrdiff_t firstRow =
        0;  // the number that messages give row 0 (of a block of a bigger array)
};

// The first row that holds no hand, and what is wrong with it.
struct RowProblem {
    std::ptrdiff_t row;
    std::string message;  // names the row, the column and the index
};

// Writes the value (1..7462) of the best five cards of row i to out[i], and stops at the first
// row that holds an index outside 0..51 or an index twice; returns that row's problem (then
// the rows before it may or may not be written), or nothing when every row is a hand (then
// every out[i] is written).
// REQUIRES: k is 5, 6 or 7.
std::optional<RowProblem> evaluateRows(const IndexRows& rows, std::int32_t* out);

// Returns the value (1..7462) of the best five of n distinct deck indexes.
// REQUIRES: 5 <= n <= 7, the indexes distinct and in 0..51.
short bestValue(const int* indexes, int n);

}  // namespace korvane::python

#endif  // KORVANE_PYTHON_BATCH_H_
