/*
 * Checks how a catalog of ceiling types is linked, filtered and drawn from. Most tests pour
 * categories and types into the catalog, call Post() to link them to the built-in kinds, and then
 * read the kinds' type lists, sizes and counts. What a test adds before Post() is therefore its
 * input, and what it reads afterwards is derived. The tests of thumbnails, rotation and pictures
 * need no linking and work on single types directly. Pictures may also come from a host callback,
 * whose behaviour is steered by globals at the end of the file.
 */
#include <gmock/gmock.h>
#include <vector>
#include "CatalogTestFixture.h"
#include "TestPictures.h"

namespace {

using testing::ElementsAre;

class CandyCatalog : public CatalogTest {
protected:
    // The returned reference stays valid while more types are added, because the vector owns them
    // through pointers and growing it does not move the objects. The type gets no picture bytes
    // (null, size 0).
    CCandyType& AddType(int key, int kind, int categoryKey, int w, int h, bool listed = true, bool fromWidth = false)
    {
        catalog.candyTypes.push_back(std::make_unique<CCandyType>(key, "t" + std::to_string(key), kind, categoryKey,
                                                                  w, h, 0, listed, fromWidth, nullptr, 0, false));
        return *catalog.candyTypes.back();
    }
    void AddCategory(int key) { catalog.candyCategories.push_back(std::make_unique<CCandyCategory>(key, "c", 7)); }
    // Dereferences without a check, so the key must be one of the built-in kinds 1, 2, 3, 4 or 6.
    CCandyKind& Kind(int key) { return *catalog.FindCandyKind(key); }
    // Takes base-class pointers, so a kind's own list of CCandyType pointers is first copied
    // through its iterators.
    std::vector<int> Keys(const std::vector<CCommonType*>& list)
    {
        std::vector<int> keys;
        for (CCommonType* t : list)
            keys.push_back(t->key);
        return keys;
    }
    // Looks among the kind's own copies of the categories, not in the catalog's global list; null
    // when the kind has none with that key.
    const CCandyCategory* KindCategory(int kind, int key)
    {
        for (auto& c : Kind(kind).categories)
            if (c->key == key)
                return c.get();
        return nullptr;
    }
};

// Runs without Post(): the kinds exist beforehand, each starting with one default category of key
// 0 that bears the kind's name.
TEST_F(CandyCatalog, BuiltInKindsInOrder)
{
    std::vector<int> keys;
    for (auto& kind : catalog.candyKinds) {
        keys.push_back(kind->key);
        ASSERT_EQ(kind->categories.size(), 1u);
        EXPECT_EQ(kind->categories[0]->key, 0);
        EXPECT_EQ(kind->categories[0]->name, kind->name);
    }
    EXPECT_THAT(keys, ElementsAre(1, 2, 3, 4, 6));
    EXPECT_EQ(Kind(6).name, "艺术天花");
}

// A type of kind 5 is linked to kinds 3 and 4 at once. Type 303 was added before 301, and kind 3
// keeps that order.
TEST_F(CandyCatalog, KindFiveGoesIntoBothApplianceKinds)
{
    AddCategory(12);
    AddType(303, 5, 12, 300, 300);
    AddType(301, 3, 12, 300, 600);
    Post();
    EXPECT_THAT(Keys({Kind(3).types.begin(), Kind(3).types.end()}), ElementsAre(303, 301));
    EXPECT_THAT(Keys({Kind(4).types.begin(), Kind(4).types.end()}), ElementsAre(303));
    EXPECT_EQ(Kind(3).listedCount, 2);
    EXPECT_EQ(Kind(4).listedCount, 1);
    EXPECT_EQ(KindCategory(4, 12)->listedCount, 1);
}

// Strips are listed by one dimension, stored as the second component with 0 as the first. By
// height, 100x600 and 100x900 give two sizes; by width both give 100, which is kept once.
TEST_F(CandyCatalog, StripSizeKeys)
{
    struct {
        bool fromWidth;
        std::vector<SSizeKey> sizes;
    } cases[] = {
        {false, {{0, 600}, {0, 900}}},
        {true, {{0, 100}}},
    };
    for (auto& c : cases) {
        // Run again by hand because both cases share one test body; types left over from the first
        // case would add to the sizes and counts of the second.
        SetUp();
        AddType(201, 2, 0, 100, 600, true, c.fromWidth);
        AddType(202, 2, 0, 100, 900, true, c.fromWidth);
        Post();
        EXPECT_EQ(Kind(2).sizes, c.sizes) << "fromWidth " << c.fromWidth;
        EXPECT_EQ(Kind(2).categories[0]->sizes, c.sizes);
    }
}

// The type's category pointer stays null although the default category counts it. Filtering by the
// default category therefore finds nothing, while a null category sets no condition and finds the
// type.
TEST_F(CandyCatalog, UnmatchedCategoryCountsIntoTheDefaultButIsNotItsKey)
{
    AddType(101, 1, 99, 300, 300);  // no category 99
    Post();
    const CCandyKind& panels = Kind(1);
    ASSERT_EQ(panels.categories.size(), 1u);
    EXPECT_EQ(panels.categories[0]->listedCount, 1);
    EXPECT_EQ(catalog.FindCandyType(101)->category, nullptr);
    EXPECT_TRUE(catalog.FilterCandyTypes(panels, panels.categories[0].get(), {0, 0}).empty());
    EXPECT_THAT(Keys(catalog.FilterCandyTypes(panels, nullptr, {0, 0})), ElementsAre(101));
}

// Counts and sizes belong to a kind, so a shared category needs separate copies: key 10 counts two
// types under kind 1 and one under kind 6.
TEST_F(CandyCatalog, OneCategoryUsedByTwoKindsGetsACopyInEach)
{
    AddCategory(10);
    AddType(101, 1, 10, 300, 300);
    AddType(102, 1, 10, 600, 600);
    AddType(601, 6, 10, 600, 600);
    Post();
    const CCandyCategory* inPanels = KindCategory(1, 10);
    const CCandyCategory* inArt = KindCategory(6, 10);
    ASSERT_NE(inPanels, nullptr);
    ASSERT_NE(inArt, nullptr);
    EXPECT_NE(inPanels, inArt);
    EXPECT_EQ(inPanels->listedCount, 2);
    EXPECT_EQ(inArt->listedCount, 1);
    EXPECT_EQ(inPanels->sizes, (std::vector<SSizeKey>{{300, 300}, {600, 600}}));
    EXPECT_EQ(inArt->sizes, (std::vector<SSizeKey>{{600, 600}}));
    EXPECT_EQ(inArt->tag, 0);
    // The global category itself counts nothing.
    EXPECT_EQ(catalog.candyCategories[0]->listedCount, 0);
}

// Short size lists are searched, long ones get a set: both keep each size once, in order of
// first appearance, also across the switch from one to the other.
TEST_F(CandyCatalog, LongSizeListsKeepEachSizeOnceInOrder)
{
    AddCategory(10);
    std::vector<SSizeKey> expected;
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 20; ++i) {
            // Keys run 0 to 19, 1000 to 1019 and 2000 to 2019, so 60 distinct types share 20
            // sizes. Rounds two and three bring only repeats, which must raise the count but not
            // the size list.
            AddType(1000 * round + i, 1, 10, 100 + i, 200);
            if (round == 0)
                expected.push_back({100 + i, 200});
        }
    Post();
    EXPECT_EQ(Kind(1).sizes, expected);
    EXPECT_EQ(KindCategory(1, 10)->sizes, expected);
    EXPECT_EQ(KindCategory(1, 10)->listedCount, 60);
}

