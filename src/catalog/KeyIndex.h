#pragma once
// The first row of each key in a list of catalog rows, found in constant time. The list stays
// the catalog's: the index catches up on rows appended since its last look. It keeps positions,
// not pointers, and checks each answer against the list, so a list changed behind its back
// (rows removed, replaced or refilled) is indexed afresh instead of answering with a row that is
// gone. "First match in pour order" holds as it does for a search from the front.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

template <class T>
class CKeyIndex {
public:
    T* Find(const std::vector<std::unique_ptr<T>>& list, int key) const
    {
        if (covered_ > list.size() || (covered_ > 0 && list[covered_ - 1].get() != lastCovered_))
            Reset();
        CatchUp(list);
        auto found = first_.find(key);
        if (found != first_.end() && list[found->second]->key != key) {
            Reset();
            CatchUp(list);
            found = first_.find(key);
        }
        return found != first_.end() ? list[found->second].get() : nullptr;
    }

    // After rows were removed or replaced.
    void Reset() const
    {
        first_.clear();
        covered_ = 0;
        lastCovered_ = nullptr;
    }

private:
    void CatchUp(const std::vector<std::unique_ptr<T>>& list) const
    {
        for (; covered_ < list.size(); ++covered_)
            first_.emplace(list[covered_]->key, covered_);  // keeps an earlier row
        lastCovered_ = covered_ > 0 ? list[covered_ - 1].get() : nullptr;
    }

    mutable std::unordered_map<int, std::size_t> first_;  // key -> position of its first row
    mutable std::size_t covered_ = 0;
    mutable const T* lastCovered_ = nullptr;
};
