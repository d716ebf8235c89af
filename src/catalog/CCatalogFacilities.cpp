// The facility half of the catalog: built-in rows, linking, filters, lookups.
#include <algorithm>
#include <memory_resource>
#include <unordered_set>
#include <utility>
#include "CCatalog.h"
#include "CodePage.h"
#include "Resources.h"

namespace {
template <class T>
T* FirstWithKeyOrFirst(const CKeyIndex<T>& index, const std::vector<std::unique_ptr<T>>& list, int key)
{
    T* item = index.Find(list, key);
    if (item == nullptr && !list.empty())
        item = list.front().get();
    return item;
}

struct SPointerPairHash {
    size_t operator()(const std::pair<const CFacilityKind*, const CFacilityCategory*>& pair) const
    {
        return std::hash<const void*>()(pair.first) * 31 + std::hash<const void*>()(pair.second);
    }
};

// The plug-in's own pictures: a light bulb and four tile and waistline patterns.
struct SBuiltInFacility {
    int key;
    const char* modelName;
    const char* typeName;
    int modelCode;
    int thumbWidth, thumbHeight;
    int resourceId;
    int width, height;  // real size, millimetres
    bool textureFromResource;
    int kindKey;
};

const SBuiltInFacility kBuiltIn[] = {
    {-1, "灯泡.jpg", "光源", FC_LIGHT, 0, 0, 136, 0, 0, false, -1},
    {-2, "欧式瓷砖.bmp", "欧式瓷砖", FC_WALL_TILE, 50, 50, 137, 600, 600, true, 0},
    {-3, "腰花.jpg", "腰花", FC_WAISTLINE, 60, 20, 138, 600, 200, true, 0},
    {-4, "华丽瓷砖.bmp", "华丽瓷砖", FC_WALL_TILE, 50, 50, 139, 300, 300, true, 0},
    {-5, "地砖.jpg", "地砖", FC_FLOOR_TILE, 50, 50, 140, 300, 300, true, 0},
};
}  // namespace

// Expects empty lists: FacilityPost falls back to the front kind and category, so the key 0 rows
// must go in before any others.
void CCatalog::FacilityBegin()
{
    // Key 0 catches every type whose kind or category key matches nothing.
    facilityKinds.push_back(std::make_unique<CFacilityKind>(0, std::string()));
    facilityCategories.push_back(std::make_unique<CFacilityCategory>(0, 0, std::string()));
    facilityKinds.push_back(std::make_unique<CFacilityKind>(-1, AnsiFromUtf8("光源")));

    for (const SBuiltInFacility& row : kBuiltIn) {
        SResource picture = ReadOwnResource("IMG", row.resourceId);
        const int size = static_cast<int>(picture.size);
        facilityModels.push_back(std::make_unique<CFacilityModel>(
            row.key, AnsiFromUtf8(row.modelName), row.modelCode, row.thumbWidth, row.thumbHeight, picture.data,
            size, row.width, row.height, row.textureFromResource ? picture.data : nullptr,
            row.textureFromResource ? size : 0, 1.0, nullptr, 1.0, 1.0, nullptr, false));
    }
    // Type and model share the row's key, so type -3 finds model -3 in FacilityPost.
    for (const SBuiltInFacility& row : kBuiltIn)
        facilityTypes.push_back(
            std::make_unique<CFacilityType>(row.key, AnsiFromUtf8(row.typeName), row.kindKey, 0, row.key));
}

