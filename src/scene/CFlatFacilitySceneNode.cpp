/*
 * Shows one wall opening as a single textured quad. Rebuild cuts the opening's rectangle to the
 * wall's and turns the rest into four vertices, or hides the node when nothing is left.
 * BuildFlatFacilityNode hangs the node under the wall node and records it in the facility, where
 * later changes can find it.
 */
#include "CFlatFacilitySceneNode.h"
#include "AddSceneNode.h"
#include "CFlatFacility.h"
#include "CWall.h"
#include "CWallPartSceneNode.h"
#include "FacilityEngine.h"

using namespace irr;

CFlatFacilitySceneNode::CFlatFacilitySceneNode(CFlatFacility& owner, scene::ISceneManager* smgr)
    : COwnSceneNode(smgr), Owner(owner) {
    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i) {
        Material.TextureLayer[i].TextureWrapU = video::ETC_REPEAT;
        Material.TextureLayer[i].TextureWrapV = video::ETC_REPEAT;
    }
    // The texture is set here only; Rebuild renews the geometry and leaves the material alone.
    if (owner.model && smgr->getVideoDriver())
        Material.setTexture(0, FacilityEngineTexture(*owner.model, smgr->getVideoDriver()));
    Rebuild();
}

void CFlatFacilitySceneNode::render() {
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    driver->setMaterial(Material);
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    drawList(FrontIndices);
}

void CFlatFacilitySceneNode::Rebuild() {
    const SSizeMM size = Owner.Size();
    const double w = size.width, h = size.height;
    RRect opening;
    opening.left = Owner.x;
    opening.top = Owner.y;
    opening.right = Owner.x + w;
    opening.bottom = Owner.y + h;
    RRect wall;
    wall.left = 0;
    wall.top = 0;
    // Without a wall the rectangle has no extent, so the node ends up hidden.
    wall.right = Owner.wall ? Owner.wall->length : 0;
    wall.bottom = Owner.wall ? Owner.wall->height : 0;
    const RRect c = IntersectRects(opening, wall);
    // An opening without size would divide by zero below; it shows nothing.
    if (c.right <= c.left || c.bottom <= c.top || w <= 0 || h <= 0) {
        // The old vertices stay in place but are not drawn until a later call finds a visible
        // part.
        setVisible(false);
        return;
    }
    setVisible(true);
    // Wall rectangles count down from the top edge while Y counts up from the floor: with H = 2800
    // a top of 500 becomes Y = 2300.
    const double H = wall.bottom;
    // Fractions of the uncut opening. One 1000 wide at x = -250 keeps 0 to 750, so U runs from
    // 0.25 to 1.
    const f32 uL = f32((c.left - opening.left) / w), uR = f32((c.right - opening.left) / w);
    const f32 vT = f32((c.top - opening.top) / h), vB = f32((c.bottom - opening.top) / h);
    const video::SColor white(0xFFFFFFFF);
    Vertices.set_used(0);
    Vertices.push_back(video::S3DVertex(f32(c.left), f32(H - c.top), 0, 0, 0, -1, white, uL, vT));
    Vertices.push_back(video::S3DVertex(f32(c.right), f32(H - c.top), 0, 0, 0, -1, white, uR, vT));
    Vertices.push_back(video::S3DVertex(f32(c.right), f32(H - c.bottom), 0, 0, 0, -1, white, uR, vB));
    Vertices.push_back(video::S3DVertex(f32(c.left), f32(H - c.bottom), 0, 0, 0, -1, white, uL, vB));
    FrontIndices.set_used(0);
    const u32 quad[6] = {0, 1, 2, 0, 2, 3};
    for (u32 i : quad)
        FrontIndices.push_back(i);
}

CFlatFacilitySceneNode* BuildFlatFacilityNode(CFlatFacility& opening, scene::ISceneNode* wallNode,
                                              scene::ISceneManager* smgr) {
    if (!smgr)
        return nullptr;
    CFlatFacilitySceneNode* node = AddSceneNode(wallNode, new CFlatFacilitySceneNode(opening, smgr));
    opening.node = node;
    return node;
}
