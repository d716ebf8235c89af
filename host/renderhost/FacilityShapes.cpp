/*
 * Turns the job's facilities into instances that refer to meshes declared once as POV-Ray text.
 * PlaceFacilities looks up each facility's catalog row, gets its mesh from CModelMeshes, writes
 * the declaration the first time a look is needed, and computes the matrix with the plug-in's own
 * placement rule. Trouble with a single facility ends up in the notes and does not stop the
 * others.
 */
#include "FacilityShapes.h"

#include <algorithm>
#include <map>
#include <memory>
#include "CFacilityType.h"
#include "FacilityNodes.h"
#include "PovMesh.h"

using namespace irr;

namespace {

// The model's mesh in mesh units, each buffer a mesh2 with its picture or colour, glowing by
// the facility's self-illumination (0..1).
std::string Declaration(const std::string& name, const SModelMesh& mesh, double emission)
{
    std::string text = "#declare " + name + " = union {\n";
    for (const SMeshPart& part : mesh.parts) {
        // The engine's texture rows run down, POV-Ray's up.
        std::vector<float> uvs(part.uvs);
        // Flips v in a copy, as the mesh is shared by later declarations: 0.25 becomes 0.75.
        for (size_t i = 1; i < uvs.size(); i += 2)
            uvs[i] = 1 - uvs[i];
        SPovMeshData data;
        data.positions = part.positions.data();
        data.normals = part.normals.data();
        // Without a picture the texture coordinates are left out, since the plain pigment has no
        // use for them.
        data.uvs = part.texture.empty() ? nullptr : uvs.data();
        data.vertexCount = part.positions.size() / 3;
        data.indices = part.indices.data();
        data.triangleCount = part.indices.size() / 3;
        std::string pigment;
        if (!part.texture.empty()) {
            pigment = "uv_mapping pigment { image_map { " + PovImageType(part.texture) + " \"" + part.texture +
                      "\" interpolate 2 } }";
        } else {
            pigment = "pigment { rgbt <";
            AppendNumber(pigment, part.colour[0]);
            pigment += ',';
            AppendNumber(pigment, part.colour[1]);
            pigment += ',';
            AppendNumber(pigment, part.colour[2]);
            pigment += ',';
            // The fourth rgbt value is transmittance, the reverse of alpha: alpha 1 gives 0
            // (opaque), alpha 0.25 gives 0.75.
            AppendNumber(pigment, 1 - part.alpha);
            pigment += "> }";
        }
        // SvPlastic and SvAmbient are not declared in this text; the scene has to declare them
        // ahead of it.
        std::string finish = " finish { SvPlastic ambient SvAmbient emission ";
        AppendNumber(finish, emission);
        AppendMesh2(text, data, "texture { " + pigment + finish + " } }");
    }
    return text + "}\n";
}

// The catalog row as the plug-in's model record (no pictures), for its placement rule.
std::unique_ptr<CFacilityModel> EngineModel(const SCatalogModel& m)
{
    return std::make_unique<CFacilityModel>(m.key, "", m.modelCode, 0, 0, nullptr, 0, m.picture.width,
                                            m.picture.height, nullptr, 0, m.scale, m.meshRotation, m.xScale,
                                            m.yScale, m.fixedSize, m.flipAxes);
}

}  // namespace

SFacilityShapes PlaceFacilities(const SRoomJob& job, const CSampleCatalog& catalog, CModelMeshes& meshes)
{
    SFacilityShapes shapes;
    // The glow is written into the declared finish, so one model at two strengths needs two
    // declarations: model 12 at 30 and at 80 becomes SvModel12_30 and SvModel12_80.
    std::map<std::pair<int, int>, std::string> declared;  // model key, self-illumination
    for (const SJobFacility& facility : job.facilities) {
        const SCatalogModel* model = catalog.Model(facility.key);
        if (!model) {
            // A facility left out here gets no entry at all, so positions in shapes.facilities
            // need not match those in job.facilities.
            shapes.notes.push_back("facility type " + std::to_string(facility.key) + " is not in the catalog: left out");
            continue;
        }
        std::string error;
        const SModelMesh* mesh = meshes.Mesh(*model, error);
        SPlacedFacility placed;
        // Out-of-range percentages are clamped before they enter the key and the name, so 150 and
        // 100 share one declaration with emission 1.0. The whole number serves as the key, which
        // avoids comparing fractions.
        const int emissive = std::max(0, std::min(100, facility.emissive));
        placed.emissive = emissive / 100.0;
        if (mesh) {
            const std::pair<int, int> look(model->key, emissive);
            auto known = declared.find(look);
            if (known == declared.end()) {
                const std::string name = "SvModel" + std::to_string(model->key) + "_" + std::to_string(emissive);
                shapes.declarations += Declaration(name, *mesh, placed.emissive);
                known = declared.emplace(look, name).first;
            }
            placed.mesh = known->second;
            // The box goes into the placement below, which stretches it to the facility's size.
            for (int i = 0; i < 3; ++i) {
                placed.boxMin[i] = mesh->boxMin[i];
                placed.boxMax[i] = mesh->boxMax[i];
            }
        } else {
            // The box of the facility's size, standing on its reference point like the sample
            // meshes (centre of the footprint).
            placed.boxMin[0] = -0.5f, placed.boxMin[1] = 0, placed.boxMin[2] = -0.5f;
            placed.boxMax[0] = 0.5f, placed.boxMax[1] = 1, placed.boxMax[2] = 0.5f;
            // placed.mesh stays empty here, which marks the box. The note is added for each such
            // facility, even when several share a model.
            shapes.notes.push_back("model " + std::to_string(model->key) + " (" + error + "): drawn as its box");
        }
        // Mesh and plain box take the same path from here on, so a facility whose mesh failed
        // still stands at its proper place, size and angle.
        const std::unique_ptr<CFacilityModel> engineModel = EngineModel(*model);
        const SVec3& p = facility.roomPosition;
        const core::matrix4 m = FacilityPlacement(
            *engineModel, core::vector3df(placed.boxMin[0], placed.boxMin[1], placed.boxMin[2]),
            core::vector3df(placed.boxMax[0], placed.boxMax[1], placed.boxMax[2]),
            core::vector3df(f32(facility.size[0]), f32(facility.size[1]), f32(facility.size[2])),
            core::vector3df(f32(p[0]), f32(p[1]), f32(p[2])), f32(facility.roomAngle), facility.customZoom);
        // The engine's matrix and POV-Ray's both carry the translation last and both turn a
        // row vector: the same numbers in the same order.
        const int order[12] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14};
        // Skips elements 3, 7, 11 and 15, the column an affine matrix does not need. Elements 12
        // to 14, the translation, land in matrix[9] to matrix[11].
        for (int i = 0; i < 12; ++i)
            placed.matrix[i] = m[order[i]];
        shapes.facilities.push_back(placed);
    }
    return shapes;
}
