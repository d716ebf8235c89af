/*
 * Keeps the dimensions and the pixel buffer in step: a non-positive width or height leaves an
 * empty bitmap with both dimensions zero.
 */
#include "CBitmap32.h"

CBitmap32::CBitmap32(int width, int height) { Reset(width, height); }

void CBitmap32::Reset(int width, int height)
{
    if (width <= 0 || height <= 0) {
        Clear();
        return;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

void CBitmap32::Clear()
{
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    pixels_.shrink_to_fit();
}
