// Writes the sample 3D models of the sample catalog: furniture and appliances built from boxes
// and cylinders, as 3DS or DirectX X files, some with their textures in the model data's
// embedded texture block, and a small catalog picture of each (its own rendering).
//
// Models are made in engine space: Y up, millimetres, the front facing +Z (the side that faces
// the room when a facility is attached to a wall), the origin where the model stands (the
// centre of its footprint; wall-hung ones the middle of their back). Triangles are clockwise
// seen from outside.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include "EmbeddedTextureBlock.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// Builds each model as a flat list of triangles and writes it as 3DS or X bytes plus a PNG
// picture. The model functions register materials first, then add boxes and cylinders that all end
// in AddTri, which settles winding and texture coordinates. The two writers and Thumbnail only
// read the finished Model and rely on that winding for face normals. Surface pictures are computed
// per pixel, compressed in memory and handed to ComposeModelData with the mesh bytes. main holds
// the table that ties file name, model, format and pictures together.
const double PI = 3.14159265358979323846;

struct V3 {
    double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A zero vector comes back unchanged instead of dividing by zero, so a triangle without area gets
// a zero normal.
V3 Normalized(V3 a) {
    const double l = std::sqrt(Dot(a, a));
    return l > 0 ? a * (1 / l) : a;
}

// u and v count texture repeats, not a 0..1 range; they can be negative or above 1 and rely on the
// texture tiling.
struct Vertex {
    V3 p;
    double u = 0, v = 0;
};

// Each triangle owns its three corners and shares none with its neighbours, which lets both
// writers number them 3i, 3i+1 and 3i+2. material is an index into Model::materials.
struct Tri {
    Vertex a, b, c;
    int material = 0;
};

struct Material {
    std::string name;
    uint8_t r = 200, g = 200, b = 200;
    std::string texture;   // as the model names it
    double transparency = 0;  // 0..1
};

struct Model {
    std::vector<Material> materials;
    std::vector<Tri> tris;
    // Read by AddTri at the moment a triangle is added, so a model must set it before its first
    // shape; a later change leaves existing coordinates alone.
    double uvRepeat = 400;  // millimetres per texture repeat
};

// A triangle, turned so that it is clockwise seen from the side outward points to; texture
// coordinates by planar projection along the normal's main axis.
void AddTri(Model& m, V3 a, V3 b, V3 c, V3 outward, int material) {
    // With this winding the cross product of the edges points outward, so a negative dot product
    // means the corners run the wrong way and exchanging two of them turns the face round. Callers
    // therefore only need a rough outward direction, not a careful corner order.
    if (Dot(Cross(b - a, c - a), outward) < 0)
        std::swap(b, c);
    const V3 n = Normalized(Cross(b - a, c - a));
    // Drops the coordinate the normal mostly points along and uses the other two in millimetres.
    // With a repeat of 400, the table top corner at x = 600, z = 400 faces up, so it gets u = 1.5
    // and v = -1. Coordinates come from the position in the model, so the pattern runs on across
    // neighbouring shapes that face the same way.
    auto uv = [&](V3 p) {
        Vertex v;
        v.p = p;
        double s, t;
        if (std::fabs(n.x) >= std::fabs(n.y) && std::fabs(n.x) >= std::fabs(n.z)) {
            s = p.z;
            t = p.y;
        } else if (std::fabs(n.y) >= std::fabs(n.z)) {
            s = p.x;
            t = p.z;
        } else {
            s = p.x;
            t = p.y;
        }
        v.u = s / m.uvRepeat;
        // Negated because v grows down the picture while t grows upward on an upright face.
        v.v = -t / m.uvRepeat;
        return v;
    };
    m.tris.push_back({uv(a), uv(b), uv(c), material});
}

// The corners must go round the edge in order, in either direction, because the quad is split
// along the a-c diagonal; outward then fixes the winding of each half.
void AddQuad(Model& m, V3 a, V3 b, V3 c, V3 d, V3 outward, int material) {
    AddTri(m, a, b, c, outward, material);
    AddTri(m, a, c, d, outward, material);
}

// A box from its centre, half extents and a turn about the vertical axis.
void AddBox(Model& m, V3 centre, V3 half, int material, double turnDegrees = 0) {
    const double t = turnDegrees * PI / 180, ct = std::cos(t), st = std::sin(t);
    auto at = [&](double sx, double sy, double sz) {
        const V3 local{sx * half.x, sy * half.y, sz * half.z};
        // A positive turn swings local +X towards -Z: at 90 degrees (1, 0, 0) becomes (0, 0, -1).
        // CeilingFan places its blades with the same sign convention.
        return centre + V3{local.x * ct + local.z * st, local.y, -local.x * st + local.z * ct};
    };
    const V3 p[8] = {at(-1, -1, -1), at(1, -1, -1), at(1, 1, -1), at(-1, 1, -1),
                     at(-1, -1, 1),  at(1, -1, 1),  at(1, 1, 1),  at(-1, 1, 1)};
    // Indices into p, where 0 to 3 are the corners at local -Z and 4 to 7 those at +Z. Each row
    // walks round one face; its direction does not matter, since AddTri corrects it.
    const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    for (const auto& f : faces) {
        // The vector from the box centre to the face centre serves as the outward direction and
        // stays right for a turned box.
        const V3 mid = (p[f[0]] + p[f[1]] + p[f[2]] + p[f[3]]) * 0.25;
        AddQuad(m, p[f[0]], p[f[1]], p[f[2]], p[f[3]], mid - centre, material);
    }
}

void AddBoxMinMax(Model& m, V3 lo, V3 hi, int material) {
    AddBox(m, (lo + hi) * 0.5, (hi - lo) * 0.5, material);
}

// An upright cylinder (or cone, with two radii) around (cx, cz).
void AddCylinder(Model& m, double cx, double cz, double r0, double r1, double y0, double y1, int segments, int material) {
    for (int i = 0; i < segments; ++i) {
        const double a0 = 2 * PI * i / segments, a1 = 2 * PI * (i + 1) / segments;
        const V3 b0{cx + r0 * std::cos(a0), y0, cz + r0 * std::sin(a0)};
        const V3 b1{cx + r0 * std::cos(a1), y0, cz + r0 * std::sin(a1)};
        const V3 t0{cx + r1 * std::cos(a0), y1, cz + r1 * std::sin(a0)};
        const V3 t1{cx + r1 * std::cos(a1), y1, cz + r1 * std::sin(a1)};
        const double am = (a0 + a1) / 2;
        // The direction at the middle of the segment, kept horizontal even for a cone: the slope
        // tilts the real normal but does not change the sign AddTri tests.
        const V3 out{std::cos(am), 0, std::sin(am)};
        AddQuad(m, b0, b1, t1, t0, out, material);
        // A radius of zero is a cone's tip, where a cap would have no area.
        if (r1 > 0)
            AddTri(m, V3{cx, y1, cz}, t0, t1, V3{0, 1, 0}, material);
        if (r0 > 0)
            AddTri(m, V3{cx, y0, cz}, b0, b1, V3{0, -1, 0}, material);
    }
}

// ---- Textures ----

struct Picture {
    int w = 128, h = 128;
    std::vector<uint8_t> rgb;
};

// Mixes the bits by shifts and multiplications that wrap in 32 bits, so that neighbouring inputs
// give unrelated outputs.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}

// Keeps the low 16 bits and divides by 65535, giving 0 to 1 with both ends included; the painters
// subtract 0.5 to centre it on zero.
double Noise(int x, int y, int seed) { return (Hash(uint32_t(x * 73856093) ^ uint32_t(y * 19349663) ^ uint32_t(seed)) & 0xFFFF) / 65535.0; }

// Calls colour once per pixel, row by row, and takes the result through its three reference
// arguments, all of which it must set. The bytes are packed RGB without row padding, as Jpeg and
// Png expect.
template <typename F>
Picture Paint(F colour) {
    Picture p;
    p.rgb.resize(size_t(p.w) * p.h * 3);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            double r, g, b;
            colour(x, y, r, g, b);
            uint8_t* px = &p.rgb[(size_t(y) * p.w + x) * 3];
            // Clamped before the cast, since converting a double outside the range of uint8_t is
            // undefined.
            px[0] = uint8_t(std::clamp(r, 0.0, 255.0));
            px[1] = uint8_t(std::clamp(g, 0.0, 255.0));
            px[2] = uint8_t(std::clamp(b, 0.0, 255.0));
        }
    return p;
}

