#pragma once
// The texts a dialog rule writes into its edits: the rule records them, the dialog takes them
// and writes them without raising a change of its own (a written text never counts as typing).
#include <string>
#include <utility>
#include <vector>

class CEditRewrites {
public:
    using Rewrite = std::pair<int, std::string>;  // edit, new text
    void Write(int edit, std::string text) { pending.emplace_back(edit, std::move(text)); }
    std::vector<Rewrite> Take() { return std::exchange(pending, {}); }

private:
    std::vector<Rewrite> pending;
};
