#pragma once
// Triangle meshes in POV-Ray's own form (mesh2): vertices, normals, texture coordinates and
// faces, with one texture; and the small pieces of POV-Ray text the scene writers share.
#include <string>

struct SPovMeshData {
    const float* positions = nullptr;  // x, y, z per vertex
    const float* normals = nullptr;    // x, y, z per vertex
    const float* uvs = nullptr;        // u, v per vertex, v = 0 at the picture's bottom (null: none)
    size_t vertexCount = 0;
    const unsigned* indices = nullptr;  // three per triangle
    size_t triangleCount = 0;
    double scale = 1;                   // applied to the positions
};

// Appends "mesh2 { ... texture }"; texture is a whole texture statement (uv_mapping is put in
// front of its pigment by the caller when uvs are given). Zero normals are written straight up.
void AppendMesh2(std::string& out, const SPovMeshData& mesh, const std::string& texture);

// POV-Ray's name of a picture file's format, from the file's ending.
std::string PovImageType(const std::string& file);

// Appends a number the way POV-Ray reads it, short.
void AppendNumber(std::string& out, double value);
