#pragma once
// The size every picture decoder refuses beyond, checked from the header before any pixels are
// allocated: a catalog picture is a thumbnail or a texture, and a hostile header must not make
// us allocate gigabytes.

const long long kMaxPicturePixels = 1LL << 26;
// No side longer than this: the formats we read allow 65535 at most, and so does stb_image here.
const long long kMaxPictureSide = 1LL << 16;

inline bool PictureSizeAllowed(long long width, long long height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}