void CCatalog::FacilityPost()
{
    // Linking starts from unlinked rows, so a second post step links every row once, not twice.
    usedFacilityKinds.clear();
    for (auto& kind : facilityKinds) {
        kind->inUse = false;
        kind->categories.clear();
    }
    for (auto& category : facilityCategories) {
        category->parent = nullptr;
        category->children.clear();
    }

    const CKeyIndex<CFacilityCategory> categories;
    const CKeyIndex<CFacilityKind> kinds;
    // Category tree: one level per category; a parent key that names nothing hangs the
    // category under the built-in category.
    for (auto& category : facilityCategories) {
        if (category->parentKey <= 0)
            continue;
        CFacilityCategory* parent = FirstWithKeyOrFirst(categories, facilityCategories, category->parentKey);
        if (parent == nullptr || parent == category.get())
            continue;
        parent->children.push_back(category.get());
        category->parent = parent;
    }

    // Types without a model are dropped; the others keep their order (the built-in ones their
    // places at the front). The set takes its nodes from one arena and has room for every type
    // from the start: a million nodes freed one by one, or rehashed as the set grows, cost more
    // per node the more there are.
    std::pmr::monotonic_buffer_resource arena;
    using SKindCategory = std::pair<const CFacilityKind*, const CFacilityCategory*>;
    std::pmr::unordered_set<SKindCategory, SPointerPairHash> kindHasCategory(&arena);
    kindHasCategory.reserve(facilityTypes.size());
    size_t kept = 0;
    for (size_t i = 0; i < facilityTypes.size(); ++i) {
        CFacilityType& type = *facilityTypes[i];
        type.model = FindFacilityModel(type.modelKey);
        if (type.model == nullptr)
            continue;
        type.kind = FirstWithKeyOrFirst(kinds, facilityKinds, type.kindKey);
        type.category = FirstWithKeyOrFirst(categories, facilityCategories, type.categoryKey);
        CFacilityCategory* top = type.category->parent != nullptr ? type.category->parent : type.category;
        if (kindHasCategory.emplace(type.kind, top).second)
            type.kind->categories.push_back(top);
        if (!type.kind->inUse) {
            usedFacilityKinds.push_back(type.kind);
            type.kind->inUse = true;
        }
        if (kept != i)
            facilityTypes[kept] = std::move(facilityTypes[i]);
        ++kept;
    }
    facilityTypes.resize(kept);
    facilityTypeIndex_.Reset();

    // The unnamed built-in kind (tiles, waistlines, unmatched kinds) is listed last.
    CFacilityKind* unnamed = facilityKinds.front().get();
    auto at = std::find(usedFacilityKinds.begin(), usedFacilityKinds.end(), unnamed);
    if (at != usedFacilityKinds.end()) {
        usedFacilityKinds.erase(at);
        usedFacilityKinds.push_back(unnamed);
    }
}

void CCatalog::FacilityClear()
{
    usedFacilityKinds.clear();
    facilityTypes.clear();
    facilityModels.clear();
    facilityCategories.clear();
    facilityKinds.clear();
    facilityTypeIndex_.Reset();
    facilityModelIndex_.Reset();
    ForgetUse({ECatalogList::FacilityKinds, ECatalogList::FacilityCategories, ECatalogList::FacilityModels,
               ECatalogList::FacilityTypes});
}

CFacilityType* CCatalog::FindFacilityType(int key) const { return facilityTypeIndex_.Find(facilityTypes, key); }

CFacilityModel* CCatalog::FindFacilityModel(int key) const { return facilityModelIndex_.Find(facilityModels, key); }

// Compares pointers, not keys, so the arguments must be this catalog's own rows and FacilityPost
// must have linked the types. The category match is exact: a parent does not bring in its
// children's types. Null takes the whole kind.
std::vector<CCommonType*> CCatalog::FilterFacilityTypes(const CFacilityKind& kind,
                                                        const CFacilityCategory* category) const
{
    std::vector<CCommonType*> result;
    for (auto& type : facilityTypes)
        if (type->kind == &kind && (category == nullptr || type->category == category))
            result.push_back(type.get());
    return result;
}

std::vector<CFacilityCategory*> CCatalog::FacilitySubcategories(const CFacilityKind& kind,
                                                                const CFacilityCategory& category) const
{
    std::vector<CFacilityCategory*> result;
    for (CFacilityCategory* child : category.children)
        for (auto& type : facilityTypes)
            if (type->kind == &kind && type->category == child) {
                result.push_back(child);
                break;
            }
    return result;
}
