#include "CMyXMeshFileLoader.h"
#include <IReadFile.h>
#include <coreutil.h>
#include "StockMeshLoad.h"
#include "XFileCheck.h"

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
    // The stock loader reads the clean text copy, never the host's bytes (its binary reader
    // follows the file's lengths past its end).
    std::string clean;
    if (!CleanXFile(body, size, clean))
        return nullptr;
    return LoadWithStockLoader(SceneManager, reinterpret_cast<const std::uint8_t*>(clean.data()), clean.size(),
                               model.files, false, file->getFileName(), "x");
}
