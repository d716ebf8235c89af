#pragma once
// What the engine makes of a facility model: its texture, its mesh and its 3D size.
#include "CFacilityType.h"

namespace irr {
class IrrlichtDevice;
namespace core { template <class T> class aabbox3d; }
}

// The model's engine texture, named "%d_%s" (key, name); cached in the model until the engine
// caches are reset. Null when the picture bytes do not load.
irr::video::ITexture* FacilityEngineTexture(CFacilityModel& model, irr::video::IVideoDriver* driver);

// The model's engine mesh, asked from the host through GetModelData the first time after the
// caches were reset; the buffer always goes back through FreeModelData. Null when the host has
// no mesh for it or the bytes are not a readable 3DS / X file.
irr::scene::IAnimatedMesh* FacilityEngineMesh(CFacilityModel& model, irr::scene::ISceneManager* smgr);

// The 3D size rule: the fixed size when one is given, else the mesh's box (turned by the
// model's axis swap and mesh rotation) times scale. smgr may be null when no engine exists;
// then a model without fixed size measures (0, 0, 0).
SVec3f ModelSize3D(CFacilityModel& model, irr::scene::ISceneManager* smgr);

// The box arithmetic of the 3D size rule, for a mesh box given as its two corners.
SVec3f ModelSizeFromBox(const CFacilityModel& model, const SVec3f& boxMin, const SVec3f& boxMax);
