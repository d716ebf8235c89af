/*
 * Builds a box of six faces that can be seen and picked. For each face BuildFaces fills two
 * meshes, a ring to show and a full quad to hit, puts the ring in a mesh node under the cloak and
 * ties a triangle selector over the quad to that node. PickFace tests a ray against these
 * selectors, so it finds nothing until BuildFaces has run. The faces are unit squares, and the
 * cloak's own scale stretches them to the model.
 */
#include "CCubicCloakSceneNode.h"
#include <ISceneCollisionManager.h>
#include <ISceneManager.h>
#include <SMeshBuffer.h>
#include "AddSceneNode.h"
#include "EngineReference.h"

using namespace irr;

namespace {

struct SFace {
    core::vector3df rotation;
    core::vector3df position;
    int insetAxisA;  // axis of the size the side frames are measured along: 0 X, 1 Y, 2 Z
    int insetAxisB;
};

// Each rotation turns the unit quad, which lies at Z = 0 facing -Z, and the position shifts it
// back into the unit cube. Face 1 turned by 270 degrees about Y has its local X along Z, and the
// shift puts it at X = 1, so its insets come from the depth and the height.
const SFace FACES[CCubicCloakSceneNode::FACE_COUNT] = {
    {{0, 0, 0}, {0, 0, 0}, 0, 1},
    {{0, 270, 0}, {1, 0, 0}, 2, 1},
    {{0, 180, 0}, {1, 0, 1}, 0, 1},
    {{0, 90, 0}, {0, 0, 1}, 2, 1},
    {{90, 0, 0}, {0, 1, 0}, 0, 2},
    {{270, 0, 0}, {0, 0, 1}, 0, 2},
};

const core::vector3df OUTER[4] = {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}};
// Two triangles for each side of the ring. Vertices 0 to 3 are the outer corners, and vertex n + 4
// is the inner corner next to n.
const u16 FRAME_INDICES[24] = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
const video::SColor GREEN(0xFF00FF00);

// The inset of a frame as a fraction of the face: 5 units on a side of the given length, never
// more than half the face (models thinner than the two frames).
f32 Inset(f32 length) {
    // The negated test also catches a NaN length, and zero or negative lengths never reach the
    // division. A length of 200 gives 0.025.
    if (!(length > 10.0f))
        return 0.5f;
    return 5.0f / length;
}

}  // namespace

CCubicCloakSceneNode::CCubicCloakSceneNode(scene::ISceneManager* smgr, const core::vector3df& position,
                                           const core::vector3df& scale)
    : scene::ISceneNode(nullptr, smgr, -1, position, core::vector3df(0, 0, 0), scale), Box(0, 0, 0, 1, 1, 1) {
    // All pointers are null before the first allocation, so ReleaseMeshes can tell what was made
    // if a later one throws.
    for (int i = 0; i < FACE_COUNT; ++i) {
        FrameMeshes[i] = nullptr;
        PickMeshes[i] = nullptr;
        FaceNodes[i] = nullptr;
        Selectors[i] = nullptr;
    }
    try {
        for (int i = 0; i < FACE_COUNT; ++i) {
            FrameMeshes[i] = new scene::SMesh();
            PickMeshes[i] = new scene::SMesh();
        }
    } catch (...) {
        // The destructor does not run for a constructor that throws.
        ReleaseMeshes();
        throw;
    }
}

CCubicCloakSceneNode::~CCubicCloakSceneNode() {
    // The face nodes hold the frame meshes: remove them before the meshes go.
    removeAll();
    ReleaseMeshes();
}

// Gives up this object's references only and leaves FaceNodes alone. The pointers are cleared, so
// a second call does nothing.
void CCubicCloakSceneNode::ReleaseMeshes() {
    for (int i = 0; i < FACE_COUNT; ++i) {
        if (Selectors[i])
            Selectors[i]->drop();
        if (FrameMeshes[i])
            FrameMeshes[i]->drop();
        if (PickMeshes[i])
            PickMeshes[i]->drop();
        Selectors[i] = nullptr;
        FrameMeshes[i] = PickMeshes[i] = nullptr;
    }
}

void CCubicCloakSceneNode::OnRegisterSceneNode() {
    if (IsVisible)
        SceneManager->registerNodeForRendering(this);
    // Passes the registration on to the face nodes. The rings are drawn by them, not by this node.
    ISceneNode::OnRegisterSceneNode();
}

