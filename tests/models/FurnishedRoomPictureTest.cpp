// The furnished sample room seen from inside with Burning's Video: tiled wall bands with the
// door and the window cut in, the waistline, the floor tiles, and the textured furniture where
// the design puts it. The frame is saved as furnished-room.png in the build folder.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "CCatalog.h"
#include "CSolidDesign.h"
#include "DesignReader.h"
#include "DesignScene.h"
#include "LightNodes.h"
#include "ModelTestSupport.h"

using namespace irr;

namespace {

namespace fs = std::filesystem;

// Cuts blanks, tabs and the carriage return of a Windows line end from both ends. For " a b\r" the
// first kept index is 1 and the last 3, so three characters stay; a string of blanks gives an
// empty one.
std::string Trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// An empty field between two bars is kept, so the later fields hold their positions, but a bar at
// the very end adds no field: "a||b" gives three fields, "a|b|" two.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '|'))
        fields.push_back(Trim(field));
    return fields;
}

// The sample catalog poured as the sample host pours it, with the meshes handed out by host.
class CSampleCatalog {
public:
    explicit CSampleCatalog(CFakeModelHost& host) : Host(host) {}

    // Fills the global catalog from every .cat file in dir. The rows must come between the Begin
    // and Post calls, which bracket the candy and the facility half separately; blank lines and
    // lines starting with # are passed over.
    bool Pour(const fs::path& dir) {
        std::vector<fs::path> manifests;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".cat")
                manifests.push_back(entry.path());
        // A directory is listed in no fixed order; sorting makes the rows arrive in the same order
        // on each machine.
        std::sort(manifests.begin(), manifests.end());
        CCatalog& c = TheCatalog();
        c.CandyBegin();
        c.FacilityBegin();
        for (const fs::path& m : manifests) {
            std::ifstream in(m);
            std::string line;
            while (std::getline(in, line)) {
                const std::string text = Trim(line);
                if (!text.empty() && text[0] != '#')
                    Row(dir, Fields(text));
            }
        }
        c.CandyPost();
        c.FacilityPost();
        return true;
    }

