#include "CFloorSceneNode.h"
#include "CFloor.h"
#include "CGridMappingSceneNode.h"
#include "CRoofDesign.h"
#include "FacilityEngine.h"

using namespace irr;

CFloorSceneNode::CFloorSceneNode(CFloor* owner, CRoofDesign* ceilingDesign, scene::ISceneNode* parent,
                                 scene::ISceneManager* smgr)
    : COwnSceneNode(parent, smgr), owner(owner), ceilingDesign(ceilingDesign) {
    Material.MaterialType = video::EMT_SOLID;
    Material.BackfaceCulling = true;
    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i) {
        Material.TextureLayer[i].TextureWrapU = video::ETC_REPEAT;
        Material.TextureLayer[i].TextureWrapV = video::ETC_REPEAT;
    }
    Rebuild();
}

CGridMappingSceneNode* CFloorSceneNode::CeilingNode() const {
    return ceilingDesign ? static_cast<CGridMappingSceneNode*>(ceilingDesign->ceilingNode) : nullptr;
}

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
    const CGridMappingSceneNode* ceiling = CeilingNode();
    if (ceiling)
        Vertices = ceiling->getVertices();
    const SSizeMM tile = TileSize();
    const RRect& bounds = ceilingDesign->outlineBounds;
    const f64 tw = tile.width, th = tile.height;
    for (u32 i = 0; i < Vertices.size(); ++i) {
        video::S3DVertex& v = Vertices[i];
        v.TCoords.X = tw > 0 ? static_cast<f32>((v.Pos.X - bounds.left) / tw) : 0;
        v.TCoords.Y = th > 0 ? static_cast<f32>((bounds.bottom - v.Pos.Z) / th) : 0;
        v.Normal.Y = -v.Normal.Y;
    }
    video::ITexture* texture = nullptr;
    if (owner->model)
        texture = FacilityEngineTexture(*owner->model, SceneManager->getVideoDriver());
    Material.setTexture(0, texture);
}

void CFloorSceneNode::render() {
    const CGridMappingSceneNode* ceiling = CeilingNode();
    if (!ceiling || !Material.getTexture(0) || ceiling->getVertices().size() != Vertices.size())
        return;
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    driver->setMaterial(Material);
    drawList(ceiling->getBackIndices());
}
