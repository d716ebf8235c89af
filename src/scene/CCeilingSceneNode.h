#pragma once
// What the flat ceiling node and the bent-face nodes share: the tessellated ceiling polygon of
// one ceiling design, textured with that design's roof image, drawn in two passes (front list
// solid from below, back list translucent from above). While the node exists it listens to the
// design's roof image, so every repaint reaches its texture.
#include "CImageTexture.h"
#include "COwnSceneNode.h"
#include "IRoofImageListener.h"

class CRoofDesign;

class CCeilingSceneNode : public COwnSceneNode, public IRoofImageListener {
public:
    CCeilingSceneNode(CRoofDesign* owner, irr::scene::ISceneManager* smgr);
    ~CCeilingSceneNode() override;

    void render() override;

    // Paints the owner's roof image when it has none and loads the whole texture from it (a
    // fresh node takes up the texture kept for the owner instead, when it shows the same pixels).
    void RefreshTexture();
    // Keeps the texture for the owner's next node (CImageTexture::Keep); this node shows none.
    void KeepTexture();
    // IRoofImageListener: the changed pixels go into the texture in place where the driver
    // allows it.
    void RoofImageChanged(CRoofDesign& design, const SIntRect& pixels) override;

    CRoofDesign* Owner() const { return owner_; }
    const CImageTexture& Texture() const { return texture_; }

protected:
    // The cell tessellation of the owner's ceiling polygon over its indented bounds, and the
    // back list from it.
    void BuildGeometry();

    CRoofDesign* owner_;
    CImageTexture texture_;
};
