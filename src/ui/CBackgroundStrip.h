#pragma once
// The dialog's background: the vertical colour strip of bitmap 113 (1 x 974 pixels), tiled over
// the client area.
#include <wx/bitmap.h>

class CBackgroundStrip {
public:
    // The strip; not Ok when the resource is missing or does not decode.
    static wxBitmap Load();
};
