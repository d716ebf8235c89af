/*
 * Drags a ceiling host by keeping its place at the press as the fixed reference. Each move turns
 * the pointer ray into a grid point, takes the distance from the grab point, snaps and clamps it,
 * and previews the host at that offset from the start place. Release and cancel both begin by
 * restoring the start place, so a preview never becomes the real position by itself. Release then
 * carries out the real move, reports it to the host application, fills bared cells and pushes one
 * history step.
 */
#include "CHostDrag.h"

#include <cstdio>
#include <string>
#include "CCandyType.h"
#include "CSolidDesign.h"
#include "CScenePicker.h"
#include "DragArithmetic.h"
#include "HostCalls.h"
#include "ModuleState.h"
#include "RoofImagePainter.h"

using namespace irr;

CHostDrag::CHostDrag(const SDragContext& context, CHost& host, const RPoint& grabPlan)
    : CDragState(context), host_(&host), kept_(&host), ceiling_(host.design), origin_(host.Place()),
      originLight_(LightSpotOf(host)), grabGrid_(host.design->ToGrid(grabPlan)) {}

// The room-space height of the grabbed point fixes the drag plane for the whole gesture.
CHostDrag::CHostDrag(const SDragContext& context, CHost& host, scene::ISceneManager& scene,
                     scene::ISceneNode& roomNode, const core::vector3df& grabWorld)
    : CDragState(context), host_(&host), kept_(&host), ceiling_(host.design), origin_(host.Place()),
      originLight_(LightSpotOf(host)), viaLight_(true) {
    const core::vector3df room = CScenePicker::ToNodeSpace(roomNode, grabWorld);
    plane_.MakeHorizontal(scene, roomNode, room.Y);
    // The grab point goes through the same mirroring as every later ray point, so an unmoved
    // pointer gives a distance of zero and a mirrored plan does not reverse the drag.
    grabGrid_ = ceiling_->ToGrid(PlanOfRoomPoint(room));
}

bool CHostDrag::Valid() const {
    // The pointer comparison comes first: ceiling_ is dereferenced only once it is known to be the
    // current top design.
    return Design().TopDesign() == ceiling_ && ceiling_->Holds(kept_);
}

RPoint CHostDrag::PlanOfRoomPoint(const core::vector3df& room) const {
    // Lights stand in the room's plan, which is mirrored when the plan is shown so.
    RPoint plan{room.X, room.Z};
    const CRoofDesign* top = Design().TopDesign();
    // Mirroring reflects y between the top design's bounds: with top 100 and bottom 3100, y 600
    // becomes 2600. Without a top design or with empty bounds y stays as it is.
    if (Design().invertTop && top && !top->indentedBounds.IsEmpty())
        plan.y = top->indentedBounds.top + top->indentedBounds.bottom - plan.y;
    return plan;
}

bool CHostDrag::PlanPointAt(const core::line3df& ray, RPoint& plan) const {
    if (viaLight_) {
        core::vector3df room;
        if (!plane_.Hit(ray, room)) return false;
        plan = PlanOfRoomPoint(room);
        return true;
    }
    return CScenePicker::CeilingPlanePoint(*ceiling_, ray, plan);
}

void CHostDrag::Repaint(const SIntRect& pixels) {
    if (!ceiling_->roofImage.IsEmpty() && !pixels.IsEmpty()) RepaintRoofImage(*ceiling_, pixels);
}

bool CHostDrag::Move(const core::line3df& ray) {
    RPoint plan;
    if (!PlanPointAt(ray, plan)) return false;
    const RPoint grid = ceiling_->ToGrid(plan);
    const bool freely = host_->IsPlacedFreely();
    // The raw distance is measured from the press, not from the previous move, so snapping errors
    // cannot add up: grabbed at x 1000 and now at 1160, it is 160 whatever lay between. Each axis
    // snaps with its own cell sizes.
    const RPoint snapped = {
        SnapHostDelta(origin_.placedRect.left, grid.x - grabGrid_.x, freely, ceiling_->columnSize,
                      ceiling_->specialColumns),
        SnapHostDelta(origin_.placedRect.top, grid.y - grabGrid_.y, freely, ceiling_->rowSize, ceiling_->specialRows)};
    // Past the edge the appliance stops on the ceiling's last cells.
    const RPoint delta = ClampHostDelta(*host_, origin_.placedRect, snapped);
    // The snapped and clamped delta is compared, so pointer movement that ends in the same
    // position repaints nothing.
    if (delta.x == lastDelta_.x && delta.y == lastDelta_.y) return false;
    lastDelta_ = delta;
    Repaint(host_->PreviewOffset(origin_, delta.x, delta.y));
    return true;
}

