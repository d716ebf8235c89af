#include "DrawRotated.h"

void DrawRotated(CBitmap32& dst, const SRectI& rect, const CatalogImage& picture, int degrees,
                 const SRectI* clip)
{
    if (picture.IsEmpty())
        return;
    // Where the picture's upper-left, upper-right and lower-left corners land.
    SPointI ul, ur, ll;
    switch (degrees) {
    case 0:
        ul = {rect.left, rect.top}, ur = {rect.right, rect.top}, ll = {rect.left, rect.bottom};
        break;
    case 90:
        ul = {rect.right, rect.top}, ur = {rect.right, rect.bottom}, ll = {rect.left, rect.top};
        break;
    case 180:
        ul = {rect.right, rect.bottom}, ur = {rect.left, rect.bottom}, ll = {rect.right, rect.top};
        break;
    case 270:
        ul = {rect.left, rect.bottom}, ur = {rect.left, rect.top}, ll = {rect.right, rect.bottom};
        break;
    default:
        return;
    }
    // A picture with an alpha channel keeps its transparent parts see-through in the list.
    const ETransferMode mode = picture.HasAlpha() ? ETransferMode::BlendAlpha : ETransferMode::Copy;
    ParallelogramTransfer(dst, ul, ur, ll, picture.bitmap, mode, clip);
}
