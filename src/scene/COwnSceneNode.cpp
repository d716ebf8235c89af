/*
 * Gives scene nodes with their own geometry a common way to register and draw. A derived class
 * fills the vertices and the front list, can have the back list made from it, and draws through
 * the list helpers, which rely on the world matrix and material last set on the driver.
 */
#include "COwnSceneNode.h"

using namespace irr;

COwnSceneNode::COwnSceneNode(scene::ISceneManager* smgr, s32 id)
    : scene::ISceneNode(nullptr, smgr, id, core::vector3df(0, 0, 0), core::vector3df(0, 0, 0),
                        core::vector3df(1, 1, 1)),
      Box(-1, -1, -1, 1, 1, 1) {
    Material.Wireframe = false;
    Material.Lighting = true;
    // The box is not kept up to date with the geometry, so the engine must not cull by it.
    setAutomaticCulling(scene::EAC_OFF);
}

void COwnSceneNode::OnRegisterSceneNode() {
    if (IsVisible)
        SceneManager->registerNodeForRendering(this);
    // The engine's base method passes the call to the children only while this node is visible, so
    // hiding a node hides its whole subtree.
    ISceneNode::OnRegisterSceneNode();
}

void COwnSceneNode::drawList(const core::array<video::S3DVertex>& vertices, const core::array<u32>& indices) {
    if (vertices.empty() || indices.size() < 3)
        return;
    // The driver expects a count of triangles, not of indices: 12 indices make 4.
    SceneManager->getVideoDriver()->drawVertexPrimitiveList(
        vertices.const_pointer(), vertices.size(), indices.const_pointer(), indices.size() / 3,
        video::EVT_STANDARD, scene::EPT_TRIANGLES, video::EIT_32BIT);
}

void COwnSceneNode::drawList(const core::array<u32>& indices) {
    drawList(Vertices, indices);
}

void COwnSceneNode::drawTwoPasses() {
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    Material.MaterialType = video::EMT_SOLID;
    driver->setMaterial(Material);
    drawList(FrontIndices);
    Material.MaterialType = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
    Material.MaterialTypeParam = 0.3f;
    // The driver has to be given the material again after the change, or the back list would be
    // drawn solid too.
    driver->setMaterial(Material);
    drawList(BackIndices);
}

// Swapping the first two indices reverses the winding, so the same vertices face the other way.
// The list is a copy and has to be built again after the front list changes.
void COwnSceneNode::buildBackIndices() {
    BackIndices.set_used(0);
    BackIndices.reallocate(FrontIndices.size());
    for (u32 i = 0; i + 2 < FrontIndices.size(); i += 3) {
        BackIndices.push_back(FrontIndices[i + 1]);
        BackIndices.push_back(FrontIndices[i]);
        BackIndices.push_back(FrontIndices[i + 2]);
    }
}
