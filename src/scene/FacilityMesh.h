#pragma once
// The engine mesh of a facility model, made from the bytes the host hands out through
// GetModelData, and the mesh branch of the 3D size rule.
#include "CFacilityType.h"

namespace irr { namespace scene { class IAnimatedMesh; class ISceneManager; } }

// The model's cached mesh, or a new one: the host's buffer starts with a 32-bit little-endian
// format word (1: 3DS, 2: DirectX X) followed by the file. The buffer always goes back through
// FreeModelData, whatever happens; other format words, malformed data and files without
// triangles give null and cache nothing, so the next call asks the host again. A loaded mesh is
// cached in the model with one reference; with flipAxes its triangles' winding is reversed, and
// a buffer whose first vertex is not opaque gets the vertex-alpha material.
irr::scene::IAnimatedMesh* FacilityEngineMesh(CFacilityModel& model, irr::scene::ISceneManager* smgr);

// The model's 3D size: the fixed size when it has one, else the mesh's box through the model's
// axes, rotation and scale; (0, 0, 0) when there is no mesh.
SVec3f ModelSize3D(CFacilityModel& model, irr::scene::ISceneManager* smgr);
