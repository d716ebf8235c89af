/*
 * Supplies the model tests with a silent Irrlicht device, a fake host for model data and small
 * meshes built in memory. CFakeModelHost puts two functions into the module's callbacks; a mesh
 * load calls them, gets a malloc'd copy of the bytes stored under its key and hands it back, and
 * counters record both directions. The functions find their host through one static pointer, so
 * only one host may be alive at a time. Make3dsBox and MakeXBox write the same box in the two
 * formats from shared corner and triangle tables.
 */
#include "ModelTestSupport.h"
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include "FacilityMesh.h"
#include "ModuleState.h"

using namespace irr;

// The caller owns the device and must drop it. Null comes back when Irrlicht cannot create one.
IrrlichtDevice* CreateQuietDevice(video::E_DRIVER_TYPE driver, u32 width, u32 height) {
    SIrrlichtCreationParameters p;
    p.DriverType = driver;
    p.WindowSize = core::dimension2d<u32>(width, height);
    // Set in the parameters so that messages logged during creation are silenced too.
    p.LoggingLevel = ELL_NONE;
    IrrlichtDevice* device = createDeviceEx(p);
    if (device)
        device->getLogger()->setLogLevel(ELL_NONE);
    return device;
}

// The callbacks take no context argument, so this is their only way to the host.
CFakeModelHost* CFakeModelHost::current = nullptr;

namespace {

void GetModelData(int key, void** data, int* size) {
    // Both outputs are cleared before anything else, so an unknown key or a missing host yields
    // null and size 0. An unknown key still counts as a request, but outstanding rises only when a
    // block is really handed out.
    CFakeModelHost* host = CFakeModelHost::current;
    *data = nullptr;
    *size = 0;
    if (!host)
        return;
    ++host->requests;
    auto it = host->buffers.find(key);
    if (it == host->buffers.end())
        return;
    // malloc(0) may return null, which would look like an unknown key. Asking for at least one
    // byte gives an empty buffer a real address.
    void* block = std::malloc(it->second.size() ? it->second.size() : 1);
    if (!it->second.empty())
        std::memcpy(block, it->second.data(), it->second.size());
    ++host->outstanding;
    *data = block;
    *size = int(it->second.size());
}

// Every call is counted, even one with a null pointer, so a surplus free drives outstanding below
// zero and fails the zero check in the tests.
void FreeModelData(void* data) {
    CFakeModelHost* host = CFakeModelHost::current;
    if (host) {
        ++host->frees;
        --host->outstanding;
    }
    std::free(data);
}

// Low byte first, as 3DS files require: 0xA020 is written as 20 A0.
void PutU16(std::vector<std::uint8_t>& v, std::uint16_t x) {
    v.push_back(std::uint8_t(x));
    v.push_back(std::uint8_t(x >> 8));
}
void PutU32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v.push_back(std::uint8_t(x >> (8 * i)));
}
void PutF32(std::vector<std::uint8_t>& v, float f) {
    std::uint32_t x;
    // Copies the float's bits unchanged; a cast would convert the value.
    std::memcpy(&x, &f, 4);
    PutU32(v, x);
}

// A chunk: id, length, content.
std::vector<std::uint8_t> Chunk(std::uint16_t id, const std::vector<std::uint8_t>& content) {
    std::vector<std::uint8_t> out;
    PutU16(out, id);
    // The length includes the six bytes of id and length. A colour of 3 bytes makes a chunk of 9,
    // and the chunk wrapped around it has 15.
    PutU32(out, std::uint32_t(6 + content.size()));
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

std::vector<std::uint8_t> Str(const std::string& s) {
    std::vector<std::uint8_t> v(s.begin(), s.end());
    v.push_back(0);
    return v;
}

// The result is a new vector and the list holds copies, so callers may assign it to one of the
// parts, as in content = Cat({content, ...}).
std::vector<std::uint8_t> Cat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The eight corners and twelve triangles of a box from (0,0,0) to (sx,sy,sz).
const float CORNERS[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
// The corners are ordered so that the cross product of the edges from the first corner to the
// second and third points out of the box: {0, 2, 1} gives (0, 0, -1) on the z = 0 side.
const int TRIANGLES[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 4, 7}, {0, 7, 3},
                              {1, 2, 6}, {1, 6, 5}, {3, 7, 6}, {3, 6, 2}, {0, 1, 5}, {0, 5, 4}};

}  // namespace

CFakeModelHost::CFakeModelHost() {
    current = this;
    TheModule().callbacks.getModelData = GetModelData;
    TheModule().callbacks.freeModelData = FreeModelData;
}

