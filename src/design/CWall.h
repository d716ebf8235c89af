#pragma once
// One wall of the room, from corner cornerIndex of the room outline (the indented outline of
// the top ceiling design) to the next corner in the outline's orientation.
#include <memory>
#include <vector>
#include "CFlatFacility.h"
#include "CWallPart.h"
#include "RGeometry.h"

class CSolidDesign;
class CSolidFacility;
namespace irr { namespace scene { class ISceneNode; class ITriangleSelector; } }

class CWall {
public:
    explicit CWall(CSolidDesign* design) : design(design) {}

    // Start, end, angle, length, height and local bounds from corner cornerIndex of the room
    // outline; raises CInvalidArgument when cornerIndex lies outside it (nothing changed then).
    void SetUpFromOutline();
    // Appends a band; returns it.
    CWallPart* AddPart(CFacilityType* type, double offset, double height, bool visible);
    // What lies at a point of the wall (x along it from its start, y down from its top): the
    // first shown band whose height range holds y, and the door or window drawn last (on top)
    // whose rectangle holds the point. Null when none does.
    CWallPart* PartAt(double x, double y) const;
    CFlatFacility* FlatFacilityAt(double x, double y) const;

    CSolidDesign* design;
    int cornerIndex = 0;  // "_cq"
    RRect localBounds;    // (0, 0, length, height) in the wall's plane once set up
    RPoint start;
    RPoint end;
    double angle = 0;   // degrees in [0, 360), start to end
    double length = 0;
    double height = 0;  // the room height at set-up
    std::vector<std::unique_ptr<CFlatFacility>> flatFacilities;
    std::vector<CSolidFacility*> facilities;  // attached, owned by the design
    std::vector<CSolidFacility*> openings;    // attached with kind key 5 or 6: cut the bands
    std::vector<std::unique_ptr<CWallPart>> parts;  // bands, top band first by convention
    irr::scene::ISceneNode* node = nullptr;  // CWallSceneNode, owned by the scene
    irr::scene::ITriangleSelector* selectors[2] = {nullptr, nullptr};
};
