/*
 * Puts a wall on one edge of the room outline, collects its bands, and finds the band or the door
 * or window under a point. SetUpFromOutline has to run before PartAt, whose range check uses the
 * length computed there.
 */
#include "CWall.h"
#include <cmath>
#include <string>
#include "CSolidDesign.h"
#include "DirectionAngle.h"
#include "InvalidArgument.h"

void CWall::SetUpFromOutline() {
    const CRoofDesign* top = design->TopDesign();
    const std::vector<RPoint> empty;
    const std::vector<RPoint>& corners = top ? top->indentedOutline : empty;
    const int n = static_cast<int>(corners.size());
    // Without a top design n is 0, so every index is refused here and top is never null below.
    if (cornerIndex < 0 || cornerIndex >= n)
        throw CInvalidArgument("wall corner index " + std::to_string(cornerIndex) + " lies outside the room outline of " +
                               std::to_string(n) + " corners");
    // A negative area reverses the walk; adding n keeps the remainder from going negative: corner
    // 0 of 4 goes to 3.
    const int next = top->negativeArea ? (cornerIndex - 1 + n) % n : (cornerIndex + 1) % n;
    start = corners[cornerIndex];
    end = corners[next];
    angle = DirectionAngle(end.x - start.x, end.y - start.y);
    length = std::hypot(end.x - start.x, end.y - start.y);
    height = design->roof->roomHeight;
    localBounds = {0, 0, length, height};
}

CWallPart* CWall::AddPart(CFacilityType* type, double offset, double bandHeight, bool visible) {
    auto part = std::make_unique<CWallPart>(this);
    part->type = type;
    part->model = type ? type->model : nullptr;
    part->band = {visible, offset, bandHeight};
    parts.push_back(std::move(part));
    return parts.back().get();
}

CWallPart* CWall::PartAt(double x, double y) const {
    if (x < 0 || x > length) return nullptr;
    // Both edges count, so at a shared edge the earlier band wins.
    for (const auto& part : parts)
        if (part->band.IsShown() && y >= part->band.offset && y <= part->band.offset + part->band.height)
            return part.get();
    return nullptr;
}

CFlatFacility* CWall::FlatFacilityAt(double x, double y) const {
    for (auto it = flatFacilities.rbegin(); it != flatFacilities.rend(); ++it) {
        const CFlatFacility& flat = **it;
        const SSizeMM size = flat.Size();
        if (x >= flat.x && x <= flat.x + size.width && y >= flat.y && y <= flat.y + size.height) return it->get();
    }
    return nullptr;
}
