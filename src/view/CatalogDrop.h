#pragma once
// Where a product dragged out of the catalog lands, without any window: a ceiling product
// becomes a host of the ceiling at the dropped cell or point (the host application hears
// AddHost), a facility is placed by its model code (light source, mesh model, wall opening,
// floor tile, wall tile, waistline). The view picks at the drop point and hands the hit here.
#include "SHitRecord.h"

class CCandyType;
class CFacilityType;
class CSolidDesign;
class wxWindow;
namespace irr { namespace scene { class ISceneManager; } }

// The new host, or null when the ray did not touch the ceiling.
// The host hears the cell in the frame of the design XML (counted from the ceiling's first
// column and row), or for free placement the point in millimetres from the left and top of the
// ceiling's aligned bounds, which is where a reopened design puts it.
CHost* DropCandyOnHit(CSolidDesign& design, const SHitRecord& hit, CCandyType& type);

struct SFacilityDrop {
    irr::scene::ISceneManager* scene = nullptr;  // loads and measures a mesh model
    bool simpleLighting = true;
    bool shiftDown = false;       // a wall tile goes to the same band of every wall
    irr::core::vector3df eye;     // the active camera, world coordinates
    wxWindow* messageParent = nullptr;
};

enum EDropOutcome { DROP_IGNORED, DROP_REFUSED, DROP_PLACED };

// DROP_REFUSED: a light source in simple lighting (the user was told why).
EDropOutcome DropFacilityOnHit(CSolidDesign& design, const SHitRecord& hit, CFacilityType& type,
                                const SFacilityDrop& drop);

// The plan position in room-node coordinates of a wall-frame point (x along the wall, y up).
irr::core::vector3df WallToRoom(const CWall& wall, const irr::core::vector3df& wallPoint);
