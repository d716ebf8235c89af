// SaveSolidDesignPicture through the real library loaded with dlopen: the picture file shows
// what the dialog's first frame shows, and bad arguments end in clear errors.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <stb_image.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "CCatalog.h"
#include "COffscreenFrame.h"
#include "CSolidDesign.h"
#include "CViewEngine.h"
#include "DesignReader.h"
#include "DesignWriter.h"
#include "SViewState.h"
#include "solidview.h"

namespace {

const char kRoom[] = R"(<design _ag="600" _af="600" _am="0,0 4200,0 4200,3000 0,3000"/>)";

// Widens char by char, which is right for ASCII only; a multi-byte UTF-8 character would come out
// as several wrong units.
std::u16string Utf16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

struct SPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// Asks for three channels whatever the file stores, so the bytes compare directly with a frame's
// RGB. A file that can't be read or decoded gives an empty rgb.
SPicture Decode(const std::string& path) {
    SPicture p;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (data) {
        p.rgb.assign(data, data + size_t(p.width) * p.height * 3);
        stbi_image_free(data);
    }
    return p;
}

// Counts pixels in which at least one channel differs. Buffers of unequal size count as wholly
// different, by the larger one: an empty picture against 200 x 150 gives 90000 / 3 = 30000.
long DifferentPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return long(a.size() > b.size() ? a.size() : b.size()) / 3;
    long n = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
    return n;
}

class PictureExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Set before the library is loaded and for the whole process, so the library and the
        // engine that draws the expected frames run under the same setting.
        setenv("SOLIDVIEW_DRIVER", "burnings", 1);
        // RTLD_NOW resolves the library's undefined functions here, so a missing one fails this
        // assertion and not a later call. RTLD_LOCAL keeps its symbols out of the global scope;
        // the tests reach the entry points through dlsym.
        library = dlopen(SV_BINARY_DIR "/src/plugin/libsolidview.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        save = reinterpret_cast<decltype(save)>(dlsym(library, "SaveSolidDesignPicture"));
        lastError = reinterpret_cast<decltype(lastError)>(dlsym(library, "GetSolidViewLastError"));
        auto begin = reinterpret_cast<decltype(&BeginPourMasterData)>(dlsym(library, "BeginPourMasterData"));
        auto post = reinterpret_cast<decltype(&PostPourMasterData)>(dlsym(library, "PostPourMasterData"));
        clear = reinterpret_cast<decltype(clear)>(dlsym(library, "ClearMasterData"));
        ASSERT_TRUE(save && lastError && begin && post && clear);
        folder = testing::TempDir() + "sv-picture-export/";
        std::system(("mkdir -p '" + folder + "'").c_str());
        // Nothing is poured between begin and post, so the library's catalog holds no rows from
        // the test.
        begin(folder.c_str(), 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        post();
        // The same built-in catalog in this process, for the dialog's own frame.
        TheCatalog().CandyBegin();
        TheCatalog().FacilityBegin();
        TheCatalog().CandyPost();
        TheCatalog().FacilityPost();
    }
    static void TearDownTestSuite() {
        // The pointer is still null if the setup stopped before looking it up.
        if (clear) clear();
        TheCatalog().CandyClear();
        TheCatalog().FacilityClear();
    }

    // What the view shows first for the design at that size (the dialog's start in globe mode).
    static std::vector<uint8_t> FirstFrame(const std::string& xml, unsigned width, unsigned height) {
        // The engine works on a reference to the design, so the design is declared first and
        // destroyed last. The pixels are copied out before Stop. A failed start returns an empty
        // vector, which the caller's size check catches.
        std::unique_ptr<CSolidDesign> design = ReadDesignUtf8(xml);
        CViewEngine engine(*design);
        if (!engine.Start(2, 2, true, width, height)) return {};
        engine.ActivateMode(2);
        engine.Render(width, height);
        std::vector<uint8_t> rgb = engine.Frame()->Rgb();
        engine.Stop();
        return rgb;
    }

    // Static because the test framework creates a new fixture object for each test, while the
    // library is loaded once for the suite.
    static void* library;
    static HRESULT (*save)(const char16_t*, int, int, const char*);
    static const char* (*lastError)();
    static void (*clear)();
    static std::string folder;
};

