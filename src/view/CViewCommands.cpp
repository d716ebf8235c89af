/*
 * Plans the context menu for a pick and carries out the command chosen from it. SetMenuHit stores
 * the pick with a kept record of its objects; Execute first drops references to objects that have
 * gone, then runs one private method and draws a frame. An editing command records the state
 * before, changes the design, and pushes one step onto the history, so that order matters in each
 * of them. Some commands act on the site's highlighted facility instead of the pick, and the
 * property and light dialogs are handed to the owner.
 */
#include "CViewCommands.h"

#include <algorithm>
#include "CCubicCloakSceneNode.h"
#include "CSolidDesign.h"
#include "ContextMenu134.h"
#include "CurrentDisplayPrefs.h"
#include "IViewOwner.h"
#include "CeilingSteps.h"
#include "HostCalls.h"
#include "ModuleState.h"
#include "RoofImagePainter.h"
#include "RoomEdits.h"
#include "SDisplayPrefs.h"
#include "SizeEdit.h"
#include "WallBands.h"

namespace {

// Compares addresses only and does not read the item, so a pointer to a freed object may be
// passed. Null is not held by any list.
template <class T>
bool Holds(const std::vector<std::unique_ptr<T>>& list, const T* item) {
    return item && std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.get() == item; });
}

// Searches depth first: this design, then its children, then its sides. A side slot may be empty
// and is skipped; children are dereferenced without a check, so that list must hold no null.
bool TreeHasHost(const CRoofDesign& d, const CHost* host) {
    if (d.HasHost(host)) return true;
    for (const auto& child : d.children)
        if (TreeHasHost(*child, host)) return true;
    for (const auto& side : d.sides)
        if (side && TreeHasHost(*side, host)) return true;
    return false;
}

// The cloak face as a side of the wall: faces 0..3 are the model's sides; the top, the bottom,
// the model itself (6) and no face (-1) name none, and the facility then turns its side 0 to
// the wall.
int WallSideOfFace(int face) {
    return face >= 0 && face <= 3 ? face : 0;
}

// What the size dialog opens with for a size command.
SSizeEdit SizeEditOf(const char* title, const SSizeMM& size, int decimals) {
    // Fields not set here keep the defaults of SSizeEdit; a caller that wants more, such as the
    // offer to apply to all walls, sets it on the returned copy.
    SSizeEdit edit;
    edit.title = title;
    edit.width = size.width;
    edit.height = size.height;
    edit.decimals = decimals;
    return edit;
}

}  // namespace

bool DesignHasHost(const CSolidDesign& design, const CHost* host) {
    const CRoofDesign* top = design.TopDesign();
    return host && top && TreeHasHost(*top, host);
}

// The first branch whose flag and object are both set decides, in the order facility, light,
// ceiling, wall, floor. A flag without its object falls through to the next branch, and with no
// match popup stays -1.
SContextMenuPlan PlanContextMenu(const SHitRecord& hit, bool showWholeRoom, bool simpleLighting,
                                 const CSolidFacility* highlighted) {
    SContextMenuPlan plan;
    if (hit.facility && hit.hitFacility) {
        plan.popup = POPUP_FACILITY;
        plan.removed.push_back(ID_ATTACH_TO_WALL);
        // A free-standing facility has no wall to leave, and DetachFromWall would return false for
        // it.
        if (!hit.hitFacility->wall) plan.grayed.push_back(ID_DETACH_FROM_WALL);
    } else if (hit.light && hit.hitLight) {
        plan.popup = POPUP_LIGHT;
        if (hit.hitLight->centered) plan.grayed.push_back(ID_DELETE);
    } else if (hit.ceiling && hit.ceilingHost) {
        plan.popup = POPUP_CEILING_HOST;
        // Light setup is open only while the whole room is shown with full lighting; either switch
        // the other way grays it.
        if (!showWholeRoom || simpleLighting) plan.grayed.push_back(ID_LIGHT_SETUP);
    } else if (hit.wall && hit.hitWall) {
        // An opening lies on a wall, so such a pick carries both objects and the flat facility
        // selects the pop-up. The attach item is grayed in either pop-up when no facility is
        // highlighted.
        plan.popup = hit.flatFacility ? POPUP_WALL_OPENING : POPUP_WALL;
        if (!highlighted) plan.grayed.push_back(ID_ATTACH_SELECTED_TO_WALL);
    } else if (hit.floor) {
        plan.popup = POPUP_FLOOR;
    }
    return plan;
}

CViewCommands::CViewCommands(CSolidDesign& design, IViewOwner& owner, IViewCommandSite& site)
    : design_(design), owner_(owner), site_(site) {}

