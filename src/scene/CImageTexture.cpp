#include "CImageTexture.h"
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>
#include "OpenGLTextureRegion.h"
#include "WriteBitmapFileBytes.h"

using namespace irr;

namespace {

// A texture whose node went, with what a CImageTexture needs to take it up again.
struct SKeptTexture {
    video::IVideoDriver* driver = nullptr;  // one reference
    video::ITexture* texture = nullptr;
    std::string name;
    CBitmap32 source;
    std::vector<u32> mips;
    std::vector<core::dimension2d<u32>> mipSizes;
    std::vector<size_t> mipOffsets;
    int imageWidth = 0;
    int imageHeight = 0;
};

std::map<const void*, SKeptTexture>& KeptTextures() {
    static std::map<const void*, SKeptTexture> kept;
    return kept;
}

void RemoveKept(SKeptTexture& kept) {
    kept.texture->drop();
    kept.driver->drop();
}

uint32_t loadCounter = 0;

}  // namespace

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
    if (texture_)
        texture_->drop();  // the only reference (see Load)
    texture_ = nullptr;
    source_.Clear();
}

void CImageTexture::Keep(const void* key) {
    if (!texture_ || !driver_ || source_.IsEmpty()) {
        Release();
        return;
    }
    std::map<const void*, SKeptTexture>& kept = KeptTextures();
    auto old = kept.find(key);
    if (old != kept.end()) {
        RemoveKept(old->second);
        kept.erase(old);
    }
    SKeptTexture& entry = kept[key];
    entry.driver = driver_;
    driver_->grab();
    entry.texture = texture_;
    entry.name = std::move(name_);
    entry.source = std::move(source_);
    entry.mips = std::move(mips_);
    entry.mipSizes = std::move(mipSizes_);
    entry.mipOffsets = std::move(mipOffsets_);
    entry.imageWidth = imageWidth_;
    entry.imageHeight = imageHeight_;
    texture_ = nullptr;
    name_.clear();
    source_.Clear();
    mips_.clear();
}

bool CImageTexture::TakeKept(const void* key, const CBitmap32& image) {
    std::map<const void*, SKeptTexture>& kept = KeptTextures();
    auto found = kept.find(key);
    if (found == kept.end())
        return false;
    SKeptTexture entry = std::move(found->second);
    kept.erase(found);
    const CBitmap32& source = entry.source;
    const bool same = entry.driver == driver_ && !image.IsEmpty() && source.Width() == image.Width() &&
                      source.Height() == image.Height() && source.Pitch() == image.Pitch() &&
                      std::memcmp(source.Bits(), image.Bits(), static_cast<size_t>(image.Pitch()) * image.Height()) == 0;
    if (!same) {
        RemoveKept(entry);
        return false;
    }
    Release();
    texture_ = entry.texture;
    name_ = std::move(entry.name);
    source_ = std::move(entry.source);
    mips_ = std::move(entry.mips);
    mipSizes_ = std::move(entry.mipSizes);
    mipOffsets_ = std::move(entry.mipOffsets);
    imageWidth_ = entry.imageWidth;
    imageHeight_ = entry.imageHeight;
    entry.driver->drop();
    return true;
}

void CImageTexture::ReleaseKept() {
    std::map<const void*, SKeptTexture>& kept = KeptTextures();
    for (auto& entry : kept)
        RemoveKept(entry.second);
    kept.clear();
}

video::ITexture* CImageTexture::Load(const CBitmap32& image) {
    Release();
    if (!driver_ || !files_ || image.IsEmpty())
        return nullptr;
    std::vector<uint8_t> bytes;
    WriteBitmapFileBytes(image, bytes);
    // The load counter, scrambled by a multiplication that maps distinct counters to distinct
    // values, leads (names that differ in their first characters keep the engine's sort of its
    // texture list short); the owner keeps the name unique also when the counter wraps.
    char name[64];
    const uint32_t scrambled = ++loadCounter * 2654435761u;
    std::snprintf(name, sizeof name, "%08" PRIx32 "_%016" PRIxPTR ".bmp", scrambled, reinterpret_cast<uintptr_t>(owner_));
    name_ = name;
    io::IReadFile* file = files_->createMemoryReadFile(
        bytes.data(), static_cast<s32>(bytes.size()), name_.c_str(), false);
    if (!file)
        return nullptr;
    texture_ = driver_->getTexture(file);
    file->drop();
    // The texture is ours alone, outside the driver's texture list: the engine sorts that whole
    // list each time it adds a texture, so a ceiling of a thousand grid mappings (five textures
    // each) would cost the square of its count while every node's texture stayed listed. A
    // texture needs no listing to be drawn; it goes with its last reference.
    if (texture_) {
        texture_->grab();
        driver_->removeTexture(texture_);
    }
    imageWidth_ = image.Width();
    imageHeight_ = image.Height();
    if (texture_)
        source_ = image;
    mips_.clear();
    if (texture_ && KeepsMipChain()) {
        if (const void* level0 = texture_->lock(video::ETLM_READ_ONLY, 0)) {
            BuildMipChain(static_cast<const u32*>(level0), texture_->getPitch());
            texture_->unlock();
        }
        // OpenGL takes the levels kept here, so that later partial uploads touch only what
        // changed and every level comes from the same filter.
        if (driver_->getDriverType() == video::EDT_OPENGL && !UploadWholeMipChain()) mips_.clear();
    }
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

// The 2 x 2 box average of four A8R8G8B8 pixels, per channel.
u32 Average(u32 a, u32 b, u32 c, u32 d) {
    u32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const u32 sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF) + ((d >> shift) & 0xFF);
        out |= ((sum + 2) / 4) << shift;
    }
    return out;
}

