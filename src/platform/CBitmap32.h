#pragma once
// A 32-bit top-down bitmap: rows of width pixels, 4 bytes each in the order B, G, R, A (the
// memory layout of a Windows 32-bit DIB, so a COLORREF 0x00BBGGRR maps to B=bb, G=gg, R=rr).
// Row pitch is always width * 4.
#include <cstddef>
#include <cstdint>
#include <vector>

class CBitmap32 {
public:
    CBitmap32() = default;
    CBitmap32(int width, int height);

    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return width_ * 4; }
    uint8_t* Bits() { return pixels_.data(); }
    const uint8_t* Bits() const { return pixels_.data(); }
    uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * Pitch(); }
    const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * Pitch(); }
    uint32_t* Pixel(int x, int y) { return reinterpret_cast<uint32_t*>(Row(y)) + x; }
    uint32_t PixelAt(int x, int y) const { return reinterpret_cast<const uint32_t*>(Row(y))[x]; }

    void Reset(int width, int height);  // zero-filled
    void Clear();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};
