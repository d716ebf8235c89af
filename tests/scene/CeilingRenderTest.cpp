// A design's ceiling rendered with Burning's Video from below, as the globe camera sees it: the
// panels, appliances and grid lines of the painted image and the bent faces of the grid mapping
// must show in the frame. The frame is saved as ceiling-from-below.png in the build folder.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include "CGridMappingSceneNode.h"
#include "CImageTexture.h"
#include "CandyManifest.h"
#include "DesignScene.h"
#include "LightNodes.h"
#include "RoofImagePainter.h"
#include "SceneFixture.h"

using namespace irr;

namespace {

bool PourSampleCandies() { return PourCandies(SV_SAMPLES_DIR "/catalog"); }

// 6 m x 4 m, 600 mm grid: pearl panels in the left half, a 300 x 300 lamp in cell (1, 1), the
// right half empty, and a raised grid mapping over columns 2..5, rows 2..3 with panels around it.
const char* kRoom =
    "<design _a1=\"render\" _ag=\"600\" _af=\"600\" _am=\"0,0 6000,0 6000,4000 0,4000\""
    " specialGridCols=\"2,600,6,600\" specialGridRows=\"2,600,4,600\">"
    "<_an>"
    "<t _ar=\"104\" _at=\"0\" _au=\"0\"/><t _ar=\"104\" _at=\"1\" _au=\"0\"/><t _ar=\"104\" _at=\"0\" _au=\"1\"/>"
    "<t _ar=\"104\" _at=\"0\" _au=\"2\"/><t _ar=\"104\" _at=\"0\" _au=\"3\"/><t _ar=\"104\" _at=\"1\" _au=\"2\"/>"
    "<t _ar=\"104\" _at=\"2\" _au=\"1\"/><t _ar=\"104\" _at=\"3\" _au=\"1\"/><t _ar=\"104\" _at=\"4\" _au=\"1\"/>"
    "<t _ar=\"104\" _at=\"5\" _au=\"1\"/>"
    "</_an>"
    "<_ao><h _b3=\"301\" _at=\"1\" _au=\"1\" _df=\"1\"/></_ao>"
    "<children><m _ag=\"600\" _af=\"600\" _am=\"1200,1200 3600,1200 3600,2400 1200,2400\""
    " hoist=\"200\" indent=\"0\" bendHeight=\"200\" _as=\"0\" dock=\"2,6,2,4\"/></children>"
    "</design>";

struct SRgb {
    int r, g, b;
};

class CeilingRender : public ::testing::Test {
protected:
    // One device for the suite: the engine makes one per process in the view too.
    static void SetUpTestSuite() { shared = new CSceneFixture(video::EDT_BURNINGSVIDEO, {640, 480}, &PourSampleCandies); }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }
    CeilingRender() : f(*shared) {}
    ~CeilingRender() override {
        if (camera)
            camera->remove();
        f.design.reset();
    }

    void SetUp() override {
        ASSERT_NE(f.device, nullptr) << "no display for Burning's Video";
        f.Read(kRoom);
        ASSERT_TRUE(f.design);
        BuildDesignScene(*f.design, f.smgr, nullptr);
        ApplyLightingModel(*f.design, true);
        f.smgr->setAmbientLight(video::SColorf(0.6f, 0.6f, 0.6f));
        // Below the room's middle, looking up at the ceiling, plan y running up the frame.
        camera = f.smgr->addCameraSceneNode(nullptr, {3000, -3800, 2000}, {3000, 2400, 2000});
        camera->setUpVector({0, 0, -1});
        camera->setFarValue(100000);
    }

    video::IImage* Frame() {
        f.driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
        f.smgr->drawAll();
        f.driver->endScene();
        return f.driver->createScreenShot();
    }

    // The frame pixel where a ceiling point (plan x, y at height h) lands.
    SRgb At(video::IImage* frame, double x, double y, double h = 2400) {
        const core::position2di p = f.smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(
            core::vector3df(float(x), float(h), float(y)), camera);
        const video::SColor c = frame->getPixel(u32(p.X), u32(p.Y));
        return {int(c.getRed()), int(c.getGreen()), int(c.getBlue())};
    }

    static CSceneFixture* shared;
    CSceneFixture& f;
    scene::ICameraSceneNode* camera = nullptr;
};

