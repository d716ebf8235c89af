#pragma once
// What the engine makes of a facility model: its texture and the box arithmetic of its 3D size.
// (The mesh itself and the mesh branch of the 3D size rule need the model loaders of the scene
// layer: FacilityMesh.h there.)
#include "CFacilityType.h"

// The model's engine texture, named "%d_%s" (key, name); cached in the model until the engine
// caches are reset. Null when the picture bytes do not load.
irr::video::ITexture* FacilityEngineTexture(CFacilityModel& model, irr::video::IVideoDriver* driver);

// True when the model has an explicit 3D size (some component differs from 0 by more than 1e-6).
bool HasFixedSize(const CFacilityModel& model);

// The box arithmetic of the 3D size rule, for a mesh box given as its two corners: the axis swap
// of flipAxes and the mesh rotation applied to both corners, min/max reordered per axis, times
// scale.
SVec3f ModelSizeFromBox(const CFacilityModel& model, const SVec3f& boxMin, const SVec3f& boxMax);
