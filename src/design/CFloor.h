#pragma once
// The floor covering.
#include "TileSize.h"

class CSolidDesign;
namespace irr { namespace scene { class ISceneNode; class ITriangleSelector; } }

class CFloor {
public:
    explicit CFloor(CSolidDesign* design) : design(design) {}

    SSizeMM TileSize() const { return StoredTileSize(model, tileWidth, tileHeight); }
    // A new tile product: its model, and the own size cleared (the new tile's size applies);
    // the floor node takes the new texture and is rebuilt.
    void SetTileType(CFacilityType* newType);
    // The own tile size (mm); the floor node is rebuilt with it.
    void SetTileSize(int width, int height);

    CSolidDesign* design;
    CFacilityType* type = nullptr;  // the floor tile product; may be none
    CFacilityModel* model = nullptr;
    int tileWidth = 0;  // mm; 0: from the model
    int tileHeight = 0;
    irr::scene::ISceneNode* node = nullptr;  // CFloorSceneNode, owned by the scene
    irr::scene::ITriangleSelector* selector = nullptr;
};
