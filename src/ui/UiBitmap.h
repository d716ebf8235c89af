#pragma once
// Bridges the catalog's 32-bit pictures (B, G, R, A top-down) to wx bitmaps.
#include <wx/bitmap.h>
#include <wx/image.h>
#include "CBitmap32.h"

// RGB only: the alpha bytes are dropped (the pictures are composed onto their background first).
wxImage WxImageFromBitmap32(const CBitmap32& picture);
wxBitmap WxBitmapFromBitmap32(const CBitmap32& picture);
