// The design-mode gestures on a scene built with the null driver: the controller gets client
// points and hit records, a fake view turns the points into rays (plan millimetres: a ray up to
// the ceiling, down onto the floor plane, or towards wall 0) and counts the frames, and fake
// host callbacks record what the host application hears.
#include <gtest/gtest.h>
#include <cstring>
#include <new>
#include <string>
#include <vector>
#include "CCubicCloakSceneNode.h"
#include "CGestureController.h"
#include "CScenePicker.h"
#include "CDropPreview.h"
#include "COpeningDrag.h"
#include "CatalogDrop.h"
#include "DragArithmetic.h"
#include "GestureFixture.h"
#include "GridArithmetic.h"
#include "ModuleState.h"

using namespace irr;
using core::vector3df;

namespace {

// One call of the host's move callback. The same two numbers carry different units: whole columns
// and rows for a lamp in the grid, plan millimetres for a freely placed one, which is why they are
// doubles.
struct SMoveCall {
    int key;
    double dx, dy;
};
// One finished stroke as the host hears it. Each list starts with the first and last cell of the
// whole block, followed by a first and last cell for every panel along that axis: "2,5,2,3,4,5" is
// a block over columns 2 to 5 made of panels on 2..3 and 4..5. The texts are copied into strings,
// so they can be checked after the callback has returned.
struct STilesCall {
    int key, angle;
    std::string columns, rows;
};
// The callbacks are plain functions without a context argument, so what they record goes into
// globals. SetUp empties them before each test, and the loops over cases clear them again where
// they count calls.
std::vector<SMoveCall> moveCalls;
std::vector<STilesCall> tileCalls;
// What the host answers to a move. With 0 the lamp keeps its new place; the test of a refused move
// sets 1 and expects the lamp to be removed.
int moveAnswer = 0;

int OnMoveHost(int key, double dx, double dy) {
    moveCalls.push_back({key, dx, dy});
    return moveAnswer;
}
void OnPlaceTiles(int key, int angle, const char* columns, const char* rows) {
    tileCalls.push_back({key, angle, columns, rows});
}

// SlantedWall: towards wall 0 as seen in perspective from below, where a pointer moved sideways
// meets the wall a tenth of the way higher.
enum class ERay { Up, Down, Wall, SlantedWall };

// Stands in for the window. The mode decides what a client point means, so a test can name plan or
// wall millimetres directly instead of working through a camera projection.
class CFakeView : public IGestureView {
public:
    // For the two plan modes y becomes the world's Z, and the ray is vertical: Up starts at height
    // 1000 and goes to 5000, Down starts at 2000 and goes below the floor. Anything meant to be
    // picked with Down must therefore lie under 2000. For the wall modes x runs along the wall and
    // y is the height, with the ray going from Z -1000 through the wall at Z 0.
    core::line3df GestureRay(int x, int y) override {
        switch (mode) {
        case ERay::Up: return core::line3df(vector3df(x, 1000, y), vector3df(x, 5000, y));
        case ERay::Down: return core::line3df(vector3df(x, 2000, y), vector3df(x, -5000, y));
        case ERay::SlantedWall:
            return core::line3df(vector3df(x, y + 0.1f * x, -1000), vector3df(x, y + 0.1f * x, 5000));
        default: return core::line3df(vector3df(x, y, -1000), vector3df(x, y, 5000));
        }
    }
    // Frames are counted rather than drawn, which lets a test prove that a move without effect
    // asks for no redraw.
    void GestureRedraw() override { ++frames; }
    void GestureRefused(const std::string& reason) override { refusals.push_back(reason); }
    ERay mode = ERay::Up;
    std::vector<std::string> refusals;
    int frames = 0;
};

class Gestures : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without a device. The
    // answer goes back to 0 because one test changes it and the variable outlives the fixture
    // object.
    void SetUp() override {
        ASSERT_NE(fixture.device, nullptr);
        moveCalls.clear();
        tileCalls.clear();
        moveAnswer = 0;
        TheModule().callbacks.moveHost = OnMoveHost;
        TheModule().callbacks.placeTiles = OnPlaceTiles;
    }
    // The callbacks sit in the module's state, not in this fixture, so they are taken out again
    // and do not stay registered for tests that know nothing of these recorders.
    void TearDown() override {
        TheModule().callbacks.moveHost = nullptr;
        TheModule().callbacks.placeTiles = nullptr;
    }
    // A lamp (key 7) in cells (2, -5)..(2, -5) of the room's 300 grid: x 600..900, y -1500..-1200.
    void Build(const std::string& ceiling = "", const std::string& root = "") {
        fixture.Build(RoomXml("<_ao><_ap _b3=\"301\" _as=\"0\" _at=\"2\" _au=\"5\" _df=\"7\"/></_ao>" + ceiling, root));
        // A controller is made for one design. Every test that builds another design has to make a
        // new controller as well, as the loops below do.
        controller = std::make_unique<CGestureController>(*fixture.design, view);
    }
    // Looks the lamp up afresh on each call, so after a deletion it gives null where a stored
    // pointer would dangle.
    CHost* Lamp() const { return fixture.design->TopDesign()->FindHostByKey(7); }

    // Picks along the ray of the client point as the view would, then presses there.
    bool Press(int x, int y, ERay mode, CCandyType* selected = nullptr) {
        view.mode = mode;
        SPickView pickView;
        pickView.scene = fixture.smgr;
        const core::line3df ray = view.GestureRay(x, y);
        pickView.eye = ray.start;
        // The pick fills the hit record and the controller then works from that record, as it
        // would with a real window. The test of strokes from outside the ceiling makes use of this
        // split and passes a record of its own.
        CScenePicker(*fixture.design).PickRay(pickView, ray, hit);
        return controller->Press(x, y, hit, selected, *fixture.smgr);
    }
    void Move(int x, int y) {
        controller->Move(x, y);
        fixture.UpdatePositions();
    }

    CGestureFixture fixture;
    CFakeView view;
    SHitRecord hit;
    // Declared last, so it is destroyed first, while the view and the design it was built on still
    // exist.
    std::unique_ptr<CGestureController> controller;
};

// ---- Snapping -------------------------------------------------------------------------------

