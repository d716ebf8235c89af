#include "CViewCommands.h"

#include <algorithm>
#include "CCubicCloakSceneNode.h"
#include "CSolidDesign.h"
#include "ContextMenu134.h"
#include "IViewOwner.h"
#include "ModuleState.h"
#include "RoofImagePainter.h"
#include "SizeEdit.h"

namespace {

template <class T>
bool Holds(const std::vector<std::unique_ptr<T>>& list, const T* item) {
    return item && std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.get() == item; });
}

bool TreeHasHost(const CRoofDesign& d, const CHost* host) {
    if (Holds(d.hosts, host)) return true;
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

}  // namespace

bool DesignHasHost(const CSolidDesign& design, const CHost* host) {
    const CRoofDesign* top = design.TopDesign();
    return host && top && TreeHasHost(*top, host);
}

SContextMenuPlan PlanContextMenu(const SPickSpot& spot, bool showWholeRoom, bool simpleLighting,
                                 const CSolidFacility* highlighted) {
    SContextMenuPlan plan;
    switch (spot.hit) {
    case SPickSpot::HIT_FACILITY:
        if (!spot.facility) break;
        plan.popup = POPUP_FACILITY;
        plan.removed.push_back(ID_ATTACH_TO_WALL);
        if (!spot.facility->wall) plan.grayed.push_back(ID_DETACH_FROM_WALL);
        break;
    case SPickSpot::HIT_LIGHT:
        if (!spot.light) break;
        plan.popup = POPUP_LIGHT;
        if (spot.light->centered) plan.grayed.push_back(ID_DELETE);
        break;
    case SPickSpot::HIT_CEILING:
        if (!spot.ceilingHost) break;
        plan.popup = POPUP_CEILING_HOST;
        if (!showWholeRoom || simpleLighting) plan.grayed.push_back(ID_LIGHT_SETUP);
        break;
    case SPickSpot::HIT_WALL:
        if (!spot.wall) break;
        plan.popup = spot.flatFacility ? POPUP_WALL_OPENING : POPUP_WALL;
        if (!highlighted) plan.grayed.push_back(ID_ATTACH_SELECTED_TO_WALL);
        break;
    case SPickSpot::HIT_FLOOR:
        plan.popup = POPUP_FLOOR;
        break;
    case SPickSpot::HIT_NONE:
        break;
    }
    return plan;
}

CViewCommands::CViewCommands(CSolidDesign& design, IViewOwner& owner, IViewCommandSite& site)
    : design_(design), owner_(owner), site_(site) {}

void CViewCommands::ForgetRemovedObjects() {
    SPickSpot& s = spot_;
    if (!Holds(design_.facilities, s.facility)) s.facility = nullptr;
    if (!Holds(design_.lights, s.light) && !Holds(design_.defaultLights, s.light)) s.light = nullptr;
    if (!DesignHasHost(design_, s.ceilingHost)) s.ceilingHost = nullptr;
    if (!Holds(design_.walls, s.wall)) s.wall = nullptr;
    if (!s.wall || !Holds(s.wall->parts, s.wallPart)) s.wallPart = nullptr;
    if (!s.wall || !Holds(s.wall->flatFacilities, s.flatFacility)) s.flatFacility = nullptr;
}

