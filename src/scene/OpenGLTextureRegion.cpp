#include "OpenGLTextureRegion.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace irr {
namespace video {
// The engine's OpenGL texture: only its exported accessor of the texture object is used. It
// derives from ITexture alone, so a pointer to one is a pointer to the other.
class COpenGLTexture : public ITexture {
public:
    GLuint getOpenGLTextureName() const;
};
}  // namespace video
}  // namespace irr

namespace {

// Binds the texture for the duration of a scope and puts the previous binding back, so that the
// engine's record of what is bound stays true.
class CBoundTexture {
public:
    explicit CBoundTexture(GLuint name) {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous_);
        glBindTexture(GL_TEXTURE_2D, name);
    }
    ~CBoundTexture() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous_)); }
    CBoundTexture(const CBoundTexture&) = delete;
    CBoundTexture& operator=(const CBoundTexture&) = delete;

private:
    GLint previous_ = 0;
};

// Errors left by earlier calls would be taken for ours.
void ClearErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

unsigned OpenGLTextureName(irr::video::ITexture& texture) {
    if (texture.getDriverType() != irr::video::EDT_OPENGL) return 0;
    return static_cast<irr::video::COpenGLTexture&>(texture).getOpenGLTextureName();
}

bool TakeOverOpenGLMipLevels(irr::video::ITexture& texture) {
    const GLuint name = OpenGLTextureName(texture);
    if (!name) return false;
    ClearErrors();
    CBoundTexture bound(name);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
    return glGetError() == GL_NO_ERROR;
}

bool WriteOpenGLTextureRegion(irr::video::ITexture& texture, unsigned level, int x, int y, int width, int height,
                              const irr::u32* pixels, unsigned rowPixels) {
    const GLuint name = OpenGLTextureName(texture);
    if (!name) return false;
    if (width <= 0 || height <= 0) return true;
    ClearErrors();
    CBoundTexture bound(name);
    GLint rowLength = 0, alignment = 4, skipRows = 0, skipPixels = 0;
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_UNPACK_SKIP_ROWS, &skipRows);
    glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &skipPixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(rowPixels));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    const bool ok = glGetError() == GL_NO_ERROR;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, skipRows);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, skipPixels);
    return ok;
}
