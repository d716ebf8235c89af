#include "RoofImagePainter.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>
#include "BitmapTransfer.h"
#include "CCandyType.h"
#include "CScaledPictures.h"
#include "CRoof.h"
#include "IRoofImageListener.h"

namespace {

// Neither side of the image may exceed this; a larger one can only come from broken bounds.
constexpr int kMaxImageSide = 8192;

// Where drawing goes: grid pixels are moved by the pixel bounds' top-left corner onto the image,
// and nothing is drawn outside the clip (image pixels, right and bottom exclusive).
struct SCanvas {
    CBitmap32& image;
    int originX;
    int originY;
    SRectI clip;
    CScaledPictures* scaled = nullptr;  // the design's, when it has one
};

// A candy type previewed at cell positions while the user drags it.
struct SDragPreview {
    CCandyType* type;
    const std::vector<int>& columns;
    const std::vector<int>& rows;
    const SIntRect& cells;
};

CScaledPictures& ScaledPicturesOf(CRoofDesign& design)
{
    if (!design.scaledPictures) {
        const long long image = static_cast<long long>(design.roofImage.Width()) * design.roofImage.Height();
        design.scaledPictures = std::make_unique<CScaledPictures>(std::max(2 * image, 4096LL));
    }
    return *design.scaledPictures;
}

SCanvas WholeImage(CRoofDesign& design)
{
    CBitmap32& image = design.roofImage;
    return {image, design.pixelBounds.left, design.pixelBounds.top,
            {0, 0, image.Width(), image.Height()}};
}

// The canvas clipped to an inclusive grid-pixel rectangle that lies on the image.
SCanvas ClippedTo(CRoofDesign& design, const SIntRect& pixels)
{
    SCanvas canvas = WholeImage(design);
    const SRectI wanted = {pixels.left - canvas.originX, pixels.top - canvas.originY,
                           pixels.right - canvas.originX + 1, pixels.bottom - canvas.originY + 1};
    canvas.clip = {std::max(wanted.left, 0), std::max(wanted.top, 0),
                   std::min(wanted.right, canvas.clip.right),
                   std::min(wanted.bottom, canvas.clip.bottom)};
    return canvas;
}

// A rectangle in grid pixels, right and bottom exclusive, as image pixels.
SRectI ToImage(const SCanvas& canvas, int left, int top, int right, int bottom)
{
    return {left - canvas.originX, top - canvas.originY, right - canvas.originX,
            bottom - canvas.originY};
}

SIntRect Intersection(const SIntRect& a, const SIntRect& b)
{
    SIntRect r;
    r.left = std::max(a.left, b.left), r.top = std::max(a.top, b.top);
    r.right = std::min(a.right, b.right), r.bottom = std::min(a.bottom, b.bottom);
    return r;
}

int ColumnPixel(const CRoofDesign& design, int i)
{
    return Nearest(design.pixelScaleX * static_cast<double>(design.ColumnLine(i)));
}

int RowPixel(const CRoofDesign& design, int j)
{
    return Nearest(design.pixelScaleY * static_cast<double>(design.RowLine(j)));
}

// One-pixel pen lines of every column and row line of the inclusive cell rectangle; a line's end
// point is not drawn.
void DrawGridLines(const CRoofDesign& design, SCanvas& canvas, const SIntRect& cells, uint32_t pen)
{
    if (cells.IsEmpty())
        return;
    const int top = RowPixel(design, cells.top), bottom = RowPixel(design, cells.bottom + 1);
    const int left = ColumnPixel(design, cells.left), right = ColumnPixel(design, cells.right + 1);
    for (long long i = cells.left; i <= static_cast<long long>(cells.right) + 1; ++i) {
        const int x = ColumnPixel(design, static_cast<int>(i));
        FillRect(canvas.image, ToImage(canvas, x, top, x + 1, bottom), pen, &canvas.clip);
    }
    for (long long j = cells.top; j <= static_cast<long long>(cells.bottom) + 1; ++j) {
        const int y = RowPixel(design, static_cast<int>(j));
        FillRect(canvas.image, ToImage(canvas, left, y, right, y + 1), pen, &canvas.clip);
    }
}

// The picture turned by `rotation` into (x, y, w, h) in image pixels; the rectangle already has
// the turned picture's proportions.
void TransferPicture(SCanvas& canvas, const CatalogImage& picture, int rotation, int x, int y, int w,
                     int h)
{
    // A picture with an alpha channel lets the ceiling show through its transparent parts, turned
    // or not; others are copied.
    const ETransferMode mode = picture.HasAlpha() ? ETransferMode::BlendAlpha : ETransferMode::Copy;
    // Where the picture's upper-left, upper-right and lower-left corners land. For the half turn
    // the corners are the rectangle's own corners, so the turned picture covers exactly the
    // pixels the unturned one would (the inclusive-pixel form of those points, one less on both
    // axes, would shift it one pixel up and left, over the grid line).
    switch (((rotation % 360) + 360) % 360) {
    case 90:
        ParallelogramTransfer(canvas.image, {x + w, y}, {x + w, y + h}, {x, y}, picture.bitmap,
                              mode, &canvas.clip);
        break;
    case 180:
        ParallelogramTransfer(canvas.image, {x + w, y + h}, {x, y + h}, {x + w, y},
                              picture.bitmap, mode, &canvas.clip);
        break;
    case 270:
        ParallelogramTransfer(canvas.image, {x, y + h}, {x, y}, {x + w, y + h}, picture.bitmap,
                              mode, &canvas.clip);
        break;
    default:
        StretchTransfer(canvas.image, x, y, w, h, picture.bitmap, mode, &canvas.clip);
        break;
    }
}

}  // namespace