void CCubicCloakSceneNode::BuildFaces(const core::vector3df& size) {
    const f32 sizes[3] = {size.X, size.Y, size.Z};
    for (int i = 0; i < FACE_COUNT; ++i) {
        const SFace& face = FACES[i];
        const f32 a = Inset(sizes[face.insetAxisA]);
        const f32 b = Inset(sizes[face.insetAxisB]);

        if (FrameMeshes[i]->getMeshBufferCount() == 0) {
            TEngineReference<scene::SMeshBuffer> mb(new scene::SMeshBuffer());
            mb->Vertices.set_used(8);
            // The inner corners are only placeholders here; every call sets them below from the
            // current size.
            for (int v = 0; v < 8; ++v)
                mb->Vertices[v] = video::S3DVertex(v < 4 ? OUTER[v] : core::vector3df(), core::vector3df(0, 0, -1),
                                                   GREEN, core::vector2df(0, 0));
            for (u16 index : FRAME_INDICES)
                mb->Indices.push_back(index);
            AppendMeshBuffer(*FrameMeshes[i], mb.get());
        }
        scene::SMeshBuffer* frame = static_cast<scene::SMeshBuffer*>(FrameMeshes[i]->getMeshBuffer(0));
        // With a = 0.025 and b = 0.05 the opening runs from 0.025 to 0.975 across and from 0.05 to
        // 0.95 up.
        frame->Vertices[4].Pos.set(a, 1 - b, 0);
        frame->Vertices[5].Pos.set(1 - a, 1 - b, 0);
        frame->Vertices[6].Pos.set(1 - a, b, 0);
        frame->Vertices[7].Pos.set(a, b, 0);
        // The buffer's box comes first, because the mesh box is put together from the boxes of its
        // buffers. setDirty makes the driver upload the moved vertices again if it keeps them in a
        // hardware buffer.
        frame->recalculateBoundingBox();
        frame->setDirty();
        FrameMeshes[i]->recalculateBoundingBox();

        if (FaceNodes[i])
            FaceNodes[i]->remove();
        // Cleared before the new node is made, so a throw cannot leave a pointer to the removed
        // one.
        FaceNodes[i] = nullptr;
        FaceNodes[i] = AddMeshNode(*SceneManager, FrameMeshes[i], this, face.position, face.rotation);
        if (FaceNodes[i]) {
            // Without lighting the green vertex colour shows as it is, and without culling the
            // ring is visible from behind too.
            FaceNodes[i]->getMaterial(0).Lighting = false;
            FaceNodes[i]->getMaterial(0).BackfaceCulling = false;
        }

        if (PickMeshes[i]->getMeshBufferCount() == 0) {
            TEngineReference<scene::SMeshBuffer> mb(new scene::SMeshBuffer());
            // The outer corners never change with the size, so this quad is built once and kept.
            for (int v = 0; v < 4; ++v)
                mb->Vertices.push_back(frame->Vertices[v]);
            const u16 quad[6] = {0, 1, 2, 0, 2, 3};
            for (u16 index : quad)
                mb->Indices.push_back(index);
            mb->recalculateBoundingBox();
            AppendMeshBuffer(*PickMeshes[i], mb.get());
            PickMeshes[i]->recalculateBoundingBox();
        } else if (Selectors[i]) {
            // The old selector is tied to the face node just removed, so it has to be replaced
            // even though the quad is the same.
            Selectors[i]->drop();
            Selectors[i] = nullptr;
        }
        // The new selector belongs to this object until it is dropped. A face without a node gets
        // none, and PickFace skips it.
        Selectors[i] = FaceNodes[i] ? SceneManager->createTriangleSelector(PickMeshes[i], FaceNodes[i]) : nullptr;
    }
}

int CCubicCloakSceneNode::PickFace(const core::line3d<f32>& ray, core::vector3df& point, core::triangle3df& triangle) {
    scene::ISceneCollisionManager* collision = SceneManager->getSceneCollisionManager();
    int best = -1;
    f32 bestDistance = 0;
    for (int i = 0; i < FACE_COUNT; ++i) {
        if (!Selectors[i])
            continue;
        // Each hit goes into locals first, so a farther face cannot overwrite the caller's
        // outputs.
        core::vector3df hit;
        core::triangle3df hitTriangle;
        scene::ISceneNode* hitNode = nullptr;
        if (!collision->getCollisionPoint(ray, Selectors[i], hit, hitTriangle, hitNode))
            continue;
        // Squared distances order the hits just as true distances would, without the square root.
        const f32 distance = hit.getDistanceFromSQ(ray.start);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            point = hit;
            triangle = hitTriangle;
        }
    }
    return best;
}
