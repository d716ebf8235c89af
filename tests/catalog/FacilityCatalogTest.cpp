/*
 * Fills the facility tables by hand, links them with Post, and checks the result: the order of the
 * used kinds, the category tree, which types survive, and the sizes worked out from pictures. The
 * fixture's helpers append raw rows that name each other by key. Post turns those keys into
 * pointers, which the tests then compare, so a test adds its rows first and calls Post after. The
 * built-in rows have key 0 or negative keys, and the tests give their own rows positive ones.
 */
#include <gmock/gmock.h>
#include <vector>
#include "CatalogTestFixture.h"
#include "TestPictures.h"

namespace {

using testing::ElementsAre;

// The helpers write straight into the shared catalog that the base fixture empties before and
// after each test, so no rows carry over.
class FacilityCatalog : public CatalogTest {
protected:
    void Kind(int key, const char* name) { catalog.facilityKinds.push_back(std::make_unique<CFacilityKind>(key, name)); }
    void Category(int key, int parent)
    {
        catalog.facilityCategories.push_back(std::make_unique<CFacilityCategory>(key, parent, "c"));
    }
    // A picture or texture left out is passed as a null pointer with size 0. The sizes w and h
    // default to 0, which means not given; RealSizes shows how such a side is filled in.
    CFacilityModel& Model(int key, int thumbW = 50, int thumbH = 50, const std::vector<uint8_t>* picture = nullptr,
                          int w = 0, int h = 0, const std::vector<uint8_t>* texture = nullptr, double xs = 1,
                          double ys = 1)
    {
        catalog.facilityModels.push_back(std::make_unique<CFacilityModel>(
            key, "m.png", FC_MODEL, thumbW, thumbH, picture ? picture->data() : nullptr,
            picture ? static_cast<int>(picture->size()) : 0, w, h, texture ? texture->data() : nullptr,
            texture ? static_cast<int>(texture->size()) : 0, 1.0, nullptr, xs, ys, nullptr, false));
        return *catalog.facilityModels.back();
    }
    void Type(int key, int kind, int category, int model)
    {
        catalog.facilityTypes.push_back(std::make_unique<CFacilityType>(key, "t", kind, category, model));
    }
    // Searches the rows themselves, so it also finds categories that no type uses, and the
    // built-in one with key 0. Gives null for an unknown key.
    CFacilityCategory* FindCategory(int key)
    {
        for (auto& c : catalog.facilityCategories)
            if (c->key == key)
                return c.get();
        return nullptr;
    }
    CFacilityKind* FindKind(int key)
    {
        for (auto& k : catalog.facilityKinds)
            if (k->key == key)
                return k.get();
        return nullptr;
    }
    std::vector<int> UsedKindKeys()
    {
        std::vector<int> keys;
        for (CFacilityKind* k : catalog.usedFacilityKinds)
            keys.push_back(k->key);
        return keys;
    }
    std::vector<int> Keys(const std::vector<CCommonType*>& list)
    {
        std::vector<int> keys;
        for (CCommonType* t : list)
            keys.push_back(t->key);
        return keys;
    }
};

TEST_F(FacilityCatalog, WithoutHostRowsTheLightKindComesFirstAndTheUnnamedKindLast)
{
    Post();
    EXPECT_THAT(UsedKindKeys(), ElementsAre(-1, 0));
    EXPECT_EQ(catalog.usedFacilityKinds[0]->name, "光源");
    // A null category means no filtering by category. The light bulb, type -1, is not listed
    // because it belongs to the light kind.
    EXPECT_THAT(Keys(catalog.FilterFacilityTypes(*FindKind(0), nullptr)), ElementsAre(-2, -3, -4, -5));
    EXPECT_EQ(catalog.FindFacilityType(-3)->model->modelCode, FC_WAISTLINE);
}

// Kind 2 comes before kind 1 because type 2002 was added before 2001; the order in which the kinds
// were added does not count. Kind 0 stays last even though type 2003 falls back to it before 2004
// is reached.
TEST_F(FacilityCatalog, UsedKindsFollowTheFirstLinkedTypeAndSkipUnusedKinds)
{
    Kind(1, "灯具");
    Kind(2, "家电");
    Kind(3, "家具");  // never used
    Model(1001);
    Type(2002, 2, 0, 1001);
    Type(2001, 1, 0, 1001);
    Type(2003, 42, 0, 1001);  // unmatched kind: the unnamed kind
    Type(2004, 2, 0, 1001);
    Post();
    EXPECT_THAT(UsedKindKeys(), ElementsAre(-1, 2, 1, 0));
    EXPECT_FALSE(FindKind(3)->inUse);
    EXPECT_EQ(catalog.FindFacilityType(2003)->kind, FindKind(0));
}

// The two bad rows are neighbours: a loop that erased 2001 and then stepped on would pass over
// 2002 and leave it with a null model.
TEST_F(FacilityCatalog, TypesWithoutAModelAreDropped)
{
    Model(1001);
    Type(2001, 0, 0, 1999);
    Type(2002, 0, 0, 1999);
    Type(2003, 0, 0, 1001);
    Post();
    EXPECT_EQ(catalog.FindFacilityType(2001), nullptr);
    EXPECT_EQ(catalog.FindFacilityType(2002), nullptr);
    ASSERT_NE(catalog.FindFacilityType(2003), nullptr);
    for (auto& t : catalog.facilityTypes)
        EXPECT_NE(t->model, nullptr);
}

// A parent key of 0 or below makes a top category, and so does a category naming itself, as 130
// does, which keeps the tree free of that loop. A positive key that matches nothing, such as 7,
// hangs the category under the built-in category 0.
TEST_F(FacilityCatalog, CategoryTree)
{
    struct {
        int key, parentKey, expectedParent;  // -100: top level
    } cases[] = {{100, 0, -100}, {101, -3, -100}, {110, 100, 100}, {111, 7, 0}, {120, 110, 110}, {130, 130, -100}};
    for (auto& c : cases)
        Category(c.key, c.parentKey);
    Post();
    for (auto& c : cases) {
        CFacilityCategory* category = FindCategory(c.key);
        if (c.expectedParent == -100)
            EXPECT_EQ(category->parent, nullptr) << c.key;
        else
            EXPECT_EQ(category->parent, FindCategory(c.expectedParent)) << c.key;
    }
    EXPECT_THAT(FindCategory(100)->children, ElementsAre(FindCategory(110)));
    EXPECT_THAT(FindCategory(0)->children, ElementsAre(FindCategory(111)));
}

// A kind lists the top ancestor of each type's category. Types 2001 and 2002 sit in 110, whose
// parent is 100, so 100 is listed first and is not repeated for 2003. Filtering does not climb the
// tree: asking for 100 gives 2003 but not the types in its child 110.
TEST_F(FacilityCatalog, KindsListTopCategoriesOnceAndFilterByIdentity)
{
    Kind(2, "家电");
    Category(100, 0);
    Category(110, 100);
    Category(101, 0);
    Model(1001);
    Type(2001, 2, 110, 1001);
    Type(2002, 2, 110, 1001);
    Type(2003, 2, 100, 1001);
    Type(2004, 2, 101, 1001);
    Type(2005, 2, 55, 1001);  // unmatched category: the built-in one
    Post();
    CFacilityKind& kind = *FindKind(2);
    EXPECT_THAT(kind.categories, ElementsAre(FindCategory(100), FindCategory(101), FindCategory(0)));
    EXPECT_THAT(Keys(catalog.FilterFacilityTypes(kind, FindCategory(100))), ElementsAre(2003));
    EXPECT_THAT(Keys(catalog.FilterFacilityTypes(kind, FindCategory(110))), ElementsAre(2001, 2002));
    EXPECT_THAT(Keys(catalog.FilterFacilityTypes(kind, nullptr)), ElementsAre(2001, 2002, 2003, 2004, 2005));
    EXPECT_EQ(catalog.FindFacilityType(2005)->category, FindCategory(0));
}

// Post has to rebuild its lists instead of adding to them; otherwise the second call would list
// kind 2, category 100 and child 110 twice.
TEST_F(FacilityCatalog, ASecondPostLinksEveryRowOnce)
{
    Kind(2, "家电");
    Category(100, 0);
    Category(110, 100);
    Model(1001);
    Type(2001, 2, 110, 1001);
    Post();
    Post();
    EXPECT_THAT(UsedKindKeys(), ElementsAre(-1, 2, 0));
    EXPECT_THAT(FindKind(2)->categories, ElementsAre(FindCategory(100)));
    EXPECT_THAT(FindCategory(100)->children, ElementsAre(FindCategory(110)));
}

TEST_F(FacilityCatalog, LightBulbThumbnailIsItsPictureReducedToTheListWidth)
{
    Post();
    CFacilityType& bulb = *catalog.FindFacilityType(-1);
    // The height follows the width and is cut to a whole number: 95 * 39 / 78 = 47.5 gives 47. A
    // limit wider than the picture does not enlarge it.
    struct {
        int maxWidth, w, h;
    } cases[] = {{200, 78, 95}, {78, 78, 95}, {39, 39, 47}};
    for (auto& c : cases) {
        SThumbSize s = bulb.GetThumbnailSize(c.maxWidth);
        EXPECT_EQ(s.width, c.w) << c.maxWidth;
        EXPECT_EQ(s.height, c.h) << c.maxWidth;
    }
    // This tile has a thumbnail size of its own: its 120 x 48 picture would give 60 x 24, not 60 x
    // 20.
    EXPECT_EQ(catalog.FindFacilityType(-3)->GetThumbnailSize(200).width, 60);
    EXPECT_EQ(catalog.FindFacilityType(-3)->GetThumbnailSize(200).height, 20);
}

TEST_F(FacilityCatalog, ThumbnailDerivesAMissingSideFromThePicture)
{
    const std::vector<uint8_t> picture = SolidPng(40, 20);
    // The picture is twice as wide as high, so a height of 10 gives a width of 20. The limit
    // applies after the missing side is found: 80 x 40 shrinks to 40 x 20. With no picture to take
    // the ratio from, the missing side stays 0.
    struct {
        int thumbW, thumbH, maxWidth, w, h;
        bool withPicture;
    } cases[] = {
        {0, 10, 100, 20, 10, true},  {30, 0, 100, 30, 15, true}, {0, 0, 100, 40, 20, true},
        {80, 0, 40, 40, 20, true},   {0, 10, 100, 0, 10, false}, {30, 0, 100, 30, 0, false},
    };
    int key = 1001;
    for (auto& c : cases) {
        Model(key, c.thumbW, c.thumbH, c.withPicture ? &picture : nullptr);
        Type(key + 1000, 0, 0, key);
        ++key;
    }
    Post();
    key = 2001;
    for (auto& c : cases) {
        SThumbSize s = catalog.FindFacilityType(key++)->GetThumbnailSize(c.maxWidth);
        EXPECT_EQ(s.width, c.w) << c.thumbW << "x" << c.thumbH;
        EXPECT_EQ(s.height, c.h) << c.thumbW << "x" << c.thumbH;
    }
}

TEST_F(FacilityCatalog, RealSizes)
{
    const std::vector<uint8_t> picture = SolidPng(40, 20);
    const std::vector<uint8_t> texture = SolidPng(10, 40);
    // A missing side follows the picture's ratio, but a texture takes precedence: 600 wide with a
    // 10 x 40 texture gives 600 * 40 / 10 = 2400, where the picture would give 300. The xs and ys
    // factors scale width and height separately, and fractions are dropped: 333 * 0.999 = 332.667
    // gives 332.
    struct {
        int w, h;
        double xs, ys;
        bool withTexture;
        int rw, rh;
    } cases[] = {
        {600, 300, 1, 1, false, 600, 300},   {600, 0, 1, 1, false, 600, 300},  {0, 300, 1, 1, false, 600, 300},
        {600, 0, 1, 1, true, 600, 2400},     {600, 300, 1.5, 0.5, false, 900, 150},
        {333, 0, 0.999, 1, false, 332, 166},
    };
    int key = 1301;
    for (auto& c : cases) {
        Model(key, 50, 50, &picture, c.w, c.h, c.withTexture ? &texture : nullptr, c.xs, c.ys);
        Type(key + 1000, 0, 0, key);
        ++key;
    }
    Post();
    key = 2301;
    for (auto& c : cases) {
        SSizeMM s = catalog.FindFacilityType(key++)->RealSize();
        EXPECT_EQ(s.width, c.rw) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.rh) << c.w << "x" << c.h;
    }
    // The built-in tiles keep their own sizes.
    EXPECT_EQ(catalog.FindFacilityType(-2)->RealSize().width, 600);
    EXPECT_EQ(catalog.FindFacilityType(-5)->RealSize().height, 300);
}

// Needs no Post, since the model rows and their pictures are there from FacilityBegin on. The bulb
// has no texture data, yet its TexturePicture has the width of its ordinary picture.
TEST_F(FacilityCatalog, BuiltInModelsUseTheirOwnPictures)
{
    struct {
        int key, w, h;
    } cases[] = {{-1, 78, 95}, {-2, 400, 400}, {-3, 120, 48}, {-4, 71, 68}, {-5, 116, 122}};
    for (auto& c : cases) {
        CFacilityModel& model = *catalog.FindFacilityModel(c.key);
        EXPECT_EQ(model.Picture().Width(), c.w) << c.key;
        EXPECT_EQ(model.Picture().Height(), c.h) << c.key;
        EXPECT_FALSE(model.Picture().HasAlpha());
        EXPECT_EQ(model.TexturePicture().Width(), c.w) << c.key;
        EXPECT_EQ(model.textureData != nullptr, c.key != -1);
    }
    EXPECT_EQ(catalog.FindFacilityModel(-1)->name, "灯泡.jpg");
}

}  // namespace
