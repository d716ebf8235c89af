/*
 * Packs triangles and quads into mesh buffers with 16-bit indices. AppendPickTriangles copies a
 * shared vertex once per buffer and starts a new buffer when the next triangle might not fit. Each
 * filled buffer goes through Finish, which sets its box before the mesh's box is computed from it.
 */
#include "PickMesh.h"
#include <vector>
#include "EngineReference.h"

using namespace irr;

namespace {

constexpr u32 kMaxBufferVertices = 65535;

using TBuffer = TEngineReference<scene::SMeshBuffer>;

// The mesh takes its own reference; ours goes with the parameter on return.
void Finish(scene::SMesh& mesh, TBuffer buffer) {
    buffer->recalculateBoundingBox();
    AppendMeshBuffer(mesh, buffer.get());
}

}  // namespace

void AppendPickTriangles(scene::SMesh& mesh, const core::array<video::S3DVertex>& vertices,
                         const core::array<u32>& indices) {
    // Where each vertex went in the current buffer, tagged with the buffer's serial number.
    std::vector<u32> local(vertices.size());
    // Tag 0 means not yet in a buffer; the first buffer gets serial 2. Raising the serial voids
    // all earlier entries without clearing the arrays.
    std::vector<u32> tag(vertices.size(), 0);
    u32 serial = 1;
    TBuffer buffer;
    for (u32 t = 0; t + 2 < indices.size(); t += 3) {
        // Allows for three new vertices even if some are shared: at 65532 a triangle still fits,
        // at 65533 a new buffer begins.
        if (!buffer || buffer->Vertices.size() + 3 > kMaxBufferVertices) {
            if (buffer)
                Finish(mesh, std::move(buffer));
            buffer.reset(new scene::SMeshBuffer());
            ++serial;
        }
        for (u32 k = 0; k < 3; ++k) {
            const u32 g = indices[t + k];
            if (tag[g] != serial) {
                tag[g] = serial;
                local[g] = buffer->Vertices.size();
                buffer->Vertices.push_back(vertices[g]);
            }
            buffer->Indices.push_back(static_cast<u16>(local[g]));
        }
    }
    if (buffer)
        Finish(mesh, std::move(buffer));
    mesh.recalculateBoundingBox();
}

void AppendPickQuad(scene::SMesh& mesh, const core::vector3df& a, const core::vector3df& b,
                    const core::vector3df& c, const core::vector3df& d, const core::vector3df& normal) {
    TBuffer buffer(new scene::SMeshBuffer());
    const video::SColor colour(0x80FFFFFF);
    for (const core::vector3df* p : {&a, &b, &c, &d})
        buffer->Vertices.push_back(video::S3DVertex(*p, normal, colour, core::vector2df(0, 0)));
    // Both triangles share the diagonal a-c, so the corners must come in order round the outline.
    const u16 quad[6] = {0, 1, 2, 0, 2, 3};
    for (u16 i : quad)
        buffer->Indices.push_back(i);
    Finish(mesh, std::move(buffer));
    mesh.recalculateBoundingBox();
}
