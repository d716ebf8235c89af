#pragma once
// Where a product dragged out of the catalog lands, without any window: a ceiling product
// becomes a host of the ceiling at the dropped cell or point (the host application hears
// AddHost), a facility is placed by its model code (light source, mesh model, wall opening,
// floor tile, wall tile, waistline). The view picks at the drop point and hands the spot here.
#include "PickSpot.h"

class CCandyType;
class CFacilityType;
class CSolidDesign;
class wxWindow;
namespace irr { namespace scene { class ISceneManager; } }

// The new host, or null when the ray did not touch the ceiling.
CHost* DropCandyOnSpot(CSolidDesign& design, const SPickSpot& spot, CCandyType& type);

struct SFacilityDrop {
    irr::scene::ISceneManager* scene = nullptr;  // loads and measures a mesh model
    bool simpleLighting = true;
    bool shiftDown = false;       // a wall tile goes to the same band of every wall
    wxWindow* messageParent = nullptr;
};

enum EDropOutcome { DROP_IGNORED, DROP_REFUSED, DROP_PLACED };

// DROP_REFUSED: a light source in simple lighting (the user was told why).
EDropOutcome DropFacilityOnSpot(CSolidDesign& design, const SPickSpot& spot, CFacilityType& type,
                                const SFacilityDrop& drop);

// The plan position in room-node coordinates of a wall-frame point (x along the wall, y up).
irr::core::vector3df WallToRoom(const CWall& wall, const irr::core::vector3df& wallPoint);
