#pragma once
// What the last pick at a client point found: which category won, the hit point of every
// category the ray met, and the objects at the winning point. Reset by every pick; the
// gestures, the context menus and the catalog drops read it.
#include <irrlicht.h>
#include "RGeometry.h"

class CFlatFacility;
class CHost;
class CSolidFacility;
class CSolidLight;
class CWall;
class CWallPart;

struct SHitRecord {
    // The winning category: exactly one is set after a successful pick, none after a miss.
    bool ceiling = false;
    bool floor = false;
    bool wall = false;
    bool facility = false;
    bool light = false;
    // The ray met the ceiling (or the floor) at all, nearest or not.
    bool ceilingTouched = false;
    bool floorTouched = false;

    irr::core::vector3df ceilingPoint;   // in the ceiling carrier node's coordinates
    irr::core::vector3df floorPoint;     // in the floor node's coordinates
    irr::core::vector3df wallPoint;      // in the wall node's coordinates: x along the wall, y up
    irr::core::vector3df facilityPoint;  // world coordinates
    irr::core::vector3df lightPoint;     // world coordinates

    CWall* hitWall = nullptr;
    CWallPart* wallPart = nullptr;          // the band at the wall point
    CFlatFacility* flatFacility = nullptr;  // the door or window at the wall point
    CSolidFacility* hitFacility = nullptr;
    int chosenFace = -1;  // cloak face 0..5, 6 when hit through the model, -1 none
    CSolidLight* hitLight = nullptr;
    CHost* ceilingHost = nullptr;  // the host at the ceiling plan point
    RPoint ceilingPlanPoint;       // plan coordinates
    int ceilingColumn = 0;         // grid cell of the plan point
    int ceilingRow = 0;

    bool Any() const { return ceiling || floor || wall || facility || light; }
    void Reset() { *this = SHitRecord(); }
};
