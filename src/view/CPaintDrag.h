#pragma once
// Drag kind 2: ceiling panels of the selected product painted over a block of cells. The press
// cell and the current cell span the block; whole panels cover it from its lower ends. Every
// change of the current cell previews exactly the panels the release will make; the release
// replaces the tiles under the block, repaints and tells the host application through
// PlaceTiles.
#include <vector>
#include "CDragState.h"
#include "DragArithmetic.h"

class CCandyType;
class CRoofDesign;

class CPaintDrag : public CDragState {
public:
    CPaintDrag(const SDragContext& context, CRoofDesign& ceiling, CCandyType& type, int column, int row);
    ~CPaintDrag() override;

    int Kind() const override { return 2; }
    bool Valid() const override;
    bool Move(const irr::core::line3df& ray) override;
    void Release() override;
    void Cancel() override;
    SMeasurement Measure() const override;

    const SPaintSpan& Columns() const { return columns_; }
    const SPaintSpan& Rows() const { return rows_; }
    // The PlaceTiles texts of the current block: "first,last" then ",first,last" per panel,
    // in the host application's cells.
    std::string ColumnText() const;
    std::string RowText() const;

private:
    void Preview(const SIntRect& previous);
    SIntRect SpanCells() const;
    void RestoreRotation();

    CRoofDesign* ceiling_;
    CCandyType* type_;
    int pressColumn_, pressRow_;
    int lastColumn_, lastRow_;
    SPaintSpan columns_, rows_;
    SIntRect paintingCells_;  // the region the preview last painted
    int savedRotation_ = 0;
    bool rotationAdjusted_ = false;
};
