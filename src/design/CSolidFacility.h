#pragma once
// A 3D facility, free-standing in the room or attached to a wall.
//
// Placement: position and angle are room values for a free-standing facility and wall-frame
// values for an attached one (x along the wall, y height, z off the wall). The wall frame is a
// rotation by (360 - wall angle) degrees about the vertical axis followed by a translation to
// (wall start x, 0, wall start y). The scene computes `transform` (it needs the mesh box); its
// translation must equal RoomPlacement().position, which the model computes without a scene.
#include <matrix4.h>
#include <SColor.h>
#include <vector3d.h>
#include "CFacilityType.h"
#include "ObjectId.h"
#include "RGeometry.h"

class CSolidDesign;
class CSolidWnd;
class CWall;
namespace irr { namespace scene { class ISceneNode; class ITriangleSelector; } }

struct SRoomPlacement {
    irr::core::vector3df position;
    float angle = 0;  // degrees in [0, 360)
};

class CSolidFacility {
public:
    explicit CSolidFacility(CSolidDesign* design) : design(design) {}

    // Doors and windows as 3D models (kind key 5 or 6): they cut holes into the wall's bands.
    bool IsOpening() const;
    // The wall frame of the attached wall (identity when free-standing).
    irr::core::matrix4 WallFrame() const;
    // Room position and angle; for a free-standing facility its own values.
    SRoomPlacement RoomPlacement() const;
    // The hole in wall coordinates (openings attached to a wall); empty otherwise.
    void UpdateOpeningRect();
    // Emissive colour of the model's materials: alpha 255, r = g = b = emissive * 255 / 100.
    irr::video::SColor EmissiveColor() const;

    CSolidDesign* design;
    CFacilityType* type = nullptr;
    CFacilityModel* model = nullptr;
    irr::core::vector3df size;      // "_cv": extent the model is scaled to, mm
    irr::core::vector3df position;  // room, or wall frame when attached
    float angle = 0;                // degrees in [0, 360)
    CWall* wall = nullptr;
    int wallSide = -1;              // -1 free-standing; else integer part of angle / 90
    irr::core::matrix4 transform;   // identity at creation; set by the scene
    double modelScale = 1.0;
    double customZoom = -1.0;       // -1: not set
    int emissive = 0;               // percent 0..100
    RRect openingRect;
    irr::scene::ISceneNode* node = nullptr;       // CCustomSceneNode, owned by the scene
    irr::scene::ISceneNode* cloakNode = nullptr;  // CCubicCloakSceneNode
    irr::scene::ITriangleSelector* selector = nullptr;
    CSolidWnd* view = nullptr;
    CObjectId objectId;
};
