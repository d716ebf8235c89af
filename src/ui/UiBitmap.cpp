/*
 * Copies pixels into a new wxImage, from which the bitmap is made; an empty picture gives an
 * invalid wx object.
 */
#include "UiBitmap.h"

wxImage WxImageFromBitmap32(const CBitmap32& picture)
{
    if (picture.IsEmpty())
        return wxImage();
    // Clearing is skipped because the loops write each pixel; rgb runs on across rows, as wxImage
    // data has no row padding.
    wxImage image(picture.Width(), picture.Height(), false);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < picture.Height(); ++y) {
        const uint8_t* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x, rgb += 3) {
            rgb[0] = row[x * 4 + 2];
            rgb[1] = row[x * 4 + 1];
            rgb[2] = row[x * 4 + 0];
        }
    }
    return image;
}

wxBitmap WxBitmapFromBitmap32(const CBitmap32& picture)
{
    if (picture.IsEmpty())
        return wxBitmap();
    return wxBitmap(WxImageFromBitmap32(picture));
}
