// Each model file from other people's exporters (tests/models/data/assimp) drawn by Burning's
// Video as the plug-in loads it from a host buffer: the model covers a good part of the picture,
// in its own colours (the textured cube shows its texture's faces, the cube with vertex colours
// its red and green). The pictures are saved as shared-model-<file>.png in the build folder.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <set>
#include "FacilityMesh.h"
#include "ModelTestSupport.h"

using namespace irr;

namespace {

// SV_SOURCE_DIR has to be a string literal, since it is joined to the rest at compile time. The
// closing slash is needed because file names are appended directly.
const std::string DIR = SV_SOURCE_DIR "/tests/models/data/assimp/";

struct SCase {
    const char* file;
    std::uint32_t format;
    // A file in DIR, packed in front of the model's bytes under this same name; null leaves the
    // model file as it is.
    const char* embeddedTexture;  // carried in the model data when set
    bool textureFaces;            // the texture's coloured faces must show
    bool redAndGreen;             // vertex colours
};

const SCase CASES[] = {
    {"test1.3ds", 1, nullptr, false, false},
    {"cubes_with_alpha.3DS", 1, nullptr, false, false},
    {"cube_with_diffuse_texture.3DS", 1, "TEST.PNG", true, false},
    {"test_cube_text.x", 2, nullptr, false, false},
    {"test_cube_binary.x", 2, nullptr, false, false},
    {"kwxport_test_cubewithvcolors.x", 2, nullptr, false, true},
    {"anim_test.x", 2, nullptr, false, false},
};

// Dark blue whose strongest channel is 40, below the 120 that Saturated asks for, so background
// can't pass for a model colour.
const video::SColor BACKGROUND(255, 0, 0, 40);

// Tells whether a pixel is strong enough to have a clear hue and that hue lies in [hueFrom, hueTo)
// degrees. Orange (255, 128, 0) gives 60 * 128 / 255, about 30.1, which falls in 30 to 50.
bool Saturated(const video::SColor& c, int hueFrom, int hueTo) {
    const int r = int(c.getRed()), g = int(c.getGreen()), b = int(c.getBlue());
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    // Dark and greyish pixels are turned away first. This also keeps the divisions below from
    // dividing by zero, as hi and lo then differ by at least 80.
    if (hi < 120 || hi - lo < 80)
        return false;
    double h;
    if (hi == r)
        h = 60.0 * double(g - b) / double(hi - lo);
    else if (hi == g)
        h = 60.0 * (2.0 + double(b - r) / double(hi - lo));
    else
        h = 60.0 * (4.0 + double(r - g) / double(hi - lo));
    // Reds that lean to blue come out negative: (255, 0, 60) gives about -14, which becomes 346.
    // Red therefore lies at both ends of the circle and needs two ranges.
    if (h < 0)
        h += 360;
    return h >= hueFrom && h < hueTo;
}

TEST(SharedModelPictures, EachModelShowsInItsColours) {
    IrrlichtDevice* device = CreateQuietDevice(video::EDT_BURNINGSVIDEO, 320, 240);
    ASSERT_NE(device, nullptr) << "no display for Burning's Video";
    scene::ISceneManager* smgr = device->getSceneManager();
    video::IVideoDriver* driver = device->getVideoDriver();
    CFakeModelHost host;
    int key = 1;
    int shown = 0;
    for (const SCase& c : CASES) {
        SCOPED_TRACE(c.file);
        std::vector<std::uint8_t> bytes = ReadFileBytes(DIR + c.file);
        ASSERT_FALSE(bytes.empty());
        // The container replaces the plain file bytes before the host gets them, so texture and
        // model arrive in one buffer.
        if (c.embeddedTexture)
            bytes = ComposeModelData({{c.embeddedTexture, ReadFileBytes(DIR + c.embeddedTexture)}}, bytes);
        host.Set(key, c.format, bytes);
        // The key must be the one just given to the host; it moves on only here, after both uses.
        auto model = MakeModel(key++, c.file);
        scene::IAnimatedMesh* mesh = FacilityEngineMesh(*model, smgr);
        ASSERT_NE(mesh, nullptr);
        scene::IMesh* frame = mesh->getMesh(0);
        scene::IMeshSceneNode* node = smgr->addMeshSceneNode(frame);
        // The scene has no light, so lit materials would come out dark. Unlit, the vertex colours
        // and textures reach the picture directly.
        node->setMaterialFlag(video::EMF_LIGHTING, false);
        if (c.embeddedTexture) {
            bool textured = false;
            for (u32 i = 0; i < frame->getMeshBufferCount(); ++i)
                textured |= frame->getMeshBuffer(i)->getMaterial().getTexture(0) != nullptr;
            EXPECT_TRUE(textured) << "the embedded texture is on the material";
        }
        // From above, in front and to the side, the whole box in view.
        const core::aabbox3df box = frame->getBoundingBox();
        // Half the box's diagonal, the radius of a sphere around the whole model. Camera distance
        // and clip planes scale with it, so small and large models fill the view alike.
        const f32 radius = box.getExtent().getLength() / 2;
        const core::vector3df centre = box.getCenter();
        scene::ICameraSceneNode* camera = smgr->addCameraSceneNode(
            nullptr, centre + core::vector3df(0.9f, 0.7f, -1.2f).normalize() * radius * 2.6f, centre);
        // Seen from 2.6 radii away, the sphere spans 1.6 to 3.6 radii in depth, well between the
        // two planes.
        camera->setNearValue(radius * 0.05f);
        camera->setFarValue(radius * 20);
        driver->beginScene(true, true, BACKGROUND);
        smgr->drawAll();
        driver->endScene();
        video::IImage* picture = driver->createScreenShot();
        ASSERT_NE(picture, nullptr);
        // The name up to its first dot, so "test1.3ds" is saved as "test1". Two cases that differ
        // only after the dot would overwrite each other's picture.
        const std::string base = std::string(c.file).substr(0, std::string(c.file).find('.'));
        driver->writeImageToFile(picture, (SV_BINARY_DIR "/shared-model-" + base + ".png").c_str());

        const core::dimension2du size = picture->getDimension();
        int covered = 0, red = 0, green = 0;
        std::set<int> faceHues;
        for (u32 y = 0; y < size.Height; ++y)
            for (u32 x = 0; x < size.Width; ++x) {
                const video::SColor p = picture->getPixel(x, y);
                if (p.color == BACKGROUND.color)
                    continue;
                ++covered;
                red += Saturated(p, 345, 360) || Saturated(p, 0, 15);
                green += Saturated(p, 90, 150);
                // The texture's faces: orange, green, blue, red, magenta, cyan.
                const int hues[6][2] = {{30, 50}, {80, 110}, {200, 220}, {340, 360}, {290, 310}, {170, 190}};
                // The set keeps the number of the matching range, not the hue, so its size is the
                // number of different face colours seen.
                for (int h = 0; h < 6; ++h)
                    if (Saturated(p, hues[h][0], hues[h][1]))
                        faceHues.insert(h);
            }
        // At 320 x 240 the limit of 0.02 means more than 1536 pixels.
        const double share = double(covered) / double(size.Width * size.Height);
        EXPECT_GT(share, 0.02) << "the model covers part of the picture";
        // A box seen from outside shows three faces at most, so asking for all six colours could
        // not succeed.
        if (c.textureFaces)
            EXPECT_GE(faceHues.size(), 2u) << "two of the texture's faces in view";
        if (c.redAndGreen) {
            EXPECT_GT(red, 100);
            EXPECT_GT(green, 100);
        }
        shown += share > 0.02;
        picture->drop();
        // The nodes go first, then the model they were made from, then the textures. Emptying the
        // scene also keeps this model and camera out of the next picture.
        smgr->clear();
        model.reset();
        driver->removeAllTextures();
    }
    EXPECT_EQ(shown, int(sizeof CASES / sizeof CASES[0]));
    RecordProperty("shown", shown);
    device->drop();
}

}  // namespace
