/*
 * Turns a 3DS file with a leading model data block into a mesh in stages: the block is parsed, the
 * chunks behind it are checked into a second buffer, and the stock loader reads that buffer. A
 * failed stage ends the load with null.
 */
#include "CMy3DSMeshFileLoader.h"
#include <IReadFile.h>
#include <coreutil.h>
#include "ThreeDsCheck.h"
#include "StockMeshLoad.h"

using namespace irr;

bool CMy3DSMeshFileLoader::isALoadableFileExtension(const io::path& filename) const {
    return core::hasFileExtension(filename, "3ds");
}

scene::IAnimatedMesh* CMy3DSMeshFileLoader::createMesh(io::IReadFile* file) {
    if (!file || !SceneManager)
        return nullptr;
    const std::vector<std::uint8_t> bytes = ReadRest(file);
    SModelData model;
    if (!ParseModelData(bytes.data(), bytes.size(), model))
        return nullptr;
    // The chunks begin where the block ends, so the start and the size move by the same offset.
    const std::uint8_t* body = bytes.data() + model.bodyOffset;
    const std::size_t size = bytes.size() - model.bodyOffset;
    std::vector<std::uint8_t> clean;
    if (!Clean3dsFile(body, size, clean))
        return nullptr;
    return LoadWithStockLoader(SceneManager, clean.data(), clean.size(), model.files, true, file->getFileName(),
                               "3ds");
}