// The wall and the wall part get no kept record here; ForgetRemovedObjects finds them again by
// address alone.
void CViewCommands::SetMenuHit(const SHitRecord& hit) {
    hit_ = hit;
    // Only objects the design holds are read; a pick of one gone already keeps nothing.
    keptFacility_ = design_.HasFacility(hit.hitFacility) ? SKeptObject<CSolidFacility>(hit.hitFacility)
                                                         : SKeptObject<CSolidFacility>();
    keptLight_ = design_.HasLight(hit.hitLight) ? SKeptObject<CSolidLight>(hit.hitLight) : SKeptObject<CSolidLight>();
    keptHost_ = DesignHasHost(design_, hit.ceilingHost) ? SKeptObject<CHost>(hit.ceilingHost) : SKeptObject<CHost>();
    keptFlat_ = design_.HasFlatFacility(hit.flatFacility) ? SKeptObject<CFlatFacility>(hit.flatFacility)
                                                          : SKeptObject<CFlatFacility>();
}

// A reference survives only if it still equals the kept object and the design still holds that
// object. The kind flags (facility, light, ceiling, wall) stay set, so Delete can still tell that
// a facility was picked after the facility itself is gone.
void CViewCommands::ForgetRemovedObjects() {
    SHitRecord& h = hit_;
    if (h.hitFacility != keptFacility_.object || !design_.Holds(keptFacility_)) h.hitFacility = nullptr;
    if (h.hitLight != keptLight_.object || !design_.Holds(keptLight_)) h.hitLight = nullptr;
    if (h.ceilingHost != keptHost_.object || !keptHost_.Same(DesignHasHost(design_, h.ceilingHost)))
        h.ceilingHost = nullptr;
    // The wall must be settled before its part and its opening, since both are looked up in lists
    // reached through hitWall.
    if (!Holds(design_.walls, h.hitWall)) h.hitWall = nullptr;
    if (!h.hitWall || !Holds(h.hitWall->parts, h.wallPart)) h.wallPart = nullptr;
    if (!h.hitWall || h.flatFacility != keptFlat_.object ||
        !keptFlat_.Same(Holds(h.hitWall->flatFacilities, h.flatFacility)))
        h.flatFacility = nullptr;
}

// A known command draws a frame even when it did nothing, for example after a cancelled size
// dialog. An unknown command returns before the frame.
bool CViewCommands::Execute(int command) {
    ForgetRemovedObjects();
    bool done = false;
    switch (command) {
    case ID_DELETE: done = Delete(); break;
    // Turns are signed, left positive and right negative; Turn also picks the step's name by the
    // sign.
    case ID_TURN_LEFT_90: done = Turn(90); break;
    case ID_TURN_RIGHT_90: done = Turn(-90); break;
    case ID_PROPERTIES: return Properties();  // the dialog draws its own frames
    case ID_LIGHT_SETUP: done = LightSetup(); break;
    case ID_DETACH_FROM_WALL: done = DetachFromWall(); break;
    case ID_WALL_TILE_SIZE: done = WallTileSize(); break;
    case ID_ATTACH_SELECTED_TO_WALL: done = AttachSelectedToWall(); break;
    case ID_OPENING_SIZE: done = OpeningSize(); break;
    case ID_DELETE_OPENING: done = DeleteOpening(); break;
    case ID_ONTO_FLOOR: done = OntoFloor(); break;
    case ID_UP_TO_CEILING: done = UpToCeiling(); break;
    case ID_FLOOR_TILE_SIZE: done = FloorTileSize(); break;
    default: return false;
    }
    site_.DrawFrame();
    return done;
}

// The highlight goes first, while the facility is still in the design. The Delete key comes here
// too, with a facility that need not be the picked one, so the pick is cleared only if it matches.
void CViewCommands::DeleteFacility(CSolidFacility& facility) {
    if (site_.HighlightedFacility() == &facility) site_.ClearHighlight();
    DeleteFacilityAsStep(design_, &facility, "删除家具");
    if (hit_.hitFacility == &facility) hit_.hitFacility = nullptr;
}

void CViewCommands::DeleteCeilingHost(CHost& host) {
    // Kept by the step with its light, so that an undo brings the same appliance back.
    design_.history.Push(CHostDeleteStep::Delete(design_, host, CurrentDisplayPrefs().simpleLighting));
    // The ceiling flag stays set, so a second delete on the same pick finds no host and returns
    // false.
    hit_.ceilingHost = nullptr;
}

