/*
 * Checks how a 3D model's size is found: whether its row gives a fixed size, and otherwise how its
 * bounding box is turned, flipped and scaled. Both tests build bare models without pictures
 * through MakeModel and need no catalog.
 */
#include <cmath>
#include <gtest/gtest.h>
#include "FacilityEngine.h"

namespace {

CFacilityModel MakeModel(const float* rotation, const float* fixedSize, bool flip, double scale)
{
    return CFacilityModel(1001, "m.3ds", FC_MODEL, 0, 0, nullptr, 0, 0, 0, nullptr, 0, scale, rotation, 1, 1,
                          fixedSize, flip);
}

TEST(ModelSize, FixedSizeCountsOnlyBeyondOneMillionth)
{
    const float tiny[3] = {1e-7f, -1e-7f, 0};
    const float given[3] = {0, 0, 500};
    struct {
        const float* size;
        bool fixed;
    } cases[] = {{nullptr, false}, {tiny, false}, {given, true}};
    for (auto& c : cases)
        EXPECT_EQ(HasFixedSize(MakeModel(nullptr, c.size, false, 1)), c.fixed);
}

// The box measures 10 x 20 x 30. A flip swaps y and z, as a quarter turn about x does, so the two
// together cancel out. A quarter turn about y swaps x and z, and half scale then gives 15, 10, 5.
// Sizes stay positive although a turn can reverse an axis.
TEST(ModelSize, BoxTurnedAndScaled)
{
    const float quarterX[3] = {90, 0, 0};
    const float quarterY[3] = {0, 90, 0};
    struct {
        const float* rotation;
        bool flip;
        double scale;
        SVec3f size;
    } cases[] = {
        {nullptr, false, 1, {10, 20, 30}},
        {nullptr, false, 2, {20, 40, 60}},
        {nullptr, true, 1, {10, 30, 20}},
        {quarterX, false, 1, {10, 30, 20}},
        {quarterY, false, 0.5, {15, 10, 5}},
        {quarterX, true, 1, {10, 20, 30}},
    };
    for (auto& c : cases) {
        SVec3f s = ModelSizeFromBox(MakeModel(c.rotation, nullptr, c.flip, c.scale), {-5, 0, -10}, {5, 20, 20});
        EXPECT_NEAR(s.x, c.size.x, 1e-3);
        EXPECT_NEAR(s.y, c.size.y, 1e-3);
        EXPECT_NEAR(s.z, c.size.z, 1e-3);
        EXPECT_GE(s.x, 0);
        EXPECT_GE(s.y, 0);
        EXPECT_GE(s.z, 0);
    }
}

}  // namespace