Picture Wood(double r, double g, double b, int seed) {
    return Paint([=](int x, int y, double& R, double& G, double& B) {
        // Stripes run down the picture, one about every 18 pixels (2 pi / 0.35), and the inner
        // sine bends them sideways by up to 6 pixels. The seed shifts that bend, so two woods
        // differ in shape as well as in colour.
        const double grain = 0.5 + 0.5 * std::sin((x + 6 * std::sin(y * 0.09 + seed)) * 0.35);
        // Brightness stays between 0.75 and 1.03 of the base colour: 0.78 to 1 from the grain,
        // plus or minus 0.03 from the noise.
        const double k = 0.78 + 0.22 * grain + 0.06 * (Noise(x, y, seed) - 0.5);
        R = r * k;
        G = g * k;
        B = b * k;
    });
}

Picture Weave(double r, double g, double b, int seed) {
    return Paint([=](int x, int y, double& R, double& G, double& B) {
        // A checkerboard of 4 by 4 pixel cells: x = 3, y = 0 falls in a bright cell, x = 4, y = 0
        // in one at 0.82.
        const bool warp = ((x / 4) + (y / 4)) % 2 == 0;
        const double k = (warp ? 1.0 : 0.82) + 0.08 * (Noise(x, y, seed) - 0.5);
        R = r * k;
        G = g * k;
        B = b * k;
    });
}

