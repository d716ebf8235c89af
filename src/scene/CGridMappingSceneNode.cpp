/*
 * Builds one flat ceiling piece entirely in its constructor: the visible geometry first, then the
 * two picking meshes, and the texture last.
 */
#include "CGridMappingSceneNode.h"
#include "CCeilingTessellator.h"
#include "CRoofDesign.h"
#include "PickMesh.h"

using namespace irr;

CGridMappingSceneNode::CGridMappingSceneNode(CRoofDesign* owner, scene::ISceneManager* smgr)
    : CCeilingSceneNode(owner, smgr) {
    Transformation.setTranslation(core::vector3df(0, static_cast<f32>(owner->hoist), 0));
    BuildGeometry();

    const STextureMapping mapping = STextureMapping::Of(*owner);
    core::array<video::S3DVertex> vertices;
    core::array<u32> indices;
    CCeilingTessellator tessellator;
    tessellator.TessellatePolygon(owner->ceilingPolygon, mapping, vertices, indices);
    AppendPickTriangles(outlineMesh_, vertices, indices);

    // The square reaches 100000 each way from the local origin; its height 0 is local, the hoist
    // coming only from the translation above.
    const f32 e = 100000;
    AppendPickQuad(planeMesh_, core::vector3df(-e, 0, -e), core::vector3df(e, 0, -e), core::vector3df(e, 0, e),
                   core::vector3df(-e, 0, e), core::vector3df(0, -1, 0));
    RefreshTexture();
}
