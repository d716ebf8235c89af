// The candy half of the catalog: built-in kinds, linking, filters, lookups.
#include <algorithm>
#include "CCatalog.h"
#include "CodePage.h"

namespace {
// Keeps the order of first appearance; the linear search suffices without sorting.
void AddSizeOnce(std::vector<SSizeKey>& sizes, const SSizeKey& size)
{
    if (std::find(sizes.begin(), sizes.end(), size) == sizes.end())
        sizes.push_back(size);
}

// Finds the kind's own entry for the type's category, or appends one. The reference stays valid
// when the vector grows, because the categories are held by pointer. Types without a linked
// category go to element 0.
CCandyCategory& KindCategoryFor(CCandyKind& kind, const CCandyType& type)
{
    if (type.category == nullptr)
        return *kind.categories.front();
    for (auto& category : kind.categories)
        if (category->key == type.categoryKey)
            return *category;
    // Each kind keeps its own copy so that its counts and sizes are its own.
    kind.categories.push_back(std::make_unique<CCandyCategory>(type.category->key, type.category->name, 0));
    return *kind.categories.back();
}

// Unlisted types still join the kind and may create its category entry, but they add nothing to
// counts or sizes.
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
        // Drops the copies made by an earlier post step but keeps the default category, whose
        // count and sizes therefore have to be reset by hand.
        kind->categories.resize(1);
        kind->categories[0]->listedCount = 0;
        kind->categories[0]->sizes.clear();
    }
    for (auto& type : candyTypes) {
        type->category = nullptr;
        for (auto& category : candyCategories)
            if (category->key == type->categoryKey) {
                type->category = category.get();
                break;
            }
        // Kind 5 is an appliance for both ceilings: it goes into kind 3 and kind 4.
        if (type->kind == 5) {
            // Both kinds point to the same type object, while each counts it in its own lists.
            if (CCandyKind* kind = FindCandyKind(3))
                EnterIntoKind(*type, *kind);
            if (CCandyKind* kind = FindCandyKind(4))
                EnterIntoKind(*type, *kind);
        } else if (CCandyKind* kind = FindCandyKind(type->kind)) {
            EnterIntoKind(*type, *kind);
        }
    }
}

void CCatalog::CandyClear()
{
    // Kinds and types hold plain pointers into these lists, so pointers obtained earlier must not
    // be used after this.
    candyKinds.clear();
    candyTypes.clear();
    candyCategories.clear();
}

CCandyType* CCatalog::FindCandyType(int key) const
{
    for (auto& type : candyTypes)
        if (type->key == key)
            return type.get();
    return nullptr;
}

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
