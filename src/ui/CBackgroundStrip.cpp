/*
 * Decodes the dialog's background picture from the program's own resources, giving an empty
 * wxBitmap when reading or decoding fails.
 */
#include "CBackgroundStrip.h"

#include "CatalogImage.h"
#include "Resources.h"
#include "UiBitmap.h"

wxBitmap CBackgroundStrip::Load()
{
    const SResource bytes = ReadOwnResource("BITMAP", 113);
    if (!bytes)
        return wxBitmap();
    CatalogImage picture;
    if (!DecodePicture(bytes.data, static_cast<int>(bytes.size), picture))
        return wxBitmap();
    return WxBitmapFromBitmap32(picture.bitmap);
}