// A pick of a facility that has gone ends here with false instead of going on to the light or the
// ceiling host, which would delete something the user did not choose.
bool CViewCommands::Delete() {
    if (hit_.facility) {
        if (!hit_.hitFacility) return false;
        DeleteFacility(*hit_.hitFacility);
        return true;
    }
    if (hit_.light) {
        CSolidLight* light = hit_.hitLight;
        // The menu merely grays the item for a centered light; this check is what refuses the
        // command.
        if (!light || light->centered) return false;
        const bool simple = CurrentDisplayPrefs().simpleLighting;
        if (light->host) {
            // A lamp's light stays with its lamp, switched off and out of sight.
            const SLightsBefore before = RecordLights(design_);
            light->enabled = false;
            light->markerVisible = false;
            // The hook gets the same two values just stored in the light, so scene and model
            // agree. Without a scene there are no hooks and the model alone changes.
            if (design_.sceneHooks) design_.sceneHooks->LightVisibilityChanged(*light, false, false);
            PushLightChanges(design_, before, simple, "删除光源");
        } else {
            DeleteLightAsStep(design_, light, simple, "删除光源");
            hit_.hitLight = nullptr;
        }
        return true;
    }
    if (hit_.ceiling && hit_.ceilingHost) {
        DeleteCeilingHost(*hit_.ceilingHost);
        return true;
    }
    return false;
}

// A facility takes the signed angle as it is, while a ceiling host takes a turn counted in one
// direction.
bool CViewCommands::Turn(int degrees) {
    if (hit_.facility && hit_.hitFacility) {
        const SFacilityPlacement before = SFacilityPlacement::Of(*hit_.hitFacility);
        design_.RotateFacility(*hit_.hitFacility, static_cast<float>(degrees));
        PushFacilityPlacement(design_, *hit_.hitFacility, before, degrees < 0 ? "右转90度" : "左转90度");
        return true;
    }
    if (hit_.ceiling && hit_.ceilingHost) {
        CHost& host = *hit_.ceilingHost;
        // A right turn of -90 becomes 360 - 90 = 270; a left turn of 90 stays 90. The model, the
        // host callback and the undo step all get this same value.
        const int turn = degrees < 0 ? 360 + degrees : degrees;
        // Must be read before host.Turn, because the step needs the light's place from before the
        // turn.
        const SLightSpot lightBefore = LightSpotOf(host);
        const SIntRect region = host.Turn(turn);
        // Only the region reported by the turn is painted again, and only when a ceiling image
        // exists.
        if (!host.design->roofImage.IsEmpty() && !region.IsEmpty()) RepaintRoofImage(*host.design, region);
        HostCall::RotateHost(host.key, turn);
        design_.history.Push(std::make_unique<CHostTurnStep>(design_, host, turn, lightBefore));
        return true;
    }
    return false;
}

// A light is opened without a ceiling host, by passing null; LightSetup passes the host together
// with its light.
bool CViewCommands::Properties() {
    if (hit_.light && hit_.hitLight) {
        owner_.OpenLightSetup(hit_.hitLight, nullptr);
        return true;
    }
    if (hit_.facility && hit_.hitFacility) {
        owner_.OpenFacilityProperties(*hit_.hitFacility);
        return true;
    }
    return false;
}

bool CViewCommands::LightSetup() {
    if (!hit_.ceiling || !hit_.ceilingHost) return false;
    owner_.OpenLightSetup(hit_.ceilingHost->light, hit_.ceilingHost);
    return true;
}

bool CViewCommands::DetachFromWall() {
    if (!hit_.facility || !hit_.hitFacility || !hit_.hitFacility->wall) return false;
    const SFacilityPlacement before = SFacilityPlacement::Of(*hit_.hitFacility);
    design_.DetachFacility(*hit_.hitFacility);
    PushFacilityPlacement(design_, *hit_.hitFacility, before, "解除贴墙");
    return true;
}

// Nothing is recorded or changed until the dialog is accepted, so cancelling leaves no step in the
// history.
bool CViewCommands::WallTileSize() {
    if (!hit_.wall || !hit_.hitWall || !hit_.wallPart) return false;
    CWallPart& part = *hit_.wallPart;
    SSizeEdit edit = SizeEditOf("瓷砖尺寸", part.TileSize(), 1);
    edit.offerAllWalls = true;
    if (!owner_.EditSize(edit)) return false;
    const SBandsBefore before = RecordBands(design_);
    // The picked part is reduced to its band index so that the matching band can be found on other
    // walls too. Null in place of the wall stands for all walls; otherwise only the picked wall is
    // named.
    ForEachBandAt(design_, edit.allWalls ? nullptr : hit_.hitWall, BandIndex(*hit_.hitWall, &part),
                  [&](CWallPart& target) {
                      target.tileWidth = edit.width;
                      target.tileHeight = edit.height;
                      if (design_.sceneHooks) design_.sceneHooks->BandChanged(target);
                  });
    PushBandChanges(design_, before, "瓷砖尺寸");
    return true;
}

