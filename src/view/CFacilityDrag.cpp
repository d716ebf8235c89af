/*
 * Turns cursor rays into one offset_ from the grabbed point, for whichever of facility_ and light_
 * the constructor set. The constructor fixes the drag plane; Move intersects each ray with it and
 * has Preview shift the nodes. The design keeps its old position until Release hands it the
 * offset, so Cancel only has to place the nodes from the stored values again.
 */
#include "CFacilityDrag.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include "CCubicCloakSceneNode.h"
#include "CScenePicker.h"
#include "CSolidDesign.h"
#include "CurrentDisplayPrefs.h"
#include "RoomEdits.h"
#include "SDisplayPrefs.h"
#include "FacilityNodes.h"
#include "LightNodes.h"

using namespace irr;
using core::vector3df;

namespace {

double DistanceToSegment(double px, double py, const RPoint& a, const RPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    // Clamping t keeps the nearest point on the segment: with a (0,0), b (4000,0) and the point
    // (-300,400), t is -0.075, becomes 0, and the distance is 500, not the 400 to the endless
    // line. Coinciding ends give t = 0 instead of a division by zero.
    double t = length > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

}  // namespace

CFacilityDrag::CFacilityDrag(const SDragContext& context, CSolidFacility& facility, int face,
                             scene::ISceneManager& scene, const vector3df& grabWorld)
    : CDragState(context), facility_(&facility), keptFacility_(&facility), face_(face) {
    if (facility.wall && facility.wall->node) {
        alongWall_ = true;
        grab_ = CScenePicker::ToNodeSpace(*facility.wall->node, grabWorld);
        plane_.MakeVertical(scene, *facility.wall->node, grab_.Z);
    } else if (Design().roomNode) {
        grab_ = CScenePicker::ToNodeSpace(*Design().roomNode, grabWorld);
        plane_.MakeHorizontal(scene, *Design().roomNode, grab_.Y);
    }
}

CFacilityDrag::CFacilityDrag(const SDragContext& context, CSolidLight& light, scene::ISceneManager& scene,
                             const vector3df& grabWorld)
    : CDragState(context), light_(&light), keptLight_(&light) {
    if (Design().roomNode) {
        grab_ = CScenePicker::ToNodeSpace(*Design().roomNode, grabWorld);
        plane_.MakeHorizontal(scene, *Design().roomNode, grab_.Y);
    }
}

bool CFacilityDrag::Valid() const {
    // Holds comes first: after a deletion the raw pointer must not be followed. A wall drag also
    // ends when the facility has lost its wall.
    if (facility_) return Design().Holds(keptFacility_) && facility_->node && (!alongWall_ || facility_->wall);
    return Design().Holds(keptLight_) && light_->markerNode;
}

bool CFacilityDrag::Move(const core::line3df& ray) {
    vector3df hit;
    if (!plane_.Hit(ray, hit)) return false;
    // Measured from the grab, not from the last move, so rounding does not add up: grabbed at X
    // 1200 and hit at 1500, the offset is 300 whatever came between. Y stays 0 in both cases.
    const vector3df offset = alongWall_ ? vector3df(hit.X - grab_.X, 0, 0) : vector3df(hit.X - grab_.X, 0, hit.Z - grab_.Z);
    if (offset == offset_) return false;
    offset_ = offset;
    Preview();
    return true;
}

void CFacilityDrag::Preview() {
    if (facility_)
        PlaceFacilityNodes(*facility_, facility_->size, facility_->position + offset_, facility_->angle);
    else
        PreviewMoveLight(*light_, offset_);
}

void CFacilityDrag::Release() {
    if (facility_) {
        // Must be taken before MoveFacility overwrites the placement.
        const SFacilityPlacement before = SFacilityPlacement::Of(*facility_);
        Design().MoveFacility(*facility_, offset_);
        if (auto* cloak = static_cast<CCubicCloakSceneNode*>(facility_->cloakNode)) cloak->ChosenFace = face_;
        PushFacilityPlacement(Design(), *facility_, before, "移动家具");
    } else {
        const SLightsBefore before = RecordLights(Design());
        Design().MoveLight(*light_, offset_);
        PushLightChanges(Design(), before, CurrentDisplayPrefs().simpleLighting, "移动光源");
    }
}

void CFacilityDrag::Cancel() {
    offset_ = vector3df();
    if (facility_)
        PlaceFacilityNodes(*facility_);
    else
        PlaceLightNodes(*light_);
}

vector3df CFacilityDrag::RoomPoint() const {
    if (light_) return light_->light.Position + offset_;
    // The offset goes onto a local copy, so RoomPlacement works out the previewed position while
    // the design's facility stays put.
    CSolidFacility moved = *facility_;
    moved.position += offset_;
    return moved.RoomPlacement().position;
}

SMeasurement CFacilityDrag::Measure() const {
    const vector3df p = RoomPoint();
    double nearest = std::numeric_limits<double>::max();
    for (const auto& wall : Design().walls) nearest = std::min(nearest, DistanceToSegment(p.X, p.Z, wall->start, wall->end));
    char text[128];
    if (Design().walls.empty())
        std::snprintf(text, sizeof text, "x %.0f mm, y %.0f mm", p.X, p.Z);
    else
        std::snprintf(text, sizeof text, "x %.0f mm, y %.0f mm, 距墙 %.0f mm", p.X, p.Z, nearest);
    return {text};
}
