#pragma once
// Listing the files of a folder by their ending.
#include <string>
#include <vector>

// The names in the folder that end in `suffix` and are longer than it, in name order; none when
// the folder cannot be read.
std::vector<std::string> NamesEndingWith(const std::string& folder, const std::string& suffix);
