#pragma once
// Draws a whole catalog picture into a rectangle that is already sized for the turned picture,
// turned by 0, 90, 180 or 270 degrees (90 is a quarter turn clockwise on screen).
#include "BitmapTransfer.h"
#include "CatalogImage.h"

// Other angles draw nothing. An empty picture draws nothing.
void DrawRotated(CBitmap32& dst, const SRectI& rect, const CatalogImage& picture, int degrees,
                 const SRectI* clip = nullptr);
