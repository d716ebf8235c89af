/*
 * Reads model bytes with the engine's stock mesh loaders while a temporary archive offers the
 * model's material files. LoadWithStockLoader adds the archive, loads from memory under a name
 * from UniqueMeshName, takes the mesh out of the engine's cache and removes the archive;
 * HasTriangles then sorts out empty results. The mesh comes back with one reference, which the
 * caller must drop.
 */
#include "StockMeshLoad.h"
#include <IFileSystem.h>
#include <IMeshCache.h>
#include <IReadFile.h>
#include "CMaterialFileArchive.h"

using namespace irr;

namespace {

// A cache name that no mesh has: the model's name with a counter before the extension, so that
// the stock loader still finds the model's folder for its texture lookup.
io::path UniqueMeshName(scene::ISceneManager* smgr, const io::path& modelFileName, const char* ext) {
    // The engine returns the cached mesh for a name it knows without reading the file, hence a
    // fresh one for each load: chair.x with ext x can give chair.x#1.x.
    static u32 counter = 0;
    io::path base = modelFileName.size() ? modelFileName : io::path("model");
    for (;;) {
        io::path name = base + "#" + io::path(++counter) + "." + ext;
        if (!smgr->getMeshCache()->getMeshByName(name))
            return name;
    }
}

bool HasTriangles(scene::IAnimatedMesh* mesh) {
    scene::IMesh* frame = mesh->getMesh(0);
    if (!frame)
        return false;
    for (u32 i = 0; i < frame->getMeshBufferCount(); ++i) {
        scene::IMeshBuffer* mb = frame->getMeshBuffer(i);
        if (mb && mb->getVertexCount() > 0 && mb->getIndexCount() >= 3)
            return true;
    }
    return false;
}

}  // namespace

// Starts at the file's current position; a short read trims the result, a failed one leaves it
// empty.
std::vector<std::uint8_t> ReadRest(io::IReadFile* file) {
    std::vector<std::uint8_t> bytes;
    if (!file)
        return bytes;
    const long pos = file->getPos();
    const long size = file->getSize();
    if (size <= pos)
        return bytes;
    bytes.resize(std::size_t(size - pos));
    const s32 got = file->read(bytes.data(), u32(bytes.size()));
    bytes.resize(got > 0 ? std::size_t(got) : 0);
    return bytes;
}

scene::IAnimatedMesh* LoadWithStockLoader(scene::ISceneManager* smgr, const std::uint8_t* body, std::size_t size,
                                          const std::vector<MaterialFile>& files, bool rewriteGif,
                                          const io::path& modelFileName, const char* ext) {
    // The memory file takes its size as a signed 32-bit number.
    if (!smgr || !body || size == 0 || size > 0x7FFFFFFF)
        return nullptr;
    io::IFileSystem* fs = smgr->getFileSystem();
    const io::path name = UniqueMeshName(smgr, modelFileName, ext);

    // The file system owns the archive once added; removing it drops it.
    CMaterialFileArchive* archive = new CMaterialFileArchive(files, rewriteGif, fs, modelFileName);
    const bool added = fs->addFileArchive(archive);
    // A refused archive is still ours to drop; the load goes on without it.
    if (!added)
        archive->drop();

    io::IReadFile* file = fs->createMemoryReadFile(const_cast<std::uint8_t*>(body), s32(size), name, false);
    scene::IAnimatedMesh* mesh = file ? smgr->getMesh(file) : nullptr;
    if (file)
        file->drop();
    if (mesh) {
        // The cache holds the mesh's reference, so grab() must come before removeMesh(), which
        // would otherwise destroy the mesh.
        mesh->grab();
        smgr->getMeshCache()->removeMesh(mesh);
    }
    if (added)
        fs->removeFileArchive(archive);

    if (mesh && !HasTriangles(mesh)) {
        mesh->drop();
        mesh = nullptr;
    }
    return mesh;
}
