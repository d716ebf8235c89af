#pragma once
// The floor: the room's indented outline at height 0, cut into the same 50 mm cells as the
// ceiling, facing up and textured with the floor tile repeated once per tile size. It is made
// from the whole outline rather than from the ceiling's triangles, which leave out the regions
// of the grid mappings: the floor under a raised or lowered ceiling region is still floor, to
// see and to pick.
#include "COwnSceneNode.h"
#include "TileSize.h"

class CFloor;
class CRoofDesign;

class CFloorSceneNode : public COwnSceneNode {
public:
    CFloorSceneNode(CFloor* owner, CRoofDesign* ceilingDesign, irr::scene::ISceneManager* smgr);

    // Draws the floor when it has a tile texture, with back-face culling, so that a view from
    // below or outside the room sees through it.
    void render() override;

    // Vertices and texture coordinates from the outline and the tile size, and the tile type's
    // texture into the material.
    void Rebuild();
    // The scaled tile size the texture repeats by: the own size times the model's scale, else the
    // tile type's real size.
    SSizeMM TileSize() const;

    // The whole floor in triangles, for the floor's selector.
    irr::scene::SMesh& PickMesh() { return pickMesh_; }

    CFloor* owner;
    CRoofDesign* ceilingDesign;

private:
    void BuildPickMesh();

    irr::scene::SMesh pickMesh_;
};
