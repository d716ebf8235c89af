#include "CImageTexture.h"
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>
#include "WriteBitmapFileBytes.h"

using namespace irr;

CImageTexture::CImageTexture(scene::ISceneManager* smgr, const void* owner)
    : driver_(smgr ? smgr->getVideoDriver() : nullptr), files_(smgr ? smgr->getFileSystem() : nullptr), owner_(owner) {
    // Nodes may outlive the device's own references during scene tear-down.
    if (driver_)
        driver_->grab();
    if (files_)
        files_->grab();
}

CImageTexture::~CImageTexture() {
    Release();
    if (driver_)
        driver_->drop();
    if (files_)
        files_->drop();
}

void CImageTexture::Release() {
    if (texture_ && driver_)
        driver_->removeTexture(texture_);
    texture_ = nullptr;
}

video::ITexture* CImageTexture::Load(const CBitmap32& image) {
    Release();
    if (!driver_ || !files_ || image.IsEmpty())
        return nullptr;
    std::vector<uint8_t> bytes;
    WriteBitmapFileBytes(image, bytes);
    char name[64];
    std::snprintf(name, sizeof name, "%016" PRIxPTR "_%u.bmp", reinterpret_cast<uintptr_t>(owner_), ++loads_);
    name_ = name;
    io::IReadFile* file = files_->createMemoryReadFile(
        bytes.data(), static_cast<s32>(bytes.size()), name_.c_str(), false);
    if (!file)
        return nullptr;
    texture_ = driver_->getTexture(file);
    file->drop();
    return texture_;
}

namespace {

// The texture columns (or rows) [first, last] whose nearest source pixel lies in [lo, hi], widened
// by one so that rounding of the driver's own scaling never leaves a stale pixel at the edge.
void MapSpan(int lo, int hi, int sourceSize, int textureSize, int& first, int& last) {
    long long a = static_cast<long long>(lo) * textureSize / sourceSize;
    long long b = (static_cast<long long>(hi + 1) * textureSize + sourceSize - 1) / sourceSize - 1;
    first = static_cast<int>(std::max(0LL, a - 1));
    last = static_cast<int>(std::min<long long>(textureSize - 1, b + 1));
}

void WritePixel(uint8_t* dst, video::ECOLOR_FORMAT format, uint32_t argb) {
    switch (format) {
    case video::ECF_A8R8G8B8:
        std::memcpy(dst, &argb, 4);
        break;
    case video::ECF_A1R5G5B5: {
        u16 c = video::A8R8G8B8toA1R5G5B5(argb);
        std::memcpy(dst, &c, 2);
        break;
    }
    case video::ECF_R5G6B5: {
        u16 c = video::A8R8G8B8toR5G6B5(argb);
        std::memcpy(dst, &c, 2);
        break;
    }
    default:
        break;
    }
}

}  // namespace

bool CImageTexture::UpdateInPlace(const CBitmap32& image, const SIntRect& pixels) {
    if (!texture_ || image.IsEmpty())
        return false;
    const video::ECOLOR_FORMAT format = texture_->getColorFormat();
    if (format != video::ECF_A8R8G8B8 && format != video::ECF_A1R5G5B5 && format != video::ECF_R5G6B5)
        return false;
    const core::dimension2d<u32> original = texture_->getOriginalSize();
    if (original.Width != static_cast<u32>(image.Width()) || original.Height != static_cast<u32>(image.Height()))
        return false;  // the image was resized: only a whole load fits
    SIntRect r = pixels;
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, image.Width() - 1);
    r.bottom = std::min(r.bottom, image.Height() - 1);
    if (r.IsEmpty())
        return true;

    // Read-write: the OpenGL driver uploads the whole locked image on unlock, so it must hold the
    // current content outside the rectangle too.
    uint8_t* base = static_cast<uint8_t*>(texture_->lock(video::ETLM_READ_WRITE, 0));
    if (!base)
        return false;
    const core::dimension2d<u32> size = texture_->getSize();
    const int tw = static_cast<int>(size.Width), th = static_cast<int>(size.Height);
    const int iw = image.Width(), ih = image.Height();
    const u32 pitch = texture_->getPitch();
    if (tw == iw && th == ih && format == video::ECF_A8R8G8B8) {
        const size_t bytes = static_cast<size_t>(r.right - r.left + 1) * 4;
        for (int y = r.top; y <= r.bottom; ++y)
            std::memcpy(base + static_cast<size_t>(y) * pitch + static_cast<size_t>(r.left) * 4,
                        image.Row(y) + static_cast<size_t>(r.left) * 4, bytes);
    } else {
        // The driver scaled the image to a size of its own (Burning's rounds up to powers of
        // two) by nearest source pixel; do the same for the mapped rectangle.
        const int bpp = video::IImage::getBitsPerPixelFromFormat(format) / 8;
        int x0, x1, y0, y1;
        MapSpan(r.left, r.right, iw, tw, x0, x1);
        MapSpan(r.top, r.bottom, ih, th, y0, y1);
        for (int y = y0; y <= y1; ++y) {
            const int sy = static_cast<int>(static_cast<long long>(y) * ih / th);
            uint8_t* row = base + static_cast<size_t>(y) * pitch;
            for (int x = x0; x <= x1; ++x) {
                const int sx = static_cast<int>(static_cast<long long>(x) * iw / tw);
                WritePixel(row + static_cast<size_t>(x) * bpp, format, image.PixelAt(sx, sy));
            }
        }
    }
    texture_->unlock();
    // OpenGL rebuilds its mip levels on upload; the software driver keeps its own and needs them
    // rebuilt from the changed level 0.
    if (texture_->hasMipMaps() && driver_->getDriverType() != video::EDT_OPENGL)
        texture_->regenerateMipMapLevels();
    return true;
}

video::ITexture* CImageTexture::Refresh(const CBitmap32& image, const SIntRect& pixels) {
    if (UpdateInPlace(image, pixels))
        return texture_;
    return Load(image);
}