TEST(HostSnapping, QuarterCellsAndWholeCellMoves) {
    // The target p + raw is looked up in its cell, and the place inside the cell is rounded to
    // quarters of that cell's width, at most three. For p 0 and raw 570 the target is 0.9 into
    // cell 1; that is held at 0.75, giving 300 + 225 = 525. Without the limit it would round up
    // onto the next line and count as two cells.
    const SpecialGridCols none;
    const SpecialGridCols wide = {{1, 600}};  // column 1 runs 300..900
    struct {
        const char* what;
        double p, raw;
        bool freely;
        const SpecialGridCols* specials;
        double delta;
        int cells;  // whole cells the release moves by, from a host on line p
    } cases[] = {
        {"1.9 cells right moves one cell", 0, 570, false, &none, 525, 1},
        {"0.5 cells left moves one cell left", 0, -150, false, &none, -150, -1},
        {"a third of a cell rounds to a quarter", 0, 100, false, &none, 75, 0},
        {"a tenth rounds to nothing", 0, 30, false, &none, 0, 0},
        {"just short of a line stays in the cell", 300, 290, false, &none, 225, 0},
        {"exactly two cells", 300, 600, false, &none, 600, 2},
        {"quarters of a special column are its own", 0, 750, false, &wide, 750, 1},
        {"the cell after the special column", 0, 920, false, &wide, 900, 2},
        {"free placement moves freely", 0, 123.5, true, &none, 123.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // In the wide case column 1 runs from 300 to 900, so a target of 750 is three quarters of
        // 600 into it and stays 750, though that would be half a cell in an even grid. A target of
        // 920 is past the special column and snaps to its end at 900.
        const double delta = SnapHostDelta(c.p, c.raw, c.freely, 300, *c.specials);
        EXPECT_DOUBLE_EQ(delta, c.delta);
        // A free move has no whole cells to compare; the 0 in its row is only a filler.
        if (!c.freely) {
            EXPECT_EQ(CellAt(c.p + delta, 300, *c.specials).index - CellAt(c.p, 300, *c.specials).index, c.cells);
        }
    }
}

// The cases run one after another on the same lamp, without a rebuild: it goes from column 2 to 3,
// back to 2, then to 1 and two rows on. That also shows that a drag starts from where the previous
// one left the lamp.
TEST_F(Gestures, HostDragMovesWholeCellsAndTellsTheHost) {
    Build();
    struct {
        const char* what;
        int toX, toY;
        int columns, rows;
    } cases[] = {
        {"1.9 cells right", 750 + 570, -1350, 1, 0},
        {"0.5 cells left", 750 - 150, -1350, -1, 0},
        {"two cells down, a quarter left", 750 - 80, -1350 + 600, -1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        moveCalls.clear();
        CHost* lamp = Lamp();
        const int column = lamp->column, row = lamp->row;
        // The press point comes from the lamp's present centre because the earlier cases have
        // moved it.
        const RPoint centre = fixture.design->TopDesign()->ToPlan(lamp->Centre());
        ASSERT_TRUE(Press(int(centre.x), int(centre.y), ERay::Up));
        EXPECT_EQ(controller->DragKind(), 1);
        // The table gives targets for a lamp centred at (750, -1350); taking that centre off
        // leaves the distance to drag. In the last case the 80 to the left snap to 75, which puts
        // the lamp's edge into the next column, hence one whole column left.
        Move(int(centre.x) + c.toX - 750, int(centre.y) + c.toY + 1350);
        controller->Release();
        EXPECT_FALSE(controller->Active());
        ASSERT_EQ(moveCalls.size(), 1u);
        EXPECT_EQ(moveCalls[0].key, 7);
        EXPECT_EQ(moveCalls[0].dx, c.columns);
        EXPECT_EQ(moveCalls[0].dy, c.rows);
        EXPECT_EQ(lamp->column, column + c.columns);
        EXPECT_EQ(lamp->row, row + c.rows);
    }
}

TEST_F(Gestures, MovesThatChangeNothingDrawNoFrame) {
    Build();
    ASSERT_TRUE(Press(750, -1350, ERay::Up));
    // The press may ask for frames of its own, so the moves are counted from here.
    const int afterPress = view.frames;
    Move(760, -1350);  // still a quarter of nothing
    EXPECT_EQ(view.frames, afterPress);
    Move(850, -1350);  // a third of a cell: one quarter
    EXPECT_EQ(view.frames, afterPress + 1);
    Move(860, -1350);  // the same quarter
    EXPECT_EQ(view.frames, afterPress + 1);
    EXPECT_NE(controller->Measurement().text.find("列"), std::string::npos);
    controller->Release();  // a quarter moves no whole cell: the host hears nothing
    // The 110 mm of the last move still snap to 75, which leaves the lamp's edge inside column 2,
    // so the release has no change of cell to report.
    EXPECT_TRUE(moveCalls.empty());
    EXPECT_FALSE(controller->Measurement().Shown());
}

TEST_F(Gestures, FreePlacementMovesMillimetres) {
    fixture.Build(RoomXml("<_ao><_ap _b3=\"302\" _as=\"0\" _b4=\"600\" _b5=\"1500\" _df=\"9\"/></_ao>"));
    controller = std::make_unique<CGestureController>(*fixture.design, view);
    CHost* lamp = fixture.design->TopDesign()->FindHostByKey(9);
    ASSERT_NE(lamp, nullptr);
    // Kept before the drag because the lamp's own rectangle is what the move changes. The press
    // lands 100 inside the lamp and the pointer ends at 233 and 59 from the same corner, so the
    // lamp goes by 133 and -41: the grip offset is kept and nothing is rounded.
    const double left = lamp->placedRect.left;
    ASSERT_TRUE(Press(int(left) + 100, int(lamp->placedRect.top) + 100, ERay::Up));
    Move(int(left) + 233, int(lamp->placedRect.top) + 59);
    EXPECT_NE(controller->Measurement().text.find("mm"), std::string::npos);
    controller->Release();
    ASSERT_EQ(moveCalls.size(), 1u);
    // The callback gets millimetres here, where the grid lamp gets cells.
    EXPECT_DOUBLE_EQ(moveCalls[0].dx, 133);
    EXPECT_DOUBLE_EQ(moveCalls[0].dy, -41);
    EXPECT_DOUBLE_EQ(lamp->placedRect.left, left + 133);
}

TEST_F(Gestures, RefusedMoveRemovesTheHostAndItsLight) {
    Build();
    CSolidLight* light = fixture.design->CreateHostLight(*Lamp());
    ASSERT_NE(light, nullptr);
    // Any move by at least one cell makes the release ask the host. With this answer the lamp is
    // taken out of the design and its light goes along, since a light made for a lamp does not
    // remain without it.
    moveAnswer = 1;
    ASSERT_TRUE(Press(750, -1350, ERay::Up));
    Move(750 + 300, -1350);
    controller->Release();
    ASSERT_EQ(moveCalls.size(), 1u);
    EXPECT_EQ(Lamp(), nullptr);
    EXPECT_FALSE(fixture.design->HasLight(light));
}

TEST_F(Gestures, HostDeletedDuringTheDragEndsItQuietly) {
    Build();
    ASSERT_TRUE(Press(750, -1350, ERay::Up));
    Move(750 + 300, -1350);
    fixture.design->DeleteHost(Lamp());  // a command while the drag is under way
    // This move is the first the controller can notice of the deletion. It must not touch the lamp
    // it was dragging, and the release after it has nothing to report.
    Move(750 + 600, -1350);
    controller->Release();
    EXPECT_FALSE(controller->Active());
    EXPECT_TRUE(moveCalls.empty());
}

// ---- Painting -------------------------------------------------------------------------------

TEST_F(Gestures, PaintingTable) {
    // The panel is 600 x 300, so its size in cells depends on the rotation: two columns by one row
    // at 0, one column by two rows at 90 or 270. From x 750 to 1350 the pointer crosses columns 2
    // to 4; straight panels then start at 2 and 4, and the second one sticks out to column 5.
    // Turned, one panel fits on each of the three columns and a single one covers both rows.
    struct {
        const char* what;
        std::string root, ceiling;
        int rotation;
        int fromX, fromY, toX, toY;
        size_t tiles;  // panels of the stroke
        std::string columns, rows;
    } cases[] = {
        // Reported as each cell plus the ceiling's first column and row: the outline runs from
        // 0 down to -3000, so the first row is -10 and the panel cell in row -5 reads -15.
        {"1 x 1", "", "", 0, 750, -1350, 750, -1350, 1, "2,3,2,3", "-15,-15,-15,-15"},
        {"3 x 2 right and down", "", "", 0, 750, -1350, 1350, -1050, 4, "2,5,2,3,4,5", "-15,-14,-15,-15,-14,-14"},
        {"3 x 2 left and up", "", "", 0, 1350, -1050, 750, -1350, 4, "2,5,2,3,4,5", "-15,-14,-15,-15,-14,-14"},
        {"3 x 2 right and up", "", "", 0, 750, -1050, 1350, -1350, 4, "2,5,2,3,4,5", "-15,-14,-15,-15,-14,-14"},
        {"3 x 2 left and down", "", "", 0, 1350, -1350, 750, -1050, 4, "2,5,2,3,4,5", "-15,-14,-15,-15,-14,-14"},
        {"3 x 2 turned", "", "", 90, 750, -1350, 1350, -1050, 3, "2,4,2,2,3,3,4,4", "-15,-14,-15,-14"},
        {"1 x 1 turned", "", "", 270, 750, -1350, 750, -1350, 1, "2,2,2,2", "-15,-14,-15,-14"},
        // The grid origin 150 right of the outline: the outline starts in column -1, and grid
        // column 2 reads 1.
        {"grid offset", "", "", 0, 750, -1350, 750, -1350, 1, "1,2,1,2", "-15,-15,-15,-15"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        tileCalls.clear();
        // This case needs its own outline text with a shifted origin. The press at 750 lies (750 -
        // 150) / 300 = 2 columns from it, and the first column -1 is added for the report.
        const bool offset = std::string(c.what) == "grid offset";
        fixture.design.reset();
        fixture.Build(offset ? "<design _ag=\"300\" _af=\"300\" _am=\"0,0 4200,0 4200,-3000 0,-3000\" "
                               "realGridOffset=\"150,0\"/>"
                             : RoomXml());
        controller = std::make_unique<CGestureController>(*fixture.design, view);
        CCandyType* panel = fixture.Candy(CGestureFixture::kPanel);
        // The rotation belongs to the panel type, not to the stroke, and the tiles take it over.
        // It is put back to 0 at the end of each case because the type outlives the design built
        // for the case.
        panel->rotation = c.rotation;
        ASSERT_TRUE(Press(c.fromX, c.fromY, ERay::Up, panel));
        EXPECT_EQ(controller->DragKind(), 2);
        Move(c.toX, c.toY);
        controller->Release();
        ASSERT_EQ(tileCalls.size(), 1u);
        EXPECT_EQ(tileCalls[0].key, CGestureFixture::kPanel);
        EXPECT_EQ(tileCalls[0].angle, c.rotation);
        EXPECT_EQ(tileCalls[0].columns, c.columns);
        EXPECT_EQ(tileCalls[0].rows, c.rows);
        // The count is that of panels, not of cells: the 3 x 2 strokes with a straight panel cover
        // eight cells with four panels.
        EXPECT_EQ(fixture.design->TopDesign()->tiles.size(), c.tiles);
        for (const auto& tile : fixture.design->TopDesign()->tiles) EXPECT_EQ(tile->rotation, c.rotation);
        panel->rotation = 0;
    }
}

TEST_F(Gestures, PaintingReplacesTheTilesUnderTheBlock) {
    // A panel at (2, -5)..(3, -5) and one well away at (8, -2).
    Build("<_an><_aq _ar=\"401\" _as=\"0\" _at=\"2\" _au=\"5\"/><_aq _ar=\"401\" _as=\"0\" _at=\"8\" _au=\"8\"/></_an>");
    CRoofDesign& top = *fixture.design->TopDesign();
    ASSERT_EQ(top.tiles.size(), 2u);
    // The tile's address is kept, not its index, because the stroke removes the entry in front of
    // it and so shifts it.
    const CTile* away = top.tiles[1].get();
    CCandyType* panel = fixture.Candy(CGestureFixture::kPanel);
    panel->rotation = 90;  // 300 wide, 600 high: one cell at (3, -5)..(3, -4)
    ASSERT_TRUE(Press(1050, -1350, ERay::Up, panel));
    controller->Release();
    panel->rotation = 0;
    ASSERT_EQ(top.tiles.size(), 2u);
    // The new panel touches just column 3 of the old one on 2..3, and that is enough to replace
    // the old panel as a whole. The far tile moves up to index 0 as the same object, and the new
    // tile is appended behind it.
    EXPECT_EQ(top.tiles[0].get(), away);
    EXPECT_EQ(top.tiles[1]->column, 3);
    EXPECT_EQ(top.tiles[1]->row, -5);
    EXPECT_EQ(top.tiles[1]->lastRow, -4);
}

// In a free layout the direction of the strips decides how a panel lies, so the press writes the
// other angle into the selected type for the length of the stroke. Both ways of ending it have to
// write the old angle back, or the user's selection would stay turned.
TEST_F(Gestures, FreeLayoutTurnsThePanelForTheStrokeAndBack) {
    struct {
        const char* what;
        std::string root;
        int before, during;
    } cases[] = {
        {"strips across: a turned panel lies straight", "_ah=\"true\"", 90, 0},
        {"strips along: a straight panel turns", "_ah=\"true\" _ak=\"true\"", 0, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tileCalls.clear();
        fixture.design.reset();
        fixture.Build(RoomXml("", c.root));
        controller = std::make_unique<CGestureController>(*fixture.design, view);
        CCandyType* panel = fixture.Candy(CGestureFixture::kPanel);
        panel->rotation = c.before;
        ASSERT_TRUE(Press(750, -1350, ERay::Up, panel));
        EXPECT_EQ(panel->rotation, c.during);
        controller->Release();
        EXPECT_EQ(panel->rotation, c.before);
        ASSERT_EQ(tileCalls.size(), 1u);
        // The host hears the angle the tiles were laid with, although the type is back at its
        // former angle by now: 0 in the first case, where the type itself reads 90 again.
        EXPECT_EQ(tileCalls[0].angle, c.during);
        // Cancelled, it is restored too.
        ASSERT_TRUE(Press(750, -1350, ERay::Up, panel));
        controller->Cancel();
        EXPECT_EQ(panel->rotation, c.before);
        panel->rotation = 0;
    }
}

TEST_F(Gestures, PaintingPreviewShowsTheBlockAndCancelLeavesNothing) {
    Build();
    CRoofDesign& top = *fixture.design->TopDesign();
    ASSERT_FALSE(top.roofImage.IsEmpty());
    // A full copy from before the press, for comparing the pixels after the cancel. An empty image
    // would make that comparison prove nothing, hence the check above it.
    const CBitmap32 before = top.roofImage;
    CCandyType* panel = fixture.Candy(CGestureFixture::kPanel);
    ASSERT_TRUE(Press(1750, -1350, ERay::Up, panel));
    Move(2350, -1050);
    // The preview's yellow lines are in the image.
    const SIntRect pixels = top.CellsToPixelRect(SIntRect{5, -5, 8, -4});
    // The cell rectangle is in pixels of the whole plan, the image begins at its own bounds, so
    // their corner is taken off. The point lies on the block's left edge, two pixels below the
    // corner. The mask in the check drops the alpha byte.
    const int x = pixels.left - top.pixelBounds.left, y = pixels.top - top.pixelBounds.top + 2;
    EXPECT_EQ(top.roofImage.PixelAt(x, y) & 0xFFFFFF, 0xFFFF00u);
    // The pointer goes from column 5 to 7 and from row -5 to -4. Two panels of two columns cover 5
    // to 8, so the block reads four by two although the pointer crossed just three columns.
    EXPECT_EQ(controller->Measurement().text, "4 × 2 格");
    controller->Cancel();
    EXPECT_TRUE(tileCalls.empty());
    EXPECT_TRUE(top.tiles.empty());
    // Compared byte for byte over all rows, so a single preview pixel left behind fails the test.
    EXPECT_EQ(std::memcmp(before.Bits(), top.roofImage.Bits(), size_t(before.Pitch()) * before.Height()), 0);
}

// ---- Doors and windows ------------------------------------------------------------------------

TEST_F(Gestures, WindowLeftOnTheWallByAtLeastATenthStays) {
    // The window is 1000 wide on a wall of 4200, so at x 3200 it just fits. Pushed 900 further it
    // starts at 4100 and 100 mm are left on the wall, exactly a tenth, which is still kept; at 910
    // there are 90 mm left and the release removes it.
    struct {
        const char* what;
        int pushRight;  // how far the window's left edge ends beyond 3200 (1000 wide, wall 4200)
        bool kept;
    } cases[] = {
        {"10 % on the wall stays", 900, true},
        {"9 % on the wall goes", 910, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.design.reset();
        Build();
        auto made = std::make_unique<CFlatFacility>(nullptr);
        made->width = 1000;
        made->height = 1200;
        made->x = 1000;
        made->y = 800;
        CWall& wall = *fixture.design->walls[0];
        // The design takes ownership, and the returned pointer is the one to use from here on.
        CFlatFacility* window = fixture.design->AddFlatFacility(wall, std::move(made));
        ASSERT_TRUE(Press(1500, 1000, ERay::Wall));
        ASSERT_EQ(controller->DragKind(), 3);
        // The press is 500 from the window's left edge and the pointer travels 2200 plus the push,
        // so the edge goes from 1000 to 3200 plus the push.
        Move(1500 + 2200 + c.pushRight, 1000);
        EXPECT_DOUBLE_EQ(window->x, 3200 + c.pushRight);
        // The window's y counts down from the wall's top: with y 800 and a height of 1200 it ends
        // 2000 below the top, which leaves 400 above the floor.
        EXPECT_NE(controller->Measurement().text.find("离地 400 mm"), std::string::npos);
        controller->Release();
        // After the release the window may be gone, so the design is asked about the pointer and
        // the object itself is not read.
        EXPECT_EQ(fixture.design->HasFlatFacility(window), c.kept);
    }
}

// ---- Facilities and lights ------------------------------------------------------------------

TEST_F(Gestures, FacilityMovesOnTheFloorPlaneAndKeepsItsHighlight) {
    Build();
    CSolidFacility* box = fixture.AddBox({2100, 0, -1500});
    ASSERT_TRUE(Press(2100, -1500, ERay::Down));
    ASSERT_EQ(controller->DragKind(), 4);
    EXPECT_EQ(controller->Highlighted(), box);
    EXPECT_TRUE(box->cloakNode->isVisible());
    Move(2400, -1700);
    EXPECT_EQ(box->position, vector3df(2100, 0, -1500));  // the preview moves the nodes only
    EXPECT_NE(controller->Measurement().text.find("x 2400 mm, y -1700 mm"), std::string::npos);
    controller->Release();
    // The release is what writes the position. Until then an abandoned drag has just the nodes to
    // put back.
    EXPECT_EQ(box->position, vector3df(2400, 0, -1700));
    EXPECT_EQ(static_cast<CCubicCloakSceneNode*>(box->cloakNode)->ChosenFace, 6);  // picked through the model
    EXPECT_EQ(controller->Highlighted(), box);
    // A press elsewhere takes the highlight away.
    Press(750, -1350, ERay::Up);
    // The press went to the lamp, and it is the press that takes the highlight off the box. The
    // release without a move just ends that second gesture before the checks.
    controller->Release();
    EXPECT_EQ(controller->Highlighted(), nullptr);
    EXPECT_FALSE(box->cloakNode->isVisible());
}

TEST_F(Gestures, FacilityOnAWallMovesAlongIt) {
    Build();
    CSolidFacility* box = fixture.AddBox({2000, 0, -1500});
    // Attached to a wall, the same kind of box no longer follows the floor plane; its place is a
    // distance along the wall, here 2000.
    fixture.design->AttachFacility(*box, *fixture.design->walls[0], 0, 2000);
    fixture.UpdatePositions();
    ASSERT_TRUE(Press(2000, 400, ERay::Wall));
    ASSERT_EQ(controller->DragKind(), 4);
    // The pointer goes 600 along the wall and 500 up, and only the 600 arrive in the position.
    Move(2600, 900);  // the height and the depth stay: only along the wall
    controller->Release();
    EXPECT_FLOAT_EQ(box->position.X, 2600);
    EXPECT_FLOAT_EQ(box->position.Y, 0);
    EXPECT_FLOAT_EQ(box->position.Z, 0);
    EXPECT_EQ(box->wall, fixture.design->walls[0].get());
}

TEST_F(Gestures, LightMovesHorizontally) {
    Build();
    auto made = fixture.design->MakeDefaultLight();
    made->light.Position = vector3df(3000, 1500, -2000);
    CSolidLight* light = fixture.design->AddLight(std::move(made));
    // Irrlicht keeps a node's absolute position until it is updated, so the new marker has to be
    // brought up to date before a ray is tested against it.
    fixture.UpdatePositions();
    ASSERT_TRUE(Press(3000, -2000, ERay::Down));
    ASSERT_EQ(controller->DragKind(), 4);
    Move(3200, -2300);
    // As with facilities, the drag moves the marker node and leaves the stored light as it was
    // until the release.
    EXPECT_EQ(light->light.Position, vector3df(3000, 1500, -2000));
    EXPECT_NEAR(light->markerNode->getPosition().X, 3200, 1e-2);
    controller->Release();
    // The new place is where the ray meets the level plane at the light's own height, so the
    // height of 1500 stays. The tolerance covers the rounding of that float calculation.
    EXPECT_NEAR(light->light.Position.X, 3200, 1e-2);
    EXPECT_NEAR(light->light.Position.Y, 1500, 1e-2);
    EXPECT_NEAR(light->light.Position.Z, -2300, 1e-2);
}

TEST_F(Gestures, LampLightMovesItsHostByWholeCells) {
    Build();
    CSolidLight* light = fixture.design->CreateHostLight(*Lamp());
    light->light.Position.Y = 1500;  // below the picking ray's start
    fixture.design->PlaceHostLight(*Lamp());
    fixture.UpdatePositions();
    ASSERT_TRUE(Press(750, -1350, ERay::Down));
    ASSERT_EQ(controller->DragKind(), 4);
    // Dragging the light of a lamp is a facility drag by its kind, yet it ends as a move of the
    // lamp in whole cells: 620 mm snap to 600 and the host hears two columns. The light then sits
    // over the centre of column 4, which runs from 1200 to 1500.
    Move(750 + 620, -1350);
    controller->Release();
    ASSERT_EQ(moveCalls.size(), 1u);
    EXPECT_EQ(moveCalls[0].dx, 2);
    EXPECT_EQ(moveCalls[0].dy, 0);
    EXPECT_EQ(Lamp()->column, 4);
    EXPECT_NEAR(light->light.Position.X, 1350, 1e-2);  // the centre of its new cell
}

// ---- Ending gestures ------------------------------------------------------------------------

TEST_F(Gestures, PressDuringAGestureEndsItWithoutStartingAnother) {
    Build();
    ASSERT_TRUE(Press(750, -1350, ERay::Up));
    Move(750 + 300, -1350);
    // The drag was 300 to the right, so this press has to report one column, as a release would,
    // and must not pick the lamp up again at its new place.
    EXPECT_FALSE(Press(750 + 300, -1350, ERay::Up));
    EXPECT_FALSE(controller->Active());
    ASSERT_EQ(moveCalls.size(), 1u);  // ended as by a release
    EXPECT_EQ(moveCalls[0].dx, 1);
}

TEST_F(Gestures, EscapeCancelsEveryKind) {
    Build();
    CRoofDesign& top = *fixture.design->TopDesign();
    CHost* lamp = Lamp();
    // A copy of the lamp's whole place from before the drag. A cancel has to bring back the cell,
    // the plan rectangle and the pixels, as the preview may have changed each of them.
    const SHostPlace lampPlace = lamp->Place();
    // Host.
    ASSERT_TRUE(Press(750, -1350, ERay::Up));
    Move(750 + 600, -1350 + 300);
    controller->Cancel();
    EXPECT_EQ(lamp->column, lampPlace.column);
    EXPECT_DOUBLE_EQ(lamp->placedRect.left, lampPlace.placedRect.left);
    EXPECT_EQ(lamp->pixelRect.left, lampPlace.pixelRect.left);
    // Painting.
    ASSERT_TRUE(Press(1750, -1350, ERay::Up, fixture.Candy(CGestureFixture::kPanel)));
    Move(2350, -1050);
    controller->Cancel();
    EXPECT_TRUE(top.tiles.empty());
    // Door or window.
    auto made = std::make_unique<CFlatFacility>(nullptr);
    made->width = 1000;
    made->height = 1200;
    made->x = 1000;
    made->y = 800;
    CFlatFacility* window = fixture.design->AddFlatFacility(*fixture.design->walls[0], std::move(made));
    ASSERT_TRUE(Press(1500, 1000, ERay::Wall));
    Move(2000, 1100);
    // Unlike facilities and lights, a door or window is changed itself during the drag, so the
    // cancel has to restore its x and y and not just a node.
    EXPECT_DOUBLE_EQ(window->x, 1500);
    controller->Cancel();
    EXPECT_DOUBLE_EQ(window->x, 1000);
    EXPECT_DOUBLE_EQ(window->y, 800);
    // Facility.
    CSolidFacility* box = fixture.AddBox({2100, 0, -1500});
    // The node's matrix is compared as well as the position, because the preview works on the node
    // and leaves the position alone.
    const core::matrix4 placed = box->node->getRelativeTransformation();
    ASSERT_TRUE(Press(2100, -1500, ERay::Down));
    Move(2600, -1500);
    controller->Cancel();
    EXPECT_EQ(box->position, vector3df(2100, 0, -1500));
    EXPECT_EQ(box->node->getRelativeTransformation(), placed);
    // Light.
    auto light = fixture.design->MakeDefaultLight();
    light->light.Position = vector3df(3500, 1500, -2500);
    CSolidLight* added = fixture.design->AddLight(std::move(light));
    fixture.UpdatePositions();
    ASSERT_TRUE(Press(3500, -2500, ERay::Down));
    Move(3700, -2500);
    controller->Cancel();
    EXPECT_EQ(added->light.Position, vector3df(3500, 1500, -2500));
    EXPECT_EQ(added->markerNode->getPosition(), vector3df(3500, 1500, -2500));
    // Holds for all five gestures above: none of the cancels told the host anything.
    EXPECT_TRUE(moveCalls.empty());
    EXPECT_TRUE(tileCalls.empty());
}

TEST_F(Gestures, AbandonedWhenTheSceneGoes) {
    Build();
    CSolidFacility* box = fixture.AddBox({2100, 0, -1500});
    ASSERT_TRUE(Press(2100, -1500, ERay::Down));
    // Ends the gesture without a release. It also drops the highlight, which a normal release
    // keeps on the facility that was moved.
    controller->Abandon();
    EXPECT_FALSE(controller->Active());
    EXPECT_EQ(controller->Highlighted(), nullptr);
    EXPECT_FALSE(box->cloakNode->isVisible());
}

TEST_F(Gestures, HoverCursorTellsWhatAPressWouldDo) {
    SHitRecord none, ceiling, host, wall, opening, facility;
    ceiling.ceiling = true;
    // Each record adds one detail to a simpler one, so every pair differs in the single field that
    // decides the cursor.
    host = ceiling;
    CHost* someHost = reinterpret_cast<CHost*>(&host);  // only compared with null
    host.ceilingHost = someHost;
    wall.wall = true;
    opening = wall;
    opening.flatFacility = reinterpret_cast<CFlatFacility*>(&opening);
    facility.facility = true;
    CCandyType* panel = nullptr;
    CCandyType selected(1, "p", 1, 0, 600, 300, 0, true, false, nullptr, 0, false);
    EXPECT_EQ(CGestureController::HoverCursor(none, panel), EHoverCursor::Arrow);
    EXPECT_EQ(CGestureController::HoverCursor(ceiling, panel), EHoverCursor::Arrow);
    EXPECT_EQ(CGestureController::HoverCursor(ceiling, &selected), EHoverCursor::Paint);
    // Something that can be moved wins over the selected panel, and the panel matters only on the
    // bare ceiling: a plain wall keeps the arrow even with one selected.
    EXPECT_EQ(CGestureController::HoverCursor(host, &selected), EHoverCursor::Move);
    EXPECT_EQ(CGestureController::HoverCursor(wall, &selected), EHoverCursor::Arrow);
    EXPECT_EQ(CGestureController::HoverCursor(opening, panel), EHoverCursor::Move);
    EXPECT_EQ(CGestureController::HoverCursor(facility, panel), EHoverCursor::Move);
}

}  // namespace

// ---- Edits stay on the ceiling ----------------------------------------------------------------

TEST(EditClamps, PaintSpanHeldToTheCeilingsCells) {
    const SpecialGridCols none;
    struct {
        const char* what;
        int press, current;
        double panel;
        int first, last;  // the span's; last < first: nothing painted
        // How many panels the span holds. For none, first and last carry no meaning and are not
        // compared.
        size_t hops;
    } cases[] = {
        {"inside stays as it is", 2, 5, 300, 2, 5, 4},
        {"beyond the last cell stops at it", 2, 400, 300, 2, 13, 12},
        {"before the first cell stops at it", 2, -400, 300, 0, 2, 3},
        {"a press before the ceiling paints nothing", -1, 5, 300, 0, -1, 0},
        {"a press after the ceiling paints nothing", 14, 5, 300, 0, -1, 0},
        {"a panel sticking out past the edge is left out", 10, 40, 600, 10, 13, 2},
        {"a panel wider than what is left paints nothing", 13, 40, 600, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The ceiling has columns 0 to 13. Panels are laid from the press towards the pointer as
        // long as a whole one fits: from column 10 with a width of 600 they take 10..11 and
        // 12..13, and the next would need column 14. From column 13 not even the first one fits.
        const SPaintSpan span = PaintSpan(c.press, c.current, c.panel, 300, none, 0, 13);
        EXPECT_EQ(span.hops.size(), c.hops);
        if (c.hops) {
            EXPECT_EQ(span.first, c.first);
            EXPECT_EQ(span.last, c.last);
        }
    }
}

TEST_F(Gestures, StrokesLeavingTheCeilingPaintUpToItsEdge) {
    // Columns 0..13 and rows -10..-1 (reported as -20..-11); the 600 x 300 panel covers two
    // columns and one row.
    struct {
        const char* what;
        int toX, toY;
        std::string columns, rows;
    } cases[] = {
        {"right", 30750, -1350, "2,13,2,3,4,5,6,7,8,9,10,11,12,13", "-15,-15,-15,-15"},
        {"left", -30000, -1350, "0,3,0,1,2,3", "-15,-15,-15,-15"},
        {"towards y = 0", 750, 30000, "2,3,2,3", "-15,-11,-15,-15,-14,-14,-13,-13,-12,-12,-11,-11"},
        {"away from y = 0", 750, -30000, "2,3,2,3",
         "-20,-15,-20,-20,-19,-19,-18,-18,-17,-17,-16,-16,-15,-15"},
        {"diagonally out", 30750, 30000, "2,13,2,3,4,5,6,7,8,9,10,11,12,13",
         "-15,-11,-15,-15,-14,-14,-13,-13,-12,-12,-11,-11"},
    };
    // Fetched once before the loop, since the panel types are not part of the design that each
    // case replaces.
    CCandyType* panel = fixture.Candy(CGestureFixture::kPanel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tileCalls.clear();
        fixture.design.reset();
        fixture.Build(RoomXml());  // no lamp under the press
        controller = std::make_unique<CGestureController>(*fixture.design, view);
        const SIntRect cells = fixture.design->TopDesign()->cellRect;
        ASSERT_TRUE(Press(750, -1350, ERay::Up, panel));
        Move(c.toX, c.toY);
        // Goes 3000 further out on an axis that has left the press point and leaves the other axis
        // alone: for "right" x goes from 30750 to 33750 while y stays. The block must not depend
        // on how far outside the pointer is.
        const auto further = [](int to, int from) { return to == from ? to : to + (to > from ? 3000 : -3000); };
        Move(further(c.toX, 750), further(c.toY, -1350));  // further out: the block stays
        controller->Release();
        ASSERT_EQ(tileCalls.size(), 1u);
        EXPECT_EQ(tileCalls[0].columns, c.columns);
        EXPECT_EQ(tileCalls[0].rows, c.rows);
        // The lists above are what the host heard; this checks the tiles actually stored. The cell
        // rectangle includes its right and bottom cells, so both bounds are allowed.
        for (const auto& tile : fixture.design->TopDesign()->tiles) {
            EXPECT_GE(tile->column, cells.left);
            EXPECT_LE(tile->lastColumn, cells.right);
            EXPECT_GE(tile->row, cells.top);
            EXPECT_LE(tile->lastRow, cells.bottom);
        }
    }
}

TEST_F(Gestures, StrokeFromOutsideTheCeilingPaintsNothing) {
    Build();
    CCandyType* panel = fixture.Candy(CGestureFixture::kPanel);
    struct {
        const char* what;
        int column, row;
    } cases[] = {{"left", -3, -5}, {"right", 20, -5}, {"above", 2, 3}, {"below", 2, -30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tileCalls.clear();
        // A press recorded on the ceiling whose cell lies beside it (its outline is picked as a
        // whole, the cell comes from the plane).
        SHitRecord outside;
        outside.ceiling = true;
        outside.ceilingColumn = c.column;
        outside.ceilingRow = c.row;
        // The press still begins a gesture, because the record says ceiling and a panel is
        // selected. It has no starting cell on the ceiling, though, so even a move back onto it
        // paints nothing and the release does not call the host.
        ASSERT_TRUE(controller->Press(0, 0, outside, panel, *fixture.smgr));
        Move(750, -1350);
        controller->Release();
        EXPECT_TRUE(tileCalls.empty());
        EXPECT_TRUE(fixture.design->TopDesign()->tiles.empty());
    }
}

TEST(EditClamps, HostDeltaHeldToTheCeilingsCells) {
    const SpecialGridCols none;
    struct {
        const char* what;
        double p, delta, size;
        bool freely;
        double clamped;
    } cases[] = {
        {"inside stays as it is", 600, 900, 300, false, 900},
        {"past the right edge: the last cell", 600, 40000, 300, false, 3900 - 600},
        {"past the left edge: the first cell", 600, -40000, 300, false, -600},
        {"a quarter over the edge in the last cell", 600, 3300 + 75, 300, false, 3300},
        {"two cells wide: ends in the last cell", 600, 40000, 600, false, 3600 - 600},
        {"wider than the ceiling: the first cell", 600, 40000, 9000, false, -600},
        {"free: right edge", 600, 40000, 300, true, 3900 - 600},
        {"free: left edge", 600, -40000, 300, true, -600},
        {"free: inside", 600, 123.5, 300, true, 123.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(ClampHostDelta(c.p, c.delta, c.size, c.freely, 300, none, 0, 13), c.clamped);
    }
    EXPECT_DOUBLE_EQ(ClampHostDelta(600, 40000, 300, false, 300, none, 0, -1), 40000);  // no cells
    // The last column a special 600 wide (3900..4500): a 600 host fits in it, a 900 one starts
    // a column before.
    const SpecialGridCols wideLast = {{13, 600}};
    EXPECT_DOUBLE_EQ(ClampHostDelta(600, 40000, 600, false, 300, wideLast, 0, 13), 3900 - 600);
    EXPECT_DOUBLE_EQ(ClampHostDelta(600, 40000, 900, false, 300, wideLast, 0, 13), 3600 - 600);
    // Free placement goes by the ceiling's end in millimetres, not by where cells start: it ends
    // at 4500, so a host of 300 stops at 4200 in the middle of the wide column.
    EXPECT_DOUBLE_EQ(ClampHostDelta(600, 40000, 300, true, 300, wideLast, 0, 13), 4500 - 300 - 600);
}

TEST_F(Gestures, AppliancePastEachEdgeStopsOnTheCeiling) {
    // The lamp in cell (2, -5); the ceiling's columns 0..13, rows -10..-1.
    struct {
        const char* what;
        int toX, toY;
        int dx, dy;
        const char* measured;
    } cases[] = {
        {"right", 40000, -1350, 11, 0, "第 13 列, 第 -15 行"},
        {"left", -40000, -1350, -2, 0, "第 0 列, 第 -15 行"},
        {"towards y = 0", 750, 40000, 0, 4, "第 2 列, 第 -11 行"},
        {"away from y = 0", 750, -40000, 0, -5, "第 2 列, 第 -20 行"},
    };
    // A lamp can be dragged directly or by its light marker. The two ways start different kinds of
    // drag and must end at the same edge with the same report.
    for (bool viaLight : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (viaLight ? " through the light marker" : " directly"));
            moveCalls.clear();
            fixture.design.reset();
            Build();
            if (viaLight) {
                CSolidLight* light = fixture.design->CreateHostLight(*Lamp());
                light->light.Position.Y = 1500;  // below the picking ray's start
                fixture.design->PlaceHostLight(*Lamp());
                fixture.UpdatePositions();
            }
            ASSERT_TRUE(Press(750, -1350, viaLight ? ERay::Down : ERay::Up));
            ASSERT_EQ(controller->DragKind(), viaLight ? 4 : 1);
            Move(c.toX, c.toY);
            // Read before the release, so the limit already holds for what the user sees during
            // the drag. The text uses the reported numbering: row -5 plus the first row -10 reads
            // -15, and the edge rows -1 and -10 read -11 and -20.
            EXPECT_EQ(controller->Measurement().text, c.measured);
            controller->Release();
            ASSERT_EQ(moveCalls.size(), 1u);
            EXPECT_EQ(moveCalls[0].dx, c.dx);
            EXPECT_EQ(moveCalls[0].dy, c.dy);
            const SIntRect cells = fixture.design->TopDesign()->cellRect;
            EXPECT_GE(Lamp()->column, cells.left);
            EXPECT_LE(Lamp()->lastColumn, cells.right);
            EXPECT_GE(Lamp()->row, cells.top);
            EXPECT_LE(Lamp()->lastRow, cells.bottom);
        }
    }
}

TEST_F(Gestures, MovedApplianceLeavesAPanelWhereItFoundOne) {
    const std::string square = std::to_string(CGestureFixture::kSquarePanel);
    const std::string wide = std::to_string(CGestureFixture::kPanel);
    const auto panelAt = [](const std::string& type, int column, int row) {
        return "<_aq _ar=\"" + type + "\" _as=\"0\" _at=\"" + std::to_string(column) + "\" _au=\"" +
               std::to_string(row) + "\"/>";
    };
    // The lamp leaves column 2. A move to x 1350 puts it on column 4, where the table may have a
    // panel, and one to 1950 on column 6, where there is none. The gap is filled with the type of
    // panel found at the new place, provided the old cell is empty and such a panel fits in it.
    struct {
        const char* what;
        std::string panels;
        int toX;
        bool laid;
    } cases[] = {
        {"a panel under the new place fills the old cell", panelAt(square, 4, 5), 1350, true},
        {"no panel under the new place leaves it", panelAt(square, 4, 5), 1950, false},
        {"the old cell has its own panel already", panelAt(square, 4, 5) + panelAt(square, 2, 5), 1350, false},
        {"a panel larger than the old cell does not fit", panelAt(wide, 4, 5), 1350, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        moveCalls.clear();
        tileCalls.clear();
        fixture.design.reset();
        Build("<_an>" + c.panels + "</_an>");
        CRoofDesign& top = *fixture.design->TopDesign();
        const size_t before = top.tiles.size();
        ASSERT_TRUE(Press(750, -1350, ERay::Up));
        Move(c.toX, -1350);
        controller->Release();
        ASSERT_EQ(moveCalls.size(), 1u);
        // The move itself is reported in every case; what varies is whether a panel is laid as
        // well.
        if (!c.laid) {
            EXPECT_TRUE(tileCalls.empty());
            EXPECT_EQ(top.tiles.size(), before);
            continue;
        }
        ASSERT_EQ(tileCalls.size(), 1u);
        EXPECT_EQ(tileCalls[0].key, CGestureFixture::kSquarePanel);
        EXPECT_EQ(tileCalls[0].angle, 0);
        EXPECT_EQ(tileCalls[0].columns, "2,2,2,2");
        EXPECT_EQ(tileCalls[0].rows, "-15,-15,-15,-15");
        // One more than before: the panel under the lamp's new place stays where it is, and
        // another of its type is laid in the old cell.
        ASSERT_EQ(top.tiles.size(), before + 1);
        EXPECT_EQ(top.CollectTiles(SIntRect{2, -5, 2, -5}).size(), 1u);
    }
}

TEST_F(Gestures, DoorSlidSidewaysKeepsItsHeight) {
    // On the slanted wall the press at (1500, 1000) meets the wall at height 1150 and the point
    // (2000, 1000) at 1200. Those 50 mm come from the sideways move alone and must not lift the
    // window. Likewise the last case hits 350 higher but counts only the 300 of the vertical
    // pointer move, which takes y from 800 to 500.
    struct {
        const char* what;
        int toX, toY;
        double x, y;  // the window's place after the move (800 down from the wall's top at the press)
    } cases[] = {
        {"sideways keeps the height", 2000, 1000, 1500, 800},
        {"up and down changes only the height", 1500, 1300, 1000, 500},
        {"both", 2000, 1300, 1500, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.design.reset();
        Build();
        auto made = std::make_unique<CFlatFacility>(nullptr);
        made->width = 1000;
        made->height = 1200;
        made->x = 1000;
        made->y = 800;
        CFlatFacility* window = fixture.design->AddFlatFacility(*fixture.design->walls[0], std::move(made));
        ASSERT_TRUE(Press(1500, 1000, ERay::SlantedWall));
        ASSERT_EQ(controller->DragKind(), 3);
        Move(c.toX, c.toY);
        EXPECT_DOUBLE_EQ(window->x, c.x);
        EXPECT_DOUBLE_EQ(window->y, c.y);
        controller->Release();
    }
}

// ---- Kept objects -----------------------------------------------------------------------------

TEST(KeptObjects, AnObjectAtAFreedOnesAddressIsAnother) {
    // Placement in one buffer forces the second object onto the first one's address, which the
    // heap would do just by chance. The destructors are therefore called by hand.
    alignas(CSolidFacility) unsigned char storage[sizeof(CSolidFacility)];
    auto* first = new (storage) CSolidFacility(nullptr);
    const SKeptObject<CSolidFacility> kept(first);
    EXPECT_TRUE(kept.Same(true));
    EXPECT_FALSE(kept.Same(false));
    first->~CSolidFacility();
    auto* second = new (storage) CSolidFacility(nullptr);
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    // The address is equal here, so the difference can only come from the id that each object gets
    // when it is made.
    EXPECT_FALSE(kept.Same(true));
    second->~CSolidFacility();
    // A copy is a new object.
    CHost host(nullptr, nullptr);
    const CHost copy = host;
    EXPECT_NE(copy.objectId.Value(), host.objectId.Value());
}

TEST_F(Gestures, GestureEndsWhenItsObjectIsReplacedAtTheSameAddress) {
    // The object under way is deleted and a new one made at once: the allocator usually hands
    // out the freed memory again, which must not carry the gesture or the highlight over.
    Build();
    CSolidFacility* box = fixture.AddBox({2100, 0, -1500});
    ASSERT_TRUE(Press(2100, -1500, ERay::Down));
    fixture.design->DeleteFacility(box);
    // Same type and same place as the deleted box. Should the heap hand out another address, the
    // expectations below hold just the same, so the test does not depend on luck to pass.
    CSolidFacility* other = fixture.AddBox({2100, 0, -1500});
    Move(2400, -1700);
    controller->Release();
    EXPECT_EQ(controller->Highlighted(), nullptr);
    EXPECT_EQ(other->position, vector3df(2100, 0, -1500));

    CRoofDesign& top = *fixture.design->TopDesign();
    ASSERT_TRUE(Press(750, -1350, ERay::Up));
    ASSERT_EQ(controller->DragKind(), 1);
    CHost* lamp = Lamp();
    const int column = lamp->column, row = lamp->row;
    top.DeleteHost(lamp);
    // The second half repeats this for a lamp: the new one has the same type and cell, and just
    // its key and identity differ. The drag of the old lamp must neither move it nor report
    // anything under either key.
    auto made = std::make_unique<CHost>(&top, fixture.Candy(CGestureFixture::kLamp));
    made->key = 8;
    made->column = column;
    made->row = row;
    CHost* newLamp = top.AddHost(std::move(made));
    Move(750 + 600, -1350);
    controller->Release();
    EXPECT_TRUE(moveCalls.empty());
    EXPECT_EQ(newLamp->column, column);
}

TEST_F(Gestures, DropPreviewBoxOutlivesItsWallNode) {
    Build();
    view.mode = ERay::Wall;
    const core::line3df ray = view.GestureRay(1500, 1000);
    SPickView pickView;
    pickView.scene = fixture.smgr;
    pickView.eye = ray.start;
    SHitRecord wallHit;
    CScenePicker(*fixture.design).PickRay(pickView, ray, wallHit);
    // The rest of the test works on the wall's node, so a ray that missed would make it
    // meaningless.
    ASSERT_TRUE(wallHit.wall && wallHit.hitWall && wallHit.hitWall->node);
    SFacilityDrop drop;
    drop.scene = fixture.smgr;
    drop.eye = ray.start;
    CDropPreview preview(*fixture.design);
    ASSERT_TRUE(preview.ShowFacility(wallHit, *fixture.boxType, drop, *fixture.smgr));
    scene::ISceneNode* box = preview.Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), wallHit.hitWall->node);
    EXPECT_EQ(box->getReferenceCount(), 2);  // the wall node's and the preview's
    // The wall node lets its children go (as when its scene is rebuilt): the box stays alive
    // for the preview, which still takes it away cleanly.
    wallHit.hitWall->node->removeAll();
    // The remaining reference is the preview's own. Without it the wall would have destroyed the
    // box, and taking the preview away would use a freed node.
    EXPECT_EQ(box->getReferenceCount(), 1);
    EXPECT_TRUE(preview.Clear());
    EXPECT_FALSE(preview.Showing());
}

TEST_F(Gestures, StrokeBeyondThePanelLimitStoresNothing) {
    // 666 x 400 cells of 300 mm: more than the 250000 panels a design may hold.
    fixture.Build("<design _ag=\"300\" _af=\"300\" _am=\"-99900,60000 99900,60000 99900,-60000 -99900,-60000\"/>");
    controller = std::make_unique<CGestureController>(*fixture.design, view);
    CCandyType* square = fixture.Candy(CGestureFixture::kSquarePanel);
    // Press and move go to the centres of two opposite corner cells, half a cell inside the
    // outline, so the stroke covers the whole ceiling: 666 * 400 = 266400 panels of one cell each.
    ASSERT_TRUE(Press(-99750, 59850, ERay::Up, square));
    Move(99750, -59850);
    EXPECT_EQ(controller->Measurement().text, "666 × 400 格");
    // The size is still measured during the drag; the limit takes effect at the release, which
    // refuses the stroke as a whole instead of painting part of it.
    controller->Release();
    EXPECT_TRUE(tileCalls.empty());
    EXPECT_TRUE(fixture.design->TopDesign()->tiles.empty());
    // The user hears why, with the numbers.
    ASSERT_EQ(view.refusals.size(), 1u);
    EXPECT_NE(view.refusals[0].find("266400 块"), std::string::npos) << view.refusals[0];
    EXPECT_NE(view.refusals[0].find("250000"), std::string::npos) << view.refusals[0];
    // A block within the limit is painted as usual.
    ASSERT_TRUE(Press(150, -150, ERay::Up, square));
    Move(450, -450);
    controller->Release();
    // Still the one refusal from before. The small block spans two columns by two rows, which
    // gives four square panels.
    EXPECT_EQ(view.refusals.size(), 1u);
    EXPECT_EQ(tileCalls.size(), 1u);
    EXPECT_EQ(fixture.design->TopDesign()->tiles.size(), 4u);
}
