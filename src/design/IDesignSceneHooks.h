#pragma once
// What the scene does when the model changes. The scene implements it and sets it into
// CSolidDesign::sceneHooks while nodes exist; with none set, model operations change the design
// only. Every hook is called after the model has changed, except the *Removing hooks, which
// come before the object goes (release its nodes there).
class CFloor;
class CFlatFacility;
class CSolidDesign;
class CSolidFacility;
class CSolidLight;
class CWall;
class CWallPart;

class IDesignSceneHooks {
public:
    virtual ~IDesignSceneHooks() = default;

    virtual void WallBandsRebuilt(CWall& wall) {}        // every band of the wall
    virtual void BandChanged(CWallPart& part) {}         // show, hide or rebuild one band
    virtual void FacilityAdded(CSolidFacility& facility) {}
    virtual void FacilityRemoving(CSolidFacility& facility) {}
    virtual void FacilityPlacementChanged(CSolidFacility& facility) {}  // recompute transform
    virtual void FacilityEmissiveChanged(CSolidFacility& facility) {}
    virtual void LightAdded(CSolidLight& light) {}
    virtual void LightRemoving(CSolidLight& light) {}
    virtual void LightMoved(CSolidLight& light) {}
    // Show the light node when shining, the marker sphere when markerShown.
    virtual void LightVisibilityChanged(CSolidLight& light, bool shining, bool markerShown) {}
    virtual void FloorRebuilt(CFloor& floor) {}
    virtual void FlatFacilityAdded(CFlatFacility& flat) {}
    virtual void FlatFacilityRemoving(CFlatFacility& flat) {}
    virtual void WallsReplaced(CSolidDesign& design) {}  // after mirror: walls, floor, facilities
    // Release every engine node and selector of the design (the design stays).
    virtual void RemoveScene(CSolidDesign& design) {}
};
