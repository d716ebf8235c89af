#pragma once
// What the engine's stock X loader takes from an X file, as the X file walk finds it: meshes with
// their vertices in the model's rest pose (every frame's transform applied, no skinning, no
// animation), the vertex attributes as they stand after the last data object that set them, the
// faces with their materials.
#include <cstdint>
#include <string>
#include <vector>

struct SXTexture {
    bool normalMap = false;  // NormalmapFilename rather than TextureFilename
    std::string name;
};

struct SXMaterial {
    float values[11] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};  // face colour RGBA, power, specular, emissive
    std::vector<SXTexture> textures;                      // in file order
};

struct SXMesh {
    std::uint32_t vertexCount = 0;
    std::vector<float> positions;  // 3 per vertex
    std::vector<float> normals;    // 3 per vertex, (0, 0, 0) where none was given
    std::vector<float> coords;     // 2 per vertex, (0, 0) where none was given
    std::vector<float> colours;    // 4 per vertex (RGBA), white where none was given
    std::vector<float> coords2;    // second texture coordinates, 2 per entry, as many as were given
    bool hasNormals = false;
    bool hasCoords = false;
    bool hasColours = false;
    std::vector<std::vector<std::uint32_t>> faces;  // vertex indices, three or more per face
    bool hasMaterialList = false;
    std::vector<std::uint32_t> faceMaterials;  // one per face
    std::vector<SXMaterial> materials;
};
