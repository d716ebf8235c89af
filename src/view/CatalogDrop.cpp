#include "CatalogDrop.h"

#include <cmath>
#include <wx/string.h>
#include "CCandyType.h"
#include "CCubicCloakSceneNode.h"
#include "CSolidDesign.h"
#include "FacilityMesh.h"
#include "ModalSeam.h"
#include "ModuleState.h"
#include "RoofImagePainter.h"

using irr::core::vector3df;

namespace {

constexpr int kWallBandWaistline = 1;
// Kinds that are doors and windows as 3D models: they go into a wall only.
bool IsOpeningKind(int kindKey) {
    return kindKey == 5 || kindKey == 6;
}

double RoomHeight(const CSolidDesign& design) {
    return design.roof ? design.roof->roomHeight : 2400.0;
}

// The product on the band `index` of the given wall, or of every wall that has that band.
void GiveBandProduct(CSolidDesign& design, const CWall* onlyWall, size_t index, CFacilityType& type) {
    for (const auto& wall : design.walls) {
        if (onlyWall && wall.get() != onlyWall) continue;
        if (index >= wall->parts.size()) continue;
        CWallPart& part = *wall->parts[index];
        part.type = &type;
        part.model = type.model;
        part.tileWidth = part.tileHeight = 0;
        if (design.sceneHooks) design.sceneHooks->BandChanged(part);
    }
}

size_t PartIndex(const CWall& wall, const CWallPart* part) {
    for (size_t i = 0; i < wall.parts.size(); ++i)
        if (wall.parts[i].get() == part) return i;
    return wall.parts.size();
}

// Where a light source or a mesh model of size g stands for the spot; wall hits give wall-frame
// coordinates, every other hit room-node coordinates.
vector3df PlacePoint(const CSolidDesign& design, const SPickSpot& spot, const vector3df& g, int kindKey) {
    switch (spot.hit) {
    case SPickSpot::HIT_CEILING:
        return vector3df(spot.ceilingPoint.X, float(RoomHeight(design)) - g.Y, spot.ceilingPoint.Z);
    case SPickSpot::HIT_FLOOR:
        return vector3df(spot.floorPoint.X, 0, spot.floorPoint.Z);
    case SPickSpot::HIT_WALL:
        return vector3df(spot.wallPoint.X, kindKey == 5 ? 0 : spot.wallPoint.Y - g.Y / 2, 0);
    case SPickSpot::HIT_FACILITY:
    case SPickSpot::HIT_LIGHT: {
        // Beside the hit object, half the new object's width towards the viewer. A light
        // marker has no facility height to stand at: the marker point's height is taken.
        const bool facility = spot.hit == SPickSpot::HIT_FACILITY && spot.facility;
        const vector3df w = facility ? spot.facilityPoint : spot.lightPoint;
        vector3df d(spot.eye.X - w.X, 0, spot.eye.Z - w.Z);
        if (d.getLengthSQ() > 0) d.normalize();
        const float height = facility ? spot.facility->position.Y : w.Y;
        return vector3df(w.X + d.X * g.X / 2, height, w.Z + d.Z * g.X / 2);
    }
    case SPickSpot::HIT_NONE:
        break;
    }
    return vector3df();
}

void PlaceLightSource(CSolidDesign& design, const SPickSpot& spot, vector3df q) {
    if (spot.hit == SPickSpot::HIT_WALL && spot.wall) q = WallToRoom(*spot.wall, q);
    auto light = std::make_unique<CSolidLight>(&design);
    irr::video::SLight& l = light->light;
    l.Attenuation = vector3df(0, 0.002f, 0);
    l.Radius = 100000;
    l.DiffuseColor = irr::video::SColorf(irr::video::SColor(0xFFC0C0C0));
    l.SpecularColor = irr::video::SColorf(0, 0, 0, 1);
    l.CastShadows = false;
    l.Type = irr::video::ELT_POINT;
    l.Position = q + vector3df(0, 100, 0);
    light->centered = false;
    light->enabled = true;
    design.AddLight(std::move(light));
}

bool PlaceMeshModel(CSolidDesign& design, const SPickSpot& spot, CFacilityType& type, const vector3df& g,
                    vector3df q) {
    auto facility = std::make_unique<CSolidFacility>(&design);
    facility->type = &type;
    facility->size = g;
    if (type.kindKey == 10) q.Y = 0;
    facility->position = q;
    const bool onWall = spot.hit == SPickSpot::HIT_WALL && spot.wall;
    if (onWall) {
        facility->wall = spot.wall;
        facility->wallSide = 0;
    }
    CSolidFacility* added = design.AddFacility(std::move(facility));
    if (added->cloakNode) added->cloakNode->setVisible(false);
    // Only doors and windows stay in the wall; anything else dropped there stands where it was
    // dropped, free of the wall.
    if (onWall && !added->IsOpening()) design.DetachFacility(*added);
    return true;
}

}  // namespace

