#pragma once
// Small ceilings built by hand for the painter tests and benchmark: a rectangular outline on a
// square grid, candy types with solid or patterned pictures.
#include <cstdint>
#include <memory>
#include <vector>
#include "CCandyType.h"
#include "CRoof.h"
#include "CRoofDesign.h"

constexpr uint32_t Rgb(unsigned r, unsigned g, unsigned b)
{
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

class CPainterFixture {
public:
    // A w x h millimetre ceiling at the origin with square cells of `cell` millimetres.
    CPainterFixture(double w, double h, int cell, bool freeLayout = false, bool stripDirection = false)
    {
        roof.freeLayout = freeLayout;
        roof.stripDirection = stripDirection;
        design = std::make_unique<CRoofDesign>(&roof, nullptr);
        design->outline = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        design->columnSize = cell;
        design->rowSize = cell;
        design->UpdateDerivedOutlines();
        design->UpdateGridBounds();
    }

    // A candy type whose picture is pw x ph pixels of one colour (alpha 255, no alpha channel).
    CCandyType* SolidType(int width, int height, uint32_t colour, int pw = 40, int ph = 40)
    {
        CCandyType* t = NewType(width, height);
        t->image.bitmap.Reset(pw, ph);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x)
                *t->image.bitmap.Pixel(x, y) = colour;
        t->image.bitsPerPixel = 24;
        return t;
    }

    // Four quadrants: upper-left red, upper-right green, lower-left blue, lower-right white.
    CCandyType* QuadrantType(int width, int height, int pw = 64, int ph = 32)
    {
        CCandyType* t = NewType(width, height);
        t->image.bitmap.Reset(pw, ph);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x)
                *t->image.bitmap.Pixel(x, y) = QuadrantColour(x >= pw / 2, y >= ph / 2);
        t->image.bitsPerPixel = 24;
        return t;
    }

    static uint32_t QuadrantColour(bool right, bool bottom)
    {
        static const uint32_t colours[4] = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255),
                                            Rgb(255, 255, 255)};
        return colours[(bottom ? 2 : 0) + (right ? 1 : 0)];
    }

    // A type without picture.
    CCandyType* NewType(int width, int height)
    {
        types.push_back(std::make_unique<CCandyType>(static_cast<int>(types.size()) + 1, "t", 1, 0,
                                                     width, height, 0, true, false, nullptr, 0,
                                                     false));
        return types.back().get();
    }

    CTile* AddTile(CCandyType* type, int column, int row, int rotation = 0)
    {
        auto tile = std::make_unique<CTile>(design.get(), type);
        tile->column = column;
        tile->row = row;
        tile->width = type->width;
        tile->height = type->height;
        tile->rotation = rotation;
        return design->AddTile(std::move(tile));
    }

    // A host on the grid at (column, row); a freely placed one (strip ceiling) at the grid lines
    // of that cell.
    CHost* AddHost(CCandyType* type, int column, int row, int rotation = 0)
    {
        auto host = std::make_unique<CHost>(design.get(), type);
        host->column = column;
        host->row = row;
        host->rotation = rotation;
        host->placedRect.left = static_cast<double>(design->ColumnLine(column));
        host->placedRect.top = static_cast<double>(design->RowLine(row));
        return design->AddHost(std::move(host));
    }

    // The RGB of the image pixel at grid pixel (x, y).
    uint32_t At(int x, int y) const
    {
        return design->roofImage.PixelAt(x - design->pixelBounds.left, y - design->pixelBounds.top) |
               0xFF000000u;
    }

    // The design goes first: its items point at the types.
    CRoof roof;
    std::vector<std::unique_ptr<CCandyType>> types;
    std::unique_ptr<CRoofDesign> design;
};
