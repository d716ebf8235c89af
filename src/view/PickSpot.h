#pragma once
// What a pick found under a client point, as the context menu's commands and the catalog drops
// read it: the winning category, whether the ray met the ceiling at all, each category's hit
// point and the objects found there.
#include <vector3d.h>
#include "RGeometry.h"

class CFlatFacility;
class CHost;
class CSolidFacility;
class CSolidLight;
class CWall;
class CWallPart;

struct SPickSpot {
    enum EHit { HIT_NONE, HIT_CEILING, HIT_FLOOR, HIT_WALL, HIT_FACILITY, HIT_LIGHT };

    EHit hit = HIT_NONE;
    bool ceilingTouched = false;  // whether or not the ceiling was the nearest hit
    irr::core::vector3df ceilingPoint;   // ceiling carrier coordinates
    irr::core::vector3df floorPoint;     // floor node coordinates
    irr::core::vector3df wallPoint;      // wall node coordinates: x along the wall, y up
    irr::core::vector3df facilityPoint;  // room-node coordinates
    irr::core::vector3df lightPoint;     // room-node coordinates
    irr::core::vector3df eye;            // the active camera, room-node coordinates
    RPoint ceilingPlanPoint;
    int ceilingColumn = 0;
    int ceilingRow = 0;
    CHost* ceilingHost = nullptr;
    CWall* wall = nullptr;
    CWallPart* wallPart = nullptr;
    CFlatFacility* flatFacility = nullptr;
    CSolidFacility* facility = nullptr;
    int chosenFace = -1;  // 0..5 a cloak face, 6 through the model, -1 none
    CSolidLight* light = nullptr;
};
