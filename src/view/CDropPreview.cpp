#include "CDropPreview.h"

#include "CSolidDesign.h"
#include "RoofImagePainter.h"

using namespace irr;

namespace {

const video::SColor kPreviewColour(255, 255, 255, 0);

}  // namespace

bool CDropPreview::ShowCandy(const SHitRecord& hit, CCandyType& type) {
    bool changed = ClearBox();
    CRoofDesign* top = design_.TopDesign();
    SCandyLanding landing;
    // ClearCeiling stands first because || would skip it if changed were already true.
    if (!top || !CandyLanding(design_, hit, type, landing)) return ClearCeiling() || changed;
    // The host as it would be laid out, without joining the ceiling.
    std::unique_ptr<CHost> host = MakeLandedHost(*top, landing, type);
    host->LayoutHost();
    if (top->pixelScale > 0) host->LayoutHostPixels();
    const SIntRect cells{host->column, host->row, host->lastColumn, host->lastRow};
    const int x = host->pixelRect.left, y = host->pixelRect.top;
    if (cells.left == ceilingCells_.left && cells.top == ceilingCells_.top && cells.right == ceilingCells_.right &&
        cells.bottom == ceilingCells_.bottom && x == ceilingX_ && y == ceilingY_)
        return changed;
    // The old cells are repainted before the new preview is drawn; the other way round,
    // overlapping cells would lose it.
    ClearCeiling();
    ShowDragPreview(*top, &type, {x}, {y}, cells);
    ceilingCells_ = cells;
    ceilingX_ = x;
    ceilingY_ = y;
    return true;
}

bool CDropPreview::ShowFacility(const SHitRecord& hit, CFacilityType& type, const SFacilityDrop& drop,
                                scene::ISceneManager& scene) {
    bool changed = ClearCeiling();
    SFacilityLanding landing;
    if (!FacilityLanding(design_, hit, type, drop, landing)) return ClearBox() || changed;
    scene::ISceneNode* parent = landing.wall ? landing.wall->node : design_.roomNode;
    if (!parent) return ClearBox() || changed;
    if (box_ && boxWall_ == landing.wall && boxExtent_.MinEdge == landing.box.MinEdge &&
        boxExtent_.MaxEdge == landing.box.MaxEdge)
        return changed;
    if (!box_ || box_->getParent() != parent) {
        ClearBox();
        box_ = scene.addCubeSceneNode(1.0f, parent, -1);
        if (!box_) return changed;
        // Ours as well as the wall's: a wall node rebuilt or removed meanwhile leaves the box
        // alive until it is cleared here.
        box_->grab();
        scene.getMeshManipulator()->setVertexColors(box_->getMesh(), kPreviewColour);
        video::SMaterial& m = box_->getMaterial(0);
        m.Wireframe = true;
        m.Lighting = false;
        m.ZBuffer = video::ECFN_ALWAYS;  // never hidden by what it stands in or behind
        m.BackfaceCulling = false;
    }
    const core::vector3df extent = landing.box.getExtent();
    box_->setPosition(landing.box.getCenter());
    box_->setScale(core::vector3df(extent.X > 1 ? extent.X : 1, extent.Y > 1 ? extent.Y : 1, extent.Z > 1 ? extent.Z : 1));
    box_->updateAbsolutePosition();
    boxExtent_ = landing.box;
    boxWall_ = landing.wall;
    return true;
}

bool CDropPreview::Clear() {
    // Both calls are made before the || so that a true ceiling result cannot skip the box.
    const bool ceiling = ClearCeiling();
    const bool box = ClearBox();
    return ceiling || box;
}

bool CDropPreview::ClearCeiling() {
    if (ceilingCells_.IsEmpty()) return false;
    if (CRoofDesign* top = design_.TopDesign())
        if (!top->roofImage.IsEmpty()) RepaintRoofImage(*top, top->CellsToPixelRect(ceilingCells_));
    ceilingCells_ = SIntRect();
    return true;
}

bool CDropPreview::ClearBox() {
    if (!box_) return false;
    box_->remove();
    box_->drop();
    box_ = nullptr;
    boxWall_ = nullptr;
    return true;
}

void CDropPreview::SceneRemoved() {
    if (box_) box_->drop();
    box_ = nullptr;
    boxWall_ = nullptr;
}