// Linking has to start afresh on each Post(), or lists and counts would double. The two categories
// of kind 1 are its default and its copy of 10.
TEST_F(CandyCatalog, ASecondPostLinksEveryTypeOnce)
{
    AddCategory(10);
    AddType(101, 1, 10, 300, 300);
    AddType(303, 5, 0, 300, 300);
    Post();
    Post();
    EXPECT_EQ(Kind(1).types.size(), 1u);
    EXPECT_EQ(Kind(1).listedCount, 1);
    EXPECT_EQ(Kind(1).categories.size(), 2u);
    EXPECT_EQ(Kind(1).categories[1]->listedCount, 1);
    EXPECT_EQ(Kind(4).types.size(), 1u);
    EXPECT_EQ(Kind(4).categories[0]->listedCount, 1);
}

// Being unlisted removes a type from sizes, counts and filter results, but it remains in the
// kind's type list and can be found by key.
TEST_F(CandyCatalog, UnlistedTypesAreFindableButNeitherFilteredNorCounted)
{
    AddType(107, 1, 0, 300, 300, false);
    Post();
    EXPECT_EQ(Kind(1).types.size(), 1u);
    EXPECT_EQ(Kind(1).listedCount, 0);
    EXPECT_TRUE(Kind(1).sizes.empty());
    EXPECT_TRUE(catalog.FilterCandyTypes(Kind(1), nullptr, {0, 0}).empty());
    EXPECT_NE(catalog.FindCandyType(107), nullptr);
}

// A zero component matches any value: {300, 0} accepts 300x300 and 300x600, and {0, 0} accepts
// everything listed.
TEST_F(CandyCatalog, FilterBySizeComponents)
{
    AddType(101, 1, 0, 300, 300);
    AddType(103, 1, 0, 300, 600);
    AddType(104, 1, 0, 600, 600);
    Post();
    struct {
        SSizeKey size;
        std::vector<int> keys;
    } cases[] = {{{0, 0}, {101, 103, 104}}, {{300, 0}, {101, 103}}, {{0, 600}, {103, 104}}, {{600, 600}, {104}},
                 {{450, 0}, {}}};
    for (auto& c : cases)
        EXPECT_EQ(Keys(catalog.FilterCandyTypes(Kind(1), nullptr, c.size)), c.keys)
            << c.size.first << "x" << c.size.second;
}

