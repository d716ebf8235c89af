/*
 * Turns one ceiling design into a textured mesh and keeps the texture in step with the roof image.
 * BuildGeometry fills the vertex and index lists; RefreshTexture loads the picture and registers
 * the node as the design's listener, after which RoofImageChanged passes repaints on. The
 * constructor does neither, so a derived constructor calls both.
 */
#include "CCeilingSceneNode.h"
#include "CCeilingTessellator.h"
#include "CRoofDesign.h"
#include "RoofImagePainter.h"

using namespace irr;

CCeilingSceneNode::CCeilingSceneNode(CRoofDesign* owner, scene::ISceneManager* smgr)
    : COwnSceneNode(smgr), owner_(owner), texture_(smgr, this) {
    Material.MaterialType = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
    Material.setFlag(video::EMF_ANISOTROPIC_FILTER, true);
}

CCeilingSceneNode::~CCeilingSceneNode() {
    // Another node may have taken over as listener since, and its registration must stay.
    if (owner_ && owner_->imageListener == this)
        owner_->imageListener = nullptr;
    Material.setTexture(0, nullptr);
}

void CCeilingSceneNode::BuildGeometry() {
    Vertices.set_used(0);
    FrontIndices.set_used(0);
    CCeilingTessellator tessellator;
    tessellator.TessellateCells(owner_->ceilingPolygon, owner_->indentedBounds, STextureMapping::Of(*owner_),
                                Vertices, FrontIndices, MeshCellSize(*owner_));
    buildBackIndices();
}

void CCeilingSceneNode::RefreshTexture() {
    // The listener is detached while painting, so the texture is loaded once, here.
    if (owner_->imageListener == this)
        owner_->imageListener = nullptr;
    if (owner_->roofImage.IsEmpty())
        RepaintRoofImage(*owner_);
    // The material holds an uncounted pointer, so it lets go before the texture behind it is
    // replaced.
    Material.setTexture(0, nullptr);
    if (!texture_.Texture() && texture_.TakeKept(owner_, owner_->roofImage))
        Material.setTexture(0, texture_.Texture());
    else
        Material.setTexture(0, texture_.Load(owner_->roofImage));
    owner_->imageListener = this;
}

void CCeilingSceneNode::KeepTexture() {
    Material.setTexture(0, nullptr);
    texture_.Keep(owner_);
}

void CCeilingSceneNode::RoofImageChanged(CRoofDesign& design, const SIntRect& pixels) {
    if (&design != owner_)
        return;
    Material.setTexture(0, texture_.Refresh(owner_->roofImage, pixels));
}

void CCeilingSceneNode::render() {
    drawTwoPasses();
}
