#pragma once
// A door or window given as a picture, drawn flat on a wall.
#include "CFacilityType.h"
#include "ObjectId.h"

class CWall;
namespace irr { namespace scene { class ISceneNode; } }

class CFlatFacility {
public:
    explicit CFlatFacility(CWall* wall) : wall(wall) {}

    // Own size, or the type's real size when the own width is 0.
    SSizeMM Size() const;

    CFacilityType* type = nullptr;
    CFacilityModel* model = nullptr;
    int width = 0;  // mm; 0: the type's real size
    int height = 0;
    CWall* wall;
    double x = 0;  // left edge along the wall from its start
    double y = 0;  // top edge down from the top of the wall
    irr::scene::ISceneNode* node = nullptr;  // CFlatFacilitySceneNode, owned by the scene
    CObjectId objectId;
};
