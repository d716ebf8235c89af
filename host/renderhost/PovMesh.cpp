/*
 * Builds POV-Ray text by appending to a string the caller owns, so a scene can grow in one buffer.
 * AppendMesh2 writes its lists in the order vertices, normals, optional texture coordinates,
 * faces, and passes their coordinates through AppendVector to AppendNumber. PovImageType stands
 * apart and maps a file ending to a format keyword.
 */
#include "PovMesh.h"

#include <charconv>
#include <cmath>

std::string PovImageType(const std::string& file)
{
    // Without a dot, npos + 1 wraps to 0 and the whole name is compared.
    const std::string ext = file.substr(file.find_last_of('.') + 1);
    if (ext == "jpg" || ext == "jpeg" || ext == "JPG")
        return "jpeg";
    if (ext == "tif" || ext == "tiff")
        return "tiff";
    if (ext == "bmp")
        return "sys";
    return "png";
}

void AppendNumber(std::string& out, double value)
{
    char text[32];
    // Infinity and NaN become 0. Narrowing to float shortens the text: 1.0 / 3 gives 0.33333334,
    // not 0.3333333333333333.
    const float rounded = std::isfinite(value) ? float(value) : 0.0f;
    const auto end = std::to_chars(text, text + sizeof text, rounded).ptr;
    out.append(text, end);
}

namespace {

void AppendVector(std::string& out, const float* v, int count, double scale = 1)
{
    out += '<';
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        AppendNumber(out, v[i] * scale);
    }
    out += '>';
}

}  // namespace

void AppendMesh2(std::string& out, const SPovMeshData& mesh, const std::string& texture)
{
    out += "mesh2 {\n vertex_vectors { " + std::to_string(mesh.vertexCount);
    for (size_t i = 0; i < mesh.vertexCount; ++i) {
        out += i % 8 ? "," : ",\n  ";
        AppendVector(out, mesh.positions + 3 * i, 3, mesh.scale);
    }
    out += " }\n normal_vectors { " + std::to_string(mesh.vertexCount);
    for (size_t i = 0; i < mesh.vertexCount; ++i) {
        out += i % 8 ? "," : ",\n  ";
        const float* n = mesh.normals + 3 * i;
        // Negated so that a NaN sum, which fails the comparison, also takes the up vector.
        const bool zero = !(std::fabs(n[0]) + std::fabs(n[1]) + std::fabs(n[2]) > 1e-12f);
        static const float up[3] = {0, 1, 0};
        AppendVector(out, zero ? up : n, 3);
    }
    out += " }\n";
    if (mesh.uvs) {
        out += " uv_vectors { " + std::to_string(mesh.vertexCount);
        for (size_t i = 0; i < mesh.vertexCount; ++i) {
            out += i % 8 ? "," : ",\n  ";
            AppendVector(out, mesh.uvs + 2 * i, 2);
        }
        out += " }\n";
    }
    out += " face_indices { " + std::to_string(mesh.triangleCount);
    for (size_t t = 0; t < mesh.triangleCount; ++t) {
        out += t % 8 ? "," : ",\n  ";
        const unsigned* f = mesh.indices + 3 * t;
        out += '<' + std::to_string(f[0]) + ',' + std::to_string(f[1]) + ',' + std::to_string(f[2]) + '>';
    }
    out += " }\n " + texture + "\n}\n";
}
