#pragma once
// The floor covering.
#include "TileSize.h"

class CSolidDesign;
namespace irr { namespace scene { class ISceneNode; class ITriangleSelector; } }

class CFloor {
public:
    explicit CFloor(CSolidDesign* design) : design(design) {}

    SSizeMM TileSize() const { return StoredTileSize(model, tileWidth, tileHeight); }

    CSolidDesign* design;
    CFacilityType* type = nullptr;  // the floor tile product; may be none
    CFacilityModel* model = nullptr;
    int tileWidth = 0;  // mm; 0: from the model
    int tileHeight = 0;
    irr::scene::ISceneNode* node = nullptr;  // CFloorSceneNode, owned by the scene
    irr::scene::ITriangleSelector* selector = nullptr;
};