bool CViewCommands::Execute(int command) {
    ForgetRemovedObjects();
    bool done = false;
    switch (command) {
    case ID_DELETE: done = Delete(); break;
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

void CViewCommands::DeleteFacility(CSolidFacility& facility) {
    if (site_.HighlightedFacility() == &facility) site_.ClearHighlight();
    design_.DeleteFacility(&facility);
    if (spot_.facility == &facility) spot_.facility = nullptr;
}

void CViewCommands::DeleteCeilingHost(CHost& host) {
    if (DeleteHostProc deleteHost = TheModule().callbacks.deleteHost) deleteHost(host.key);
    design_.DeleteHost(&host);
    spot_.ceilingHost = nullptr;
}

bool CViewCommands::Delete() {
    switch (spot_.hit) {
    case SPickSpot::HIT_FACILITY:
        if (!spot_.facility) return false;
        DeleteFacility(*spot_.facility);
        return true;
    case SPickSpot::HIT_LIGHT: {
        CSolidLight* light = spot_.light;
        if (!light || light->centered) return false;
        if (light->host) {
            // A lamp's light stays with its lamp, switched off and out of sight.
            light->enabled = false;
            light->markerVisible = false;
            if (design_.sceneHooks) design_.sceneHooks->LightVisibilityChanged(*light, false, false);
        } else {
            design_.DeleteLight(light);
            spot_.light = nullptr;
        }
        return true;
    }
    case SPickSpot::HIT_CEILING:
        if (!spot_.ceilingHost) return false;
        DeleteCeilingHost(*spot_.ceilingHost);
        return true;
    default:
        return false;
    }
}

bool CViewCommands::Turn(int degrees) {
    if (spot_.hit == SPickSpot::HIT_FACILITY && spot_.facility) {
        design_.RotateFacility(*spot_.facility, static_cast<float>(degrees));
        return true;
    }
    if (spot_.hit == SPickSpot::HIT_CEILING && spot_.ceilingHost) {
        CHost& host = *spot_.ceilingHost;
        const int turn = degrees < 0 ? 360 + degrees : degrees;
        const SIntRect region = host.Turn(turn);
        if (!host.design->roofImage.IsEmpty() && !region.IsEmpty()) RepaintRoofImage(*host.design, region);
        if (RotateHostProc rotateHost = TheModule().callbacks.rotateHost) rotateHost(host.key, turn);
        return true;
    }
    return false;
}

bool CViewCommands::Properties() {
    if (spot_.hit == SPickSpot::HIT_LIGHT && spot_.light) {
        owner_.OpenLightSetup(spot_.light, nullptr);
        return true;
    }
    if (spot_.hit == SPickSpot::HIT_FACILITY && spot_.facility) {
        owner_.OpenFacilityProperties(*spot_.facility);
        return true;
    }
    return false;
}

bool CViewCommands::LightSetup() {
    if (spot_.hit != SPickSpot::HIT_CEILING || !spot_.ceilingHost) return false;
    owner_.OpenLightSetup(spot_.ceilingHost->light, spot_.ceilingHost);
    return true;
}

bool CViewCommands::DetachFromWall() {
    if (spot_.hit != SPickSpot::HIT_FACILITY || !spot_.facility || !spot_.facility->wall) return false;
    design_.DetachFacility(*spot_.facility);
    return true;
}

bool CViewCommands::WallTileSize() {
    if (spot_.hit != SPickSpot::HIT_WALL || !spot_.wall || !spot_.wallPart) return false;
    CWallPart& part = *spot_.wallPart;
    const SSizeMM size = part.TileSize();
    SSizeEdit edit;
    edit.title = "瓷砖尺寸";
    edit.width = size.width;
    edit.height = size.height;
    edit.decimals = 1;
    edit.offerAllWalls = true;
    if (!owner_.EditSize(edit)) return false;
    const auto& parts = spot_.wall->parts;
    const size_t index = size_t(std::find_if(parts.begin(), parts.end(), [&](const auto& p) { return p.get() == &part; }) -
                                parts.begin());
    // The band with the same index on every wall that has one (walls read from a file need not
    // all have the same bands).
    for (const auto& wall : design_.walls) {
        if (!edit.allWalls && wall.get() != spot_.wall) continue;
        if (index >= wall->parts.size()) continue;
        CWallPart& target = *wall->parts[index];
        target.tileWidth = edit.width;
        target.tileHeight = edit.height;
        if (design_.sceneHooks) design_.sceneHooks->BandChanged(target);
    }
    return true;
}

bool CViewCommands::AttachSelectedToWall() {
    CSolidFacility* facility = site_.HighlightedFacility();
    if (spot_.hit != SPickSpot::HIT_WALL || !spot_.wall || !facility || !Holds(design_.facilities, facility))
        return false;
    const auto* cloak = static_cast<const CCubicCloakSceneNode*>(facility->cloakNode);
    const int face = cloak ? cloak->ChosenFace : -1;
    design_.AttachFacility(*facility, *spot_.wall, WallSideOfFace(face), spot_.wallPoint.X);
    return true;
}

bool CViewCommands::OpeningSize() {
    if (spot_.hit != SPickSpot::HIT_WALL || !spot_.flatFacility) return false;
    CFlatFacility& flat = *spot_.flatFacility;
    const SSizeMM size = flat.Size();
    SSizeEdit edit;
    edit.title = "门窗尺寸";
    edit.width = size.width;
    edit.height = size.height;
    edit.decimals = 0;
    if (!owner_.EditSize(edit)) return false;
    flat.width = edit.width;
    flat.height = edit.height;
    if (design_.sceneHooks && flat.wall) design_.sceneHooks->WallBandsRebuilt(*flat.wall);
    return true;
}

bool CViewCommands::DeleteOpening() {
    if (spot_.hit != SPickSpot::HIT_WALL || !spot_.flatFacility) return false;
    design_.RemoveFlatFacility(spot_.flatFacility);
    spot_.flatFacility = nullptr;
    return true;
}

bool CViewCommands::OntoFloor() {
    CSolidFacility* facility = site_.HighlightedFacility();
    if (!facility || !Holds(design_.facilities, facility)) return false;
    design_.MoveFacility(*facility, irr::core::vector3df(0, -facility->position.Y, 0));
    return true;
}

bool CViewCommands::UpToCeiling() {
    CSolidFacility* facility = site_.HighlightedFacility();
    if (!facility || !Holds(design_.facilities, facility)) return false;
    const float roomHeight = static_cast<float>(design_.roof ? design_.roof->roomHeight : 2400.0);
    const float top = roomHeight - facility->size.Y;
    design_.MoveFacility(*facility, irr::core::vector3df(0, top - facility->position.Y, 0));
    return true;
}

bool CViewCommands::FloorTileSize() {
    if (spot_.hit != SPickSpot::HIT_FLOOR || !design_.floor) return false;
    CFloor& floor = *design_.floor;
    const SSizeMM size = floor.TileSize();
    SSizeEdit edit;
    edit.title = "地砖尺寸";
    edit.width = size.width;
    edit.height = size.height;
    edit.decimals = 1;
    if (!owner_.EditSize(edit)) return false;
    floor.SetTileSize(edit.width, edit.height);
    return true;
}

bool CViewCommands::DeleteHighlightedFacility() {
    CSolidFacility* facility = site_.HighlightedFacility();
    if (!facility || !Holds(design_.facilities, facility)) return false;
    DeleteFacility(*facility);
    site_.DrawFrame();
    return true;
}
