#pragma once
// The design being edited: the room's walls with their bands and openings, the floor, the 3D
// facilities, the two light lists, the saved view state and the ceiling. Owns its whole tree.
// Operations that would change engine nodes call sceneHooks (when a scene exists).
#include <memory>
#include <string>
#include <vector>
#include <vector3d.h>
#include "CEditHistory.h"
#include "CFloor.h"
#include "CRoof.h"
#include "CSolidFacility.h"
#include "CSolidLight.h"
#include "CWall.h"
#include "IDesignSceneHooks.h"
#include "IHostLightLink.h"
#include "SDesignSlots.h"
#include "SFacilityPlacement.h"
#include "SViewState.h"

class CSolidWnd;
namespace irr { namespace scene { class ISceneNode; } }

class CSolidDesign : public IHostLightLink {
public:
    CSolidDesign();
    ~CSolidDesign() override;
    CSolidDesign(const CSolidDesign&) = delete;
    CSolidDesign& operator=(const CSolidDesign&) = delete;

    // The top ceiling design (null before the reader made the roof).
    CRoofDesign* TopDesign() const { return roof ? roof->rootDesign.get() : nullptr; }
    // The room's height in mm; a design without a roof has the roof's default height.
    double RoomHeight() const { return roof ? roof->roomHeight : CRoof::kDefaultRoomHeight; }
    // Centre of the top ceiling design's indented bounds, plan coordinates.
    RPoint RoomCentre() const;

    // ---- Walls ----
    // A wall from corner i with the three built-in bands (facility types at list positions 1, 2,
    // 3); raises CInvalidArgument with fewer than four facility types or i outside the outline.
    CWall* CreateDefaultWall(int cornerIndex);
    // A wall from corner i with copies of the template's bands (own or model tile size).
    CWall* CloneWall(int cornerIndex, const CWall& templateWall);
    // Every wall: band index gets the type and its model, tile size 0.
    void SetBandTypeForAllWalls(int bandIndex, CFacilityType* type);
    void SetBandTileSizeForAllWalls(int bandIndex, int width, int height);
    // Bands 0..2 of every wall from the waistline; raises CInvalidArgument (nothing changed) when
    // a wall has fewer than three bands.
    void SetWaistline(bool on, double offset, double height);
    void SetBand(CWallPart& part, double offset, double height, bool visible);
    CFlatFacility* AddFlatFacility(CWall& wall, std::unique_ptr<CFlatFacility> flat);
    void RemoveFlatFacility(CFlatFacility* flat);
    // The door or window at a new place on its wall (left edge x, top edge y below the wall's
    // top); the wall's bands are rebuilt around it.
    void MoveFlatFacility(CFlatFacility& flat, double x, double y);
    // Whether the object is still part of the design (a pointer kept across edits).
    bool HasFlatFacility(const CFlatFacility* flat) const;
    bool HasFacility(const CSolidFacility* facility) const;
    bool HasLight(const CSolidLight* light) const;
    // Whether a kept object is still that same object of the design (not another one made at
    // its address since).
    bool Holds(const SKeptObject<CFlatFacility>& kept) const { return kept.Same(HasFlatFacility(kept.object)); }
    bool Holds(const SKeptObject<CSolidFacility>& kept) const { return kept.Same(HasFacility(kept.object)); }
    bool Holds(const SKeptObject<CSolidLight>& kept) const { return kept.Same(HasLight(kept.object)); }

    // ---- Facilities ----
    // Model, model scale and the wall lists (when attached) for a facility whose type, size,
    // position, angle, wall and wallSide are set; the reader and AddFacility use it.
    void SetUpFacility(CSolidFacility& facility);
    CSolidFacility* AddFacility(std::unique_ptr<CSolidFacility> facility);
    void DeleteFacility(CSolidFacility* facility);  // not in the list: nothing
    void AttachFacility(CSolidFacility& facility, CWall& wall, int side, double offsetAlongWall);
    void DetachFacility(CSolidFacility& facility);
    void MoveFacility(CSolidFacility& facility, const irr::core::vector3df& displacement);
    void RotateFacility(CSolidFacility& facility, float degrees);
    void SetFacilityProperties(CSolidFacility& facility, float angle, int emissive, double customZoom,
                               const irr::core::vector3df& size, const irr::core::vector3df& position);

