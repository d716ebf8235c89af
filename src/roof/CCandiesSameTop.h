#pragma once
// The tiles of a design that start in the same row, ascending by column.
#include <vector>

class CTile;

class CCandiesSameTop {
public:
    explicit CCandiesSameTop(int top) : top(top) {}

    int top;          // the shared row
    int rowSpan = 0;  // largest (lastRow - row + 1) of the members
    std::vector<CTile*> candies;  // not owned (the design's tile list owns them)
};
