#pragma once
// A design generator shared by the limit tests, the hostile design tests and the benchmark.
#include <string>

// A room design with `count` grid mappings of one 600 mm cell each, side by side in rows of 40,
// each docked between special columns and rows of its own.
std::string SiblingMappings(int count);
