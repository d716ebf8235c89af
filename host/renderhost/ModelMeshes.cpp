/*
 * Loads catalog models through Irrlicht mesh loaders and keeps the result, good or bad, by model
 * key. Mesh answers from that store or calls Load, which reads the file, parses its embedded
 * pictures, has the engine build the mesh, copies the first frame into plain arrays and writes the
 * pictures it uses beside the scene. One engine device with the null driver serves all loads and
 * lives until the object is destroyed. Returned meshes belong to the object.
 */
#include "ModelMeshes.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <irrlicht.h>
#include <iterator>
#include "CMy3DSMeshFileLoader.h"
#include "CMyXMeshFileLoader.h"
#include "EmbeddedTextureBlock.h"
#include "PictureFileCheck.h"

using namespace irr;

namespace {

// A file that cannot be opened gives an empty vector, so Load reports missing and empty files
// alike.
std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Lower(std::string text)
{
    // tolower is undefined for negative values, hence the unsigned char parameter: bytes above 127
    // may be negative as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The model's picture a texture of the engine was made from: the archive serves the picture
// "<name>" carried by model "<model>" as "<model>|<name>.<ext>".
std::string CarriedName(const std::string& served)
{
    // "chair.3ds|Wood.JPG.png" gives "wood.jpg": the model part and the last ending go. A name
    // without a bar loses only its folder, so "x/Wood.JPG" gives "wood.jpg" too.
    const size_t bar = served.find_last_of('|');
    if (bar == std::string::npos)
        return Lower(served.substr(served.find_last_of('/') == std::string::npos ? 0 : served.find_last_of('/') + 1));
    const std::string file = served.substr(bar + 1);
    return Lower(file.substr(0, file.find_last_of('.')));
}

bool WriteBytes(const std::string& path, const std::uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return bool(out);
}

void Grow(SModelMesh& mesh, const float p[3], bool first)
{
    // The first point sets both corners; otherwise the box would also take in the origin it starts
    // from.
    for (int i = 0; i < 3; ++i) {
        mesh.boxMin[i] = first ? p[i] : std::min(mesh.boxMin[i], p[i]);
        mesh.boxMax[i] = first ? p[i] : std::max(mesh.boxMax[i], p[i]);
    }
}

}  // namespace

CModelMeshes::CModelMeshes(std::string sceneFolder, std::string prefix)
    : folder_(std::move(sceneFolder)), prefix_(std::move(prefix))
{
}

CModelMeshes::~CModelMeshes()
{
    if (device_)
        device_->drop();
}

const SModelMesh* CModelMeshes::Mesh(const SCatalogModel& model, std::string& error)
{
    // Failures are stored as null with their text, so a bad model is read once and later calls
    // repeat the same error.
    const auto known = meshes_.find(model.key);
    if (known != meshes_.end()) {
        error = errors_[model.key];
        return known->second.get();
    }
    // Load sets error only when it fails, so callers pass an empty string; whatever is in it is
    // stored under the key.
    std::unique_ptr<SModelMesh> mesh = Load(model, error);
    errors_[model.key] = error;
    return (meshes_[model.key] = std::move(mesh)).get();
}

std::unique_ptr<SModelMesh> CModelMeshes::Load(const SCatalogModel& model, std::string& error)
{
    if (model.mesh.empty() || (model.meshFormat != 1 && model.meshFormat != 2)) {
        error = "the model has no mesh";
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes = ReadBytes(model.mesh);
    if (bytes.empty()) {
        error = "cannot read " + model.mesh;
        return nullptr;
    }
    SModelData carried;
    // The pictures are parsed before the engine sees the bytes, so a file that fails here never
    // reaches a mesh loader.
    if (!ParseModelData(bytes.data(), bytes.size(), carried)) {
        error = model.mesh + ": its embedded pictures do not hold together";
        return nullptr;
    }
    // Created when the first model gets this far. The null driver needs no window or display.
    if (!device_) {
        SIrrlichtCreationParameters parameters;
        parameters.DriverType = video::EDT_NULL;
        parameters.LoggingLevel = ELL_NONE;
        device_ = createDeviceEx(parameters);
        if (!device_) {
            error = "no engine device";
            return nullptr;
        }
    }
    scene::ISceneManager* smgr = device_->getSceneManager();
    // Format 1 is read by the 3DS loader and 2 by the X loader; other values were turned away
    // above. The new loader holds one reference, given back by drop once createMesh is done.
    scene::IMeshLoader* loader = model.meshFormat == 1 ? static_cast<scene::IMeshLoader*>(new CMy3DSMeshFileLoader(smgr))
                                                       : static_cast<scene::IMeshLoader*>(new CMyXMeshFileLoader(smgr));
    const std::string name = model.mesh.substr(model.mesh.find_last_of('/') + 1);
    // The engine's file reads straight from bytes without taking ownership (the final false), so
    // the vector must outlive it.
    io::IReadFile* file = smgr->getFileSystem()->createMemoryReadFile(const_cast<std::uint8_t*>(bytes.data()),
                                                                       s32(bytes.size()), name.c_str(), false);
    scene::IAnimatedMesh* animated = file ? loader->createMesh(file) : nullptr;
    if (file)
        file->drop();
    loader->drop();
    // The frame belongs to the animated mesh, so animated may be dropped only after the buffers
    // have been copied.
    scene::IMesh* frame = animated ? animated->getMesh(0) : nullptr;
    if (!frame) {
        if (animated)
            animated->drop();
        error = model.mesh + " does not pass the model checks or has no triangles";
        return nullptr;
    }

    auto mesh = std::make_unique<SModelMesh>();
    // Buffers that share a texture share one written file. An empty value records that no usable
    // picture was found, so the search is not repeated.
    std::map<std::string, std::string> pictures;  // served name -> file beside the scene
    bool first = true;
    for (u32 b = 0; b < frame->getMeshBufferCount(); ++b) {
        scene::IMeshBuffer* buffer = frame->getMeshBuffer(b);
        // Buffers without a full triangle are skipped before Grow, so they do not widen the box.
        if (!buffer || buffer->getVertexCount() == 0 || buffer->getIndexCount() < 3)
            continue;
        SMeshPart part;
        const u32 n = buffer->getVertexCount();
        const u8* raw = static_cast<const u8*>(buffer->getVertices());
        for (u32 i = 0; i < n; ++i) {
            const core::vector3df& p = buffer->getPosition(i);
            const core::vector3df& normal = buffer->getNormal(i);
            const core::vector2df& uv = buffer->getTCoords(i);
            const float position[3] = {p.X, p.Y, p.Z};
            Grow(*mesh, position, first);
            first = false;
            part.positions.insert(part.positions.end(), position, position + 3);
            part.normals.insert(part.normals.end(), {normal.X, normal.Y, normal.Z});
            part.uvs.insert(part.uvs.end(), {uv.X, uv.Y});
        }
        // Every vertex type begins with the standard vertex's fields; the engine lights the
        // vertex colour (the material's colour follows it).
        const video::SColor colour = reinterpret_cast<const video::S3DVertex*>(raw)->Color;
        // The first vertex's colour stands for the whole buffer, scaled from 0..255 to 0..1: 51
        // gives 0.2.
        part.colour[0] = colour.getRed() / 255.0f;
        part.colour[1] = colour.getGreen() / 255.0f;
        part.colour[2] = colour.getBlue() / 255.0f;
        part.alpha = colour.getAlpha() / 255.0f;
        const u32 count = buffer->getIndexCount();
        part.indices.reserve(count);
        for (u32 i = 0; i < count; ++i) {
            // getIndices returns a 16-bit pointer whatever the type, so 32-bit indices must be
            // read through a cast.
            const u32 index = buffer->getIndexType() == video::EIT_16BIT ? buffer->getIndices()[i]
                                                                          : reinterpret_cast<const u32*>(buffer->getIndices())[i];
            // An index past the last vertex becomes 0 and is not dropped, which would shift the
            // triples after it: with 4 vertices, 3 9 1 becomes 3 0 1.
            part.indices.push_back(index < n ? index : 0);
        }
        if (video::ITexture* texture = buffer->getMaterial().getTexture(0)) {
            const std::string served = texture->getName().getPath().c_str();
            auto done = pictures.find(served);
            if (done == pictures.end()) {
                std::string written;
                for (const MaterialFile& carriedFile : carried.files) {
                    if (Lower(carriedFile.name) != CarriedName(served))
                        continue;
                    // The bytes decide the type and the ending, not the carried name. An entry
                    // that is neither JPEG nor PNG is passed over, and a later one of the same
                    // name may still match.
                    const bool jpeg = CheckJpegFile(carriedFile.data.data(), carriedFile.data.size());
                    const bool png = !jpeg && CheckPngFile(carriedFile.data.data(), carriedFile.data.size());
                    if (!jpeg && !png)
                        continue;
                    // The map's size before this entry is added serves as a running number. For
                    // model 12 the first two pictures end in m12-0 and m12-1, and a failed one
                    // uses up its number too.
                    written = prefix_ + "m" + std::to_string(model.key) + "-" + std::to_string(pictures.size()) +
                              (jpeg ? ".jpg" : ".png");
                    // If writing fails, the name is emptied so that the scene does not refer to a
                    // missing picture; the part then shows its colour.
                    if (!WriteBytes(folder_ + "/" + written, carriedFile.data.data(), carriedFile.data.size()))
                        written.clear();
                    break;
                }
                done = pictures.emplace(served, written).first;
            }
            part.texture = done->second;
        }
        mesh->parts.push_back(std::move(part));
    }
    animated->drop();
    // Reached when every buffer was skipped, so a returned mesh has at least one part and a box
    // taken from real points.
    if (mesh->parts.empty()) {
        error = model.mesh + " has no triangles";
        return nullptr;
    }
    return mesh;
}
