// Lookups by key: the first row of a key in pour order, also while rows keep coming, after the
// post step drops rows and after a clear; and the catalog limits checked as rows arrive.
#include <string>
#include "CatalogTestFixture.h"
#include "InvalidArgument.h"

namespace {

class CatalogLookup : public CatalogTest {
protected:
    CCandyType* Candy(int key, int width)
    {
        catalog.candyTypes.push_back(
            std::make_unique<CCandyType>(key, "t", 1, 0, width, 300, 0, true, false, nullptr, 0, false));
        return catalog.candyTypes.back().get();
    }
    CFacilityModel* Model(int key)
    {
        catalog.facilityModels.push_back(std::make_unique<CFacilityModel>(
            key, "m", FC_MODEL, 0, 0, nullptr, 0, 100, 100, nullptr, 0, 1.0, nullptr, 1.0, 1.0, nullptr, false));
        return catalog.facilityModels.back().get();
    }
    CFacilityType* Facility(int key, int model)
    {
        catalog.facilityTypes.push_back(std::make_unique<CFacilityType>(key, "f", 0, 0, model));
        return catalog.facilityTypes.back().get();
    }
};

TEST_F(CatalogLookup, TheFirstRowOfAKeyIsFoundWhileRowsKeepComing)
{
    CCandyType* first = Candy(7, 300);
    EXPECT_EQ(catalog.FindCandyType(7), first);
    EXPECT_EQ(catalog.FindCandyType(8), nullptr);
    Candy(7, 600);  // a later duplicate never hides the first
    CCandyType* eight = Candy(8, 900);
    EXPECT_EQ(catalog.FindCandyType(7), first);
    EXPECT_EQ(catalog.FindCandyType(8), eight);
    CFacilityModel* model = Model(50);
    Model(50);
    EXPECT_EQ(catalog.FindFacilityModel(50), model);
    Post();
    EXPECT_EQ(catalog.FindCandyType(7), first);
    EXPECT_EQ(catalog.FindFacilityModel(50), model);
}

TEST_F(CatalogLookup, RowsDroppedByThePostAreNoLongerFoundAndTheOthersKeepTheirPlaces)
{
    const size_t builtIn = catalog.facilityTypes.size();
    CFacilityType* kept = Facility(30, -1);  // the built-in light bulb model
    Facility(31, 999);                       // no such model: dropped
    Facility(30, -2);
    CFacilityType* last = Facility(32, -1);
    EXPECT_EQ(catalog.FindFacilityType(31)->modelKey, 999);  // looked up before the post
    Post();
    EXPECT_EQ(catalog.FindFacilityType(31), nullptr);
    EXPECT_EQ(catalog.FindFacilityType(30), kept);
    EXPECT_EQ(catalog.FindFacilityType(32), last);
    ASSERT_EQ(catalog.facilityTypes.size(), builtIn + 3);
    EXPECT_EQ(catalog.facilityTypes[builtIn].get(), kept);
    EXPECT_EQ(catalog.facilityTypes[1]->key, -2);  // the built-in rows stay at the front
}

TEST_F(CatalogLookup, AClearForgetsEveryKeyAndANewPourIsFoundAfresh)
{
    Candy(7, 300);
    Facility(30, -1);
    Post();
    ASSERT_NE(catalog.FindCandyType(7), nullptr);
    ASSERT_NE(catalog.FindFacilityType(30), nullptr);
    Clear();
    EXPECT_EQ(catalog.FindCandyType(7), nullptr);
    EXPECT_EQ(catalog.FindFacilityType(30), nullptr);
    EXPECT_EQ(catalog.FindFacilityModel(-1), nullptr);
    catalog.CandyBegin();
    catalog.FacilityBegin();
    Candy(9, 300);
    CCandyType* again = Candy(7, 1200);
    EXPECT_EQ(catalog.FindCandyType(7), again);
    EXPECT_NE(catalog.FindFacilityModel(-1), nullptr);
}

// Rows removed or replaced directly in the list (as some callers and tests do) never leave the
// lookup answering with a row that is gone.
TEST_F(CatalogLookup, AListChangedBehindTheLookupIsIndexedAfresh)
{
    Candy(1, 300);
    Candy(2, 300);
    ASSERT_NE(catalog.FindCandyType(2), nullptr);
    catalog.candyTypes.pop_back();
    CCandyType* replacement = Candy(3, 600);  // same size as before, maybe the same address
    EXPECT_EQ(catalog.FindCandyType(2), nullptr);
    EXPECT_EQ(catalog.FindCandyType(3), replacement);
    catalog.candyTypes.erase(catalog.candyTypes.begin());
    EXPECT_EQ(catalog.FindCandyType(1), nullptr);
    EXPECT_EQ(catalog.FindCandyType(3), replacement);
}

// Each list has its own count; a clear of its half starts it again.
TEST_F(CatalogLookup, RowsPastTheLimitsAreRefusedNamingTheLimit)
{
    using namespace CatalogLimits;
    const std::string longName(kMaxNameBytes + 1, 'n');
    const std::string fullName(kMaxNameBytes, 'n');
    EXPECT_NO_THROW(catalog.AdmitRow(ECatalogList::CandyTypes, fullName.c_str()));
    try {
        catalog.AdmitRow(ECatalogList::FacilityModels, longName.c_str());
        ADD_FAILURE() << "a name past the limit was taken";
    } catch (const CInvalidArgument& e) {
        EXPECT_EQ(std::string(e.what()), "a name of more than 65536 bytes in the facility models is beyond the catalog limit");
    }
    EXPECT_NO_THROW(catalog.AdmitRow(ECatalogList::FacilityModels, nullptr));

    for (size_t i = 1; i < kMaxRows; ++i)
        catalog.AdmitRow(ECatalogList::CandyTypes, "");
    try {
        catalog.AdmitRow(ECatalogList::CandyTypes, "");
        ADD_FAILURE() << "a row past the limit was taken";
    } catch (const CInvalidArgument& e) {
        EXPECT_EQ(std::string(e.what()), "more than 4194304 candy types are beyond the catalog limit");
    }
    EXPECT_NO_THROW(catalog.AdmitRow(ECatalogList::CandyCategories, ""));
    catalog.CandyClear();
    EXPECT_NO_THROW(catalog.AdmitRow(ECatalogList::CandyTypes, ""));

    for (size_t bytes = 0; bytes + kMaxNameBytes <= kMaxListNameBytes; bytes += kMaxNameBytes)
        catalog.AdmitRow(ECatalogList::FacilityKinds, fullName.c_str());
    EXPECT_THROW(catalog.AdmitRow(ECatalogList::FacilityKinds, "x"), CInvalidArgument);
    EXPECT_NO_THROW(catalog.AdmitRow(ECatalogList::FacilityTypes, fullName.c_str()));
}

}  // namespace