private:
    // Hands out a raw pointer to a file's bytes and keeps the bytes in Files. Every file has its
    // own vector on the heap, so reading more files does not move the earlier ones, and the
    // pointers hold as long as this object lives.
    const void* Bytes(const fs::path& path, int& size) {
        Files.push_back(std::make_unique<std::vector<std::uint8_t>>(ReadFileBytes(path.string())));
        size = int(Files.back()->size());
        return Files.back()->data();
    }
    // Reads "x,y,z". A dash means the value is not given: out stays unset and the result is false,
    // so callers must test the result before they use the array.
    static bool Three(const std::string& f, float out[3]) {
        if (f == "-")
            return false;
        std::sscanf(f.c_str(), "%f,%f,%f", &out[0], &out[1], &out[2]);
        return true;
    }
    // The first field picks the kind of row, and the size test beside it guards the indices used
    // below. A row of another kind or with too few fields is skipped without a message, while a
    // field that should be a number and is not makes std::stoi throw.
    void Row(const fs::path& dir, const std::vector<std::string>& f) {
        CCatalog& c = TheCatalog();
        if (f[0] == "candycategory" && f.size() >= 4) {
            c.candyCategories.push_back(std::make_unique<CCandyCategory>(std::stoi(f[1]), f[2], std::stoi(f[3])));
        } else if (f[0] == "candy" && f.size() >= 12) {
            int size = 0;
            const void* data = nullptr;
            // A leading @ is not part of the file name and is cut off before the file is opened.
            if (f[10] != "-")
                data = Bytes(dir / (f[10][0] == '@' ? f[10].substr(1) : f[10]), size);
            c.candyTypes.push_back(std::make_unique<CCandyType>(
                std::stoi(f[1]), f[2], std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5]), std::stoi(f[6]),
                f[7] == "-" ? 0 : std::stoi(f[7]), f[8] == "1", f[9] == "1", data, size, f[11] == "1"));
        } else if (f[0] == "facilitykind" && f.size() >= 3) {
            c.facilityKinds.push_back(std::make_unique<CFacilityKind>(std::stoi(f[1]), f[2]));
        } else if (f[0] == "facilitycategory" && f.size() >= 4) {
            c.facilityCategories.push_back(std::make_unique<CFacilityCategory>(std::stoi(f[1]), std::stoi(f[2]), f[3]));
        } else if (f[0] == "model" && f.size() >= 16) {
            int pictureSize = 0, textureSize = 0;
            const void* picture = f[6] == "-" ? nullptr : Bytes(dir / f[6], pictureSize);
            const void* texture = f[9] == "-" ? nullptr : Bytes(dir / f[9], textureSize);
            // Both arrays stay uninitialised when their field is a dash; the two flags turn that
            // into null pointers for the constructor.
            float rotation[3], fixed[3];
            const bool hasRotation = Three(f[11], rotation), hasFixed = Three(f[14], fixed);
            c.facilityModels.push_back(std::make_unique<CFacilityModel>(
                std::stoi(f[1]), f[2], std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5]), picture, pictureSize,
                std::stoi(f[7]), std::stoi(f[8]), texture, textureSize, std::stod(f[10]),
                hasRotation ? rotation : nullptr, std::stod(f[12]), std::stod(f[13]), hasFixed ? fixed : nullptr,
                f[15] == "1"));
            // Fields 16 and 17, the mesh file and its format word, are optional. The mesh bytes do
            // not go into the catalog: they are given to the host under the model's id.
            if (f.size() >= 18 && f[16] != "-")
                Host.Set(std::stoi(f[1]), std::uint32_t(std::stoi(f[17])), ReadFileBytes((dir / f[16]).string()));
        } else if (f[0] == "facility" && f.size() >= 6) {
            c.facilityTypes.push_back(std::make_unique<CFacilityType>(std::stoi(f[1]), f[2], std::stoi(f[3]),
                                                                      std::stoi(f[4]), std::stoi(f[5])));
        }
    }

    CFakeModelHost& Host;
    // Owns the picture and texture bytes whose addresses went into the catalog rows, so it must
    // outlive their use there.
    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> Files;
};

struct SRgb {
    int r = 0, g = 0, b = 0;
};

std::ostream& operator<<(std::ostream& o, const SRgb& c) { return o << c.r << "," << c.g << "," << c.b; }

// The colour tests compare channels and not exact values, which leaves room for lighting and
// filtering: 100,110,130 is blue because 130 > 125. They can overlap, as 150,110,80 is both brown
// and reddish, but black passes none of them.
bool Blue(const SRgb& c) { return c.b > c.r + 25; }
bool Brown(const SRgb& c) { return c.r > c.b + 30 && c.g > c.b && c.r < 200; }
// Near grey and bright: 200,195,170 passes with a red to blue distance of 30, while a saturated
// yellow fails on its blue.
bool Light(const SRgb& c) { return c.r > 150 && c.g > 150 && c.b > 140 && std::abs(c.r - c.b) < 50; }
bool Reddish(const SRgb& c) { return c.r > c.g + 30 && c.r > c.b + 30; }
bool Golden(const SRgb& c) { return c.r > c.b + 40 && c.g > c.b + 20; }