// A type of unknown kind 9 stays findable by key even though no kind holds it.
TEST_F(CandyCatalog, DuplicateKeysFindTheFirstAndUnknownKindsJoinNoKind)
{
    AddType(150, 1, 0, 300, 300);
    AddType(150, 1, 0, 600, 600);
    AddType(151, 9, 0, 300, 300);
    Post();
    EXPECT_EQ(catalog.FindCandyType(150)->width, 300);
    EXPECT_NE(catalog.FindCandyType(151), nullptr);
    for (auto& kind : catalog.candyKinds)
        for (CCandyType* t : kind->types)
            EXPECT_NE(t->key, 151);
}

// The expected values fit a sixth of the size, with the longer side capped at 150 and halves
// rounded up: 300x1200 gives 50x200, then 37.5x150, so 38x150.
TEST_F(CandyCatalog, ThumbnailSizes)
{
    struct {
        int w, h, tw, th;
    } cases[] = {{600, 600, 100, 100}, {300, 1200, 38, 150}, {1200, 300, 150, 38}, {901, 901, 150, 150},
                 {900, 900, 150, 150}, {150, 3000, 8, 150},   {3, 3, 1, 1}};
    for (auto& c : cases) {
        CCandyType& t = AddType(1, 1, 0, c.w, c.h);
        SThumbSize s = t.GetThumbnailSize(10);
        EXPECT_EQ(s.width, c.tw) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.th) << c.w << "x" << c.h;
    }
}

// Turns add up modulo 360: 270, then 540 becomes 180, then 450 becomes 90. Negative sums wrap
// upwards too, so 270 - 300 = -30 becomes 330.
TEST_F(CandyCatalog, RotationWrapsIntoAFullTurn)
{
    CCandyType& t = AddType(1, 1, 0, 300, 300);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        t.Rotate(270);
        seen.push_back(t.GetRotation());
    }
    EXPECT_THAT(seen, ElementsAre(270, 180, 90));
    t.Rotate(90);
    t.Rotate(90);
    EXPECT_EQ(t.GetRotation(), 270);
    t.Rotate(-300);
    EXPECT_EQ(t.GetRotation(), 330);
    EXPECT_EQ(t.GetContextMenu(), 3);
}

// GetCandyImage is asked only while the type has no picture bytes.
std::vector<int> g_asked;
// The callback is a plain function without a context argument, so its answer and its log live in
// globals. The test resets them before use.
std::vector<uint8_t> g_hostPicture;
bool g_hostAnswers = false;

// Without an answer, data and size are left untouched. The bytes handed out stay owned by
// g_hostPicture.
void HostGetCandyImage(int key, void** data, int* size)
{
    g_asked.push_back(key);
    if (g_hostAnswers) {
        *data = g_hostPicture.data();
        *size = static_cast<int>(g_hostPicture.size());
    }
}

TEST_F(CandyCatalog, PictureComesFromThePourOrLazilyFromTheHost)
{
    g_asked.clear();
    g_hostAnswers = false;
    g_hostPicture = SolidPng(6, 4);
    TheModule().callbacks.getCandyImage = HostGetCandyImage;
    const std::vector<uint8_t> poured = SolidPng(3, 2);
    // Built directly because AddType passes no picture bytes.
    catalog.candyTypes.push_back(std::make_unique<CCandyType>(101, "a", 1, 0, 300, 300, 0, true, false,
                                                              poured.data(), static_cast<int>(poured.size()), false));
    CCandyType& lazy = AddType(106, 1, 0, 300, 300);

    EXPECT_EQ(catalog.FindCandyType(101)->GetImage().Width(), 3);
    EXPECT_TRUE(g_asked.empty());

    // The host has nothing yet: asked on every use.
    EXPECT_TRUE(lazy.GetImage().IsEmpty());
    EXPECT_TRUE(lazy.GetImage().IsEmpty());
    EXPECT_THAT(g_asked, ElementsAre(106, 106));

    // Once a picture has arrived it is kept: two more uses follow, but the log grows by a single
    // entry.
    g_hostAnswers = true;
    EXPECT_EQ(lazy.GetImage().Width(), 6);
    EXPECT_EQ(lazy.GetImage().Height(), 4);
    EXPECT_THAT(g_asked, ElementsAre(106, 106, 106));
}

// The second call checks that a failed decode gives the same empty image when asked again.
TEST_F(CandyCatalog, UndecodablePictureStaysEmpty)
{
    const uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
    catalog.candyTypes.push_back(
        std::make_unique<CCandyType>(101, "a", 1, 0, 300, 300, 0, true, false, junk, sizeof junk, false));
    EXPECT_TRUE(catalog.candyTypes[0]->GetImage().IsEmpty());
    EXPECT_TRUE(catalog.candyTypes[0]->GetImage().IsEmpty());
}

}  // namespace
