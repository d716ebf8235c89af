/*
 * Creates, moves, shows and releases the engine objects that stand for a light in the scene.
 * BuildLightNodes fills lightNode, markerNode and selector; the functions that move or show them
 * check the node pointers first, so a light without nodes is left alone. The preview functions
 * store nothing, so PlaceLightNodes undoes a preview.
 */
#include "LightNodes.h"
#include "AddSceneNode.h"
#include "CSolidDesign.h"

using namespace irr;

void BuildLightNodes(CSolidLight& light, scene::ISceneNode* roomNode, scene::ISceneManager* smgr) {
    if (light.lightNode || !roomNode || !smgr)
        return;
    const video::SLight& data = light.light;
    scene::ILightSceneNode* node =
        smgr->addLightSceneNode(roomNode, data.Position, data.DiffuseColor, data.Radius, -1);
    if (node) {
        // The call above takes only position, colour and radius; this brings in the rest of the
        // light data.
        node->setLightData(data);
        // Irrlicht lights shine along their node's Z axis; the quarter turn about X points spot
        // and directional ones straight down.
        node->setRotation(core::vector3df(90, 0, 0));
        node->setVisible(light.enabled);
        // The light's own reference, given back in ReleaseLightNodes.
        node->grab();
        light.lightNode = node;
    }

    scene::IMesh* sphere = smgr->getGeometryCreator()->createSphereMesh(50, 8, 8);
    if (!sphere)
        return;
    scene::IMeshSceneNode* marker = nullptr;
    try {
        marker = AddMeshNode(*smgr, sphere, roomNode, data.Position);
    } catch (...) {
        sphere->drop();
        throw;
    }
    sphere->drop();  // the node holds it
    if (!marker)
        return;
    for (u32 i = 0; i < marker->getMaterialCount(); ++i) {
        marker->getMaterial(i).Lighting = false;
        marker->getMaterial(i).Wireframe = true;
    }
    marker->setVisible(false);
    marker->grab();
    light.markerNode = marker;
    light.selector = smgr->createTriangleSelector(marker->getMesh(), marker);
}

void ReleaseLightNodes(CSolidLight& light) {
    // remove() comes before drop(): the light's reference keeps the node alive until the scene has
    // let go of it.
    for (scene::ISceneNode** node : {&light.lightNode, &light.markerNode}) {
        if (!*node)
            continue;
        (*node)->remove();
        (*node)->drop();
        *node = nullptr;
    }
    if (light.selector)
        light.selector->drop();
    light.selector = nullptr;
}

// The offset counts from the stored position, not from the last preview: at x = 100, offsets of 30
// and then 50 show 130 and 150.
void PreviewMoveLight(CSolidLight& light, const core::vector3df& offset) {
    const core::vector3df at = light.light.Position + offset;
    if (light.lightNode)
        light.lightNode->setPosition(at);
    if (light.markerNode)
        light.markerNode->setPosition(at);
}

void PlaceLightNodes(CSolidLight& light) {
    if (light.lightNode) {
        // The cast relies on BuildLightNodes having put a light scene node here. New light data
        // does not move the node, so setPosition has to follow.
        static_cast<scene::ILightSceneNode*>(light.lightNode)->setLightData(light.light);
        light.lightNode->setPosition(light.light.Position);
    }
    if (light.markerNode)
        light.markerNode->setPosition(light.light.Position);
}

void ShowLightNodes(CSolidLight& light, bool shining, bool markerShown) {
    if (light.lightNode)
        light.lightNode->setVisible(shining);
    if (light.markerNode)
        light.markerNode->setVisible(markerShown);
}

void ApplyLightingModel(CSolidDesign& design, bool simpleLighting) {
    auto& active = simpleLighting ? design.defaultLights : design.lights;
    auto& dark = simpleLighting ? design.lights : design.defaultLights;
    // The lights' own flags are only read, so a set gets its state back when its lighting model
    // returns.
    for (const std::unique_ptr<CSolidLight>& light : dark)
        ShowLightNodes(*light, false, false);
    for (const std::unique_ptr<CSolidLight>& light : active)
        ShowLightNodes(*light, light->enabled, light->markerVisible);
}

void PreviewLightData(CSolidLight& light, const video::SLight& data) {
    if (light.lightNode) {
        static_cast<scene::ILightSceneNode*>(light.lightNode)->setLightData(data);
        light.lightNode->setPosition(data.Position);
    }
    if (light.markerNode)
        light.markerNode->setPosition(data.Position);
}
