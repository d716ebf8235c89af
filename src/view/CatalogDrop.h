#pragma once
// Where a product dragged out of the catalog lands, without any window: a ceiling product
// becomes a host of the ceiling at the dropped cell or point (the host application hears
// AddHost), a facility is placed by its model code (light source, mesh model, wall opening,
// floor tile, wall tile, waistline). The view picks at the drop point and hands the hit here.
#include <memory>
#include "CHost.h"
#include "SHitRecord.h"

class CCandyType;
class CFacilityType;
class CSolidDesign;
class wxWindow;
namespace irr { namespace scene { class ISceneManager; } }

// The new host, or null when the ray did not touch the ceiling.
// Where a ceiling product would land for the hit: on the grid at a cell, or freely at a point
// of the ceiling's grid space; and the position the host application hears.
struct SCandyLanding {
    bool free = false;
    int column = 0, row = 0;  // grid placement
    RPoint gridPoint;         // free placement: the host's left and top
    double reportedX = 0, reportedY = 0;
};
// False when the ray did not touch the ceiling.
bool CandyLanding(const CSolidDesign& design, const SHitRecord& hit, const CCandyType& type, SCandyLanding& landing);

// A host at the landing, not yet on the ceiling (laid out by the ceiling that takes it).
std::unique_ptr<CHost> MakeLandedHost(CRoofDesign& top, const SCandyLanding& landing, CCandyType& type);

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

// Where a facility would land, as a box: in the room node's coordinates, or in the hit wall's
// (x along it, y up, the face at z 0) when wall is set. False when the drop would be ignored.
struct SFacilityLanding {
    CWall* wall = nullptr;
    irr::core::aabbox3df box;
};
bool FacilityLanding(const CSolidDesign& design, const SHitRecord& hit, CFacilityType& type,
                     const SFacilityDrop& drop, SFacilityLanding& landing);

// DROP_REFUSED: a light source in simple lighting (the user was told why).
EDropOutcome DropFacilityOnHit(CSolidDesign& design, const SHitRecord& hit, CFacilityType& type,
                                const SFacilityDrop& drop);

// The plan position in room-node coordinates of a wall-frame point (x along the wall, y up).
irr::core::vector3df WallToRoom(const CWall& wall, const irr::core::vector3df& wallPoint);
