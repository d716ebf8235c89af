#pragma once
// A grid column (or row) with a width of its own. Lists of them stay in ascending index order.
#include <vector>

struct SpecialGridCol {
    int index = 0;  // may be negative
    int size = 0;   // mm
};

using SpecialGridCols = std::vector<SpecialGridCol>;