    // ---- Lights ----
    // The light of a design without room data and of simple lighting: engine defaults except
    // specular (0, 0, 0, 1), attenuation (0, 0.002, 0), radius 100000, at the room centre, 1400
    // high, centered and enabled. Not added to a list.
    std::unique_ptr<CSolidLight> MakeDefaultLight() const;
    // Appends to lights, builds its nodes, shows its marker.
    CSolidLight* AddLight(std::unique_ptr<CSolidLight> light);
    // Removes from lights (or defaultLights), releases nodes, deletes; unlinks its host.
    void DeleteLight(CSolidLight* light);
    // position += offset; its nodes follow.
    void MoveLight(CSolidLight& light, const irr::core::vector3df& offset);
    void SwitchLighting(bool simple);
    void ShowLightMarkers(bool on, bool simpleLighting);
    // A ceiling lamp's light when it has none: point light at (centre x, 2300, centre z) with
    // radius 100000, attenuation (0, 0.002, 0), black specular; appended to lights and linked.
    CSolidLight* CreateHostLight(CHost& host);
    // Deletes the host and its light and repaints where it was (when the roof image exists);
    // returns the host's former pixel rectangle.
    SIntRect DeleteHost(CHost* host);

    // IHostLightLink
    void PlaceHostLight(CHost& host) override;
    void DeleteHostLight(CHost& host) override;

    // ---- Taking objects out and putting them back (the edit history) ----
    // Out of the design as the delete operations take them (nodes released, wall lists left,
    // a lamp's light unlinked from its lamp), but handed to the caller with their place; null
    // when the object is not in the design. Insert puts one back at that place and rebuilds its
    // nodes; the object keeps its address.
    std::unique_ptr<CSolidFacility> TakeFacility(CSolidFacility* facility, SFacilitySlot& slot);
    CSolidFacility* InsertFacility(std::unique_ptr<CSolidFacility> facility, const SFacilitySlot& slot);
    std::unique_ptr<CSolidLight> TakeLight(CSolidLight* light, SLightSlot& slot);
    // The light's nodes show as its flags say when its set is the one in use (simpleLighting).
    CSolidLight* InsertLight(std::unique_ptr<CSolidLight> light, const SLightSlot& slot, bool simpleLighting);
    std::unique_ptr<CFlatFacility> TakeFlatFacility(CFlatFacility* flat, SFlatFacilitySlot& slot);
    CFlatFacility* InsertFlatFacility(std::unique_ptr<CFlatFacility> flat, const SFlatFacilitySlot& slot);
    // Puts a facility back to a recorded placement (wall and place in its lists included).
    void RestoreFacilityPlacement(CSolidFacility& facility, const SFacilityPlacement& placement);
    // Shows or hides the light's nodes by its flags and whether its set is the one in use.
    void ShowLight(CSolidLight& light, bool simpleLighting);

    // ---- Whole room ----
    // Mirrors walls and floor across the ceiling's horizontal centre line; toggles mirrored.
    void Mirror();
    // Releases every engine node of the design (through the hooks) and clears the pointers.
    void RemoveScene();

    std::string name;  // "_a1", ANSI
    std::unique_ptr<CRoof> roof;
    std::unique_ptr<CFloor> floor;
    std::vector<std::unique_ptr<CWall>> walls;
    std::vector<std::unique_ptr<CSolidFacility>> facilities;
    std::vector<std::unique_ptr<CSolidLight>> lights;         // professional lighting
    std::vector<std::unique_ptr<CSolidLight>> defaultLights;  // simple lighting
    irr::scene::ISceneNode* roomNode = nullptr;  // CRoomSceneNode, owned by the scene
    CSolidWnd* view = nullptr;
    std::unique_ptr<SViewState> viewState;
    bool mirrored = false;
    // The plan is shown mirrored (the view's current invertTop); lamp lights follow it.
    bool invertTop = false;
    // Not owned. Set by the scene while it shows the design and cleared before the hooks object
    // goes; the design's destructor still calls RemoveScene through it when set.
    IDesignSceneHooks* sceneHooks = nullptr;
    // The dialog's undo and redo lists. Last, so that its steps (and the objects they keep while
    // those are out of the design) go before the tree they point into.
    CEditHistory history;
};