// Needs both a picked wall and a highlighted facility. The highlight comes from the site and not
// from the checked pick, so it is looked up in the design before it is read.
bool CViewCommands::AttachSelectedToWall() {
    CSolidFacility* facility = site_.HighlightedFacility();
    if (!hit_.wall || !hit_.hitWall || !facility || !design_.HasFacility(facility))
        return false;
    // The cast is unchecked: cloakNode must be a CCubicCloakSceneNode or null. Null gives face -1,
    // which WallSideOfFace turns into side 0.
    const auto* cloak = static_cast<const CCubicCloakSceneNode*>(facility->cloakNode);
    const int face = cloak ? cloak->ChosenFace : -1;
    const SFacilityPlacement before = SFacilityPlacement::Of(*facility);
    design_.AttachFacility(*facility, *hit_.hitWall, WallSideOfFace(face), hit_.wallPoint.X);
    PushFacilityPlacement(design_, *facility, before, "贴墙");
    return true;
}

// Openings are edited in whole numbers (0 decimals), tiles with one decimal.
bool CViewCommands::OpeningSize() {
    if (!hit_.wall || !hit_.flatFacility) return false;
    CFlatFacility& flat = *hit_.flatFacility;
    SSizeEdit edit = SizeEditOf("门窗尺寸", flat.Size(), 0);
    if (!owner_.EditSize(edit)) return false;
    const SOpeningRecord before = SOpeningRecord::Of(flat);
    flat.width = edit.width;
    flat.height = edit.height;
    // Called after both sizes are stored, so that the scene side sees the new opening.
    if (design_.sceneHooks && flat.wall) design_.sceneHooks->WallBandsRebuilt(*flat.wall);
    PushOpeningChange(design_, flat, before, "门窗尺寸");
    return true;
}

bool CViewCommands::DeleteOpening() {
    if (!hit_.wall || !hit_.flatFacility) return false;
    DeleteOpeningAsStep(design_, hit_.flatFacility, "删除门窗");
    hit_.flatFacility = nullptr;
    return true;
}

// Acts on the highlighted facility; the pick is not consulted. MoveFacility takes an offset, so a
// facility at height 400 is moved by -400 and ends at 0.
bool CViewCommands::OntoFloor() {
    CSolidFacility* facility = site_.HighlightedFacility();
    if (!facility || !design_.HasFacility(facility)) return false;
    const SFacilityPlacement before = SFacilityPlacement::Of(*facility);
    design_.MoveFacility(*facility, irr::core::vector3df(0, -facility->position.Y, 0));
    PushFacilityPlacement(design_, *facility, before, "贴地");
    return true;
}

bool CViewCommands::UpToCeiling() {
    CSolidFacility* facility = site_.HighlightedFacility();
    if (!facility || !design_.HasFacility(facility)) return false;
    const float roomHeight = static_cast<float>(design_.RoomHeight());
    // position.Y is the height of the underside, so the top position leaves room for the
    // facility's own height. In a room of 2800, a facility 700 high goes to 2100; from 300 that is
    // a move of 1800.
    const float top = roomHeight - facility->size.Y;
    const SFacilityPlacement before = SFacilityPlacement::Of(*facility);
    design_.MoveFacility(*facility, irr::core::vector3df(0, top - facility->position.Y, 0));
    PushFacilityPlacement(design_, *facility, before, "贴顶");
    return true;
}

// The pick supplies just the floor flag; the floor itself is taken from the design, which may have
// none.
bool CViewCommands::FloorTileSize() {
    if (!hit_.floor || !design_.floor) return false;
    CFloor& floor = *design_.floor;
    SSizeEdit edit = SizeEditOf("地砖尺寸", floor.TileSize(), 1);
    if (!owner_.EditSize(edit)) return false;
    const SFloorRecord before = RecordFloor(design_);
    floor.SetTileSize(edit.width, edit.height);
    PushFloorChange(design_, before, "地砖尺寸");
    return true;
}

// Does not pass through Execute, so it checks the facility against the design and draws its frame
// itself.
bool CViewCommands::DeleteHighlightedFacility() {
    CSolidFacility* facility = site_.HighlightedFacility();
    if (!facility || !design_.HasFacility(facility)) return false;
    DeleteFacility(*facility);
    site_.DrawFrame();
    return true;
}
