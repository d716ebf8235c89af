/*
 * Draws a room's floor as tiled triangles and fills a separate mesh for picking. Rebuild takes the
 * triangles from the ceiling tessellator, turns them to face up and spreads the tile texture over
 * them; render draws the result. The constructor runs Rebuild and then BuildPickMesh, and Rebuild
 * alone leaves the pick mesh as it was.
 */
#include "CFloorSceneNode.h"
#include "CCeilingTessellator.h"
#include "CFloor.h"
#include "CRoofDesign.h"
#include "FacilityEngine.h"
#include "PickMesh.h"

using namespace irr;

CFloorSceneNode::CFloorSceneNode(CFloor* owner, CRoofDesign* ceilingDesign, scene::ISceneManager* smgr)
    : COwnSceneNode(smgr), owner(owner), ceilingDesign(ceilingDesign) {
    Material.MaterialType = video::EMT_SOLID;
    Material.BackfaceCulling = true;
    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i) {
        Material.TextureLayer[i].TextureWrapU = video::ETC_REPEAT;
        Material.TextureLayer[i].TextureWrapV = video::ETC_REPEAT;
    }
    Rebuild();
    BuildPickMesh();
}

// The floor's own tile size wins over the type's and is scaled by the model, with fractions cut
// off: a width of 300 at a scale of 2 gives 600. Only the width decides whether there is an own
// size. A zero result makes Rebuild set the texture coordinates to 0.
SSizeMM CFloorSceneNode::TileSize() const {
    if (!owner->model)
        return {};
    if (owner->tileWidth != 0)
        return {static_cast<int>(owner->tileWidth * owner->model->xScale),
                static_cast<int>(owner->tileHeight * owner->model->yScale)};
    return owner->type ? owner->type->RealSize() : SSizeMM{};
}

void CFloorSceneNode::Rebuild() {
    Vertices.set_used(0);
    FrontIndices.set_used(0);
    BackIndices.set_used(0);
    if (ceilingDesign) {
        // The ceiling's cell walk over the room outline; its triangles face down, so the floor
        // takes them with the reversed winding.
        CCeilingTessellator tessellator;
        tessellator.TessellateCells(ceilingDesign->indentedPolygon, ceilingDesign->indentedBounds, STextureMapping(),
                                    Vertices, BackIndices, MeshCellSize(*ceilingDesign));
        FrontIndices.reallocate(BackIndices.size());
        for (u32 i = 0; i + 2 < BackIndices.size(); i += 3) {
            // Swapping the first two corners reverses the triangle. With back faces culled, the
            // floor would otherwise vanish when seen from above.
            FrontIndices.push_back(BackIndices[i + 1]);
            FrontIndices.push_back(BackIndices[i]);
            FrontIndices.push_back(BackIndices[i + 2]);
        }
        // The back list served only as working space for the tessellator.
        BackIndices.set_used(0);
    }
    const SSizeMM tile = TileSize();
    const RRect bounds = ceilingDesign ? ceilingDesign->outlineBounds : RRect();
    const f64 tw = tile.width, th = tile.height;
    for (u32 i = 0; i < Vertices.size(); ++i) {
        video::S3DVertex& v = Vertices[i];
        // Tiles are counted from the left and bottom of the outline's bounds. With tiles 600 wide,
        // a vertex 900 from the left gets U = 1.5, and the repeat wrap shows the middle of the
        // second tile.
        v.TCoords.X = tw > 0 ? static_cast<f32>((v.Pos.X - bounds.left) / tw) : 0;
        v.TCoords.Y = th > 0 ? static_cast<f32>((bounds.bottom - v.Pos.Z) / th) : 0;
        // The normals point down for a ceiling, so they are turned over for the lighting.
        v.Normal.Y = -v.Normal.Y;
    }
    video::ITexture* texture = nullptr;
    if (owner->model)
        texture = FacilityEngineTexture(*owner->model, SceneManager->getVideoDriver());
    Material.setTexture(0, texture);
}

// Uses its own arrays, so the drawn vertices and indices stay untouched.
void CFloorSceneNode::BuildPickMesh() {
    if (!ceilingDesign)
        return;
    core::array<video::S3DVertex> vertices;
    core::array<u32> indices;
    CCeilingTessellator tessellator;
    tessellator.TessellatePolygon(ceilingDesign->indentedPolygon, STextureMapping(), vertices, indices);
    AppendPickTriangles(pickMesh_, vertices, indices);
}

void CFloorSceneNode::render() {
    // A floor without a model has no texture and is left out, not drawn plain.
    if (!Material.getTexture(0))
        return;
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    driver->setMaterial(Material);
    drawList(FrontIndices);
}
