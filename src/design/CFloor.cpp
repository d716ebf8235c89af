/*
 * Stores a new tile product or tile size in the floor, then asks the design's scene hooks to
 * rebuild it.
 */
#include "CFloor.h"
#include "CSolidDesign.h"

namespace {

// Without a design or hooks, the new values are just stored.
void FloorChanged(CFloor& floor) {
    if (floor.design && floor.design->sceneHooks) floor.design->sceneHooks->FloorRebuilt(floor);
}

}  // namespace

void CFloor::SetTileType(CFacilityType* newType) {
    type = newType;
    model = newType ? newType->model : nullptr;
    tileWidth = tileHeight = 0;
    FloorChanged(*this);
}

void CFloor::SetTileSize(int width, int height) {
    tileWidth = width;
    tileHeight = height;
    FloorChanged(*this);
}
