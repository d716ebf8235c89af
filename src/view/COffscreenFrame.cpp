#include "COffscreenFrame.h"

#include <array>
#include <cmath>
#include <cstdio>

using namespace irr;

namespace {

const video::SColor kClearColour(255, 255, 255, 255);

// Textures read as sRGB are decoded to linear light before they are shaded, and the frame is not
// encoded back: mid tones come out darker and colours stronger. Neither engine driver offers the
// sampler switch, so the decoding curve is applied to the finished frame, which is the same for
// unlit and uniformly lit surfaces.
const std::array<uint8_t, 256>& SrgbDecodeTable() {
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            t[i] = uint8_t(std::lround(linear * 255.0));
        }
        return t;
    }();
    return table;
}

int nextTargetNumber = 0;
unsigned nextPictureId = 0;

}  // namespace

COffscreenFrame::COffscreenFrame(video::IVideoDriver& driver, unsigned width, unsigned height)
    : driver_(driver), width_(width ? width : 1), height_(height ? height : 1) {
    char name[48];
    std::snprintf(name, sizeof name, "solidview-frame-%d", nextTargetNumber++);
    target_ = driver_.addRenderTargetTexture(core::dimension2du(width_, height_), name, video::ECF_A8R8G8B8);
}

COffscreenFrame::~COffscreenFrame() {
    if (target_) driver_.removeTexture(target_);
}

bool COffscreenFrame::Render(scene::ISceneManager& scene, bool srgb) {
    return Draw(&scene, srgb);
}

bool COffscreenFrame::RenderEmpty() {
    return Draw(nullptr, false);
}

bool COffscreenFrame::Draw(scene::ISceneManager* scene, bool srgb) {
    if (!target_) return false;
    if (!driver_.beginScene(false, false)) return false;
    driver_.setRenderTarget(target_, true, true, kClearColour);
    driver_.setMaterial(video::SMaterial());
    if (scene) scene->drawAll();
    driver_.setRenderTarget(0, false, false);
    driver_.endScene();
    ReadBack();
    if (srgb) {
        const std::array<uint8_t, 256>& table = SrgbDecodeTable();
        for (uint8_t& c : rgb_) c = table[c];
    }
    pictureId_ = ++nextPictureId;
    return true;
}

void COffscreenFrame::ReadBack() {
    const core::dimension2du size = target_->getSize();
    const uint8_t* pixels = static_cast<const uint8_t*>(target_->lock(video::ETLM_READ_ONLY));
    if (!pixels) return;
    // The OpenGL render target does not report a pitch; its rows are packed.
    const unsigned pitch = target_->getPitch() ? target_->getPitch() : size.Width * 4;
    const unsigned width = width_ < size.Width ? width_ : size.Width;
    const unsigned height = height_ < size.Height ? height_ : size.Height;
    rgb_.assign(size_t(width_) * height_ * 3, 255);
    for (unsigned y = 0; y < height; ++y) {
        const uint8_t* src = pixels + size_t(y) * pitch;
        uint8_t* dst = rgb_.data() + size_t(y) * width_ * 3;
        for (unsigned x = 0; x < width; ++x, src += 4, dst += 3) {
            // A8R8G8B8 as a little-endian word: B, G, R, A in memory.
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    target_->unlock();
}
