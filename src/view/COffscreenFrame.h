#pragma once
// One frame of a view rendered into an engine render target of the view's size and read back as
// top-down RGB rows, ready to be presented by wx or written to a picture file.
#include <cstdint>
#include <vector>
#include <irrlicht.h>

class COffscreenFrame {
public:
    COffscreenFrame(irr::video::IVideoDriver& driver, unsigned width, unsigned height);
    ~COffscreenFrame();
    COffscreenFrame(const COffscreenFrame&) = delete;
    COffscreenFrame& operator=(const COffscreenFrame&) = delete;

    bool Valid() const { return target_ != nullptr; }
    unsigned Width() const { return width_; }
    unsigned Height() const { return height_; }

    // Clears to opaque white and lets the scene manager draw all nodes, then reads the picture
    // back. srgb: textures count as sRGB-encoded (the "vivid colours" switch).
    bool Render(irr::scene::ISceneManager& scene, bool srgb);
    // A frame of the clear colour only (what presenting costs without a scene).
    bool RenderEmpty();

    // width × height × 3 bytes, top row first; empty before the first frame.
    const std::vector<uint8_t>& Rgb() const { return rgb_; }
    // Tells the pictures apart: a number of its own for every picture drawn by any frame of the
    // process (0 before the first).
    unsigned PictureId() const { return pictureId_; }

private:
    bool Draw(irr::scene::ISceneManager* scene, bool srgb);
    void ReadBack();

    irr::video::IVideoDriver& driver_;
    irr::video::ITexture* target_ = nullptr;
    unsigned width_;
    unsigned height_;
    std::vector<uint8_t> rgb_;
    unsigned pictureId_ = 0;
};