// The callbacks are set to null, not to what they were before, so a host must not be created while
// another is alive.
CFakeModelHost::~CFakeModelHost() {
    TheModule().callbacks.getModelData = nullptr;
    TheModule().callbacks.freeModelData = nullptr;
    current = nullptr;
}

// The stored buffer is the format word in four bytes followed by the file, so a file of 100 bytes
// gives 104. A second call with the same key replaces the first buffer.
void CFakeModelHost::Set(int key, std::uint32_t formatWord, const std::vector<std::uint8_t>& file) {
    std::vector<std::uint8_t> b;
    PutU32(b, formatWord);
    b.insert(b.end(), file.begin(), file.end());
    buffers[key] = b;
}

// Nothing is put in front here, so the buffer may even be shorter than a format word.
void CFakeModelHost::SetRaw(int key, const std::vector<std::uint8_t>& buffer) { buffers[key] = buffer; }

// A file that cannot be opened gives an empty vector and no error, so callers have to check for
// that.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string SamplePath(const std::string& relative) {
#ifdef SV_SAMPLES_DIR
    return std::string(SV_SAMPLES_DIR) + "/" + relative;
#else
    // This path depends on the working directory the tests are started from.
    return "samples/" + relative;
#endif
}

void LoadFuzzModel(irr::IrrlichtDevice& device, CFakeModelHost& host, std::uint32_t formatWord,
                   const std::vector<std::uint8_t>& file, const std::string& name) {
    host.Set(1, formatWord, file);
    auto model = MakeModel(1, name);
    irr::scene::IAnimatedMesh* mesh = FacilityEngineMesh(*model, device.getSceneManager());
    if (mesh) {
        // The model releases the mesh it holds. Clearing the pointer first leaves the drop below
        // as the only release.
        model->engineMesh = nullptr;
        mesh->drop();
    }
    if (host.outstanding != 0)
        std::abort();  // a host buffer that never went back
    // Textures made from the input would pile up in the driver.
    device.getVideoDriver()->removeAllTextures();
}

std::unique_ptr<CFacilityModel> MakeModel(int key, const std::string& name, bool flipAxes, const float* fixedSize,
                                          const float* rotation, double scale) {
    return std::make_unique<CFacilityModel>(key, name, 1, 0, 0, nullptr, 0, 0, 0, nullptr, 0, scale, rotation, 1.0,
                                            1.0, fixedSize, flipAxes);
}

std::vector<std::uint8_t> Make3dsBox(float sx, float sy, float sz, const std::string& materialName,
                                     const std::string& texture, int transparencyPercent, int materials) {
    // Chunks are built from the inside out, because each length can be written only once its
    // content is complete.
    std::vector<std::uint8_t> edit;
    for (int m = 0; m < materials; ++m) {
        // With "M" and three materials the names are M, M1 and M2. The face groups further down
        // build their names by the same rule and must match, since a group refers to its material
        // by name.
        const std::string name = m == 0 ? materialName : materialName + std::to_string(m);
        std::vector<std::uint8_t> content = Chunk(0xA000, Str(name));
        std::vector<std::uint8_t> colour;
        colour.push_back(200);
        colour.push_back(180);
        colour.push_back(160);
        content = Cat({content, Chunk(0xA020, Chunk(0x0011, colour))});
        // At 0 the chunk is left out altogether, so the material says nothing about transparency.
        if (transparencyPercent > 0) {
            std::vector<std::uint8_t> pct;
            PutU16(pct, std::uint16_t(transparencyPercent));
            content = Cat({content, Chunk(0xA050, Chunk(0x0030, pct))});
        }
        if (!texture.empty()) {
            std::vector<std::uint8_t> pct;
            PutU16(pct, 100);
            content = Cat({content, Chunk(0xA200, Cat({Chunk(0x0030, pct), Chunk(0xA300, Str(texture))}))});
        }
        edit = Cat({edit, Chunk(0xAFFF, content)});
    }
    std::vector<std::uint8_t> verts, uvs, faces;
    PutU16(verts, 8);
    PutU16(uvs, 8);
    for (const auto& c : CORNERS) {
        PutF32(verts, c[0] * sx);
        PutF32(verts, c[2] * sz);  // the file's y is the engine's Z
        PutF32(verts, c[1] * sy);
        PutF32(uvs, c[0]);
        PutF32(uvs, c[1]);
    }
    PutU16(faces, 12);
    for (const auto& t : TRIANGLES) {
        PutU16(faces, std::uint16_t(t[0]));
        // Exchanging y and z mirrors the box, so the last two corners are exchanged as well to
        // keep the triangles facing outwards: {0, 2, 1} is written as 0, 1, 2.
        PutU16(faces, std::uint16_t(t[2]));
        PutU16(faces, std::uint16_t(t[1]));
        PutU16(faces, 7);
    }
    for (int m = 0; m < materials; ++m) {
        // Faces shared out among the materials in turn.
        std::vector<std::uint8_t> group = Str(m == 0 ? materialName : materialName + std::to_string(m));
        std::vector<std::uint16_t> members;
        // Two materials get faces 0, 2, ... 10 and 1, 3, ... 11. Beyond twelve materials the later
        // groups are empty.
        for (int f = m; f < 12; f += materials)
            members.push_back(std::uint16_t(f));
        PutU16(group, std::uint16_t(members.size()));
        for (std::uint16_t f : members)
            PutU16(group, f);
        // The groups are nested in the face chunk, so they must be appended before that chunk is
        // closed and its length fixed.
        faces = Cat({faces, Chunk(0x4130, group)});
    }
    std::vector<std::uint8_t> mesh = Cat({Chunk(0x4110, verts), Chunk(0x4140, uvs), Chunk(0x4120, faces)});
    std::vector<std::uint8_t> object = Cat({Str("Box"), Chunk(0x4100, mesh)});
    edit = Cat({Chunk(0x3D3E, {3, 0, 0, 0}), edit, Chunk(0x4000, object)});
    return Chunk(0x4D4D, Cat({Chunk(0x0002, {3, 0, 0, 0}), Chunk(0x3D3D, edit)}));
}

