#pragma once
// The ceiling as a whole: room height, the panel-system flags and the top ceiling design.
#include <memory>
#include "CRoofDesign.h"

class CSolidDesign;
class IHostLightLink;
namespace irr { namespace scene { class ISceneNode; } }

class CRoof {
public:
    static constexpr double kDefaultRoomHeight = 2400;  // mm

    explicit CRoof(CSolidDesign* design = nullptr) : design(design) {}

    bool freeLayout = false;      // "_ah": strip-panel ceiling, hosts placed freely
    bool stripDirection = false;  // "_ak", read only with freeLayout
    double roomHeight = kDefaultRoomHeight;
    // Budgets of very large ceilings (set by the design reader): the side of the ceiling nodes'
    // mesh cells, mm, and a factor on every ceiling image's pixel scale.
    double meshCellSize = 50;
    double imageScaleFactor = 1;
    CSolidDesign* design;
    std::unique_ptr<CRoofDesign> rootDesign;
    irr::scene::ISceneNode* node = nullptr;  // CRoofSceneNode, owned by the scene
    IHostLightLink* lightLink = nullptr;     // the room design, when there is one
};