CSceneFixture* CeilingRender::shared = nullptr;

bool Bluish(const SRgb& c) { return c.b > c.r + 25 && c.b > c.g + 25; }
bool Neutral(const SRgb& c) { return std::abs(c.r - c.b) < 30 && std::abs(c.g - c.b) < 30 && c.r > 60; }

}  // namespace

// The sample design with a raised grid mapping, seen from below the room's corner as the globe
// camera sees it: panels, lamps, grid lines, the grid mapping's own ceiling and its bent faces.
TEST_F(CeilingRender, SampleDesignFromBelow) {
    std::ifstream in(SV_SAMPLES_DIR "/designs/gridmapping.xml", std::ios::binary);
    ASSERT_TRUE(in) << "samples/designs/gridmapping.xml";
    std::stringstream text;
    text << in.rdbuf();
    RemoveDesignScene(*f.design);
    f.Read(text.str());
    ASSERT_TRUE(f.design);
    BuildDesignScene(*f.design, f.smgr, nullptr);
    ApplyLightingModel(*f.design, true);
    // Below the room, off its middle, looking up at the grid mapping (x 1200..3100, y 1200..2500).
    camera->setPosition({2150, -300, 4300});
    camera->setTarget({2150, 2400, 1850});
    camera->setUpVector({0, 1, 0});
    video::IImage* frame = Frame();
    ASSERT_NE(frame, nullptr);
    f.driver->writeImageToFile(frame, SV_BINARY_DIR "/sample-gridmapping-from-below.png");

    // A pearl panel (column 3, row 0), the lamp in the corner cell, the grey grid line between
    // two panels (x = 600 between columns 0 and 1 of row 1).
    const SRgb panel = At(frame, 1600, 300);
    const SRgb lamp = At(frame, 150, 150);
    EXPECT_TRUE(Neutral(panel)) << panel.r << "," << panel.g << "," << panel.b;
    EXPECT_GT(std::abs(lamp.r - panel.r) + std::abs(lamp.g - panel.g) + std::abs(lamp.b - panel.b), 20)
        << lamp.r << "," << lamp.g << "," << lamp.b;
    // The top bent face (y = 1200, 2400..2600 high) carries the pearl panels of row 1.
    const SRgb face = At(frame, 1600, 1200, 2500);
    EXPECT_TRUE(Neutral(face)) << face.r << "," << face.g << "," << face.b;
    // The grid mapping's own ceiling at 2600 shows its art panels, not the flat ceiling's colour.
    const SRgb raised = At(frame, 1300 + 300, 1300 + 300, 2600);
    EXPECT_GT(std::abs(raised.r - panel.r) + std::abs(raised.g - panel.g) + std::abs(raised.b - panel.b), 20)
        << raised.r << "," << raised.g << "," << raised.b;
    frame->drop();
}

TEST_F(CeilingRender, CeilingFromBelowShowsImageAndGridMapping) {
    video::IImage* frame = Frame();
    ASSERT_NE(frame, nullptr);
    f.driver->writeImageToFile(frame, SV_BINARY_DIR "/ceiling-from-below.png");

    // An empty cell shows the background, a panel cell the panel picture.
    const SRgb empty = At(frame, 5400 + 150, 3000 + 300);
    const SRgb panel = At(frame, 300, 300);
    EXPECT_TRUE(Bluish(empty)) << empty.r << "," << empty.g << "," << empty.b;
    EXPECT_TRUE(Neutral(panel)) << panel.r << "," << panel.g << "," << panel.b;
    EXPECT_GT(panel.r + panel.g + panel.b, empty.r + empty.g + empty.b);
    // The lamp in cell (1, 1) differs from the panel cells beside it.
    const SRgb lamp = At(frame, 600 + 150, 600 + 150);
    EXPECT_GT(std::abs(lamp.r - panel.r) + std::abs(lamp.g - panel.g) + std::abs(lamp.b - panel.b), 20);

    // The grid mapping's ceiling (raised by 200) is drawn and textured.
    const SRgb raised = At(frame, 2400 + 300, 1800, 2600);
    EXPECT_TRUE(Bluish(raised)) << raised.r << "," << raised.g << "," << raised.b;
    frame->drop();
}

