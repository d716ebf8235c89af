#pragma once
// Painting of a ceiling design's roof image: background, grid lines, panels, appliances and the
// alpha byte, at a scale that keeps the larger side at about 1024 pixels. Pixel rectangles given
// here are grid pixels (a grid line lies at nearest(scale * line offset)), the coordinates of the
// items' pixel rectangles; the image's pixel (0, 0) is the pixel bounds' top-left corner.
#include <cstdint>
#include <vector>
#include "CRoofDesign.h"

class CCandyType;

// COLORREF values of the painted ceiling, as CBitmap32 pixels (0xAARRGGBB).
constexpr uint32_t kRoofBackground = 0xFF555599;   // COLORREF 0x995555
constexpr uint32_t kRoofGridPen = 0xFF808080;      // COLORREF 0x808080
constexpr uint32_t kRoofPreviewPen = 0xFFFFFF00;   // COLORREF 0x00FFFF, yellow

// Pixels per millimetre for aligned bounds whose larger side is `largerSide` millimetres.
double RoofImageScale(double largerSide);

// Sets the pixel scale (which lays out every item's pixel rectangle) and creates the image in
// the size of the pixel bounds. A design without grid bounds gets no image.
void MakeRoofImage(CRoofDesign& design);

// Paints the whole image, making it first when there is none.
void RepaintRoofImage(CRoofDesign& design);

// Repaints the part of the image inside the inclusive grid-pixel rectangle and draws nothing
// outside it; then tells the design's image listener. A design without image is painted whole.
void RepaintRoofImage(CRoofDesign& design, const SIntRect& pixels);

// Paints `type` (at its current rotation) at every combination of the column and row positions
// (grid pixels of the cells' left and top lines), with the cell rectangle's grid lines in yellow,
// inside the cell rectangle's pixel rectangle. The overlay stays in the image until that region
// is repainted again.
void ShowDragPreview(CRoofDesign& design, CCandyType* type, const std::vector<int>& columns,
                     const std::vector<int>& rows, const SIntRect& cells);

// The same, repainting the cells of `repaintCells` too (the previous preview's region, which the
// new one may no longer cover); the yellow lines and the panels stay within `cells`.
void ShowDragPreview(CRoofDesign& design, CCandyType* type, const std::vector<int>& columns,
                     const std::vector<int>& rows, const SIntRect& cells, const SIntRect& repaintCells);

// Stores the alpha value and writes it into every pixel of the image.
void SetImageAlpha(CRoofDesign& design, uint8_t alpha);