void CHostDrag::Cancel() {
    Repaint(host_->RestorePlace(origin_));
}

void CHostDrag::Release() {
    // The preview has shifted the host, so it goes back first and the real move starts from the
    // original place. The restored region is kept and joined with the moved one, so that both the
    // old and the new place are repainted.
    SIntRect region = host_->RestorePlace(origin_);
    double dx = lastDelta_.x, dy = lastDelta_.y;
    if (host_->IsPlacedFreely()) {
        if (dx == 0 && dy == 0) return Repaint(region);
        region = SIntRect::Union(region, host_->MoveByOffset(dx, dy));
    } else {
        int columns = 0, rows = 0;
        // The preview may stand at a fraction of a cell, while the release needs whole cells. If
        // both counts come out as zero, the host stays at its restored place.
        HostCellDelta(*host_, lastDelta_, columns, rows);
        // A press without a move is no move: the host application hears nothing.
        if (columns == 0 && rows == 0) return Repaint(region);
        // MoveByCells takes rows before columns, the reverse of the x, y order used elsewhere
        // here. From here on dx and dy count cells instead of grid distance, and both MoveHost and
        // the history step receive them in that unit.
        region = SIntRect::Union(region, host_->MoveByCells(rows, columns));
        dx = columns;
        dy = rows;
    }
    Repaint(region);
    const int key = host_->key;
    // On a non-zero answer the function ends here: no panels are laid and no move step is pushed.
    if (HostCall::MoveHost(key, dx, dy) != 0) return (void)Design().DeleteHost(host_);
    auto step = std::make_unique<CHostMoveStep>(Design(), *host_, origin_, originLight_, dx, dy);
    // The panels must be laid before the push, because the push gives the step away and they are
    // recorded in it.
    if (!host_->IsPlacedFreely()) LayVacatedPanels(*step);
    Design().history.Push(std::move(step));
}

SVacatedFill CHostDrag::LayVacatedPanels(CHostMoveStep& step) {
    // Both rectangles hold inclusive cell indexes, from first to last column and row.
    const SIntRect left{origin_.column, origin_.row, origin_.lastColumn, origin_.lastRow};
    const SIntRect now{host_->column, host_->row, host_->lastColumn, host_->lastRow};
    SVacatedFill fill = FillVacatedCells(*ceiling_, left, now);
    if (fill.Empty()) return fill;
    Repaint(fill.pixels);
    const int key = fill.type ? fill.type->key : 0;
    // The cells and tiles lists run in parallel: entry i of both describes the same panel.
    for (size_t i = 0; i < fill.cells.size(); ++i) {
        const SIntRect& cells = fill.cells[i];
        const std::string columns = std::to_string(ceiling_->HostColumn(cells.left)) + "," +
                                    std::to_string(ceiling_->HostColumn(cells.right));
        const std::string rows =
            std::to_string(ceiling_->HostRow(cells.top)) + "," + std::to_string(ceiling_->HostRow(cells.bottom));
        // A text names the whole block first and then each panel in it. Here the block is one
        // panel, so its range appears twice: host columns 4 to 5 give "4,5,4,5".
        const SPlaceTilesCall call{key, fill.rotation, columns + "," + columns, rows + "," + rows};
        HostCall::PlaceTiles(call.candyTypeKey, call.angle, call.columns.c_str(), call.rows.c_str());
        // The move's step takes each panel back (RemoveTiles) before it takes the move back.
        CTileChange& laid = step.LaidTiles();
        laid.Laid(fill.tiles[i]);
        laid.Finish(cells, call);
    }
    return fill;
}

SMeasurement CHostDrag::Measure() const {
    char text[96];
    if (host_->IsPlacedFreely()) {
        std::snprintf(text, sizeof text, "x %.0f mm, y %.0f mm", host_->placedRect.left - ceiling_->alignedBounds.left,
                      host_->placedRect.top - ceiling_->alignedBounds.top);
    } else {
        // The cell shown is the one under the previewed top left corner, found from the start
        // place plus the last delta and then converted to the host application's numbering.
        const int column = ceiling_->ColumnAt(origin_.placedRect.left + lastDelta_.x).index;
        const int row = ceiling_->RowAt(origin_.placedRect.top + lastDelta_.y).index;
        std::snprintf(text, sizeof text, "第 %d 列, 第 %d 行", ceiling_->HostColumn(column), ceiling_->HostRow(row));
    }
    return {text};
}
