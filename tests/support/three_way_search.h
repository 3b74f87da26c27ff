// The plain three-way binary search of products, the reference that findit's
// branch-free search is tested and measured against.
#ifndef KORVANE_TESTS_SUPPORT_THREE_WAY_SEARCH_H_
#define KORVANE_TESTS_SUPPORT_THREE_WAY_SEARCH_H_

#include "korvane/analysis/tables.h"

namespace korvane::testing {

// Returns the position of key in products, or -1: low = 0, high = 4887,
// mid = (low + high) / 2, a branch on every comparison.
inline int three_way_search(int key) {
    int low = 0;
    int high = kRepeatedRankClasses - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        if (key < products[mid]) {
            high = mid - 1;
        } else if (key > products[mid]) {
            low = mid + 1;
        } else {
            return mid;
        }
    }
    return -1;
}

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_SUPPORT_THREE_WAY_SEARCH_H_