const CBitmap32& CScaledPictures::Get(CCandyType* type, const CatalogImage& picture, int rotation, int w, int h)
{
    const Key key(type, picture.bitmap.Bits(), picture.Width(), picture.Height(), ((rotation % 360) + 360) % 360, w, h);
    auto found = boxes_.find(key);
    if (found != boxes_.end())
        return found->second;
    const long long size = static_cast<long long>(w) * h;
    if (pixels_ + size > maxPixels_)
        Clear();
    CBitmap32& box = boxes_[key];
    box.Reset(w, h);
    std::memset(box.Bits(), 0, static_cast<size_t>(box.Pitch()) * h);  // see-through pictures blend onto nothing
    pixels_ += size;
    SCanvas canvas = {box, 0, 0, {0, 0, w, h}};
    TransferPicture(canvas, picture, rotation, 0, 0, w, h);
    return box;
}

void CScaledPictures::Clear()
{
    boxes_.clear();
    pixels_ = 0;
}

namespace {

// The whole picture of `type`, turned by `rotation`, into (x, y, w, h) in grid pixels; the
// rectangle already has the turned picture's proportions.
void DrawPicture(SCanvas& canvas, CCandyType* type, int rotation, int x, int y, int w, int h)
{
    if (type == nullptr || w <= 0 || h <= 0)
        return;
    const CatalogImage& picture = type->GetImage();
    if (picture.IsEmpty())
        return;
    x -= canvas.originX;
    y -= canvas.originY;
    const SRectI& clip = canvas.clip;
    // Nothing to do (and nothing to resample) for a picture wholly outside the region.
    if (static_cast<long long>(x) + w <= clip.left || x >= clip.right ||
        static_cast<long long>(y) + h <= clip.top || y >= clip.bottom)
        return;
    // A box larger than twice the image can only come from a panel far larger than the ceiling;
    // it is drawn straight, clipped, rather than resampled whole.
    if (canvas.scaled == nullptr || static_cast<long long>(w) * h > canvas.scaled->MaxPixels()) {
        TransferPicture(canvas, picture, rotation, x, y, w, h);
        return;
    }
    // The part of the picture's box that the region shows: copied when opaque, blended over
    // what lies under it when see-through.
    const CBitmap32& box = canvas.scaled->Get(type, picture, rotation, w, h);
    DrawBitmap(canvas.image, x, y, box, picture.HasAlpha() ? ETransferMode::BlendAlpha : ETransferMode::Copy,
               &clip);
}

// Panels are inset by one pixel at the top and left, where the grid lines run, except that a
// strip ceiling's strips run on without a gap at the edge across their direction.
void InsetEdges(const CRoofDesign& design, bool& insetLeft, bool& insetTop)
{
    insetLeft = insetTop = true;
    if (design.roof != nullptr && design.roof->freeLayout) {
        if (design.roof->stripDirection)
            insetTop = false;
        else
            insetLeft = false;
    }
}

void DrawTile(const CRoofDesign& design, SCanvas& canvas, const CTile& tile)
{
    bool insetLeft, insetTop;
    InsetEdges(design, insetLeft, insetTop);
    const SIntRect& p = tile.pixelRect;
    const int x = insetLeft ? p.left + 1 : p.left;
    const int y = insetTop ? p.top + 1 : p.top;
    DrawPicture(canvas, tile.type, tile.rotation, x, y, p.right - x + 1, p.bottom - y + 1);
}

// Appliances always keep the grid line free.
void DrawHost(SCanvas& canvas, const CHost& host)
{
    const SIntRect& p = host.pixelRect;
    DrawPicture(canvas, host.type, host.rotation, p.left + 1, p.top + 1, p.right - p.left,
                p.bottom - p.top);
}

// visible: the cells under the repainted region; lines of other cells would be clipped away.
void DrawDragPreview(const CRoofDesign& design, SCanvas& canvas, const SDragPreview& preview,
                     const SIntRect& visible)
{
    if (preview.type == nullptr)
        return;
    const int rotation = preview.type->GetRotation();
    int w = Nearest(design.pixelScaleX * preview.type->width);
    int h = Nearest(design.pixelScaleY * preview.type->height);
    if (rotation % 180 != 0)
        std::swap(w, h);
    DrawGridLines(design, canvas, Intersection(preview.cells, visible), kRoofPreviewPen);
    bool insetLeft, insetTop;
    InsetEdges(design, insetLeft, insetTop);
    for (int top : preview.rows)
        for (int left : preview.columns) {
            const int x = insetLeft ? left + 1 : left;
            const int y = insetTop ? top + 1 : top;
            DrawPicture(canvas, preview.type, rotation, x, y, left + w - x, top + h - y);
        }
}

bool Intersects(const SIntRect& a, const SIntRect& b)
{
    return !(a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top);
}

// Writes the alpha byte of every pixel inside the rectangle (image pixels, exclusive).
void WriteAlpha(CBitmap32& image, const SRectI& r, uint8_t alpha)
{
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* p = image.Row(y) + 4 * r.left + 3;
        for (int x = r.left; x < r.right; ++x, p += 4)
            *p = alpha;
    }
}