Picture Grainy(double r, double g, double b, int seed) {
    return Paint([=](int x, int y, double& R, double& G, double& B) {
        // Halving the coordinates gives each 2 by 2 block one noise value, so the grain is two
        // pixels wide; brightness runs from 0.8 to 1.
        const double k = 0.9 + 0.2 * (Noise(x / 2, y / 2, seed) - 0.5);
        R = r * k;
        G = g * k;
        B = b * k;
    });
}

// The stb_image_write callback, with the target vector passed as context. An encoder may deliver
// its output in several pieces, so it appends and never replaces.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

std::vector<uint8_t> Jpeg(const Picture& p) {
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(AppendBytes, &out, p.w, p.h, 3, p.rgb.data(), 90);
    return out;
}

std::vector<uint8_t> Png(const Picture& p) {
    std::vector<uint8_t> out;
    stbi_write_png_to_func(AppendBytes, &out, p.w, p.h, 3, p.rgb.data(), p.w * 3);
    return out;
}

// ---- 3DS ----

struct Chunk {
    uint16_t id;
    std::vector<uint8_t> data;
    std::vector<Chunk> children;

    explicit Chunk(uint16_t id) : id(id) {}
    // Low byte first, as are all numbers in the file, whatever the byte order of the machine.
    Chunk& U16(uint16_t v) {
        data.push_back(uint8_t(v));
        data.push_back(uint8_t(v >> 8));
        return *this;
    }
    Chunk& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            data.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    Chunk& F32(double d) {
        float f = float(d);
        uint32_t v;
        // Copies the bit pattern of the float instead of converting its value.
        std::memcpy(&v, &f, 4);
        return U32(v);
    }
    Chunk& Str(const std::string& s) {
        data.insert(data.end(), s.begin(), s.end());
        // The zero byte ends the string; it has no length in front, so a name must not contain a
        // zero itself.
        data.push_back(0);
        return *this;
    }
    Chunk& Bytes(std::initializer_list<uint8_t> b) {
        data.insert(data.end(), b);
        return *this;
    }
    Chunk& Add(Chunk c) {
        children.push_back(std::move(c));
        return *this;
    }
    // The length stands before the contents, so the children are written into a temporary body
    // first. It counts the 6 header bytes too: three colour bytes make a chunk of 9, and a parent
    // holding only that chunk has length 15.
    void Write(std::vector<uint8_t>& out) const {
        std::vector<uint8_t> body = data;
        for (const Chunk& c : children)
            c.Write(body);
        const uint32_t length = uint32_t(6 + body.size());
        out.push_back(uint8_t(id));
        out.push_back(uint8_t(id >> 8));
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(length >> (8 * i)));
        out.insert(out.end(), body.begin(), body.end());
    }
};

Chunk Colour(uint16_t id, uint8_t r, uint8_t g, uint8_t b) {
    Chunk c(id);
    // Bytes returns an lvalue reference, so std::move is needed to move the temporary into Add and
    // not copy it.
    c.Add(std::move(Chunk(0x0011).Bytes({r, g, b})));
    return c;
}

