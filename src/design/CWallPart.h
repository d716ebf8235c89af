#pragma once
// One horizontal band of a wall, covered by one wall tile or waistline product.
#include "SWallBand.h"
#include "TileSize.h"

class CWall;
namespace irr { namespace scene { class ISceneNode; } }

class CWallPart {
public:
    explicit CWallPart(CWall* wall) : wall(wall) {}

    SSizeMM TileSize() const { return StoredTileSize(model, tileWidth, tileHeight); }

    CWall* wall;
    SWallBand band;  // owned by value: every part has exactly one
    int tileWidth = 0;  // mm; 0: from the model
    int tileHeight = 0;
    CFacilityType* type = nullptr;
    CFacilityModel* model = nullptr;
    irr::scene::ISceneNode* node = nullptr;  // CWallPartSceneNode, owned by the scene
};
