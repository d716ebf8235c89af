/*
 * Slides an opening along its wall by adding the pointer's distance from the grab point to the
 * position saved at the press. Ray moves and pixel moves both end in MoveToWallPoint, which
 * changes the opening at once, so Measure and Release read its live position. Release either
 * records the change or deletes the opening, depending on how much of it still lies on the wall;
 * Cancel writes the saved position back.
 */
#include "COpeningDrag.h"

#include <algorithm>
#include <cstdio>
#include "CScenePicker.h"
#include "CSolidDesign.h"
#include "RoomEdits.h"

using namespace irr;

COpeningDrag::COpeningDrag(const SDragContext& context, CFlatFacility& flat, const RPoint& grab)
    : CDragState(context), flat_(&flat), kept_(&flat), wall_(flat.wall), grab_(grab), saved_{flat.x, flat.y} {}

bool COpeningDrag::Valid() const {
    // The design must still hold the opening before its wall pointer may be read. An opening that
    // now belongs to another wall also ends the drag.
    return Design().Holds(kept_) && flat_->wall == wall_;
}

bool COpeningDrag::WallPoint(const core::line3df& ray, core::vector3df& local) const {
    return wall_->node && CScenePicker::RayHitInNodeSpace(*wall_->node, wall_->selectors[1], ray, local);
}

bool COpeningDrag::Move(const core::line3df& ray) {
    core::vector3df local;
    if (!WallPoint(ray, local)) return false;
    return MoveToWallPoint(local.X, local.Y);
}

bool COpeningDrag::MoveTo(int x, int y) {
    // Seen in perspective, a pointer moved sideways meets the wall higher or lower: the place
    // along the wall follows the pointer's horizontal movement, the height only its vertical one.
    core::vector3df along, up;
    // Pressed at (400, 300) with the pointer now at (460, 340), the rays go through (460, 300) and
    // (400, 340). Both must hit the wall, otherwise the opening stays where it is.
    if (!WallPoint(View().GestureRay(x, PressY()), along) || !WallPoint(View().GestureRay(PressX(), y), up))
        return false;
    return MoveToWallPoint(along.X, up.Y);
}

bool COpeningDrag::MoveToWallPoint(double x, double y) {
    // Wall points count y upwards, openings count it down from the wall's top. On a wall 2700
    // high, a point at 2000 lies 700 down; with a grab at 650 the delta is 50.
    const RPoint delta{x - grab_.x, (wall_->height - y) - grab_.y};
    if (delta.x == lastDelta_.x && delta.y == lastDelta_.y) return false;
    lastDelta_ = delta;
    Design().MoveFlatFacility(*flat_, saved_.x + delta.x, saved_.y + delta.y);
    return true;
}

double COpeningDrag::ShareOnWall(const CFlatFacility& flat) {
    const SSizeMM size = flat.Size();
    const double area = double(size.width) * size.height;
    if (!flat.wall || !(area > 0)) return 0;
    const double w = std::min(flat.x + size.width, flat.wall->length) - std::max(flat.x, 0.0);
    const double h = std::min(flat.y + size.height, flat.wall->height) - std::max(flat.y, 0.0);
    // Both overlaps must be positive, since two negative ones would multiply to a positive share.
    // An opening 900 wide at x -850, fully within the wall's height, keeps 50 / 900, about 0.06,
    // and Release removes it.
    return w > 0 && h > 0 ? w * h / area : 0;
}

void COpeningDrag::Release() {
    // Only the position was saved at the press; the size is read now.
    const SOpeningRecord before{saved_.x, saved_.y, flat_->width, flat_->height};
    if (ShareOnWall(*flat_) < 0.1)
        MoveAndDeleteOpeningAsStep(Design(), flat_, before, "移动门窗");
    else
        PushOpeningChange(Design(), *flat_, before, "移动门窗");
}

void COpeningDrag::Cancel() {
    Design().MoveFlatFacility(*flat_, saved_.x, saved_.y);
}

SMeasurement COpeningDrag::Measure() const {
    const SSizeMM size = flat_->Size();
    char text[96];
    // The height above the floor is that of the opening's lower edge: 2700 - (700 + 2000) gives 0
    // for a door standing on the floor.
    std::snprintf(text, sizeof text, "距墙起点 %.0f mm, 离地 %.0f mm", flat_->x,
                  wall_->height - (flat_->y + size.height));
    return {text};
}
