#pragma once
// The meshes of the sample catalog's 3D models as the sample render program draws them: each
// model file is read through the plug-in's model checks and mesh loaders (the engine's stock 3DS
// and X loaders behind them, on a device with the null driver: no display, no window), and its
// buffers are kept with their normals, texture coordinates and colours. The pictures a model
// carries are written beside the scene for the renderer to read.
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "SampleCatalog.h"

namespace irr { class IrrlichtDevice; }

struct SMeshPart {
    std::vector<float> positions;  // x, y, z per vertex, mesh space
    std::vector<float> normals;    // x, y, z per vertex
    std::vector<float> uvs;        // u, v per vertex (engine's: v = 0 at the picture's top)
    std::vector<unsigned> indices;
    float colour[3] = {1, 1, 1};  // diffuse (the vertex colour the engine lights)
    float alpha = 1;
    std::string texture;  // picture file beside the scene, "" for none
};

struct SModelMesh {
    std::vector<SMeshPart> parts;
    float boxMin[3] = {0, 0, 0}, boxMax[3] = {0, 0, 0};
};

class CModelMeshes {
public:
    // Pictures go into sceneFolder under names starting with prefix.
    CModelMeshes(std::string sceneFolder, std::string prefix);
    ~CModelMeshes();
    CModelMeshes(const CModelMeshes&) = delete;
    CModelMeshes& operator=(const CModelMeshes&) = delete;

    // The model's mesh, loaded once; null (and why) when it has none or it cannot be read.
    const SModelMesh* Mesh(const SCatalogModel& model, std::string& error);

private:
    std::unique_ptr<SModelMesh> Load(const SCatalogModel& model, std::string& error);

    std::string folder_, prefix_;
    irr::IrrlichtDevice* device_ = nullptr;
    std::map<int, std::unique_ptr<SModelMesh>> meshes_;
    std::map<int, std::string> errors_;
};