// Level k+1 over [x0, x1] x [y0, y1] from level k (clamped at its edges).
void Downsample(const u32* src, u32 srcPitchPixels, u32 sw, u32 sh, u32* dst, u32 dw, int x0, int y0, int x1,
                int y1) {
    for (int y = y0; y <= y1; ++y) {
        const u32 sy0 = std::min<u32>(2 * y, sh - 1), sy1 = std::min<u32>(2 * y + 1, sh - 1);
        const u32* r0 = src + static_cast<size_t>(sy0) * srcPitchPixels;
        const u32* r1 = src + static_cast<size_t>(sy1) * srcPitchPixels;
        u32* out = dst + static_cast<size_t>(y) * dw;
        for (int x = x0; x <= x1; ++x) {
            const u32 sx0 = std::min<u32>(2 * x, sw - 1), sx1 = std::min<u32>(2 * x + 1, sw - 1);
            out[x] = Average(r0[sx0], r0[sx1], r1[sx0], r1[sx1]);
        }
    }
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

bool CImageTexture::UploadWholeMipChain() {
    if (!TakeOverOpenGLMipLevels(*texture_))
        return false;
    for (size_t level = 0; level < mipSizes_.size(); ++level) {
        const core::dimension2d<u32>& s = mipSizes_[level];
        if (!WriteOpenGLTextureRegion(*texture_, static_cast<unsigned>(level + 1), 0, 0, static_cast<int>(s.Width),
                                      static_cast<int>(s.Height), mips_.data() + mipOffsets_[level], s.Width))
            return false;
    }
    return true;
}

bool CImageTexture::UpdateOpenGLRegion(const CBitmap32& image, const SIntRect& r) {
    // The engine keeps a copy of the image in the texture: it gets the new pixels too, under a
    // read-only lock so that unlocking sends nothing.
    uint8_t* base = static_cast<uint8_t*>(texture_->lock(video::ETLM_READ_ONLY, 0));
    if (!base)
        return false;
    const u32 pitch = texture_->getPitch();
    const size_t bytes = static_cast<size_t>(r.right - r.left + 1) * 4;
    for (int y = r.top; y <= r.bottom; ++y)
        std::memcpy(base + static_cast<size_t>(y) * pitch + static_cast<size_t>(r.left) * 4,
                    image.Row(y) + static_cast<size_t>(r.left) * 4, bytes);
    if (!mips_.empty())
        UpdateMipChain(reinterpret_cast<const u32*>(base), pitch, r.left, r.top, r.right, r.bottom);
    texture_->unlock();
    const u32* first = reinterpret_cast<const u32*>(image.Row(r.top)) + r.left;
    if (!WriteOpenGLTextureRegion(*texture_, 0, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1, first,
                                  static_cast<unsigned>(image.Pitch() / 4)))
        return false;
    int x0 = r.left, y0 = r.top, x1 = r.right, y1 = r.bottom;
    for (size_t level = 0; level < mipSizes_.size() && !mips_.empty(); ++level) {
        const core::dimension2d<u32>& s = mipSizes_[level];
        x0 >>= 1, y0 >>= 1, x1 >>= 1, y1 >>= 1;
        x1 = std::min(x1, static_cast<int>(s.Width) - 1);
        y1 = std::min(y1, static_cast<int>(s.Height) - 1);
        const u32* levelPixels = mips_.data() + mipOffsets_[level] + static_cast<size_t>(y0) * s.Width + x0;
        if (!WriteOpenGLTextureRegion(*texture_, static_cast<unsigned>(level + 1), x0, y0, x1 - x0 + 1, y1 - y0 + 1,
                                      levelPixels, s.Width))
            return false;
    }
    return true;
}

bool CImageTexture::UpdateInPlace(const CBitmap32& image, const SIntRect& pixels) {
    if (!texture_ || image.IsEmpty())
        return false;
    const video::ECOLOR_FORMAT format = texture_->getColorFormat();
    if (format != video::ECF_A8R8G8B8 && format != video::ECF_A1R5G5B5 && format != video::ECF_R5G6B5)
        return false;
    if (image.Width() != imageWidth_ || image.Height() != imageHeight_)
        return false;  // the image was resized: only a whole load fits
    SIntRect r = pixels;
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, image.Width() - 1);
    r.bottom = std::min(r.bottom, image.Height() - 1);
    if (r.IsEmpty())
        return true;

    const core::dimension2d<u32> textureSize = texture_->getSize();
    if (driver_->getDriverType() == video::EDT_OPENGL && format == video::ECF_A8R8G8B8 &&
        static_cast<int>(textureSize.Width) == image.Width() && static_cast<int>(textureSize.Height) == image.Height() &&
        (mips_.empty() == !texture_->hasMipMaps())) {
        if (!UpdateOpenGLRegion(image, r))
            return false;
        if (source_.Width() == image.Width() && source_.Height() == image.Height()) {
            const size_t bytes = static_cast<size_t>(r.right - r.left + 1) * 4;
            for (int y = r.top; y <= r.bottom; ++y)
                std::memcpy(source_.Row(y) + static_cast<size_t>(r.left) * 4,
                            image.Row(y) + static_cast<size_t>(r.left) * 4, bytes);
        }
        return true;
    }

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
    if (source_.Width() == iw && source_.Height() == ih) {
        const size_t bytes = static_cast<size_t>(r.right - r.left + 1) * 4;
        for (int y = r.top; y <= r.bottom; ++y)
            std::memcpy(source_.Row(y) + static_cast<size_t>(r.left) * 4, image.Row(y) + static_cast<size_t>(r.left) * 4,
                        bytes);
    }
    if (!mips_.empty()) {
        int x0 = r.left, x1 = r.right, y0 = r.top, y1 = r.bottom;
        if (tw != iw || th != ih) {
            MapSpan(r.left, r.right, iw, tw, x0, x1);
            MapSpan(r.top, r.bottom, ih, th, y0, y1);
        }
        UpdateMipChain(reinterpret_cast<const u32*>(base), pitch, x0, y0, x1, y1);
    }
    texture_->unlock();
    // OpenGL rebuilds its mip levels on upload; the software driver keeps its own and takes
    // them from the chain kept here (or, without one, rebuilds them all from level 0).
    if (!mips_.empty())
        texture_->regenerateMipMapLevels(mips_.data());
    else if (texture_->hasMipMaps() && driver_->getDriverType() != video::EDT_OPENGL)
        texture_->regenerateMipMapLevels();
    return true;
}

