// The facility half of the catalog: built-in rows, linking, filters, lookups.
#include <algorithm>
#include "CCatalog.h"
#include "CodePage.h"
#include "Resources.h"

namespace {
template <class T>
T* FirstWithKey(const std::vector<std::unique_ptr<T>>& list, int key)
{
    for (auto& item : list)
        if (item->key == key)
            return item.get();
    return nullptr;
}

template <class T>
T* FirstWithKeyOrFirst(const std::vector<std::unique_ptr<T>>& list, int key)
{
    T* item = FirstWithKey(list, key);
    if (item == nullptr && !list.empty())
        item = list.front().get();
    return item;
}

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

    // Category tree: one level per category; a parent key that names nothing hangs the
    // category under the built-in category.
    for (auto& category : facilityCategories) {
        if (category->parentKey <= 0)
            continue;
        CFacilityCategory* parent = FirstWithKeyOrFirst(facilityCategories, category->parentKey);
        if (parent == nullptr || parent == category.get())
            continue;
        parent->children.push_back(category.get());
        category->parent = parent;
    }

    for (size_t i = 0; i < facilityTypes.size();) {
        CFacilityType& type = *facilityTypes[i];
        type.model = FindFacilityModel(type.modelKey);
        if (type.model == nullptr) {
            facilityTypes.erase(facilityTypes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        type.kind = FirstWithKeyOrFirst(facilityKinds, type.kindKey);
        type.category = FirstWithKeyOrFirst(facilityCategories, type.categoryKey);
        CFacilityCategory* top = type.category->parent != nullptr ? type.category->parent : type.category;
        auto& kindCategories = type.kind->categories;
        if (std::find(kindCategories.begin(), kindCategories.end(), top) == kindCategories.end())
            kindCategories.push_back(top);
        if (!type.kind->inUse) {
            usedFacilityKinds.push_back(type.kind);
            type.kind->inUse = true;
        }
        ++i;
    }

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
}

CFacilityType* CCatalog::FindFacilityType(int key) const { return FirstWithKey(facilityTypes, key); }

CFacilityModel* CCatalog::FindFacilityModel(int key) const { return FirstWithKey(facilityModels, key); }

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
