#include "XFileWalk.h"
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

const int MAX_NESTING = 64;
// Far beyond any furniture model; keeps hostile counts from asking for gigabytes.
const std::uint32_t MAX_COUNT = 4000000;
// The largest polygon and the most vertex elements a declaration may have (Direct3D allows 64).
const std::uint32_t MAX_CORNERS = 1024;
const std::uint32_t MAX_ELEMENTS = 64;
// The mesh buffers the loader makes (one per material of every mesh): far beyond any furniture
// model, and below the loader's 16-bit material numbers.
const std::size_t MAX_BUFFERS = 4096;

bool EqualsNoCase(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

float BitsToFloat(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return std::isfinite(f) ? f : 0.0f;
}

const double IDENTITY[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A frame: its name, its own transform (the engine's 4 x 4 layout, translation in 12..14) and
// the one it has with its parents, the meshes directly in it and its child frames.
struct SXFrame {
    std::string name;
    double local[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double global[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<std::size_t> meshes;
    std::vector<std::unique_ptr<SXFrame>> children;
};

// The weights of one bone on a mesh's vertices, and the matrix from the mesh into the bone.
struct SXSkin {
    std::string bone;
    std::vector<std::uint32_t> vertices;
    std::vector<float> weights;
    double offset[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

class CXWalk {
public:
    explicit CXWalk(CXTokenReader& tokens) : T(tokens) {}

    std::vector<SXMesh> Run() {
        for (;;) {
            const std::string token = T.Token();
            if (token.empty())
                break;
            if (token == "template")
                Template();
            else if (token == "}")
                continue;  // the stock loader passes a stray brace over
            else
                Object(token, 0, Root);
        }
        std::size_t buffers = 0;
        for (const SXMesh& m : Meshes)
            buffers += m.materials.empty() ? 1 : m.materials.size();
        if (buffers > MAX_BUFFERS)
            throw SXBad();
        Globals(Root, IDENTITY);
        Place(Root);
        return std::move(Meshes);
    }

private:
    // ---- Structure ----
    void Enter(int depth) {
        if (depth > MAX_NESTING)
            throw SXBad();
    }
    // The head of a data object: an optional name, then '{'. Returns the name.
    std::string Head() {
        const std::string t = T.Token();
        if (t == "{")
            return std::string();
        if (T.Token() != "{")
            throw SXBad();
        return t;
    }
    // Up to the balanced closing brace of an object whose '{' has been read.
    void SkipBody() {
        int depth = 1;
        while (depth > 0) {
            const std::string t = T.Token();
            if (t.empty())
                throw SXBad();
            if (t == "{")
                ++depth;
            else if (t == "}")
                --depth;
        }
    }
    // An object the loader does not interpret (or whose content the rest pose does not need):
    // everything up to its '{', then up to the balanced '}'.
    void Unknown() {
        for (;;) {
            const std::string t = T.Token();
            if (t.empty())
                throw SXBad();
            if (t == "{")
                break;
        }
        SkipBody();
    }
    void Template() {
        Head();
        SkipBody();
    }
    // The next member of the data object being read; false at its closing brace. Separators
    // between members are passed over.
    bool NextMember(std::string& t) {
        for (;;) {
            t = T.Token();
            if (t.empty())
                throw SXBad();
            if (t == "}")
                return false;
            if (t != ";" && t != ",")
                return true;
        }
    }
    // The end of a data object after its numbers: separators, then '}'.
    void Close() {
        for (;;) {
            const std::string t = T.Token();
            if (t == "}")
                return;
            if (t != ";" && t != ",")
                throw SXBad();
        }
    }
    std::uint32_t Count() {
        const std::uint32_t n = T.Int();
        if (n > MAX_COUNT)
            throw SXBad();
        return n;
    }

    // ---- Data objects ----
    void Object(const std::string& name, int depth, SXFrame& frame) {
        Enter(depth);
        if (name == "Frame") {
            frame.children.push_back(std::make_unique<SXFrame>());
            Frames.push_back(frame.children.back().get());
            Frame(depth, *frame.children.back());
        } else if (name == "Mesh") {
            Meshes.emplace_back();
            Skins.emplace_back();
            frame.meshes.push_back(Meshes.size() - 1);
            Mesh(Meshes.back(), Skins.back());
        } else if (name == "Material") {
            NamedMaterial();
        } else if (name == "{") {
            Reference();
        } else {
            // Animation sets, animation ticks, headers and anything else.
            Unknown();
        }
    }
    void Frame(int depth, SXFrame& frame) {
        frame.name = Head();
        for (std::string t; NextMember(t);) {
            if (t == "FrameTransformMatrix") {
                Head();
                for (double& v : frame.local)
                    v = T.Float();
                Close();
            } else {
                Object(t, depth + 1, frame);
            }
        }
    }
    // A material outside a mesh, for references by name.
    void NamedMaterial() {
        std::string name = T.Token();
        if (name == "{")
            name.clear();
        else if (T.Token() != "{")
            throw SXBad();
        SXMaterial m;
        MaterialBody(m);
        if (!name.empty())
            NamedMaterials.emplace_back(name, m);
    }
    // A reference to a named object, "{ name }": the name.
    std::string Reference() {
        const std::string name = T.Token();
        if (name.empty() || name == "}")
            throw SXBad();
        if (T.Token() != "}")
            throw SXBad();
        return name;
    }
    void MaterialBody(SXMaterial& m) {
        for (float& v : m.values)
            v = T.Float();
        for (std::string t; NextMember(t);) {
            const bool texture = EqualsNoCase(t, "TextureFilename");
            if (texture || EqualsNoCase(t, "NormalmapFilename")) {
                Head();
                SXTexture file;
                file.normalMap = !texture;
                file.name = T.String();
                // The name is written back between quotes.
                for (char c : file.name)
                    if (static_cast<unsigned char>(c) < 32 || c == '"')
                        throw SXBad();
                m.textures.push_back(file);
                Close();
            } else {
                Unknown();
            }
        }
    }
    void Mesh(SXMesh& mesh, std::vector<SXSkin>& skins) {
        Head();
        const std::uint32_t vertices = Count();
        mesh.vertexCount = vertices;
        // Grown as the numbers come, so that a count the file does not hold asks for no memory.
        for (std::size_t i = 0; i < std::size_t(vertices) * 3; ++i)
            mesh.positions.push_back(T.Float());
        mesh.normals.assign(std::size_t(vertices) * 3, 0.0f);
        mesh.coords.assign(std::size_t(vertices) * 2, 0.0f);
        mesh.colours.assign(std::size_t(vertices) * 4, 1.0f);
        const std::uint32_t faces = Count();
        for (std::uint32_t f = 0; f < faces; ++f) {
            const std::uint32_t n = T.Int();
            if (n < 3 || n > MAX_CORNERS)
                throw SXBad();
            std::vector<std::uint32_t> face(n);
            for (std::uint32_t& index : face) {
                index = T.Int();
                if (index >= vertices)
                    throw SXBad();
            }
            mesh.faces.push_back(std::move(face));
        }
        for (std::string t; NextMember(t);) {
            if (t == "MeshNormals")
                Normals(mesh);
            else if (t == "MeshTextureCoords")
                Coords(mesh);
            else if (t == "MeshVertexColors")
                Colours(mesh);
            else if (t == "MeshMaterialList")
                MaterialList(mesh);
            else if (t == "DeclData")
                Declaration(mesh);
            else if (t == "FVFData")
                FvfData(mesh);
            else if (t == "SkinWeights")
                SkinWeights(skins);
            else
                Unknown();  // skinning, duplication indices, face wraps, ...
        }
        // The loader indexes its buffers with the face materials (one default material when
        // there are none).
        const std::size_t materials = mesh.materials.empty() ? 1 : mesh.materials.size();
        for (std::uint32_t m : mesh.faceMaterials)
            if (m >= materials)
                throw SXBad();
    }
    void Normals(SXMesh& mesh) {
        Head();
        const std::uint32_t count = Count();
        std::vector<float> normals;
        for (std::size_t i = 0; i < std::size_t(count) * 3; ++i)
            normals.push_back(T.Float());
        // Fewer face entries than faces leave the rest without normals; more would read past the
        // faces.
        const std::uint32_t faces = Count();
        if (faces > mesh.faces.size())
            throw SXBad();
        for (std::uint32_t f = 0; f < faces; ++f) {
            const std::vector<std::uint32_t>& face = mesh.faces[f];
            if (T.Int() != face.size())
                throw SXBad();
            std::vector<std::uint32_t> indices(face.size());
            for (std::uint32_t& index : indices) {
                index = T.Int();
                if (index >= count)
                    throw SXBad();
            }
            // In the loader's order: the fan of triangles, each corner in turn.
            auto set = [&](std::size_t corner) {
                std::memcpy(&mesh.normals[std::size_t(face[corner]) * 3], &normals[std::size_t(indices[corner]) * 3],
                            3 * sizeof(float));
            };
            for (std::size_t k = 0; k + 2 < face.size(); ++k) {
                set(0);
                set(k + 1);
                set(k + 2);
            }
        }
        mesh.hasNormals = true;
        Close();
    }
    void Coords(SXMesh& mesh) {
        Head();
        const std::uint32_t count = Count();
        if (count > mesh.vertexCount)
            throw SXBad();  // the loader would write past its vertices
        for (std::size_t i = 0; i < std::size_t(count) * 2; ++i)
            mesh.coords[i] = T.Float();
        mesh.hasCoords = true;
        Close();
    }
    void Colours(SXMesh& mesh) {
        Head();
        const std::uint32_t count = Count();
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t index = T.Int();
            if (index >= mesh.vertexCount)
                throw SXBad();
            for (int k = 0; k < 4; ++k)
                mesh.colours[std::size_t(index) * 4 + std::size_t(k)] = T.Float();
        }
        mesh.hasColours = true;
        Close();
    }
    void MaterialList(SXMesh& mesh) {
        Head();
        Count();  // the number of materials, a hint only
        const std::uint32_t given = Count();
        // Fewer indices than faces: the last one holds for the rest ("1;1;0;;" for all faces).
        if (given > mesh.faces.size())
            throw SXBad();
        mesh.faceMaterials.assign(mesh.faces.size(), 0);
        std::uint32_t index = 0;
        for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
            if (f < given)
                index = T.Int();
            mesh.faceMaterials[f] = index;
        }
        mesh.hasMaterialList = true;
        for (std::string t; NextMember(t);) {
            if (t == "Material") {
                mesh.materials.emplace_back();
                Head();
                MaterialBody(mesh.materials.back());
            } else if (t == "{") {
                // Every named material of that name, as the loader takes them.
                const std::string name = Reference();
                for (const auto& named : NamedMaterials)
                    if (named.first == name)
                        mesh.materials.push_back(named.second);
            } else {
                Unknown();
            }
        }
    }
    // Vertex elements: type, method, usage, usage index each. The loader takes normals (usage 3
    // as three floats), texture coordinates (usage 5, index 0 and 1, as two floats) from the
    // data, one vertex after the other.
    void Declaration(SXMesh& mesh) {
        Head();
        const std::uint32_t elements = Count();
        if (elements > MAX_ELEMENTS)
            throw SXBad();
        static const std::uint32_t SIZES[17] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 4, 8, 4, 8, 4, 4, 4, 8};
        std::uint32_t stride = 0;
        long normalAt = -1, coordAt = -1, coord2At = -1;
        std::uint32_t normalType = 0, coordType = 0, coord2Type = 0;
        for (std::uint32_t e = 0; e < elements; ++e) {
            const std::uint32_t type = T.Int();
            T.Int();  // method
            const std::uint32_t usage = T.Int();
            const std::uint32_t index = T.Int();
            if (usage == 3) {
                normalAt = long(stride);
                normalType = type;
            } else if (usage == 5 && index == 0) {
                coordAt = long(stride);
                coordType = type;
            } else if (usage == 5 && index == 1) {
                coord2At = long(stride);
                coord2Type = type;
            }
            stride += type < 17 ? SIZES[type] : 0;
        }
        const std::uint32_t words = Count();
        std::vector<std::uint32_t> data;
        for (std::uint32_t i = 0; i < words; ++i)
            data.push_back(T.Int());
        Close();
        const bool normals = normalAt >= 0 && normalType == 2;
        const bool coords = coordAt >= 0 && coordType == 1;
        const bool coords2 = coord2At >= 0 && coord2Type == 1;
        auto read = [&](std::uint32_t vertex, long at, int count, float* out) {
            const std::uint64_t byte = std::uint64_t(vertex) * stride + std::uint64_t(at);
            if (byte % 4 != 0 || byte + std::uint64_t(count) * 4 > std::uint64_t(words) * 4)
                throw SXBad();  // the loader would read past its data
            for (int k = 0; k < count; ++k)
                out[k] = BitsToFloat(data[std::size_t(byte / 4) + std::size_t(k)]);
        };
        for (std::uint32_t v = 0; v < mesh.vertexCount; ++v) {
            if (normals)
                read(v, normalAt, 3, &mesh.normals[std::size_t(v) * 3]);
            if (coords)
                read(v, coordAt, 2, &mesh.coords[std::size_t(v) * 2]);
            if (coords2) {
                float uv[2];
                read(v, coord2At, 2, uv);
                mesh.coords2.insert(mesh.coords2.end(), uv, uv + 2);
            }
        }
        mesh.hasNormals |= normals;
        mesh.hasCoords |= coords;
    }
    // Flexible vertex format data: the loader takes only a second set of texture coordinates,
    // the first two floats of each vertex.
    void FvfData(SXMesh& mesh) {
        Head();
        const std::uint32_t format = T.Int();
        const std::uint32_t words = Count();
        std::vector<std::uint32_t> data;
        for (std::uint32_t i = 0; i < words; ++i)
            data.push_back(T.Int());
        Close();
        if (!(format & 0x102))
            return;
        const std::uint64_t stride = ((format >> 8) & 0xF) * 8;
        for (std::uint32_t v = 0; v < mesh.vertexCount; ++v) {
            const std::uint64_t byte = std::uint64_t(v) * stride;
            if (byte + 8 > std::uint64_t(words) * 4)
                throw SXBad();
            mesh.coords2.push_back(BitsToFloat(data[std::size_t(byte / 4)]));
            mesh.coords2.push_back(BitsToFloat(data[std::size_t(byte / 4) + 1]));
        }
    }

    void SkinWeights(std::vector<SXSkin>& skins) {
        Head();
        SXSkin skin;
        skin.bone = T.String();
        const std::uint32_t count = Count();
        for (std::uint32_t i = 0; i < count; ++i)
            skin.vertices.push_back(T.Int());
        for (std::uint32_t i = 0; i < count; ++i)
            skin.weights.push_back(T.Float());
        for (double& v : skin.offset)
            v = T.Float();
        Close();
        skins.push_back(std::move(skin));
    }

    // ---- The rest pose ----
    // product = a * b in the engine's layout (element [column * 4 + row]).
    static void Multiply(const double* a, const double* b, double* product) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                double sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += a[k * 4 + r] * b[c * 4 + k];
                product[c * 4 + r] = sum;
            }
    }
    void Globals(SXFrame& frame, const double* parent) {
        Multiply(parent, frame.local, frame.global);
        for (const auto& child : frame.children)
            Globals(*child, frame.global);
    }
    // The frame of a bone: the first frame of that name, or null.
    const double* Bone(const std::string& name) const {
        for (const SXFrame* f : Frames)
            if (f->name == name)
                return f->global;
        return nullptr;
    }
    // Meshes with skin weights stand where their bones put them in the rest pose (the weighted
    // sum of bone and offset matrices, as the engine skins them, for the vertices they weigh;
    // the others stay as they are); other meshes stand where their frame puts them.
    void Place(const SXFrame& frame) {
        for (std::size_t index : frame.meshes) {
            if (Skins[index].empty())
                Transform(Meshes[index], frame.global);
            else
                Skin(Meshes[index], Skins[index]);
        }
        for (const auto& child : frame.children)
            Place(*child);
    }
    static void Apply(const double* m, const float* in, bool point, double* out) {
        for (int r = 0; r < 3; ++r)
            out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + (point ? m[12 + r] : 0.0);
    }
    // Values past the float range (or not numbers) are stored as 0: the clean copy has no
    // spelling for them that the loader would read as one number.
    static void Store(const double* in, float* out) {
        for (int r = 0; r < 3; ++r) {
            const float f = static_cast<float>(in[r]);
            out[r] = std::isfinite(f) ? f : 0.0f;
        }
    }
    void Skin(SXMesh& mesh, const std::vector<SXSkin>& skins) const {
        const std::size_t n = mesh.vertexCount;
        const std::vector<float> positions = mesh.positions, normals = mesh.normals;
        std::vector<double> p(n * 3, 0.0), q(n * 3, 0.0);
        std::vector<bool> moved(n, false);
        for (const SXSkin& skin : skins) {
            // A bone that no frame places stands where it was bound: the inverse of its offset,
            // so it leaves its vertices where they are. (The stock loader would put it at the
            // origin and pull its vertices away by the offset alone.)
            double pull[16];
            if (const double* bone = Bone(skin.bone))
                Multiply(bone, skin.offset, pull);
            else
                std::memcpy(pull, IDENTITY, sizeof pull);
            for (std::size_t i = 0; i < skin.vertices.size(); ++i) {
                std::size_t v = skin.vertices[i];
                double weight = skin.weights[i];
                if (v >= n) {
                    // The loader's answer to an index past the vertices.
                    v = 0;
                    weight = 0;
                }
                if (n == 0)
                    continue;
                double a[3], b[3];
                Apply(pull, &positions[v * 3], true, a);
                Apply(pull, &normals[v * 3], false, b);
                for (int r = 0; r < 3; ++r) {
                    p[v * 3 + r] = (moved[v] ? p[v * 3 + r] : 0.0) + a[r] * weight;
                    q[v * 3 + r] = (moved[v] ? q[v * 3 + r] : 0.0) + b[r] * weight;
                }
                moved[v] = true;
            }
        }
        for (std::size_t v = 0; v < n; ++v)
            if (moved[v]) {
                Store(&p[v * 3], &mesh.positions[v * 3]);
                Store(&q[v * 3], &mesh.normals[v * 3]);
            }
    }
    static void Transform(SXMesh& mesh, const double* m) {
        bool identity = true;
        for (int i = 0; i < 16; ++i)
            identity &= m[i] == IDENTITY[i];
        if (identity)
            return;
        // Normals go through the inverse transpose of the linear part: its cofactors, with the
        // sign of the determinant; their length is kept.
        auto a = [&](int r, int c) { return m[c * 4 + r]; };
        double cof[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
                cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
            }
        const double det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
        const double sign = det < 0 ? -1.0 : 1.0;
        for (std::uint32_t v = 0; v < mesh.vertexCount; ++v) {
            float* p = &mesh.positions[std::size_t(v) * 3];
            double moved[3];
            Apply(m, p, true, moved);
            Store(moved, p);
            float* n = &mesh.normals[std::size_t(v) * 3];
            const double nx = n[0], ny = n[1], nz = n[2];
            const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
            double out[3];
            for (int r = 0; r < 3; ++r)
                out[r] = sign * (cof[r][0] * nx + cof[r][1] * ny + cof[r][2] * nz);
            const double outLength = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
            for (int r = 0; r < 3; ++r)
                out[r] = outLength > 0 ? out[r] * length / outLength : 0.0;
            Store(out, n);
        }
    }

    CXTokenReader& T;
    SXFrame Root;
    std::vector<const SXFrame*> Frames;  // in file order
    std::vector<SXMesh> Meshes;
    std::vector<std::vector<SXSkin>> Skins;  // per mesh
    std::vector<std::pair<std::string, SXMaterial>> NamedMaterials;
};

}  // namespace

std::vector<SXMesh> WalkXFile(CXTokenReader& tokens) { return CXWalk(tokens).Run(); }
