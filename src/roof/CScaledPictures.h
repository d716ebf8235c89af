#pragma once
// Candy pictures resampled into the boxes the roof image paints them in, by type, turn and box
// size, kept with the design across repaints: a ceiling repeats the same panel at a handful of
// sizes, so each is stretched once, and every later full or partial repaint copies (or, for a
// see-through picture, blends) the part of the box that its region shows. Full and partial
// repaints thus paint the very same pixels.
#include <cstdint>
#include <map>
#include <tuple>
#include "CBitmap32.h"

class CCandyType;
class CatalogImage;

class CScaledPictures {
public:
    // Pixels kept at most: twice the design's image, so that every design keeps no more than
    // what its image costs; beyond, the kept boxes are dropped and made again as needed. A
    // single box larger than this is not kept at all (its picture is drawn straight).
    explicit CScaledPictures(long long maxPixels) : maxPixels_(maxPixels) {}
    long long MaxPixels() const { return maxPixels_; }

    // The picture turned by `rotation` and stretched into a w x h box (premultiplied when the
    // picture has an alpha channel).
    const CBitmap32& Get(CCandyType* type, const CatalogImage& picture, int rotation, int w, int h);
    void Clear();
    long long Pixels() const { return pixels_; }

private:
    // The picture's pixels take part in the key: a picture given later (or again) by the host
    // never meets a box of an earlier one.
    using Key = std::tuple<CCandyType*, const uint8_t*, int, int, int, int, int>;
    std::map<Key, CBitmap32> boxes_;
    long long pixels_ = 0;
    long long maxPixels_;
};