void Tell(CRoofDesign& design, const SRectI& r)
{
    if (design.imageListener == nullptr || r.IsEmpty())
        return;
    SIntRect pixels;
    pixels.left = r.left, pixels.top = r.top, pixels.right = r.right - 1, pixels.bottom = r.bottom - 1;
    design.imageListener->RoofImageChanged(design, pixels);
}

// The part of an inclusive grid-pixel rectangle that lies on the image; empty when none does.
SIntRect OnImage(const CRoofDesign& design, const SIntRect& pixels)
{
    const SIntRect& b = design.pixelBounds;
    SIntRect r;
    r.left = std::max(pixels.left, b.left);
    r.top = std::max(pixels.top, b.top);
    r.right = static_cast<int>(std::min<long long>(pixels.right, static_cast<long long>(b.left) + design.roofImage.Width() - 1));
    r.bottom = static_cast<int>(std::min<long long>(pixels.bottom, static_cast<long long>(b.top) + design.roofImage.Height() - 1));
    return r;
}

// The partial repaint of P, with the drag preview drawn between panels and appliances.
void RepaintRegion(CRoofDesign& design, const SIntRect& wanted, const SDragPreview* preview)
{
    if (design.roofImage.IsEmpty()) {
        RepaintRoofImage(design);
        return;
    }
    // Only the part on the image can change, and only its cells need looking at.
    const SIntRect pixels = OnImage(design, wanted);
    if (pixels.IsEmpty())
        return;
    SCanvas canvas = ClippedTo(design, pixels);
    canvas.scaled = &ScaledPicturesOf(design);
    // Every repaint writes the alpha value; outside P it is already there unless the value was
    // changed without SetImageAlpha, which the first pixel tells.
    const bool stale = design.roofImage.Bits()[3] != design.imageAlpha;
    FillRect(canvas.image, canvas.clip, kRoofBackground);

    // Grid lines of the cells under P, but only those of the design's own grid, so that the
    // region looks exactly as a full repaint paints it.
    const SIntRect cells = design.PixelCellRect(pixels);
    DrawGridLines(design, canvas, Intersection(cells, design.cellRect), kRoofGridPen);

    // Panels in design order, so that overlapping ones stack as in a full repaint; the pixel
    // test also finds a panel whose rounded edge reaches into a cell next to its own.
    for (const auto& tile : design.tiles)
        if (Intersects(tile->pixelRect, pixels))
            DrawTile(design, canvas, *tile);
    if (preview != nullptr)
        DrawDragPreview(design, canvas, *preview, cells);
    for (const auto& host : design.hosts)
        if (Intersects(host->pixelRect, pixels))
            DrawHost(canvas, *host);

    const SRectI whole = {0, 0, design.roofImage.Width(), design.roofImage.Height()};
    WriteAlpha(design.roofImage, stale ? whole : canvas.clip, design.imageAlpha);
    Tell(design, stale ? whole : canvas.clip);
}

}  // namespace

