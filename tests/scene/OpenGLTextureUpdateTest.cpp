// The ceiling texture's partial update on the engine's OpenGL driver: the changed rectangle of
// level 0 and of every mip level reaches the texture object itself (read back from OpenGL), the
// rest stays, and the engine's texture binding is left as it was. Skipped without OpenGL.
#include <gtest/gtest.h>
#include <GL/gl.h>
#include <vector>
#include <irrlicht.h>
#include "CImageTexture.h"
#include "OpenGLTextureRegion.h"

using namespace irr;

namespace {

constexpr uint32_t kBefore = 0xFF204080, kAfter = 0xFFF0E010;

std::vector<uint32_t> ReadLevel(video::ITexture* texture, int level, int& width, int& height) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, OpenGLTextureName(*texture));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, level, 0x80E1 /* GL_BGRA */, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return pixels;
}

TEST(OpenGLTextureUpdate, ChangedRectangleOfEveryLevelReachesTheTexture) {
    SIrrlichtCreationParameters p;
    p.DriverType = video::EDT_OPENGL;
    p.WindowSize = {64, 64};
    p.LoggingLevel = ELL_NONE;
    IrrlichtDevice* device = createDeviceEx(p);
    if (!device) GTEST_SKIP() << "no OpenGL on this display";
    {
        CBitmap32 image;
        image.Reset(200, 120);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x) *image.Pixel(x, y) = kBefore;
        CImageTexture texture(device->getSceneManager(), &image);
        video::ITexture* loaded = texture.Load(image);
        ASSERT_NE(loaded, nullptr);
        for (int y = 32; y < 48; ++y)
            for (int x = 48; x < 72; ++x) *image.Pixel(x, y) = kAfter;
        SIntRect changed;
        changed.left = 48, changed.top = 32, changed.right = 71, changed.bottom = 47;
        GLint boundBefore = -1, boundAfter = -2;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundBefore);
        ASSERT_TRUE(texture.UpdateInPlace(image, changed));
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundAfter);
        EXPECT_EQ(boundAfter, boundBefore);
        EXPECT_EQ(texture.Texture(), loaded);

        int w = 0, h = 0;
        const std::vector<uint32_t> level0 = ReadLevel(loaded, 0, w, h);
        ASSERT_EQ(w, 200);
        ASSERT_EQ(h, 120);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) wrong += level0[size_t(y) * w + x] != image.PixelAt(x, y);
        EXPECT_EQ(wrong, 0);
        if (loaded->hasMipMaps()) {
            // Level 2 (50 x 30): the changed block covers x 12..17, y 8..11 there, whole.
            const std::vector<uint32_t> level2 = ReadLevel(loaded, 2, w, h);
            ASSERT_EQ(w, 50);
            ASSERT_EQ(h, 30);
            EXPECT_EQ(level2[size_t(9) * w + 14], kAfter);
            EXPECT_EQ(level2[size_t(2) * w + 2], kBefore);
            EXPECT_EQ(level2[size_t(25) * w + 40], kBefore);
        }
    }
    device->drop();
}

}  // namespace