// Pours the catalog, opens the software renderer, builds the scene from the design file and places
// the camera; the tests then draw a frame and read single pixels from it. The catalog is global,
// so TearDown has to empty it for the next test.
class FurnishedRoom : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(catalog.Pour(SV_SAMPLES_DIR "/catalog"));
        device = CreateQuietDevice(video::EDT_BURNINGSVIDEO, 960, 600);
        ASSERT_NE(device, nullptr) << "no display for Burning's Video";
        smgr = device->getSceneManager();
        driver = device->getVideoDriver();
        std::ifstream in(SV_SAMPLES_DIR "/designs/furnished.xml", std::ios::binary);
        // The extra parentheses round the first iterator are needed: without them the line would
        // declare a function and not a string.
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        design = ReadDesignUtf8(xml);
        ASSERT_TRUE(design);
        BuildDesignScene(*design, smgr, nullptr);
        ApplyLightingModel(*design, true);
        smgr->setAmbientLight(video::SColorf(0.6f, 0.6f, 0.6f));
        // Standing in the corner opposite the door, eyes 1.6 m high, looking across the room and
        // down a little.
        const core::vector3df eye(4550, 1600, 3350);
        // The direction has length one, so the target lies 1000 away from the eye; its y of -0.423
        // tilts the view about 25 degrees down.
        camera = smgr->addCameraSceneNode(nullptr, eye, eye + core::vector3df(-0.742f, -0.423f, -0.520f) * 1000);
        // Lengths are in millimetres, and the room is over four metres long, so the far plane must
        // lie well beyond the engine's default of 3000.
        camera->setFarValue(100000);
        camera->setNearValue(10);
        camera->setFOV(72 * core::DEGTORAD);
    }
    void TearDown() override {
        // The order matters: the design and the cached engine objects are released while the
        // device still exists, and the catalog entries are cleared last, after everything built
        // from them is gone.
        design.reset();
        TheCatalog().ResetEngineCaches();
        if (device)
            device->drop();
        TheCatalog().CandyClear();
        TheCatalog().FacilityClear();
    }

    // A point on wall i: along it from its start, at a height above the floor.
    core::vector3df OnWall(int i, double along, double height) {
        // The plan's y is the scene's z. For a wall starting at 0,0 with an angle of 90 degrees,
        // 1000 along at height 500 is the point (0, 500, 1000). A wall index that does not exist
        // throws.
        const CWall& w = *design->walls.at(std::size_t(i));
        const double a = w.angle * core::DEGTORAD64;
        return core::vector3df(float(w.start.x + std::cos(a) * along), float(height),
                               float(w.start.y + std::sin(a) * along));
    }

    // Gives the colour of the pixel a scene point falls on. Nothing checks that the point itself
    // is seen: whatever stands in front of it gives the colour. A point outside the frame gives
    // black, which fails all the colour tests, so a wrong camera cannot pass unnoticed.
    SRgb At(video::IImage* frame, const core::vector3df& p) {
        const core::position2di s = smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(p, camera);
        if (s.X < 0 || s.Y < 0 || u32(s.X) >= frame->getDimension().Width || u32(s.Y) >= frame->getDimension().Height)
            return {};
        const video::SColor c = frame->getPixel(u32(s.X), u32(s.Y));
        return {int(c.getRed()), int(c.getGreen()), int(c.getBlue())};
    }

    // The host is declared before the catalog, which keeps a reference to it.
    CFakeModelHost host;
    CSampleCatalog catalog{host};
    IrrlichtDevice* device = nullptr;
    scene::ISceneManager* smgr = nullptr;
    video::IVideoDriver* driver = nullptr;
    std::unique_ptr<CSolidDesign> design;
    scene::ICameraSceneNode* camera = nullptr;
};

