#pragma once
// How the design's model operations reach the engine nodes. It keeps no state of its own (the
// scene manager comes from the design's room node), so one instance serves every design.
#include "IDesignSceneHooks.h"

class CDesignSceneHooks : public IDesignSceneHooks {
public:
    void WallBandsRebuilt(CWall& wall) override;
    void BandChanged(CWallPart& part) override;
    void FacilityAdded(CSolidFacility& facility) override;
    void FacilityRemoving(CSolidFacility& facility) override;
    void FacilityPlacementChanged(CSolidFacility& facility) override;
    void FacilityEmissiveChanged(CSolidFacility& facility) override;
    void LightAdded(CSolidLight& light) override;
    void LightRemoving(CSolidLight& light) override;
    void LightMoved(CSolidLight& light) override;
    void LightVisibilityChanged(CSolidLight& light, bool shining, bool markerShown) override;
    void FloorRebuilt(CFloor& floor) override;
    void FlatFacilityAdded(CFlatFacility& flat) override;
    void FlatFacilityRemoving(CFlatFacility& flat) override;
    void WallsReplaced(CSolidDesign& design) override;
    void RemoveScene(CSolidDesign& design) override;
};

CDesignSceneHooks& DesignSceneHooks();
