/*
 * Fills a box with the row colour, then lays the picture over it, stretched directly or through
 * DrawRotated when turned.
 */
#include "RowPicture.h"

#include "BitmapTransfer.h"
#include "DrawRotated.h"

CBitmap32 ComposeRowPicture(const CatalogImage& picture, int width, int height, int degrees,
                            uint32_t background)
{
    CBitmap32 box;
    if (width <= 0 || height <= 0)
        return box;
    box.Reset(width, height);
    FillRect(box, SRectI{0, 0, width, height}, background);
    if (picture.IsEmpty())
        return box;
    const ETransferMode mode = picture.HasAlpha() ? ETransferMode::BlendAlpha : ETransferMode::Copy;
    // The remainder keeps the sign of degrees, so 360 is added: -90 gives 270, and 450 gives 90.
    const int turn = ((degrees % 360) + 360) % 360;
    if (turn == 0)
        StretchTransfer(box, 0, 0, width, height, picture.bitmap, mode);
    else
        DrawRotated(box, SRectI{0, 0, width, height}, picture, turn);
    return box;
}
