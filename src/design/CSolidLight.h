#pragma once
// A light of the room: a user-placed light, a ceiling lamp's light (host set) or a light of
// simple lighting.
#include <SLight.h>
#include "ObjectId.h"

class CHost;
class CSolidDesign;
namespace irr { namespace scene { class ISceneNode; class ITriangleSelector; } }

class CSolidLight {
public:
    explicit CSolidLight(CSolidDesign* design) : design(design) {}

    CSolidDesign* design;
    irr::video::SLight light;  // engine defaults at creation
    bool centered = false;     // at the centre of the top ceiling's indented bounds
    bool enabled = true;
    bool markerVisible = false;
    irr::scene::ISceneNode* markerNode = nullptr;  // owned by the scene
    irr::scene::ISceneNode* lightNode = nullptr;
    irr::scene::ITriangleSelector* selector = nullptr;
    CHost* host = nullptr;  // the ceiling lamp; refers back
    CObjectId objectId;
};
