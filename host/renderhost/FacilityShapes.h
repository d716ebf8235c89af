#pragma once
// The room's 3D facilities as the view places them: each model's mesh (CModelMeshes) declared
// once, and every facility an instance of it under the view's placement matrix (the plug-in's
// FacilityPlacement: the model's axes, stretched to the facility's size, turned and moved to
// its room place). A model whose mesh cannot be read is drawn as the box of its size.
#include <string>
#include <vector>
#include "ModelMeshes.h"
#include "RoomJob.h"
#include "SampleCatalog.h"

struct SPlacedFacility {
    std::string mesh;    // declared identifier of the model's mesh, "" draws the box
    double matrix[12];   // mesh space -> room millimetres, in POV-Ray's matrix order
    float boxMin[3] = {0, 0, 0}, boxMax[3] = {0, 0, 0};  // mesh space
    double emissive = 0;  // 0..1
};

struct SFacilityShapes {
    std::string declarations;  // the meshes, POV-Ray text
    std::vector<SPlacedFacility> facilities;
    std::vector<std::string> notes;  // what could not be drawn as it is, for the console
};

SFacilityShapes PlaceFacilities(const SRoomJob& job, const CSampleCatalog& catalog, CModelMeshes& meshes);
