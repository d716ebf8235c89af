#pragma once
// The picture of one catalog row: the entry's picture stretched into a w x h box (sides
// already swapped for a quarter turn), turned by the entry's rotation, over the row colour.
#include <cstdint>
#include "CBitmap32.h"
#include "CatalogImage.h"

// background is 0xAARRGGBB. A picture with an alpha channel is blended by it, others copied.
// An empty picture leaves the box in the background colour.
CBitmap32 ComposeRowPicture(const CatalogImage& picture, int width, int height, int degrees,
                            uint32_t background);