TEST_F(FurnishedRoom, WallsOpeningsFloorAndFurnitureShow) {
    ASSERT_EQ(design->walls.size(), 4u);
    ASSERT_EQ(design->facilities.size(), 3u);
    for (const auto& f : design->facilities)
        EXPECT_NE(f->node, nullptr) << "every facility has its model";

    // The frame is cleared to black, so a surface that was not drawn fails its colour test.
    driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
    smgr->drawAll();
    driver->endScene();
    video::IImage* frame = driver->createScreenShot();
    ASSERT_NE(frame, nullptr);
    driver->writeImageToFile(frame, SV_BINARY_DIR "/furnished-room.png");

    // The door of wall 0 (900 x 2100 at 600 along, 300 below the top) and the window of wall 1
    // (1500 x 1200 at 1200 along, 300 below the top).
    const SRgb door = At(frame, OnWall(0, 600 + 450, 2400 - 300 - 1050));
    // 200 in from the window's left edge, at half its height: 2400 - 300 - 600 = 1500.
    const SRgb window = At(frame, OnWall(1, 1200 + 200, 2400 - 300 - 600));
    EXPECT_TRUE(Brown(door)) << door;
    EXPECT_TRUE(Blue(window) || Light(window)) << window;
    // Beside the door: the mosaic of the top band, the waistline 1500..1600 below the top, the
    // cream tiles below it.
    const SRgb mosaic = At(frame, OnWall(0, 2500, 1200));
    const SRgb waist = At(frame, OnWall(0, 2500, 850));
    const SRgb lower = At(frame, OnWall(0, 2500, 400));
    EXPECT_TRUE(Blue(mosaic)) << mosaic;
    EXPECT_TRUE(Golden(waist)) << waist;
    EXPECT_TRUE(Light(lower)) << lower;
    // The marble floor between the table and the camera.
    const SRgb floor = At(frame, core::vector3df(3600, 0, 1000));
    EXPECT_TRUE(Light(floor)) << floor;
    // The wooden table top at (2400, 1500), 750 high, and the leather sofa's arm at its end.
    const SRgb table = At(frame, core::vector3df(2300, 750, 1500));
    EXPECT_TRUE(Brown(table)) << table;
    const SRgb sofa = At(frame, core::vector3df(2400 - 950, 500, 2900));
    EXPECT_TRUE(Reddish(sofa)) << sofa;
    // The caller owns the screenshot and has to drop it.
    frame->drop();
}

TEST_F(FurnishedRoom, WallCabinetHangsOnItsWall) {
    // From the door's corner, across the room towards the wall the cabinet hangs on.
    const core::vector3df eye(250, 1600, 250);
    // Moves the fixture's camera to the opposite corner. At projects with this same camera, so its
    // points follow the new view.
    camera->setPosition(eye);
    camera->setTarget(eye + core::vector3df(0.742f, -0.423f, 0.520f) * 1000);
    driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
    smgr->drawAll();
    driver->endScene();
    video::IImage* frame = driver->createScreenShot();
    ASSERT_NE(frame, nullptr);
    driver->writeImageToFile(frame, SV_BINARY_DIR "/furnished-room-cabinet.png");

    const CSolidFacility* cabinet = nullptr;
    // The cabinet is recognised by having a wall; if several pieces had one, the last would be
    // taken.
    for (const auto& f : design->facilities)
        if (f->wall)
            cabinet = f.get();
    ASSERT_NE(cabinet, nullptr);
    ASSERT_NE(cabinet->node, nullptr);
    core::aabbox3df box = cabinet->node->getBoundingBox();
    // The node's box is in its own coordinates. Turning it into scene coordinates gives the
    // upright box round the rotated cabinet, so heights can be compared directly.
    cabinet->node->getAbsoluteTransformation().transformBoxEx(box);
    // 1500 above the floor, 900 wide, 700 high, standing out of its wall into the room.
    EXPECT_NEAR(box.MinEdge.Y, 1500, 1);
    EXPECT_NEAR(box.getExtent().Y, 700, 1);
    // The centre lies inside the cabinet, so the pixel shows the face turned to the camera.
    const SRgb front = At(frame, box.getCenter());
    EXPECT_TRUE(Light(front)) << front;
    // Its wall's mosaic beside it, 1800 along the wall being its middle.
    const SRgb beside = At(frame, OnWall(2, 1800 - 1000, 1850));
    EXPECT_TRUE(Blue(beside)) << beside;
    // The placement point is the middle of the cabinet along the wall, at its lower edge and on
    // the wall line.
    EXPECT_TRUE(OnWall(2, 1800, 1500).equals(cabinet->RoomPlacement().position, 1.0f));
    frame->drop();
}

}  // namespace