// Materials go in first, then one object with one mesh. Face groups refer to materials by name, so
// names must be unique within a model.
std::vector<uint8_t> Write3ds(const Model& m, const std::string& objectName) {
    Chunk edit(0x3D3D);
    edit.Add(std::move(Chunk(0x3D3E).U32(3)));
    for (const Material& mat : m.materials) {
        Chunk c(0xAFFF);
        c.Add(std::move(Chunk(0xA000).Str(mat.name)));
        c.Add(Colour(0xA010, uint8_t(mat.r * 0.4), uint8_t(mat.g * 0.4), uint8_t(mat.b * 0.4)));
        c.Add(Colour(0xA020, mat.r, mat.g, mat.b));
        c.Add(Colour(0xA030, 40, 40, 40));
        if (mat.transparency > 0) {
            Chunk t(0xA050);
            // Stored as a whole percentage, 0.3 as 30; an opaque material gets no such chunk.
            t.Add(std::move(Chunk(0x0030).U16(uint16_t(mat.transparency * 100))));
            c.Add(std::move(t));
        }
        if (!mat.texture.empty()) {
            Chunk map(0xA200);
            map.Add(std::move(Chunk(0x0030).U16(100)));
            map.Add(std::move(Chunk(0xA300).Str(mat.texture)));
            c.Add(std::move(map));
        }
        edit.Add(std::move(c));
    }
    // The stock loader maps the file's (x, y, z) to the engine's (x, z, y) and reverses each
    // triangle, so the file gets the engine's Y and Z exchanged and every face as (a, c, b).
    Chunk vertices(0x4110), uvs(0x4140), faces(0x4120);
    // Counts and indices are 16 bits wide and corners are not shared, so a model may have at most
    // 21845 triangles (65535 corners). The ceiling lamp, with 48 segments of four triangles, has
    // 192 triangles and 576 corners.
    const uint16_t count = uint16_t(m.tris.size() * 3);
    vertices.U16(count);
    uvs.U16(count);
    faces.U16(uint16_t(m.tris.size()));
    for (size_t i = 0; i < m.tris.size(); ++i) {
        for (const Vertex* v : {&m.tris[i].a, &m.tris[i].b, &m.tris[i].c}) {
            vertices.F32(v->p.x).F32(v->p.z).F32(v->p.y);
            // V is turned over for this format, while WriteX writes it as it is: a point at v =
            // -0.25 is stored as 1.25.
            uvs.F32(v->u).F32(1.0 - v->v);
        }
        const uint16_t base = uint16_t(i * 3);
        // Triangle 2 owns corners 6, 7 and 8 and is written as 6, 8, 7.
        faces.U16(base).U16(uint16_t(base + 2)).U16(uint16_t(base + 1)).U16(7);
    }
    // One group per material, found by a pass over all triangles. The group holds face numbers, so
    // faces must have been written in the order of m.tris. A material without triangles still gets
    // an empty group.
    for (size_t k = 0; k < m.materials.size(); ++k) {
        Chunk group(0x4130);
        group.Str(m.materials[k].name);
        std::vector<uint16_t> members;
        for (size_t i = 0; i < m.tris.size(); ++i)
            if (m.tris[i].material == int(k))
                members.push_back(uint16_t(i));
        group.U16(uint16_t(members.size()));
        for (uint16_t f : members)
            group.U16(f);
        faces.Add(std::move(group));
    }
    Chunk mesh(0x4100);
    mesh.Add(std::move(vertices));
    mesh.Add(std::move(uvs));
    mesh.Add(std::move(faces));
    Chunk object(0x4000);
    object.Str(objectName);
    object.Add(std::move(mesh));
    edit.Add(std::move(object));

    Chunk main(0x4D4D);
    main.Add(std::move(Chunk(0x0002).U32(3)));
    main.Add(std::move(edit));
    std::vector<uint8_t> out;
    main.Write(out);
    return out;
}

// ---- X (text) ----

std::vector<uint8_t> WriteX(const Model& m) {
    std::string s = "xof 0303txt 0032\n\n";
    char buf[256];
    s += "Frame Root {\n FrameTransformMatrix {\n  1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;\n }\n";
    s += " Mesh Body {\n";
    const size_t n = m.tris.size() * 3;
    std::snprintf(buf, sizeof buf, "  %zu;\n", n);
    s += buf;
    std::vector<V3> normals;
    for (size_t i = 0; i < m.tris.size(); ++i) {
        const Tri& t = m.tris[i];
        // One normal per triangle, taken from its winding; the three corners share it, so
        // cylinders look faceted and box edges stay sharp.
        normals.push_back(Normalized(Cross(t.b.p - t.a.p, t.c.p - t.a.p)));
        for (const Vertex* v : {&t.a, &t.b, &t.c}) {
            const bool last = (i + 1 == m.tris.size()) && v == &t.c;
            std::snprintf(buf, sizeof buf, "  %.3f;%.3f;%.3f;%s\n", v->p.x, v->p.y, v->p.z, last ? ";" : ",");
            s += buf;
        }
    }
    auto faceList = [&]() {
        std::snprintf(buf, sizeof buf, "  %zu;\n", m.tris.size());
        s += buf;
        for (size_t i = 0; i < m.tris.size(); ++i) {
            std::snprintf(buf, sizeof buf, "  3;%zu,%zu,%zu;%s\n", i * 3, i * 3 + 1, i * 3 + 2,
                          i + 1 == m.tris.size() ? ";" : ",");
            s += buf;
        }
    };
    faceList();
    s += "  MeshNormals {\n";
    std::snprintf(buf, sizeof buf, "  %zu;\n", m.tris.size());
    s += buf;
    for (size_t i = 0; i < normals.size(); ++i) {
        std::snprintf(buf, sizeof buf, "  %.4f;%.4f;%.4f;%s\n", normals[i].x, normals[i].y, normals[i].z,
                      i + 1 == normals.size() ? ";" : ",");
        s += buf;
    }
    std::snprintf(buf, sizeof buf, "  %zu;\n", m.tris.size());
    s += buf;
    for (size_t i = 0; i < m.tris.size(); ++i) {
        // These indices point into the normals, not the corners, hence the same i three times. The
        // faces must come in the same order as in the face list above.
        std::snprintf(buf, sizeof buf, "  3;%zu,%zu,%zu;%s\n", i, i, i, i + 1 == m.tris.size() ? ";" : ",");
        s += buf;
    }
    s += "  }\n  MeshTextureCoords {\n";
    std::snprintf(buf, sizeof buf, "  %zu;\n", n);
    s += buf;
    for (size_t i = 0; i < m.tris.size(); ++i)
        for (const Vertex* v : {&m.tris[i].a, &m.tris[i].b, &m.tris[i].c}) {
            const bool last = (i + 1 == m.tris.size()) && v == &m.tris[i].c;
            std::snprintf(buf, sizeof buf, "  %.4f;%.4f;%s\n", v->u, v->v, last ? ";" : ",");
            s += buf;
        }
    s += "  }\n  MeshMaterialList {\n";
    std::snprintf(buf, sizeof buf, "  %zu;\n  %zu;\n", m.materials.size(), m.tris.size());
    s += buf;
    // One material index per triangle. It counts the Material blocks that follow, so those must be
    // written in the order of m.materials.
    for (size_t i = 0; i < m.tris.size(); ++i) {
        std::snprintf(buf, sizeof buf, "  %d%s\n", m.tris[i].material, i + 1 == m.tris.size() ? ";" : ",");
        s += buf;
    }
    for (const Material& mat : m.materials) {
        // The fourth colour value is opacity, so a transparency of 0.4 is written as 0.600. The
        // name goes in unquoted and must be a single plain word.
        std::snprintf(buf, sizeof buf, "   Material %s {\n    %.3f;%.3f;%.3f;%.3f;;\n    10.0;\n    0.2;0.2;0.2;;\n    0.0;0.0;0.0;;\n",
                      mat.name.c_str(), mat.r / 255.0, mat.g / 255.0, mat.b / 255.0, 1.0 - mat.transparency);
        s += buf;
        if (!mat.texture.empty())
            s += "    TextureFilename {\n     \"" + mat.texture + "\";\n    }\n";
        s += "   }\n";
    }
    s += "  }\n }\n}\n";
    return std::vector<uint8_t>(s.begin(), s.end());
}