double RoofImageScale(double largerSide)
{
    return largerSide * 0.24 <= 1024.0 ? 0.24 : 1024.0 / largerSide;
}

void MakeRoofImage(CRoofDesign& design)
{
    design.roofImage.Clear();
    design.scaledPictures.reset();  // boxes of the old scale, kept against the old image's size
    if (design.alignedBounds.IsEmpty())
        return;
    const double larger = std::max(design.alignedBounds.Width(), design.alignedBounds.Height());
    // A very large ceiling shares one pixel budget over all its images (the roof's factor).
    const double factor = design.roof != nullptr ? design.roof->imageScaleFactor : 1.0;
    design.SetPixelScale(RoofImageScale(larger) * factor);
    const SIntRect& b = design.pixelBounds;
    const long long width = static_cast<long long>(b.right) - b.left + 1;
    const long long height = static_cast<long long>(b.bottom) - b.top + 1;
    if (b.IsEmpty() || width > kMaxImageSide || height > kMaxImageSide)
        return;
    design.roofImage.Reset(static_cast<int>(width), static_cast<int>(height));
}

void RepaintRoofImage(CRoofDesign& design)
{
    if (design.roofImage.IsEmpty())
        MakeRoofImage(design);
    if (design.roofImage.IsEmpty())
        return;
    SCanvas canvas = WholeImage(design);
    canvas.scaled = &ScaledPicturesOf(design);
    FillRect(canvas.image, canvas.clip, kRoofBackground);
    DrawGridLines(design, canvas, design.cellRect, kRoofGridPen);
    for (const auto& tile : design.tiles)
        DrawTile(design, canvas, *tile);
    for (const auto& host : design.hosts)
        DrawHost(canvas, *host);
    WriteAlpha(canvas.image, canvas.clip, design.imageAlpha);
    Tell(design, canvas.clip);
}

void RepaintRoofImage(CRoofDesign& design, const SIntRect& pixels)
{
    RepaintRegion(design, pixels, nullptr);
}

void ShowDragPreview(CRoofDesign& design, CCandyType* type, const std::vector<int>& columns,
                     const std::vector<int>& rows, const SIntRect& cells)
{
    if (design.roofImage.IsEmpty())
        RepaintRoofImage(design);
    if (design.roofImage.IsEmpty() || cells.IsEmpty())
        return;
    const SDragPreview preview = {type, columns, rows, cells};
    RepaintRegion(design, design.CellsToPixelRect(cells), &preview);
}

void ShowDragPreview(CRoofDesign& design, CCandyType* type, const std::vector<int>& columns,
                     const std::vector<int>& rows, const SIntRect& cells, const SIntRect& repaintCells)
{
    if (design.roofImage.IsEmpty())
        RepaintRoofImage(design);
    const SIntRect region = SIntRect::Union(cells, repaintCells);
    if (design.roofImage.IsEmpty() || region.IsEmpty())
        return;
    const SDragPreview preview = {type, columns, rows, cells};
    RepaintRegion(design, design.CellsToPixelRect(region), cells.IsEmpty() ? nullptr : &preview);
}

void SetImageAlpha(CRoofDesign& design, uint8_t alpha)
{
    design.imageAlpha = alpha;
    const SRectI whole = {0, 0, design.roofImage.Width(), design.roofImage.Height()};
    WriteAlpha(design.roofImage, whole, alpha);
    Tell(design, whole);
}
