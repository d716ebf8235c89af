#pragma once
// The node of a door or window drawn flat on a wall (CFlatFacility): one quad with the
// facility type's picture, clipped to the wall rectangle. The picture is cut, not squeezed,
// where the opening reaches past the wall. The vertices are in wall coordinates (x along the
// wall, Y up from the floor, the wall face at Z = 0 facing -Z).
#include "COwnSceneNode.h"

class CFlatFacility;

class CFlatFacilitySceneNode : public COwnSceneNode {
public:
    CFlatFacilitySceneNode(CFlatFacility& owner, irr::scene::ISceneManager* smgr);

    // The quad, with the material as it stands (one pass).
    void render() override;

    // After the facility was moved or resized, or its wall was rebuilt.
    void Rebuild();

    CFlatFacility& Owner;
};

// Creates the opening's node under the wall node, stores it in the facility and returns it.
CFlatFacilitySceneNode* BuildFlatFacilityNode(CFlatFacility& opening, irr::scene::ISceneNode* wallNode, irr::scene::ISceneManager* smgr);