bool CImageTexture::KeepsMipChain() const {
    return texture_->hasMipMaps() && texture_->getColorFormat() == video::ECF_A8R8G8B8;
}

void CImageTexture::BuildMipChain(const u32* level0, u32 pitch) {
    const core::dimension2d<u32> size = texture_->getSize();
    mipSizes_.clear();
    mipOffsets_.clear();
    size_t total = 0;
    core::dimension2d<u32> s = size;
    while (s.Width > 1 || s.Height > 1) {
        s = core::dimension2d<u32>(std::max<u32>(s.Width >> 1, 1), std::max<u32>(s.Height >> 1, 1));
        mipSizes_.push_back(s);
        mipOffsets_.push_back(total);
        total += static_cast<size_t>(s.Width) * s.Height;
    }
    mips_.assign(total, 0);
    if (!mips_.empty())
        UpdateMipChain(level0, pitch, 0, 0, static_cast<int>(size.Width) - 1, static_cast<int>(size.Height) - 1);
}

void CImageTexture::UpdateMipChain(const u32* level0, u32 pitch, int x0, int y0, int x1, int y1) {
    const u32* src = level0;
    u32 srcPitch = pitch / 4;
    core::dimension2d<u32> srcSize = texture_->getSize();
    for (size_t level = 0; level < mipSizes_.size(); ++level) {
        const core::dimension2d<u32>& s = mipSizes_[level];
        x0 >>= 1, y0 >>= 1, x1 >>= 1, y1 >>= 1;
        x1 = std::min(x1, static_cast<int>(s.Width) - 1);
        y1 = std::min(y1, static_cast<int>(s.Height) - 1);
        u32* dst = mips_.data() + mipOffsets_[level];
        Downsample(src, srcPitch, srcSize.Width, srcSize.Height, dst, s.Width, x0, y0, x1, y1);
        src = dst;
        srcPitch = s.Width;
        srcSize = s;
    }
}

video::ITexture* CImageTexture::Refresh(const CBitmap32& image, const SIntRect& pixels) {
    if (UpdateInPlace(image, pixels))
        return texture_;
    return Load(image);
}
