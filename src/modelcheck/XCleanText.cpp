/*
 * Writes meshes as X text, appending piece by piece to one string. WriteXText puts down the header
 * and hands each mesh that has vertices and faces to PutMesh, which writes positions and faces
 * first and then the optional blocks nested inside the mesh's braces. The helpers share one rule
 * for separators: a comma after an item that has a successor, a semicolon after the last, and a
 * lone semicolon for an empty list. The arrays are indexed by vertex count without a check, so
 * they must already be long enough for it.
 */
#include "XCleanText.h"
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// A number the loader reads back as that one number ("inf" or "nan" it would not).
void Put(std::string& out, float v) {
    if (!std::isfinite(v))
        v = 0.0f;
    char buf[32];
    // Nine significant digits are enough for a float to come back from text as the same value.
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    out += buf;
}

// count groups of per numbers: "a;b;c;,\n" ... "a;b;c;;\n".
void PutList(std::string& out, const float* values, std::size_t count, std::size_t per) {
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t k = 0; k < per; ++k) {
            Put(out, values[i * per + k]);
            out += ';';
        }
        out += i + 1 < count ? ",\n" : ";\n";
    }
    if (count == 0)
        out += ";\n";
}

// A single triangle 0, 1, 2 comes out as "1;", then "3;0,1,2;;": one semicolon ends the index
// list, the other the list of faces.
void PutFaces(std::string& out, const std::vector<std::vector<std::uint32_t>>& faces) {
    out += std::to_string(faces.size()) + ";\n";
    for (std::size_t f = 0; f < faces.size(); ++f) {
        out += std::to_string(faces[f].size()) + ";";
        for (std::size_t i = 0; i < faces[f].size(); ++i)
            out += std::to_string(faces[f][i]) + (i + 1 < faces[f].size() ? "," : ";");
        out += f + 1 < faces.size() ? ",\n" : ";\n";
    }
    if (faces.empty())
        out += ";\n";
}

void PutMaterial(std::string& out, const SXMaterial& m) {
    out += "Material {\n";
    // The eleven values are taken in order through k, so their order in m.values is the order in
    // the file. A group of several numbers gets an extra closing semicolon, a single number does
    // not.
    const int groups[4] = {4, 1, 3, 3};
    int k = 0;
    for (int g : groups) {
        for (int i = 0; i < g; ++i) {
            Put(out, m.values[k++]);
            out += ';';
        }
        out += g == 1 ? "\n" : ";\n";
    }
    for (const SXTexture& t : m.textures)
        out += std::string(t.normalMap ? "NormalmapFilename" : "TextureFilename") + " {\n\"" + t.name + "\";\n}\n";
    out += "}\n";
}

void PutMesh(std::string& out, const SXMesh& m) {
    const std::size_t n = m.vertexCount;
    out += "Mesh {\n" + std::to_string(n) + ";\n";
    PutList(out, m.positions.data(), n, 3);
    PutFaces(out, m.faces);
    if (m.hasNormals) {
        // One normal per vertex, each face naming its own vertices' normals.
        out += "MeshNormals {\n" + std::to_string(n) + ";\n";
        PutList(out, m.normals.data(), n, 3);
        PutFaces(out, m.faces);
        out += "}\n";
    }
    if (m.hasCoords) {
        out += "MeshTextureCoords {\n" + std::to_string(n) + ";\n";
        PutList(out, m.coords.data(), n, 2);
        out += "}\n";
    }
    if (m.hasColours) {
        out += "MeshVertexColors {\n" + std::to_string(n) + ";\n";
        for (std::size_t i = 0; i < n; ++i) {
            // Each colour carries its vertex index. The first of several, if opaque red, reads
            // "0;1;0;0;1;;,": one semicolon closes the last number, the next the colour.
            out += std::to_string(i) + ";";
            for (int k = 0; k < 4; ++k) {
                Put(out, m.colours[i * 4 + std::size_t(k)]);
                out += ';';
            }
            out += i + 1 < n ? ";,\n" : ";;\n";
        }
        if (n == 0)
            out += ";\n";
        out += "}\n";
    }
    if (!m.coords2.empty()) {
        // The loader takes a second texture coordinate set from a vertex declaration only; where
        // fewer were given than there are vertices, it uses the first set for the rest.
        out += "DeclData {\n1;\n1;0;5;1;;\n" + std::to_string(n * 2) + ";\n";
        for (std::size_t i = 0; i < n; ++i) {
            // With 3 vertices and 4 floats in coords2, vertex 1 still reads floats 2 and 3, while
            // vertex 2 would need float 5 and takes coords[4] and coords[5] instead. A short
            // coords2 therefore needs coords to be filled.
            const float* uv = i * 2 + 1 < m.coords2.size() ? &m.coords2[i * 2] : &m.coords[i * 2];
            for (int k = 0; k < 2; ++k) {
                std::uint32_t bits;
                // The block holds whole numbers, so the float's bit pattern is written as an
                // integer: 1.0 becomes 1065353216.
                std::memcpy(&bits, &uv[k], 4);
                out += std::to_string(bits) + (i + 1 < n || k == 0 ? "," : ";");
            }
            out += "\n";
        }
        out += "}\n";
    }
    if (m.hasMaterialList) {
        out += "MeshMaterialList {\n" + std::to_string(m.materials.size()) + ";\n" +
               std::to_string(m.faceMaterials.size()) + ";\n";
        // These numbers index the materials written below, so the materials must keep their order
        // in m.materials.
        for (std::size_t i = 0; i < m.faceMaterials.size(); ++i)
            out += std::to_string(m.faceMaterials[i]) + (i + 1 < m.faceMaterials.size() ? ",\n" : ";\n");
        if (m.faceMaterials.empty())
            out += ";\n";
        for (const SXMaterial& mat : m.materials)
            PutMaterial(out, mat);
        out += "}\n";
    }
    out += "}\n";
}

}  // namespace

std::string WriteXText(const std::vector<SXMesh>& meshes) {
    std::string out = "xof 0303txt 0032\n";
    for (const SXMesh& m : meshes)
        if (m.vertexCount > 0 && !m.faces.empty())
            PutMesh(out, m);
    return out;
}