void* PictureExport::library = nullptr;
HRESULT (*PictureExport::save)(const char16_t*, int, int, const char*) = nullptr;
const char* (*PictureExport::lastError)() = nullptr;
void (*PictureExport::clear)() = nullptr;
std::string PictureExport::folder;

}  // namespace

TEST_F(PictureExport, WritesTheDialogsFirstFrameAsPngAndBmp) {
    const std::u16string xml = Utf16(kRoom);
    const std::vector<uint8_t> expected = FirstFrame(kRoom, 320, 200);
    // 320 x 200 pixels at three bytes are 192000 bytes; this also stops the test if the engine did
    // not start, before an empty frame is compared.
    ASSERT_EQ(expected.size(), 320u * 200 * 3);
    for (const char* name : {"room.png", "room.bmp", "room.picture"}) {
        SCOPED_TRACE(name);
        const std::string path = folder + name;
        ASSERT_EQ(save(xml.c_str(), 320, 200, path.c_str()), SV_S_OK) << lastError();
        EXPECT_STREQ(lastError(), "");
        std::ifstream file(path, std::ios::binary);
        // Zero-filled, so a file shorter than four bytes fails the signature comparison below
        // instead of comparing stray memory. A PNG starts with one non-letter byte before its
        // "PNG", hence the offset of 1 there.
        char magic[4] = {};
        file.read(magic, 4);
        // PNG only when asked for by the name, BMP otherwise.
        if (std::string(name).find(".png") != std::string::npos)
            EXPECT_EQ(std::string(magic + 1, 3), "PNG");
        else
            EXPECT_EQ(std::string(magic, 2), "BM");
        const SPicture picture = Decode(path);
        ASSERT_EQ(picture.width, 320);
        ASSERT_EQ(picture.height, 200);
        // Exact equality is fair because both formats keep the pixels without loss.
        EXPECT_EQ(picture.rgb, expected);
    }
}

TEST_F(PictureExport, KeepsTheSavedView) {
    // Turn and zoom the globe as a user would, save the view state into the design and write the
    // room back, as a dialog call returns it; then reopen it.
    std::unique_ptr<CSolidDesign> design = ReadDesignUtf8(kRoom);
    irr::core::quaternion rotation;
    irr::core::vector3df camera;
    {
        // The inner scope ends this engine before the design is written out; the rotation and
        // camera position are copied first, to be compared with the reopened view.
        CViewEngine engine(*design);
        ASSERT_TRUE(engine.Start(2, 2, true, 200, 150));
        engine.ActivateMode(2);
        // The drag runs from the centre of the 200 x 150 view, 50 pixels right and 25 down, so the
        // rotation is clearly not the starting one.
        engine.GlobePress(100, 75, 200, 150);
        ASSERT_TRUE(engine.GlobeDrag(150, 100, 200, 150));
        engine.GlobeRelease();
        ASSERT_TRUE(engine.Zoom(240));
        design->viewState = std::make_unique<SViewState>();
        // The same mode the engine was started in, and the one the reopened design is shown in
        // below.
        design->viewState->workMode = 2;
        design->viewState->lastViewMode = 2;
        design->viewState->showWholeRoom = true;
        engine.SaveViewState(*design->viewState);
        rotation = engine.Globe().CurrentRotation();
        camera = engine.OrbitCamera()->getPosition();
    }
    // The same room as kRoom, but with the tag left open so that the written content, including
    // the view state, can stand inside it.
    const std::string root = R"(<design _ag="600" _af="600" _am="0,0 4200,0 4200,3000 0,3000">)";
    const std::u16string xml = Utf16(root) + WriteDesign(*design) + u"</design>";

    std::unique_ptr<CSolidDesign> reopened = ReadDesign(xml);
    std::vector<uint8_t> expected;
    {
        CViewEngine engine(*reopened);
        ASSERT_TRUE(engine.Start(2, 2, true, 200, 150));
        engine.ActivateMode(2);
        // The values have been through text, so they are compared with a tolerance. These checks
        // tell a view state lost in writing or reading from a fault in the export itself.
        EXPECT_NEAR(engine.Globe().CurrentRotation().X, rotation.X, 1e-5);
        EXPECT_NEAR(engine.Globe().CurrentRotation().W, rotation.W, 1e-5);
        EXPECT_NEAR(engine.OrbitCamera()->getPosition().Y, camera.Y, 1e-3);
        engine.Render(200, 150);
        expected = engine.Frame()->Rgb();
    }
    const std::string turned = folder + "turned.png";
    ASSERT_EQ(save(xml.c_str(), 200, 150, turned.c_str()), SV_S_OK) << lastError();
    const std::string plain = folder + "plain.png";
    ASSERT_EQ(save(Utf16(kRoom).c_str(), 200, 150, plain.c_str()), SV_S_OK) << lastError();
    EXPECT_EQ(Decode(turned).rgb, expected);
    // Guards against an export that ignores the view state: at least 7501 of the 30000 pixels must
    // differ from the untouched room.
    EXPECT_GT(DifferentPixels(Decode(turned).rgb, Decode(plain).rgb), 200 * 150 / 4);
}

