#pragma once
// Told whenever pixels of a design's roof image were painted, so that whoever shows the image
// (the ceiling node's texture) can refresh the changed part. The roof layer knows nothing of the
// engine; the scene sets CRoofDesign::imageListener while it shows the design.
#include "RGeometry.h"

class CRoofDesign;

class IRoofImageListener {
public:
    virtual ~IRoofImageListener() = default;

    // pixels: the changed rectangle in image pixels (row 0 at the top), inclusive, already
    // inside the image; the whole image after a full repaint or an alpha change.
    virtual void RoofImageChanged(CRoofDesign& design, const SIntRect& pixels) = 0;
};
