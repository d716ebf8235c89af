#include "ViewScene.h"

#include "CCeilingSceneNode.h"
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

void SetCeilingBackAlpha(CSolidDesign& design, int alpha) {
    CRoofDesign* top = design.TopDesign();
    if (!top) return;
    auto* ceiling = dynamic_cast<CCeilingSceneNode*>(top->ceilingNode);
    // A painted image tells its listener, the ceiling node, which updates its texture in place;
    // an image not painted yet is painted and loaded whole by the refresh.
    if (top->roofImage.IsEmpty()) {
        top->imageAlpha = static_cast<uint8_t>(alpha);
        if (ceiling) ceiling->RefreshTexture();
    } else if (top->imageAlpha != alpha || top->roofImage.Bits()[3] != alpha) {
        SetImageAlpha(*top, static_cast<uint8_t>(alpha));
    }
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