TEST_F(PictureExport, BadArgumentsEndInClearErrors) {
    const std::u16string xml = Utf16(kRoom);
    const std::string path = folder + "bad.bmp";
    struct Case {
        int width, height;
        const char* path;
        HRESULT expected;
    } cases[] = {
        {0, 100, path.c_str(), SV_E_INVALIDARG},
        {100, -1, path.c_str(), SV_E_INVALIDARG},
        {100000, 100, path.c_str(), SV_E_INVALIDARG},
        {100, 100, nullptr, SV_E_INVALIDARG},
        {100, 100, "", SV_E_INVALIDARG},
        {100, 100, "/nonexistent-folder/x/picture.bmp", SV_E_FAIL},
    };
    // Sizes of zero, below zero or far too large and a null or empty path are refused as
    // arguments. The path in a folder that does not exist is well formed, so it must fail with
    // SV_E_FAIL instead. Every case has to leave a message.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << (c.path ? c.path : "(null)"));
        EXPECT_EQ(save(xml.c_str(), c.width, c.height, c.path), c.expected);
        EXPECT_STRNE(lastError(), "");
    }
    // The first corner lacks its comma, so "0" stands where a pair of coordinates belongs. The
    // size and path are good, which leaves the outline as the only cause, and the message must
    // name it.
    const std::u16string broken = Utf16(R"(<design _ag="600" _af="600" _am="0 4200,0 4200,3000"/>)");
    EXPECT_EQ(save(broken.c_str(), 100, 100, path.c_str()), SV_E_INVALIDARG);
    EXPECT_NE(std::string(lastError()).find("outline"), std::string::npos) << lastError();
}

TEST_F(PictureExport, SavedBackAlphaOutsideItsRangeReadsAsTheNearestEnd) {
    // Percent maps to 0..255, so 40 gives 40 * 255 / 100 = 102. Values outside 0..100 end at the
    // nearer limit. The int extremes catch a conversion that multiplies before limiting, since
    // INT_MAX * 255 does not fit an int.
    const struct {
        int percent;
        int alpha;
    } cases[] = {{INT_MAX, 255}, {INT_MIN, 0}, {101, 255}, {-1, 0}, {100, 255}, {0, 0}, {40, 102}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        std::unique_ptr<CSolidDesign> design = ReadDesignUtf8(kRoom);
        design->viewState = std::make_unique<SViewState>();
        design->viewState->prefs.roofBackAlphaPercent = c.percent;
        CViewEngine engine(*design);
        ASSERT_TRUE(engine.Start(2, 2, true, 64, 48));
        // Start alone must already have put the saved percentage into the design.
        EXPECT_EQ(design->TopDesign()->imageAlpha, c.alpha);
        // Applying the preferences again must give the same alpha, so the limit has to hold on
        // this path too.
        engine.ApplyDisplayPrefs();
        EXPECT_EQ(design->TopDesign()->imageAlpha, c.alpha);
        engine.Stop();
    }
}
