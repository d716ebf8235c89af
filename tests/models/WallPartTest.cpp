// Wall bands cut into 200 x 200 pieces with the wall's openings cut out.
#include <gtest/gtest.h>
#include "CWall.h"
#include "CWallPart.h"
#include "CWallPartSceneNode.h"
#include "ModelTestSupport.h"

using namespace irr;

namespace {

// Takes edges, not a size: the third and fourth numbers are right and bottom.
RRect R(double l, double t, double r, double b) {
    RRect x;
    x.left = l;
    x.top = t;
    x.right = r;
    x.bottom = b;
    return x;
}

// Exact comparison of doubles works here because the expected edges are whole numbers, which a
// double holds without rounding.
bool Same(const RRect& a, const RRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The width of 450 splits into 200, 200 and 50, the height of 250 into 200 and 50, which makes 3 x
// 2 pieces. The last column and row keep the remainder, and the order runs left to right, then
// down.
TEST(WallPart, BandIsCutRowByRow) {
    const std::vector<RRect> pieces = CutBandPieces(450, 250);
    const RRect expected[] = {R(0, 0, 200, 200), R(200, 0, 400, 200), R(400, 0, 450, 200),
                              R(0, 200, 200, 250), R(200, 200, 400, 250), R(400, 200, 450, 250)};
    ASSERT_EQ(pieces.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Same(pieces[i], expected[i])) << i;
}

// The opening's edges divide the piece into a 3 x 3 grid, and the cell under the opening is left
// out. A hole in the middle leaves eight pieces, in the order upper row, lower row, then the left
// and right sides. Cells without width or height are dropped, so a hole over the left half leaves
// a single piece.
TEST(WallPart, PieceMinusOpening) {
    const RRect a = R(0, 0, 200, 200);
    struct {
        const char* what;
        RRect hole;
        std::vector<RRect> expected;
    } cases[] = {
        {"covering", R(-10, -10, 300, 300), {}},
        {"touching the right edge", R(200, 0, 300, 200), {a}},
        {"touching the top edge", R(0, -100, 200, 0), {a}},
        {"outside", R(500, 500, 600, 600), {a}},
        {"in the middle",
         R(50, 60, 150, 160),
         {R(0, 0, 50, 60), R(50, 0, 150, 60), R(150, 0, 200, 60), R(0, 160, 50, 200), R(50, 160, 150, 200),
          R(150, 160, 200, 200), R(0, 60, 50, 160), R(150, 60, 200, 160)}},
        {"over the left half", R(-50, -50, 100, 250), {R(100, 0, 200, 200)}},
        {"a strip across the bottom", R(-1, 150, 201, 300), {R(0, 0, 200, 150)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<RRect> got = PieceMinusOpening(a, c.hole);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(Same(got[i], c.expected[i])) << i;
    }
    // Sharing the edge x = 200 gives an intersection of zero width, which counts as empty.
    EXPECT_TRUE(IntersectRects(a, R(200, 0, 300, 200)).IsEmpty());
}

// Gives each test a wall of 450 x 2400 with one part. The tests set the band and openings first
// and then build, because the node's pieces are worked out from them.
class WallPartNode : public ::testing::Test {
protected:
    void SetUp() override {
        device = CreateQuietDevice();
        ASSERT_NE(device, nullptr);
        wall.length = 450;
        wall.height = 2400;
        part = new CWallPart(&wall);
        wall.parts.emplace_back(part);
    }
    // Dropping the device here takes the scene nodes down while the wall and part they were built
    // from still exist; the fixture's members are destroyed afterwards.
    void TearDown() override { device->drop(); }

    // The offset runs down from the wall's top to the band's top edge. Each call adds another node
    // to the scene, so a test that builds repeatedly has to remove the earlier one.
    CWallPartSceneNode* Build(double offset, double height) {
        part->band.visible = true;
        part->band.offset = offset;
        part->band.height = height;
        return BuildWallPartNode(*part, device->getSceneManager()->getRootSceneNode(), device->getSceneManager());
    }

    // Coordinates are the wall's, with y running down from its top as the band's offset does. The
    // returned reference survives later additions, since the list holds pointers and the object
    // itself does not move.
    CFlatFacility& AddOpening(double x, double y, int w, int h) {
        auto flat = std::make_unique<CFlatFacility>(&wall);
        flat->x = x;
        flat->y = y;
        flat->width = w;
        flat->height = h;
        wall.flatFacilities.push_back(std::move(flat));
        return *wall.flatFacilities.back();
    }

    IrrlichtDevice* device = nullptr;
    CWall wall{nullptr};
    CWallPart* part = nullptr;
};

TEST_F(WallPartNode, BandOf250On450GivesSixPiecesAndTwelveCorners) {
    CWallPartSceneNode* node = Build(1800, 250);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(part->node, node);
    EXPECT_EQ(node->Pieces().size(), 6u);
    // Neighbouring pieces share corners: a grid of 3 x 2 pieces has 4 x 3 = 12 of them, not 6 x 4
    // = 24. Each corner is one vertex, and two triangles per piece make 6 * 2 * 3 = 36 indices.
    EXPECT_EQ(node->Corners().size(), 12u);
    EXPECT_EQ(node->getVertices().size(), 12u);
    EXPECT_EQ(node->getFrontIndices().size(), 36u);
    // The band's bottom edge above the floor: 2400 - (1800 + 250).
    EXPECT_FLOAT_EQ(node->getRelativeTransformation().getTranslation().Y, 350);
    // Piece 0: corners (0,0) (200,0) (200,200) (0,200), triangles (c0 c1 c2) and (c2 c3 c0).
    const auto& idx = node->getFrontIndices();
    const auto& c = node->PieceCorners();
    EXPECT_EQ(idx[0], u32(c[0]));
    EXPECT_EQ(idx[1], u32(c[1]));
    EXPECT_EQ(idx[2], u32(c[2]));
    EXPECT_EQ(idx[3], u32(c[2]));
    EXPECT_EQ(idx[4], u32(c[3]));
    EXPECT_EQ(idx[5], u32(c[0]));
    // Vertex of corner (0,0): at the band's top, facing the room.
    const video::S3DVertex& v = node->getVertices()[u32(c[0])];
    // Heights are local to the node, whose origin is the band's bottom edge, so the top lies at
    // the band's full height. Above the floor that is 350 + 250 = 600, or 2400 - 1800.
    EXPECT_FLOAT_EQ(v.Pos.Y, 250);
    EXPECT_FLOAT_EQ(v.Normal.Z, -1);
}

// The band covers y from 1800 to 2050, and openings that merely meet an edge must not cut it. The
// window lies wholly in the first piece and turns it into eight, which with the five others makes
// 13.
TEST_F(WallPartNode, OpeningsCutTheBand) {
    struct {
        const char* what;
        double x, y;
        int w, h;
        std::size_t pieces;
    } cases[] = {
        {"covering the first piece", 0, 1800, 200, 200, 5},
        {"touching the first piece's right edge only", 450, 1800, 100, 250, 6},
        {"above the band", 100, 0, 300, 1800, 6},
        {"below the band", 100, 2050, 300, 300, 6},
        {"a window inside the first piece", 50, 1850, 100, 100, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Openings would otherwise add up from case to case and spoil the counts.
        wall.flatFacilities.clear();
        AddOpening(c.x, c.y, c.w, c.h);
        CWallPartSceneNode* node = Build(1800, 250);
        EXPECT_EQ(node->Pieces().size(), c.pieces);
        node->remove();
    }
}

TEST_F(WallPartNode, TileSizeChangeKeepsPiecesAndRewritesVertices) {
    CWallPartSceneNode* node = Build(0, 250);
    part->tileWidth = 100;
    part->tileHeight = 50;
    // A copy, not a reference, so that the comparison after the rebuild is against the earlier
    // state.
    const std::vector<RPoint> corners = node->Corners();
    node->RebuildVertices();
    EXPECT_EQ(node->Corners().size(), corners.size());
    // Corner (450, 250): texture coordinates 4.5 and 5 repeats.
    for (u32 i = 0; i < node->getVertices().size(); ++i)
        if (node->Corners()[i].x == 450 && node->Corners()[i].y == 250) {
            // Vertex i belongs to corner i, and the coordinate is the position divided by the tile
            // size: 450 / 100 = 4.5 across and 250 / 50 = 5 down.
            EXPECT_FLOAT_EQ(node->getVertices()[i].TCoords.X, 4.5f);
            EXPECT_FLOAT_EQ(node->getVertices()[i].TCoords.Y, 5.0f);
        }
}

TEST_F(WallPartNode, HiddenBandNodeIsInvisible) {
    part->band.visible = false;
    part->band.height = 100;
    // Calls the builder directly because Build would switch the band on. A hidden band still gets
    // a node, only an invisible one.
    CWallPartSceneNode* node =
        BuildWallPartNode(*part, device->getSceneManager()->getRootSceneNode(), device->getSceneManager());
    EXPECT_FALSE(node->isVisible());
}

}  // namespace
