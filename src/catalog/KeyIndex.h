#pragma once
// The first row of each key in a list of catalog rows, found in constant time. The list stays
// the catalog's: the index catches up on rows appended since its last look, and is reset
// whenever rows are removed or the list is refilled, so "first match in pour order" holds as it
// does for a search from the front.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

template <class T>
class CKeyIndex {
public:
    T* Find(const std::vector<std::unique_ptr<T>>& list, int key) const
    {
        if (covered_ > list.size())
            Reset();
        for (; covered_ < list.size(); ++covered_)
            first_.emplace(list[covered_]->key, list[covered_].get());  // keeps an earlier row
        const auto found = first_.find(key);
        return found != first_.end() ? found->second : nullptr;
    }

    // After rows were removed or replaced.
    void Reset() const
    {
        first_.clear();
        covered_ = 0;
    }

private:
    mutable std::unordered_map<int, T*> first_;
    mutable std::size_t covered_ = 0;
};
