/*
 * Paints a block of panels between the press cell and the current cell. PaintSpans turns the two
 * cells into a column span and a row span, and these spans drive the preview, the measurement, the
 * tiles made at release and the texts sent to the host application. During the stroke only the
 * image changes; Release replaces the tiles, sends the call and pushes a step unless nothing
 * changed. On a free-layout ceiling the shared product is turned for the stroke, and its rotation
 * has to be given back however the drag ends.
 */
#include "CPaintDrag.h"

#include <algorithm>
#include <cstdio>
#include "CCandyType.h"
#include "CSolidDesign.h"
#include "CeilingSteps.h"
#include "CScenePicker.h"
#include "DesignLimits.h"
#include "HostCalls.h"
#include "ModuleState.h"
#include "RoofImagePainter.h"

using namespace irr;

namespace {

// A strip ceiling lays its panels along one direction: the product turns to it for the stroke.
int StripRotation(const CRoof& roof, const CCandyType& type) {
    // The two flags decide whether the product must lie across or straight. If they differ, 0 and
    // 180 become 90; if they agree, 90 and 270 become 0. A rotation that already fits is kept, so
    // 270 stays 270 when they differ.
    const int r = type.GetRotation();
    if (roof.stripDirection != type.stripSizeFromWidth) return r == 0 || r == 180 ? 90 : r;
    return r == 90 || r == 270 ? 0 : r;
}

// Columns 2 to 5 with hops 2-3 and 4-5 and an offset of 1 give "3,6,3,4,5,6".
std::string SpanText(const SPaintSpan& span, int offset) {
    std::string text = std::to_string(span.first + offset) + "," + std::to_string(span.last + offset);
    for (const SPaintHop& hop : span.hops)
        text += "," + std::to_string(hop.first + offset) + "," + std::to_string(hop.last + offset);
    return text;
}

}  // namespace

CPaintDrag::CPaintDrag(const SDragContext& context, CRoofDesign& ceiling, CCandyType& type, int column, int row)
    : CDragState(context), ceiling_(&ceiling), type_(&type), pressColumn_(column), pressRow_(row),
      lastColumn_(column), lastRow_(row) {
    // The turn is written into the product itself and comes before PaintSpans and Preview, which
    // are both handed that product.
    if (ceiling.roof && ceiling.roof->freeLayout) {
        savedRotation_ = type.rotation;
        rotationAdjusted_ = true;
        type.rotation = StripRotation(*ceiling.roof, type);
    }
    PaintSpans(*ceiling_, *type_, pressColumn_, pressRow_, column, row, columns_, rows_);
    // Nothing has been previewed yet, so the previous region is empty.
    Preview(SIntRect());
}

CPaintDrag::~CPaintDrag() {
    RestoreRotation();
}

void CPaintDrag::RestoreRotation() {
    // The flag makes the restore happen once. Release and Cancel restore early and the destructor
    // calls this again; without the flag, that late call could overwrite a rotation set in
    // between.
    if (!rotationAdjusted_) return;
    rotationAdjusted_ = false;
    type_->rotation = savedRotation_;
}

bool CPaintDrag::Valid() const {
    return Design().TopDesign() == ceiling_;
}

// The rectangle is inclusive at both ends, and stays at its default when either span is empty.
SIntRect CPaintDrag::SpanCells() const {
    SIntRect cells;
    if (columns_.Empty() || rows_.Empty()) return cells;
    cells.left = columns_.first;
    cells.top = rows_.first;
    cells.right = columns_.last;
    cells.bottom = rows_.last;
    return cells;
}

void CPaintDrag::Preview(const SIntRect& previous) {
    std::vector<int> xs, ys;
    // Each panel contributes the grid line of its first cell, scaled to image pixels.
    for (const SPaintHop& hop : columns_.hops) xs.push_back(Nearest(ceiling_->pixelScaleX * ceiling_->ColumnLine(hop.first)));
    for (const SPaintHop& hop : rows_.hops) ys.push_back(Nearest(ceiling_->pixelScaleY * ceiling_->RowLine(hop.first)));
    const SIntRect cells = SpanCells();
    ShowDragPreview(*ceiling_, type_, xs, ys, cells, previous);
    // Remembered so that the next preview, a cancel or the release can also deal with the area
    // painted now.
    paintingCells_ = cells;
}

