#pragma once
// Picture transfers into a CBitmap32, done with pixman: stretched copies (area-averaging when a
// picture shrinks, like GDI's HALFTONE mode), parallelogram transfers for quarter turns (the
// three points are where the source's upper-left, upper-right and lower-left corners land, as
// GDI's PlgBlt takes them), solid fills. Every operation is clipped to the destination and, when
// given, to a clip rectangle.
#include <cstdint>
#include "CBitmap32.h"

struct SPointI {
    int x = 0, y = 0;
};

// left/top inclusive, right/bottom exclusive.
struct SRectI {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

enum class ETransferMode {
    Copy,        // source pixels replace the destination (alpha included)
    BlendAlpha,  // source blended over the destination by its own alpha
};

void FillRect(CBitmap32& dst, const SRectI& rect, uint32_t argb, const SRectI* clip = nullptr);

// The whole of src stretched into the rectangle (x, y, w, h).
void StretchTransfer(CBitmap32& dst, int x, int y, int w, int h, const CBitmap32& src,
                     ETransferMode mode, const SRectI* clip = nullptr);

void ParallelogramTransfer(CBitmap32& dst, SPointI upperLeft, SPointI upperRight, SPointI lowerLeft,
                           const CBitmap32& src, ETransferMode mode, const SRectI* clip = nullptr);

// src at (x, y) of dst without scaling: copied, or blended over dst when src holds premultiplied
// pixels with alpha (as a BlendAlpha transfer into a cleared bitmap leaves them).
void DrawBitmap(CBitmap32& dst, int x, int y, const CBitmap32& src, ETransferMode mode,
                const SRectI* clip = nullptr);
