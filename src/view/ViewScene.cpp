#include "ViewScene.h"

#include "CCeilingSceneNode.h"
#include "CeilingNodes.h"
#include "COwnSceneNode.h"
#include "CSolidDesign.h"
#include "DesignScene.h"
#include "LightNodes.h"
#include "RoofImagePainter.h"

void BuildViewScene(CSolidDesign& design, irr::scene::ISceneManager& scene) {
    BuildDesignScene(design, &scene, scene.getRootSceneNode());
}

void RemoveViewScene(CSolidDesign& design) {
    RemoveDesignScene(design);
}

void KeepViewSceneTextures(CSolidDesign& design) {
    if (design.roof && design.roof->rootDesign)
        KeepCeilingTextures(*design.roof->rootDesign);
}

void ReleaseKeptViewSceneTextures() {
    ReleaseKeptCeilingTextures();
}

void SetCeilingBackAlpha(CSolidDesign& design, int alpha) {
    CRoofDesign* top = design.TopDesign();
    if (!top) return;
    const bool painted = !top->roofImage.IsEmpty();
    if (painted && top->imageAlpha == alpha && top->roofImage.Bits()[3] == alpha) return;
    // The alpha goes into the image without the per-repaint texture update, then the ceiling's
    // main node loads its whole texture once (painting the image first when it has none).
    IRoofImageListener* listener = top->imageListener;
    top->imageListener = nullptr;
    if (painted)
        SetImageAlpha(*top, static_cast<uint8_t>(alpha));
    else
        top->imageAlpha = static_cast<uint8_t>(alpha);
    top->imageListener = listener;
    if (auto* ceiling = dynamic_cast<CCeilingSceneNode*>(top->ceilingNode)) ceiling->RefreshTexture();
}

void SetLightingModel(CSolidDesign& design, bool simpleLighting) {
    ApplyLightingModel(design, simpleLighting);
}

void SetRoomTransform(irr::scene::ISceneNode& roomNode, const irr::core::matrix4& transform) {
    // The design's own nodes carry a matrix of their own; an engine node gets it decomposed.
    if (auto* own = dynamic_cast<COwnSceneNode*>(&roomNode)) {
        own->setTransformation(transform);
        return;
    }
    roomNode.setPosition(transform.getTranslation());
    roomNode.setRotation(transform.getRotationDegrees());
    roomNode.setScale(irr::core::vector3df(1, 1, 1));
}