TEST_F(CeilingRender, GridLinesShowCloseUp) {
    // Close below the empty right half: the grey column line x = 4800 between blue cells.
    camera->setPosition({4800, 1400, 3300});
    camera->setTarget({4800, 2400, 3300});
    video::IImage* frame = Frame();
    ASSERT_NE(frame, nullptr);
    f.driver->writeImageToFile(frame, SV_BINARY_DIR "/ceiling-grid-close-up.png");
    const SRgb left = At(frame, 4740, 3300), right = At(frame, 4860, 3300);
    EXPECT_TRUE(Bluish(left));
    EXPECT_TRUE(Bluish(right));
    // Across the line the pixels turn from the background towards the grey of the grid pen.
    int greyest = 255;
    for (double x = 4780; x <= 4820; x += 1) {
        const SRgb c = At(frame, x, 3300);
        greyest = std::min(greyest, c.b - c.r);
    }
    EXPECT_LE(greyest, (left.b - left.r) * 2 / 3) << "background blue excess " << left.b - left.r;
    frame->drop();
}

TEST_F(CeilingRender, BentFacesOfTheGridMappingShow) {
    // From below the grid mapping, looking up and back at its top side: the top bent face
    // carries the panels of row 1 (copied from the parent), the flat ceiling beside it is empty.
    camera->setPosition({2400, 900, 3600});
    camera->setTarget({2400, 2500, 1200});
    camera->setUpVector({0, 1, 0});
    video::IImage* frame = Frame();
    ASSERT_NE(frame, nullptr);
    f.driver->writeImageToFile(frame, SV_BINARY_DIR "/ceiling-bent-faces.png");
    const SRgb face = At(frame, 2400 + 300, 1200, 2500);
    EXPECT_TRUE(Neutral(face)) << face.r << "," << face.g << "," << face.b;
    const SRgb raised = At(frame, 2400 + 300, 1800, 2600);
    EXPECT_TRUE(Bluish(raised)) << raised.r << "," << raised.g << "," << raised.b;
    frame->drop();
}

TEST_F(CeilingRender, FloorShowsThroughTheCeilingFromAbove) {
    // From above, the ceiling's back pass is translucent and the tiled floor faces up.
    camera->setPosition({3000, 7000, 2000});
    camera->setTarget({3000, 0, 2000});
    camera->setUpVector({0, 0, 1});
    video::IImage* withFloor = Frame();
    ASSERT_NE(withFloor, nullptr);
    f.driver->writeImageToFile(withFloor, SV_BINARY_DIR "/ceiling-from-above.png");
    f.design->floor->node->setVisible(false);
    video::IImage* without = Frame();
    ASSERT_NE(without, nullptr);
    const SRgb a = At(withFloor, 4500, 3000, 0), b = At(without, 4500, 3000, 0);
    EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 20)
        << a.r << "," << a.g << "," << a.b << " / " << b.r << "," << b.g << "," << b.b;
    f.design->floor->node->setVisible(true);
    withFloor->drop();
    without->drop();
}

TEST_F(CeilingRender, PartialRepaintReachesTheTextureInPlace) {
    CRoofDesign& top = *f.design->TopDesign();
    auto* node = static_cast<CGridMappingSceneNode*>(top.ceilingNode);
    video::ITexture* before = node->getMaterial(0).getTexture(0);
    ASSERT_NE(before, nullptr);
    const std::string name = node->Texture().Name();
    // A panel put into the empty cell (8, 5) shows after the partial repaint.
    auto tile = std::make_unique<CTile>(&top, TheCatalog().FindCandyType(104));
    tile->column = 8;
    tile->row = 5;
    tile->width = tile->height = 600;
    CTile* added = top.AddTile(std::move(tile));
    RepaintRoofImage(top, added->pixelRect);
    // The same texture, updated in place (a reload would have taken a new name).
    EXPECT_EQ(node->getMaterial(0).getTexture(0), before);
    EXPECT_EQ(node->Texture().Name(), name);
    video::IImage* frame = Frame();
    ASSERT_NE(frame, nullptr);
    const SRgb now = At(frame, 4800 + 300, 3000 + 300);
    EXPECT_TRUE(Neutral(now)) << now.r << "," << now.g << "," << now.b;
    frame->drop();
}