std::vector<std::uint8_t> MakeXBox(float sx, float sy, float sz, const std::vector<std::string>& textures) {
    std::string s = "xof 0302txt 0032\nMesh Box {\n 8;\n";
    char buf[128];
    for (int i = 0; i < 8; ++i) {
        // Corners go out in the table's own x, y, z order, without the exchange the 3DS box needs.
        // Entries are separated by ";," and the last one closes the list with ";;".
        std::snprintf(buf, sizeof buf, " %g;%g;%g;%s\n", CORNERS[i][0] * sx, CORNERS[i][1] * sy, CORNERS[i][2] * sz,
                      i == 7 ? ";" : ",");
        s += buf;
    }
    s += " 12;\n";
    for (int i = 0; i < 12; ++i) {
        std::snprintf(buf, sizeof buf, " 3;%d,%d,%d;%s\n", TRIANGLES[i][0], TRIANGLES[i][1], TRIANGLES[i][2],
                      i == 11 ? ";" : ",");
        s += buf;
    }
    s += " MeshTextureCoords {\n 8;\n";
    for (int i = 0; i < 8; ++i) {
        std::snprintf(buf, sizeof buf, " %g;%g;%s\n", CORNERS[i][0], CORNERS[i][1], i == 7 ? ";" : ",");
        s += buf;
    }
    s += " }\n";
    // An empty list still yields one material, only without a texture, so the twelve face indices
    // below have something to refer to.
    const std::size_t n = textures.empty() ? 1 : textures.size();
    std::snprintf(buf, sizeof buf, " MeshMaterialList {\n %zu;\n 12;\n", n);
    s += buf;
    for (int i = 0; i < 12; ++i) {
        // Triangles take the materials in turn: with two, triangle 5 gets material 1.
        std::snprintf(buf, sizeof buf, " %zu%s\n", std::size_t(i) % n, i == 11 ? ";" : ",");
        s += buf;
    }
    for (std::size_t m = 0; m < n; ++m) {
        s += "  Material {\n   0.8;0.7;0.6;1.0;;\n   10.0;\n   0.0;0.0;0.0;;\n   0.0;0.0;0.0;;\n";
        // The name is joined to the string directly and not through buf, so a long one is not cut
        // off.
        if (!textures.empty())
            s += "   TextureFilename {\n    \"" + textures[m] + "\";\n   }\n";
        s += "  }\n";
    }
    s += " }\n}\n";
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

// Takes the first file embedded in the table sample. The sample on disk has no format word, as Set
// adds that later, so its bytes can be parsed from the start. If the sample is missing or embeds
// nothing the result is empty.
std::vector<std::uint8_t> SampleJpeg() {
    const std::vector<std::uint8_t> table = ReadFileBytes(SamplePath("catalog/meshes/table.3ds"));
    SModelData data;
    if (!ParseModelData(table.data(), table.size(), data) || data.files.empty())
        return {};
    return data.files[0].data;
}
