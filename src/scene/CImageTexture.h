#pragma once
// The engine texture of one node made from an image held in memory (the painted ceiling image).
// Every load uses a name of its own, derived from the node's address and a load counter of the
// process, and releases the previous texture first, so no two nodes share a texture. The texture
// is taken out of the driver's texture list as soon as it is made and held by this object alone
// (the engine sorts that list on every addition, which would make many textures cost the square
// of their count), so nothing is left in the driver's cache. After a partial repaint only the
// changed pixels are written into the texture in place (lock/unlock on the software drivers; on
// OpenGL the changed rectangle of each mip level, uploaded directly), instead of encoding the
// whole image as a bitmap file and decoding it again.
//
// A texture can be kept when its node goes (a restart of the view at a new size) and taken up by
// the next node of the same image, as long as the image still has exactly the pixels the texture
// was made from: the copy of those pixels held here tells.
#include <string>
#include <vector>
#include <irrlicht.h>
#include "CBitmap32.h"
#include "RGeometry.h"

class CImageTexture {
public:
    CImageTexture(irr::scene::ISceneManager* smgr, const void* owner);
    ~CImageTexture();
    CImageTexture(const CImageTexture&) = delete;
    CImageTexture& operator=(const CImageTexture&) = delete;

    // Encodes the whole image as a 32-bit bitmap file in memory and loads it as a new texture;
    // the previous texture is removed first. Null (and no texture) when the image is empty or
    // does not load.
    irr::video::ITexture* Load(const CBitmap32& image);
    // Writes the pixels of the inclusive rectangle into the current texture in place. False
    // when there is no texture, it cannot be locked or has a colour format not written here;
    // the texture is then unchanged.
    bool UpdateInPlace(const CBitmap32& image, const SIntRect& pixels);
    // UpdateInPlace, or a whole Load when that is refused. Returns the current texture.
    irr::video::ITexture* Refresh(const CBitmap32& image, const SIntRect& pixels);
    // Removes the texture from the driver.
    void Release();
    // Hands the texture over to the kept textures under `key` (the image's owner); this object
    // has no texture then. A texture kept before under the same key is removed.
    void Keep(const void* key);
    // Takes up the texture kept under `key` when it shows exactly the pixels of `image` and
    // belongs to this driver; a kept texture that does not fit is removed. False when nothing
    // was taken up.
    bool TakeKept(const void* key, const CBitmap32& image);
    // Removes every kept texture from its driver.
    static void ReleaseKept();

    irr::video::ITexture* Texture() const { return texture_; }
    const std::string& Name() const { return name_; }

private:
    irr::video::IVideoDriver* driver_;
    irr::io::IFileSystem* files_;
    const void* owner_;
    irr::video::ITexture* texture_ = nullptr;
    std::string name_;
    // The texture's mip levels below level 0, kept here so that a partial update recomputes only
    // the changed region of each level: the software driver takes the chain over whole, OpenGL
    // gets the changed rectangle of each level. Empty when not used.
    void BuildMipChain(const irr::u32* level0, irr::u32 pitch);
    void UpdateMipChain(const irr::u32* level0, irr::u32 pitch, int x0, int y0, int x1, int y1);
    bool KeepsMipChain() const;
    // OpenGL: the kept levels sent whole (after a load), and a rectangle of every level sent.
    bool UploadWholeMipChain();
    bool UpdateOpenGLRegion(const CBitmap32& image, const SIntRect& r);

    std::vector<irr::u32> mips_;
    std::vector<irr::core::dimension2d<irr::u32>> mipSizes_;  // level 1 onwards
    std::vector<size_t> mipOffsets_;
    CBitmap32 source_;  // the pixels the texture shows
    int imageWidth_ = 0;  // the image the texture was made from; the driver may have
    int imageHeight_ = 0;  // scaled or capped it (Burning's: powers of two, at most 1024)
};