vector3df WallToRoom(const CWall& wall, const vector3df& p) {
    const double a = wall.angle * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // The wall's local +X runs along (cos a, sin a) in the plan; local Z is plan y turned likewise.
    return vector3df(float(wall.start.x + p.X * c - p.Z * s), p.Y, float(wall.start.y + p.X * s + p.Z * c));
}

CHost* DropCandyOnSpot(CSolidDesign& design, const SPickSpot& spot, CCandyType& type) {
    CRoofDesign* top = design.TopDesign();
    if (!top || !spot.ceilingTouched) return nullptr;
    const bool free = type.freePlacement || (design.roof && design.roof->freeLayout);
    double x = 0, y = 0;
    if (free) {
        x = spot.ceilingPlanPoint.x + top->alignedBounds.left;
        y = spot.ceilingPlanPoint.y + top->alignedBounds.top;
    } else {
        x = double(spot.ceilingColumn) + top->firstColumn;
        y = double(spot.ceilingRow) + top->firstRow;
    }
    int key = 0;
    if (AddHostProc addHost = TheModule().callbacks.addHost) key = addHost(type.key, x, y, type.rotation);

    auto host = std::make_unique<CHost>(top, &type);
    host->rotation = type.rotation;
    if (free) {
        host->freePlacement = true;
        const RPoint grid = top->ToGrid(spot.ceilingPlanPoint);
        host->placedRect.left = grid.x;
        host->placedRect.top = grid.y;
    } else {
        host->column = spot.ceilingColumn;
        host->row = spot.ceilingRow;
    }
    host->key = key;
    CHost* added = top->AddHost(std::move(host));
    if (!top->roofImage.IsEmpty() && !added->pixelRect.IsEmpty()) RepaintRoofImage(*top, added->pixelRect);
    return added;
}

EDropOutcome DropFacilityOnSpot(CSolidDesign& design, const SPickSpot& spot, CFacilityType& type,
                                const SFacilityDrop& drop) {
    if (spot.hit == SPickSpot::HIT_NONE || !type.model) return DROP_IGNORED;
    const bool onWall = spot.hit == SPickSpot::HIT_WALL && spot.wall;
    if (IsOpeningKind(type.kindKey) && !onWall) return DROP_IGNORED;

    const int code = type.model->modelCode;
    if (code == FC_LIGHT && drop.simpleLighting) {
        ShowMessageBox(drop.messageParent, wxString::FromUTF8("只有在专业光照模型下才能放置光源！"), wxEmptyString,
                       wxOK | wxICON_INFORMATION);
        return DROP_REFUSED;
    }
    const vector3df p(spot.wallPoint.X, float(RoomHeight(design)) - spot.wallPoint.Y, 0);
    switch (code) {
    case FC_LIGHT: {
        const vector3df g(200, 200, 200);
        PlaceLightSource(design, spot, PlacePoint(design, spot, g, type.kindKey));
        return DROP_PLACED;
    }
    case FC_MODEL: {
        if (!drop.scene) return DROP_IGNORED;
        const SVec3f size = ModelSize3D(*type.model, drop.scene);
        // A model whose mesh does not load would be an invisible, unpickable facility.
        if (size.x <= 0 && size.y <= 0 && size.z <= 0) return DROP_IGNORED;
        const vector3df g(size.x, size.y, size.z);
        PlaceMeshModel(design, spot, type, g, PlacePoint(design, spot, g, type.kindKey));
        return DROP_PLACED;
    }
    case FC_OPENING: {
        if (!onWall) return DROP_IGNORED;
        const SSizeMM size = type.RealSize();
        auto flat = std::make_unique<CFlatFacility>(spot.wall);
        flat->type = &type;
        flat->model = type.model;
        flat->x = p.X - size.width / 2;
        flat->y = p.Y - size.height / 2;
        design.AddFlatFacility(*spot.wall, std::move(flat));
        return DROP_PLACED;
    }
    case FC_FLOOR_TILE:
        if (!design.floor) return DROP_IGNORED;
        design.floor->SetTileType(&type);
        return DROP_PLACED;
    case FC_WALL_TILE: {
        if (!onWall || !spot.wallPart) return DROP_IGNORED;
        const size_t index = PartIndex(*spot.wall, spot.wallPart);
        if (index >= spot.wall->parts.size()) return DROP_IGNORED;
        GiveBandProduct(design, drop.shiftDown ? nullptr : spot.wall, index, type);
        return DROP_PLACED;
    }
    case FC_WAISTLINE:
        GiveBandProduct(design, nullptr, kWallBandWaistline, type);
        return DROP_PLACED;
    default:
        return DROP_IGNORED;
    }
}
