#include "CMyXMeshFileLoader.h"
#include <IReadFile.h>
#include <coreutil.h>
#include <cstring>
#include "ModelBodyCheck.h"
#include "StockMeshLoad.h"
#include "XTextCheck.h"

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
    // The stock loader's binary reader cannot be checked ahead, so only text files reach it.
    std::string clean;
    if (!CheckXBody(body, size) || std::memcmp(body + 8, "txt ", 4) != 0 || !CleanXText(body, size, clean))
        return nullptr;
    return LoadWithStockLoader(SceneManager, reinterpret_cast<const std::uint8_t*>(clean.data()), clean.size(),
                               model.files, false, file->getFileName(), "x");
}