// ---- Catalog picture: the model drawn from the front left, a little from above ----

std::vector<uint8_t> Thumbnail(const Model& m, int size) {
    const double yaw = -35 * PI / 180, pitch = 20 * PI / 180;
    auto view = [&](V3 p) {
        const double x = p.x * std::cos(yaw) + p.z * std::sin(yaw);
        const double z = -p.x * std::sin(yaw) + p.z * std::cos(yaw);
        const double y = p.y * std::cos(pitch) + z * std::sin(pitch);
        const double d = -p.y * std::sin(pitch) + z * std::cos(pitch);
        return V3{x, y, d};  // d grows towards the viewer (+Z is the front)
    };
    double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30;
    for (const Tri& t : m.tris)
        for (const Vertex* v : {&t.a, &t.b, &t.c}) {
            const V3 q = view(v->p);
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
    // The larger of width and height fills the picture but for 4 pixels on each side: 88 pixels at
    // size 96. The offsets put the middle of the extent at the picture's centre; oy has the
    // opposite sign because rows count downward.
    const double scale = (size - 8) / std::max(maxX - minX, maxY - minY);
    const double ox = size / 2.0 - (minX + maxX) / 2 * scale, oy = size / 2.0 + (minY + maxY) / 2 * scale;
    // All zero means transparent, so pixels no triangle covers stay see-through in the PNG.
    std::vector<uint8_t> rgba(size_t(size) * size * 4, 0);
    std::vector<double> depth(size_t(size) * size, -1e30);
    const V3 light = Normalized(V3{-0.4, 0.8, 0.6});
    for (const Tri& t : m.tris) {
        const V3 a = view(t.a.p), b = view(t.b.p), c = view(t.c.p);
        const V3 n = Normalized(Cross(t.b.p - t.a.p, t.c.p - t.a.p));
        // The normal is taken in model space, so the light stays fixed to the model and not to the
        // view. Faces turned away from it keep 0.45 of their colour, one facing it squarely gets
        // all of it.
        const double shade = 0.45 + 0.55 * std::max(0.0, Dot(n, light));
        const Material& mat = m.materials[t.material];
        const double px[3] = {ox + a.x * scale, ox + b.x * scale, ox + c.x * scale};
        const double py[3] = {oy - a.y * scale, oy - b.y * scale, oy - c.y * scale};
        const double pd[3] = {a.z, b.z, c.z};
        // Twice the signed area on the picture. Its sign depends on which way the triangle faces;
        // dividing by it below makes the weights positive inside either way, so back faces are
        // drawn too and the depth test hides them.
        const double area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
        // A triangle seen edge-on covers nothing and would cause a division by almost zero.
        if (std::fabs(area) < 1e-9)
            continue;
        const int x0 = std::max(0, int(std::floor(std::min({px[0], px[1], px[2]}))));
        const int x1 = std::min(size - 1, int(std::ceil(std::max({px[0], px[1], px[2]}))));
        const int y0 = std::max(0, int(std::floor(std::min({py[0], py[1], py[2]}))));
        const int y1 = std::min(size - 1, int(std::ceil(std::max({py[0], py[1], py[2]}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double sx = x + 0.5, sy = y + 0.5;
                // Barycentric weights of the pixel's centre: each is the area opposite one corner
                // as a share of the whole. They add up to 1, and a negative one means the centre
                // lies outside.
                const double w0 = ((px[1] - sx) * (py[2] - sy) - (px[2] - sx) * (py[1] - sy)) / area;
                const double w1 = ((px[2] - sx) * (py[0] - sy) - (px[0] - sx) * (py[2] - sy)) / area;
                const double w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0)
                    continue;
                const double d = w0 * pd[0] + w1 * pd[1] + w2 * pd[2];
                const size_t i = size_t(y) * size + x;
                // Larger depth is nearer. At equal depth the triangle drawn first stays, so the
                // order of shapes decides between faces in the same plane.
                if (d <= depth[i])
                    continue;
                depth[i] = d;
                rgba[i * 4 + 0] = uint8_t(mat.r * shade);
                rgba[i * 4 + 1] = uint8_t(mat.g * shade);
                rgba[i * 4 + 2] = uint8_t(mat.b * shade);
                rgba[i * 4 + 3] = 255;
            }
    }
    std::vector<uint8_t> out;
    stbi_write_png_to_func(AppendBytes, &out, size, size, 4, rgba.data(), size * 4);
    return out;
}

// ---- The models ----

int AddMaterial(Model& m, const std::string& name, uint8_t r, uint8_t g, uint8_t b, const std::string& texture = "",
                double transparency = 0) {
    Material mat;
    mat.name = name;
    mat.r = r;
    mat.g = g;
    mat.b = b;
    mat.texture = texture;
    mat.transparency = transparency;
    m.materials.push_back(mat);
    return int(m.materials.size() - 1);
}

Model DiningTable() {
    Model m;
    const int wood = AddMaterial(m, "WOOD", 230, 200, 160, "wood.jpg");
    AddBoxMinMax(m, {-600, 720, -400}, {600, 760, 400}, wood);
    // The factors are written as 540.0 and 340.0 because braces do not allow an int variable to be
    // narrowed to the doubles of V3.
    for (int sx : {-1, 1})
        for (int sz : {-1, 1})
            AddBoxMinMax(m, {sx * 540.0 - 30, 0, sz * 340.0 - 30}, {sx * 540.0 + 30, 720, sz * 340.0 + 30}, wood);
    // The rails reach from -520 to 520 and so run 10 mm into the legs, whose inner sides are at
    // 510; no gap can show at the joint.
    AddBoxMinMax(m, {-520, 640, -330}, {520, 720, -310}, wood);
    AddBoxMinMax(m, {-520, 640, 310}, {520, 720, 330}, wood);
    return m;
}

Model Chair() {
    Model m;
    // Half the default repeat, set ahead of the shapes so that the weave comes out finer on the
    // small seat.
    m.uvRepeat = 200;
    const int fabric = AddMaterial(m, "FABRIC", 220, 220, 235, "FABRIC.TIF");
    const int wood = AddMaterial(m, "WOOD", 230, 200, 160, "wood.jpg");
    AddBoxMinMax(m, {-225, 430, -225}, {225, 480, 225}, fabric);
    for (int sx : {-1, 1})
        for (int sz : {-1, 1})
            AddBoxMinMax(m, {sx * 200.0 - 20, 0, sz * 200.0 - 20}, {sx * 200.0 + 20, 430, sz * 200.0 + 20}, wood);
    for (int sx : {-1, 1})
        AddBoxMinMax(m, {sx * 200.0 - 20, 480, -225}, {sx * 200.0 + 20, 950, -185}, wood);
    AddBoxMinMax(m, {-180, 620, -225}, {180, 920, -195}, fabric);
    return m;
}

Model Sofa() {
    Model m;
    m.uvRepeat = 300;
    const int leather = AddMaterial(m, "Leather", 200, 120, 90, "leather.jpg");
    const int cushion = AddMaterial(m, "Cushion", 235, 225, 200, "cushion.png");
    const int foot = AddMaterial(m, "Foot", 40, 30, 25);
    AddBoxMinMax(m, {-1000, 80, -425}, {1000, 400, 425}, leather);
    AddBoxMinMax(m, {-1000, 400, -425}, {1000, 850, -225}, leather);
    for (int sx : {-1, 1})
        AddBoxMinMax(m, {sx > 0 ? 820.0 : -1000.0, 400, -225}, {sx > 0 ? 1000.0 : -820.0, 620, 425}, leather);
    // Three cushions share the 1640 mm between the arms at a pitch of 547, each drawn in by 5 mm
    // per side: the first runs from -815 to -278, the next starts at -268.
    for (int i = 0; i < 3; ++i)
        AddBoxMinMax(m, {-820 + i * 547.0 + 5, 400, -225}, {-820 + (i + 1) * 547.0 - 5, 520, 415}, cushion);
    for (int sx : {-1, 1})
        for (int sz : {-1, 1})
            AddBoxMinMax(m, {sx * 940.0 - 30, 0, sz * 370.0 - 30}, {sx * 940.0 + 30, 80, sz * 370.0 + 30}, foot);
    return m;
}

Model Cabinet() {
    Model m;
    m.uvRepeat = 500;
    const int oak = AddMaterial(m, "Oak", 235, 215, 180, "oak.tif");
    // Both woods use the same texture name and differ only in material colour, which also sets the
    // doors apart in the catalog picture.
    const int door = AddMaterial(m, "Door", 210, 185, 150, "oak.tif");
    const int metal = AddMaterial(m, "Handle", 180, 180, 190);
    AddBoxMinMax(m, {-400, 0, -225}, {400, 1800, 215}, oak);
    for (int sx : {-1, 1}) {
        // The doors run from -390 to -5 and from 5 to 390, leaving a 10 mm gap in the middle. The
        // handles mirror each other at 25 to 40 mm from the centre.
        const double l = sx < 0 ? -390 : 5, r = sx < 0 ? -5 : 390;
        AddBoxMinMax(m, {l, 100, 215}, {r, 1790, 225}, door);
        const double hx = sx < 0 ? -40 : 25;
        AddBoxMinMax(m, {hx, 850, 225}, {hx + 15, 1050, 245}, metal);
    }
    return m;
}

Model CeilingLamp() {
    Model m;
    const int metal = AddMaterial(m, "Chrome", 200, 200, 210);
    const int shade = AddMaterial(m, "Shade", 255, 240, 200, "", 0.3);
    // Built from the ceiling down: plate at 560 to 600, rod below it to 250, and a shade widening
    // from radius 90 at its top to 250 at y = 0. Each part starts where the one above ends.
    AddCylinder(m, 0, 0, 60, 60, 560, 600, 16, metal);
    AddCylinder(m, 0, 0, 8, 8, 250, 560, 8, metal);
    AddCylinder(m, 0, 0, 250, 90, 0, 250, 24, shade);
    return m;
}

Model CeilingFan() {
    Model m;
    const int body = AddMaterial(m, "Body", 240, 240, 240);
    const int blade = AddMaterial(m, "Blade", 190, 150, 110, "fanwood.jpg");
    AddCylinder(m, 0, 0, 30, 30, 300, 400, 12, body);
    AddCylinder(m, 0, 0, 120, 110, 180, 300, 20, body);
    for (int i = 0; i < 4; ++i) {
        const double a = i * 90.0;
        const double rad = a * PI / 180;
        // Centre and turn use the same angle, so each blade's long side points away from the axis
        // and spans 120 to 780 mm from it. At 90 degrees the centre is (0, 230, -450), matching
        // the way AddBox turns +X towards -Z.
        AddBox(m, V3{std::cos(rad) * 450, 230, -std::sin(rad) * 450}, V3{330, 6, 70}, blade, a);
    }
    return m;
}

Model Television() {
    Model m;
    const int stand = AddMaterial(m, "Stand", 60, 60, 65);
    const int frame = AddMaterial(m, "Frame", 30, 30, 32);
    const int screen = AddMaterial(m, "Screen", 20, 40, 80);
    AddBoxMinMax(m, {-800, 0, -225}, {800, 450, 225}, stand);
    AddBoxMinMax(m, {-60, 450, -60}, {60, 520, 20}, frame);
    AddBoxMinMax(m, {-560, 520, -40}, {560, 1160, 0}, frame);
    // Stands 6 mm in front of the frame; flush with it, the two surfaces would compete for the
    // same depth.
    AddBoxMinMax(m, {-540, 540, 0}, {540, 1140, 6}, screen);
    return m;
}

Model Fridge() {
    Model m;
    const int body = AddMaterial(m, "Enamel", 240, 242, 245, "enamel.jpg");
    const int handle = AddMaterial(m, "Handle", 150, 150, 160);
    AddBoxMinMax(m, {-300, 0, -325}, {300, 1750, 325}, body);
    // A thin strip across the front that marks the line between the upper and lower door, with one
    // handle above and one below it.
    AddBoxMinMax(m, {-300, 1150, 325}, {300, 1160, 330}, handle);
    AddBoxMinMax(m, {220, 1200, 325}, {240, 1500, 360}, handle);
    AddBoxMinMax(m, {220, 700, 325}, {240, 1050, 360}, handle);
    return m;
}

Model WallCabinet() {
    Model m;
    const int white = AddMaterial(m, "Lacquer", 250, 250, 245, "lacquer.jpg");
    const int metal = AddMaterial(m, "Handle", 160, 160, 170);
    // Hung by its back: the origin at the middle of the back's lower edge.
    AddBoxMinMax(m, {-400, 0, 0}, {400, 600, 350}, white);
    AddBoxMinMax(m, {-20, 40, 350}, {20, 160, 370}, metal);
    return m;
}

Model WallLamp() {
    Model m;
    const int metal = AddMaterial(m, "Brass", 210, 170, 90);
    const int glass = AddMaterial(m, "Glass", 255, 250, 230, "", 0.4);
    // The wall plate's back at z = 0.
    AddBoxMinMax(m, {-60, 0, 0}, {60, 160, 20}, metal);
    AddBoxMinMax(m, {-10, 70, 20}, {10, 90, 140}, metal);
    // The glass rests on the arm, whose top is at y = 90, and its centre at z = 160 keeps the wide
    // lower rim 80 mm clear of the wall plane.
    AddCylinder(m, 0, 160, 80, 50, 90, 220, 16, glass);
    return m;
}

// A model stored with Y and Z exchanged (flipAxes): the catalog swaps them back.
Model Flipped(Model m) {
    for (Tri& t : m.tris) {
        for (Vertex* v : {&t.a, &t.b, &t.c})
            std::swap(v->p.y, v->p.z);
        std::swap(t.b, t.c);
    }
    return m;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Binary mode keeps the bytes from being changed by newline translation. If the file cannot be
    // opened the stream is in a failed state, the write does nothing and the result is false.
    // Folders are not created.
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: meshgen <output folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<uint8_t> wood = Jpeg(Wood(196, 140, 90, 1));
    const std::vector<uint8_t> fabric = Jpeg(Weave(90, 110, 150, 2));
    const std::vector<uint8_t> leather = Jpeg(Grainy(150, 70, 45, 3));
    const std::vector<uint8_t> cushion = Png(Weave(210, 190, 150, 4));
    const std::vector<uint8_t> oak = Jpeg(Wood(215, 175, 120, 5));
    const std::vector<uint8_t> fanwood = Jpeg(Wood(150, 100, 60, 6));
    const std::vector<uint8_t> enamel = Jpeg(Grainy(235, 238, 242, 7));
    const std::vector<uint8_t> lacquer = Jpeg(Grainy(245, 245, 238, 8));

    // x chooses WriteX over Write3ds and must agree with the extension in file. embedded pairs the
    // name and bytes of each picture carried with the model; it is empty for models without
    // textures.
    struct Item {
        const char* file;
        Model model;
        bool x;
        std::vector<MaterialFile> embedded;
    };
    std::vector<Item> items;
    items.push_back({"table.3ds", DiningTable(), false, {{"wood.jpg", wood}}});
    // The chair's fabric is named "FABRIC.TIF" in the model and carried as "FABRIC.jpg".
    items.push_back({"chair.3ds", Chair(), false, {{"FABRIC.jpg", fabric}, {"wood.jpg", wood}}});
    items.push_back({"sofa.x", Sofa(), true, {{"leather.jpg", leather}, {"cushion.png", cushion}}});
    // Named "oak.tif" in the model, carried as "oak.jpg".
    items.push_back({"cabinet.x", Cabinet(), true, {{"oak.jpg", oak}}});
    items.push_back({"ceilinglamp.3ds", CeilingLamp(), false, {}});
    items.push_back({"ceilingfan.3ds", CeilingFan(), false, {{"fanwood.jpg", fanwood}}});
    items.push_back({"television.x", Television(), true, {}});
    items.push_back({"fridge.3ds", Flipped(Fridge()), false, {{"enamel.jpg", enamel}}});
    items.push_back({"wallcabinet.3ds", WallCabinet(), false, {{"lacquer.jpg", lacquer}}});
    items.push_back({"walllamp.x", WallLamp(), true, {}});

    bool ok = true;
    for (Item& item : items) {
        const std::vector<uint8_t> body = item.x ? WriteX(item.model) : Write3ds(item.model, "Body");
        // The &= does not short-circuit, so after a failure the remaining files are still
        // attempted and the program reports it once at the end.
        ok &= WriteFile(dir + "/" + item.file, ComposeModelData(item.embedded, body));
        std::string picture = std::string(item.file);
        // Everything before the first dot is kept, so "table.3ds" gets "table.png"; two items must
        // not share that part of the name.
        picture = picture.substr(0, picture.find('.')) + ".png";
        Model upright = item.model;
        // The fridge is stored with its axes exchanged and has to be turned back for the picture.
        // It is recognised by its file name, so renaming it in the table means changing this test
        // too.
        if (std::string(item.file) == "fridge.3ds")
            upright = Flipped(item.model);
        ok &= WriteFile(dir + "/" + picture, Thumbnail(upright, 96));
    }
    if (!ok) {
        std::fprintf(stderr, "meshgen: could not write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
