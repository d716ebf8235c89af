/*
 * Turns the bytes the host supplies for a model into an engine mesh, once per model, and measures
 * the model from it. FacilityEngineMesh fetches the buffer, reads its format word, has LoadFile
 * parse the rest and lets FinishBuffers adjust the result before the mesh is cached in the model.
 * A failure is remembered too, as engineMeshRefused. ModelSize3D goes through the same call, so
 * asking for a size can trigger the load.
 */
#include "FacilityMesh.h"
#include <IAnimatedMesh.h>
#include <IFileSystem.h>
#include <IReadFile.h>
#include <ISceneManager.h>
#include <S3DVertex.h>
#include <cstdint>
#include <cstring>
#include <memory>
#include "CMy3DSMeshFileLoader.h"
#include "CMyXMeshFileLoader.h"
#include "FacilityEngine.h"
#include "HostCalls.h"
#include "ModuleState.h"

using namespace irr;

namespace {

enum { FORMAT_3DS = 1, FORMAT_X = 2 };

// Hands the host's buffer back when the load is over, on every path.
class CHostBuffer {
public:
    CHostBuffer() = default;
    ~CHostBuffer() {
        if (Data) HostCall::FreeModelData(Data);
    }
    // A copy would hand the same buffer back twice.
    CHostBuffer(const CHostBuffer&) = delete;
    CHostBuffer& operator=(const CHostBuffer&) = delete;

    void* Data = nullptr;
    int Size = 0;
};

// Swaps the last two corners of each triangle: 0 1 2 becomes 0 2 1. The test i + 2 < count leaves
// out an incomplete triple at the end and holds for a count of 0, where count - 2 would wrap
// round.
template <typename Index>
void ReverseWinding(Index* indices, u32 count) {
    for (u32 i = 0; i + 2 < count; i += 3) {
        const Index t = indices[i + 1];
        indices[i + 1] = indices[i + 2];
        indices[i + 2] = t;
    }
}

// Must run once per loaded mesh: a second pass with flipAxes would turn the triangles back.
void FinishBuffers(scene::IAnimatedMesh* mesh, bool flipAxes) {
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
        scene::IMeshBuffer* mb = mesh->getMeshBuffer(i);
        if (!mb)
            continue;
        if (flipAxes) {
            if (mb->getIndexType() == video::EIT_16BIT)
                ReverseWinding(mb->getIndices(), mb->getIndexCount());
            else
                ReverseWinding(reinterpret_cast<u32*>(mb->getIndices()), mb->getIndexCount());
        }
        // Every vertex type begins with the standard vertex's fields.
        if (mb->getVertexCount() > 0 &&
            static_cast<const video::S3DVertex*>(mb->getVertices())[0].Color.getAlpha() < 255)
            mb->getMaterial().MaterialType = video::EMT_TRANSPARENT_VERTEX_ALPHA;
        mb->setDirty();
    }
}

scene::IAnimatedMesh* LoadFile(scene::ISceneManager* smgr, std::uint32_t format, const std::uint8_t* file,
                               int size, const std::string& name) {
    std::unique_ptr<scene::IMeshLoader, void (*)(scene::IMeshLoader*)> loader(
        format == FORMAT_3DS ? static_cast<scene::IMeshLoader*>(new CMy3DSMeshFileLoader(smgr))
                             : static_cast<scene::IMeshLoader*>(new CMyXMeshFileLoader(smgr)),
        [](scene::IMeshLoader* l) { l->drop(); });
    // The final false leaves the memory with the caller, whose CHostBuffer returns it; otherwise
    // the read file would delete it.
    io::IReadFile* read = smgr->getFileSystem()->createMemoryReadFile(
        const_cast<std::uint8_t*>(file), size, name.c_str(), false);
    if (!read)
        return nullptr;
    scene::IAnimatedMesh* mesh = loader->createMesh(read);
    read->drop();
    return mesh;
}

}  // namespace

scene::IAnimatedMesh* FacilityEngineMesh(CFacilityModel& model, scene::ISceneManager* smgr) {
    if (model.engineMesh)
        return model.engineMesh;
    // A missing scene manager or callback returns before the refusal is set, so a later call that
    // has both can still load.
    if (!smgr || !TheModule().callbacks.getModelData || model.engineMeshRefused)
        return nullptr;
    // Every way out below but the loaded mesh is a refusal, remembered so that a drag preview
    // that asks for the size on every move does not ask the host again each time.
    model.engineMeshRefused = true;
    CHostBuffer buffer;
    HostCall::GetModelData(model.key, &buffer.Data, &buffer.Size);
    if (!buffer.Data || buffer.Size < 4)
        return nullptr;
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(buffer.Data);
    // Put together byte by byte, so 02 00 00 00 gives 2 whatever the machine's byte order.
    const std::uint32_t format = std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) |
                                 (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24);
    if (format != FORMAT_3DS && format != FORMAT_X)
        return nullptr;
    // The loaders copy what they read, so the buffer may go back as soon as they are done.
    scene::IAnimatedMesh* mesh = LoadFile(smgr, format, bytes + 4, buffer.Size - 4, model.name);
    if (!mesh)
        return nullptr;
    FinishBuffers(mesh, model.flipAxes);
    model.engineMesh = mesh;
    model.engineMeshRefused = false;
    return mesh;
}

// A fixed size is answered first, without loading a mesh or calling the host.
SVec3f ModelSize3D(CFacilityModel& model, scene::ISceneManager* smgr) {
    if (HasFixedSize(model))
        return model.fixedSize;
    scene::IAnimatedMesh* mesh = FacilityEngineMesh(model, smgr);
    if (!mesh)
        return SVec3f();
    const core::aabbox3df& box = mesh->getBoundingBox();
    return ModelSizeFromBox(model, SVec3f{box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z},
                            SVec3f{box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z});
}