bool CPaintDrag::Move(const core::line3df& ray) {
    RPoint plan;
    if (!CScenePicker::CeilingPlanePoint(*ceiling_, ray, plan)) return false;
    const RPoint grid = ceiling_->ToGrid(plan);
    // Beyond the ceiling the stroke stays at its edge cell, so a pointer out there changes nothing.
    const SIntRect& cells = ceiling_->cellRect;
    int column = ceiling_->ColumnAt(grid.x).index;
    int row = ceiling_->RowAt(grid.y).index;
    // std::clamp needs a lower bound no greater than the upper one, so an empty cell rectangle is
    // left out.
    if (!cells.IsEmpty()) {
        column = std::clamp(column, cells.left, cells.right);
        row = std::clamp(row, cells.top, cells.bottom);
    }
    if (column == lastColumn_ && row == lastRow_) return false;
    lastColumn_ = column;
    lastRow_ = row;
    PaintSpans(*ceiling_, *type_, pressColumn_, pressRow_, column, row, columns_, rows_);
    Preview(paintingCells_);
    return true;
}

void CPaintDrag::Cancel() {
    // The region is copied before the members are cleared, because the repaint still needs it.
    // Release also comes here for an empty or refused stroke.
    const SIntRect painted = paintingCells_;
    columns_ = rows_ = SPaintSpan();
    paintingCells_ = SIntRect();
    if (!painted.IsEmpty()) RepaintRoofImage(*ceiling_, ceiling_->CellsToPixelRect(painted));
    RestoreRotation();
}

void CPaintDrag::Release() {
    const SIntRect cells = SpanCells();
    if (cells.IsEmpty()) return Cancel();
    const std::vector<CTile*> replaced = ceiling_->CollectTiles(cells);
    // A ceiling with more panels than a design may hold would be refused when the host hands
    // it back: such a stroke (only a huge hall painted at once can be one) stores nothing.
    const size_t painted = columns_.hops.size() * rows_.hops.size();
    // Replaced panels are subtracted first: 500 in the tree, 20 replaced and 30 painted count as
    // 510. The check runs before any tile is taken out, so a refusal only has to clear the
    // preview.
    if (ceiling_->PanelsInTree() - replaced.size() + painted > DesignLimits::kMaxPanels) {
        View().GestureRefused("这一笔铺设 " + std::to_string(painted) + " 块扣板后，吊顶的扣板会超过一个设计最多的 " +
                                      std::to_string(DesignLimits::kMaxPanels) + " 块，所以没有铺设。请分几次铺设较小的区域。");
        return Cancel();
    }
    // The repaint covers the new block, the last preview and the area of every panel taken out.
    SIntRect pixels = ceiling_->CellsToPixelRect(SIntRect::Union(cells, paintingCells_));
    auto change = std::make_unique<CTileChange>(*ceiling_);
    for (CTile* tile : replaced) pixels = SIntRect::Union(pixels, change->TakeOut(tile));
    // One panel is made for each crossing of a row hop and a column hop: 2 row hops and 3 column
    // hops give 6 panels.
    for (const SPaintHop& row : rows_.hops)
        for (const SPaintHop& column : columns_.hops) {
            auto tile = std::make_unique<CTile>(ceiling_, type_);
            tile->rotation = type_->GetRotation();
            tile->column = column.first;
            tile->row = row.first;
            tile->width = type_->width;
            tile->height = type_->height;
            change->Laid(ceiling_->AddTile(std::move(tile)));
        }
    paintingCells_ = SIntRect();
    RepaintRoofImage(*ceiling_, pixels);
    // The texts and the angle are read before RestoreRotation, so the host application and the
    // step get the rotation the panels were really laid with.
    const std::string columnText = ColumnText(), rowText = RowText();
    const int key = type_->key, angle = type_->GetRotation();
    RestoreRotation();
    HostCall::PlaceTiles(key, angle, columnText.c_str(), rowText.c_str());
    change->Finish(cells, {key, angle, columnText, rowText});
    // Panels laid over the same panels make no step (and the ceiling keeps its own objects).
    if (change->ChangesNothing()) return change->KeepOriginals();
    // Cell bounds are inclusive, hence the + 1: columns 4 to 6 are 3 wide.
    Design().history.Push(std::make_unique<CPaintStep>(std::move(change), cells.right - cells.left + 1,
                                                       cells.bottom - cells.top + 1));
}

std::string CPaintDrag::ColumnText() const {
    // One offset serves the whole span, which relies on the host application's numbers differing
    // from the cell indexes by a constant.
    return SpanText(columns_, ceiling_->HostColumn(0));
}

std::string CPaintDrag::RowText() const {
    return SpanText(rows_, ceiling_->HostRow(0));
}

SMeasurement CPaintDrag::Measure() const {
    // After a cancel the spans are empty and there is no text to show.
    if (columns_.Empty() || rows_.Empty()) return {};
    char text[64];
    std::snprintf(text, sizeof text, "%d × %d 格", columns_.last - columns_.first + 1, rows_.last - rows_.first + 1);
    return {text};
}
