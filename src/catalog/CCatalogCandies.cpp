// The candy half of the catalog: built-in kinds, linking, filters, lookups.
#include <algorithm>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>
#include "CCatalog.h"
#include "CodePage.h"

namespace {
struct SSizeKeyHash {
    size_t operator()(const SSizeKey& size) const
    {
        return std::hash<long long>()((static_cast<long long>(size.first) << 32) ^ static_cast<unsigned>(size.second));
    }
};

// What linking one kind needs to look up in constant time: its categories by key (the first
// of each key, the default category for key 0) and the sizes each of its lists holds already.
struct SKindLinks {
    std::pmr::unordered_map<int, CCandyCategory*> categoryByKey;
    std::pmr::unordered_map<const void*, std::pmr::unordered_set<SSizeKey, SSizeKeyHash>> sizesSeen;  // per size list

    SKindLinks(CCandyKind& kind, std::pmr::memory_resource* arena) : categoryByKey(arena), sizesSeen(arena)
    {
        for (auto& category : kind.categories)
            categoryByKey.emplace(category->key, category.get());
    }

    // A short list (most categories' lists) is searched; a longer one gets a set of its sizes.
    void AddSizeOnce(std::vector<SSizeKey>& sizes, const SSizeKey& size)
    {
        constexpr std::size_t kShortList = 8;
        if (sizes.size() < kShortList) {
            if (std::find(sizes.begin(), sizes.end(), size) == sizes.end())
                sizes.push_back(size);
            return;
        }
        auto& seen = sizesSeen[&sizes];
        if (seen.empty())
            seen.insert(sizes.begin(), sizes.end());
        if (seen.insert(size).second)
            sizes.push_back(size);
    }

    CCandyCategory& KindCategoryFor(CCandyKind& kind, const CCandyType& type)
    {
        if (type.category == nullptr)
            return *kind.categories.front();
        const auto found = categoryByKey.find(type.categoryKey);
        if (found != categoryByKey.end())
            return *found->second;
        // Each kind keeps its own copy so that its counts and sizes are its own.
        kind.categories.push_back(std::make_unique<CCandyCategory>(type.category->key, type.category->name, 0));
        categoryByKey.emplace(type.categoryKey, kind.categories.back().get());
        return *kind.categories.back();
    }

    void EnterIntoKind(CCandyType& type, CCandyKind& kind)
    {
        kind.types.push_back(&type);
        if (type.listed) {
            ++kind.listedCount;
            AddSizeOnce(kind.sizes, type.sizeKey);
        }
        CCandyCategory& category = KindCategoryFor(kind, type);
        if (type.listed) {
            ++category.listedCount;
            AddSizeOnce(category.sizes, type.sizeKey);
        }
    }
};
}  // namespace

void CCatalog::CandyBegin()
{
    // There is no kind 5 here: CandyPost treats that number specially.
    const struct {
        int key;
        const char* name;
    } builtIn[] = {{1, "扣板"}, {2, "条扣板"}, {3, "电器"}, {4, "电器"}, {6, "艺术天花"}};
    for (const auto& kind : builtIn)
        candyKinds.push_back(std::make_unique<CCandyKind>(kind.key, AnsiFromUtf8(kind.name)));
}

void CCatalog::CandyPost()
{
    // Linking starts from bare kinds, so a second post step links every row once, not twice.
    for (auto& kind : candyKinds) {
        kind->types.clear();
        kind->sizes.clear();
        kind->listedCount = 0;
        kind->categories.resize(1);
        kind->categories[0]->listedCount = 0;
        kind->categories[0]->sizes.clear();
    }
    const CKeyIndex<CCandyCategory> categories;
    // The links' maps and sets take their nodes from one arena, freed at once: a million nodes
    // freed one by one cost more per node the more there are.
    std::pmr::monotonic_buffer_resource arena;
    std::unordered_map<CCandyKind*, SKindLinks> links;
    const auto enter = [&](CCandyType& type, CCandyKind* kind) {
        if (kind == nullptr)
            return;
        auto at = links.find(kind);
        if (at == links.end())
            at = links.emplace(kind, SKindLinks(*kind, &arena)).first;
        at->second.EnterIntoKind(type, *kind);
    };
    for (auto& type : candyTypes) {
        type->category = categories.Find(candyCategories, type->categoryKey);
        // Kind 5 is an appliance for both ceilings: it goes into kind 3 and kind 4.
        if (type->kind == 5) {
            enter(*type, FindCandyKind(3));
            enter(*type, FindCandyKind(4));
        } else {
            enter(*type, FindCandyKind(type->kind));
        }
    }
}

void CCatalog::CandyClear()
{
    candyKinds.clear();
    candyTypes.clear();
    candyCategories.clear();
    candyTypeIndex_.Reset();
    ForgetUse({ECatalogList::CandyCategories, ECatalogList::CandyTypes});
}

CCandyType* CCatalog::FindCandyType(int key) const { return candyTypeIndex_.Find(candyTypes, key); }

CCandyKind* CCatalog::FindCandyKind(int key) const
{
    for (auto& kind : candyKinds)
        if (kind->key == key)
            return kind.get();
    return nullptr;
}

// Returns the listed types in pour order. Categories are compared by key, since each kind holds
// copies.
std::vector<CCommonType*> CCatalog::FilterCandyTypes(const CCandyKind& kind, const CCandyCategory* kindCategory,
                                                     SSizeKey size) const
{
    std::vector<CCommonType*> result;
    for (CCandyType* type : kind.types) {
        if (!type->listed)
            continue;
        if (kindCategory != nullptr && type->categoryKey != kindCategory->key)
            continue;
        // Zero matches anything: (0, 300) accepts 300 x 300 and 600 x 300. Strip panels always
        // have 0 as their first component, so only the second tells them apart.
        if (size.first != 0 && type->sizeKey.first != size.first)
            continue;
        if (size.second != 0 && type->sizeKey.second != size.second)
            continue;
        result.push_back(type);
    }
    return result;
}
