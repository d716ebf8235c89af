// First-person walking against the walls' outline in the plan: the clearance, sliding along a
// wall, corners, doorways, and which openings of a design are doorways.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "CFacilityType.h"
#include "CSolidDesign.h"
#include "CSolidFacility.h"
#include "CWall.h"
#include "CWalkCollision.h"

namespace {

constexpr double kClear = CWalkCollision::kClearance;

// A room of 4000 x 3000 whose wall along y = 3000 has a doorway from x = 1600 to 2400.
std::vector<SWallPiece> RoomWithDoorway(double doorFrom = 1600, double doorTo = 2400) {
    return {{{0, 0}, {4000, 0}},
            {{4000, 0}, {4000, 3000}},
            {{4000, 3000}, {doorTo, 3000}},
            {{doorFrom, 3000}, {0, 3000}},
            {{0, 3000}, {0, 0}}};
}

// Walks `steps` steps of 60 in the direction `degrees` (0 along +x, 90 along +y).
RPoint WalkSteps(const CWalkCollision& walls, RPoint eye, double degrees, int steps) {
    const double a = degrees * M_PI / 180;
    for (int i = 0; i < steps; ++i) eye = walls.Walk(eye, RPoint{eye.x + 60 * std::cos(a), eye.y + 60 * std::sin(a)});
    return eye;
}

}  // namespace

TEST(WalkCollision, StopsBeforeAWallAndSlidesAlongIt) {
    const CWalkCollision walls(RoomWithDoorway());
    struct Case {
        RPoint start;
        double degrees;
        int steps;
        double x, y;  // where the eye ends; NAN: not checked
    } cases[] = {
        {{2000, 1500}, 0, 60, 4000 - kClear, 1500},        // straight at the wall at x = 4000
        {{2000, 1500}, 180, 60, kClear, 1500},
        {{2000, 1500}, 270, 60, 2000, kClear},
        {{3000, 1000}, 30, 20, 4000 - kClear, NAN},        // at an angle: stops at the wall...
        {{3000, 1000}, 60, 50, 4000 - kClear, 3000 - kClear},  // ...and slides into the corner
        {{3840, 500}, 89, 30, 4000 - kClear, 500 + 30 * 60 * std::sin(89 * M_PI / 180)},  // grazing
        {{1000, 1500}, 90, 60, 1000, 3000 - kClear},       // beside the doorway the wall is whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y << " at " << c.degrees);
        const RPoint end = WalkSteps(walls, c.start, c.degrees, c.steps);
        EXPECT_NEAR(end.x, c.x, 1e-6);
        if (!std::isnan(c.y)) {
            EXPECT_NEAR(end.y, c.y, 1e-6);
        }
    }
    // Sliding keeps the step's part along the wall: at 30 degrees the eye still moves along +y.
    const RPoint atWall = WalkSteps(walls, {3000, 1000}, 30, 20);
    const RPoint slid = WalkSteps(walls, atWall, 30, 1);
    EXPECT_NEAR(slid.x, 4000 - kClear, 1e-6);
    EXPECT_NEAR(slid.y - atWall.y, 30, 1e-6);
}

TEST(WalkCollision, DoorwaysAreWalkedThroughWhenWideEnough) {
    // Through the middle of the doorway, out of the room.
    const RPoint out = WalkSteps(CWalkCollision(RoomWithDoorway()), {2000, 1500}, 90, 40);
    EXPECT_NEAR(out.y, 1500 + 40 * 60, 1e-6);
    // Near the doorway's side the eye slides off the wall's end into it.
    const RPoint edge = WalkSteps(CWalkCollision(RoomWithDoorway()), {1650, 1500}, 90, 40);
    EXPECT_GT(edge.y, 3000 + kClear);
    EXPECT_GT(edge.x, 1600);
    // A gap narrower than twice the clearance lets no eye through.
    const RPoint narrow = WalkSteps(CWalkCollision(RoomWithDoorway(1900, 2150)), {2025, 1500}, 90, 40);
    EXPECT_LT(narrow.y, 3000);
}

TEST(WalkCollision, AStepNeverCrossesAWall) {
    const CWalkCollision walls(RoomWithDoorway());
    // One long step from inside to outside is stopped on the inside, also from within the
    // clearance.
    const RPoint far = walls.Walk({3000, 1500}, {5000, 1500});
    EXPECT_NEAR(far.x, 4000 - kClear, 1e-6);
    const RPoint close = walls.Walk({3950, 1500}, {4100, 1500});
    EXPECT_NEAR(close.x, 4000 - kClear, 1e-6);
    // An eye that stood too near a wall (a view saved so) is put at the clearance by its next
    // step, whichever way it goes.
    const RPoint away = walls.Walk({3950, 1500}, {3890, 1500});
    EXPECT_NEAR(away.x, 4000 - kClear, 1e-6);
    const RPoint along = walls.Walk({3950, 1500}, {3950, 1560});
    EXPECT_NEAR(along.x, 4000 - kClear, 1e-6);
    EXPECT_NEAR(along.y, 1560, 1e-6);
}

TEST(WalkCollision, WhichOpeningsOfADesignAreDoorways) {
    CSolidDesign design;
    design.walls.push_back(std::make_unique<CWall>(&design));
    CWall* wall = design.walls.back().get();
    wall->start = RPoint{0, 0};
    wall->end = RPoint{5000, 0};
    wall->length = 5000;
    wall->height = 2400;
    CFacilityType doorType(1, "door", 5, 0, 0);
    CFacilityType chairType(2, "chair", 1, 0, 0);
    struct Case {
        const char* what;
        CFacilityType* type;
        double bottom, top;  // above the floor
        double eyeHeight;
        bool doorway;
    } cases[] = {
        {"door", &doorType, 0, 2100, 1350, true},
        {"door on a step", &doorType, 200, 2100, 1350, true},
        {"window", &doorType, 900, 2100, 1350, false},
        {"door lower than the eye", &doorType, 0, 2100, 2200, false},
        {"attached furniture", &chairType, 0, 2100, 1350, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSolidFacility opening(&design);
        opening.type = c.type;
        opening.wall = wall;
        opening.size = irr::core::vector3df(900, float(c.top - c.bottom), 100);
        opening.position = irr::core::vector3df(2500, float(c.bottom), 0);
        opening.UpdateOpeningRect();
        wall->openings = {&opening};
        const CWalkCollision walls(design, c.eyeHeight);
        ASSERT_EQ(walls.Pieces().size(), c.doorway ? 2u : 1u);
        if (c.doorway) {
            EXPECT_NEAR(walls.Pieces()[0].b.x, 2050, 1e-6);
            EXPECT_NEAR(walls.Pieces()[1].a.x, 2950, 1e-6);
        }
        wall->openings.clear();
    }
    // A door given as a picture is closed: the wall stays whole behind it.
    auto picture = std::make_unique<CFlatFacility>(wall);
    picture->type = &doorType;
    picture->width = 900;
    picture->height = 2100;
    picture->x = 2050;
    picture->y = 300;
    wall->flatFacilities.push_back(std::move(picture));
    EXPECT_EQ(CWalkCollision(design, 1350).Pieces().size(), 1u);
}
