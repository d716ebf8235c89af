#include "CMyXMeshFileLoader.h"
#include <IReadFile.h>
#include <coreutil.h>
#include "ModelBodyCheck.h"
#include "StockMeshLoad.h"

using namespace irr;

bool CMyXMeshFileLoader::isALoadableFileExtension(const io::path& filename) const {
    return core::hasFileExtension(filename, "x");
}

scene::IAnimatedMesh* CMyXMeshFileLoader::createMesh(io::IReadFile* file) {
    if (!file || !SceneManager)
        return nullptr;
    const std::vector<std::uint8_t> bytes = ReadRest(file);
    SModelData model;
    if (!ParseModelData(bytes.data(), bytes.size(), model))
        return nullptr;
    const std::uint8_t* body = bytes.data() + model.bodyOffset;
    const std::size_t size = bytes.size() - model.bodyOffset;
    if (!CheckXBody(body, size))
        return nullptr;
    return LoadWithStockLoader(SceneManager, body, size, model.files, false, file->getFileName(), "x");
}
