#pragma once
// The floor: the main ceiling node's triangles at height 0, facing up, textured with the floor
// tile repeated once per tile size. It keeps its own copy of the ceiling's vertices (with the
// floor's texture coordinates and upward normals) and draws them with the ceiling's back list,
// whose winding faces up.
#include "COwnSceneNode.h"
#include "TileSize.h"

class CFloor;
class CRoofDesign;
class CGridMappingSceneNode;

class CFloorSceneNode : public COwnSceneNode {
public:
    CFloorSceneNode(CFloor* owner, CRoofDesign* ceilingDesign, irr::scene::ISceneNode* parent,
                    irr::scene::ISceneManager* smgr);

    // Draws the floor when it has a tile texture, with back-face culling, so that a view from
    // below or outside the room sees through it.
    void render() override;

    // Vertices from the main ceiling node, texture coordinates from the tile size, and the tile
    // type's texture into the material.
    void Rebuild();
    // The scaled tile size the texture repeats by: the own size times the model's scale, else the
    // tile type's real size.
    SSizeMM TileSize() const;

    CFloor* owner;
    CRoofDesign* ceilingDesign;

private:
    CGridMappingSceneNode* CeilingNode() const;
};
