#pragma once
// The common part of a ceiling product placed on a ceiling design: a panel (CTile) or an
// appliance (CHost).
#include "RGeometry.h"

class CCandyType;
class CRoofDesign;

class CCandy {
public:
    CCandy(CRoofDesign* design, CCandyType* type) : design(design), type(type) {}

    // Extent along grid x and y: (width, height) at rotation 0 or 180, swapped at 90 or 270.
    static double AlongX(int rotation, double width, double height);
    static double AlongY(int rotation, double width, double height);

    CRoofDesign* design;  // the owning design
    CCandyType* type;     // catalog row, not owned
    int column = 2147483647;  // absolute cell of the top-left corner
    int row = 2147483647;
    int lastColumn = -2147483647 - 1;  // last covered cell, inclusive
    int lastRow = -2147483647 - 1;
    RRect placedRect;   // grid space
    SIntRect pixelRect;  // roof-image pixels, inclusive
    int rotation = 0;    // 0, 90, 180 or 270
};
