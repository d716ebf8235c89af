#include <SAnimatedMesh.h>
#include <gtest/gtest.h>
#include "CatalogTestFixture.h"

namespace {

// The catalog holds one reference to each cached mesh; a reset or a clear gives it back and
// forgets the driver's texture without touching it.
TEST_F(CatalogTest, EngineCachesAreGivenBackOnResetAndClear)
{
    auto* mesh = new irr::scene::SAnimatedMesh();  // count 1: the test's own reference
    auto* texture = reinterpret_cast<irr::video::ITexture*>(0x1);  // never dereferenced
    CFacilityModel& model = *catalog.FindFacilityModel(-2);
    mesh->grab();
    model.engineMesh = mesh;
    model.engineTexture = texture;
    catalog.ResetEngineCaches();
    EXPECT_EQ(model.engineMesh, nullptr);
    EXPECT_EQ(model.engineTexture, nullptr);
    EXPECT_EQ(mesh->getReferenceCount(), 1);

    mesh->grab();
    catalog.FindFacilityModel(-3)->engineMesh = mesh;
    catalog.FacilityClear();
    EXPECT_EQ(mesh->getReferenceCount(), 1);
    mesh->drop();
}

}  // namespace
