/*
 * Turns a picked point into a placed product: first the landing is worked out, then the new object
 * is built, handed to the design and entered as a step that can be taken back later. Ceiling
 * products go through CandyLanding, which only computes, then MakeLandedHost and the ceiling's
 * AddHost. Facilities branch on the model code in both FacilityLanding, which yields just a box,
 * and DropFacilityOnHit, which changes the design. Both take their light and mesh positions from
 * PlacePoint, so a change to one branch usually needs its counterpart in the other. Wall hits stay
 * in the wall's frame until WallToRoom converts them; other hits use the room node's.
 */
#include "CatalogDrop.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <wx/string.h>
#include "CCandyType.h"
#include "CCubicCloakSceneNode.h"
#include "CScenePicker.h"
#include "DragArithmetic.h"
#include "CSolidDesign.h"
#include "FacilityMesh.h"
#include "ModalSeam.h"
#include "CeilingSteps.h"
#include "CurrentDisplayPrefs.h"
#include "HostCalls.h"
#include "ModuleState.h"
#include "RoofImagePainter.h"
#include "RoomEdits.h"
#include "WallBands.h"

using irr::core::vector3df;

namespace {

// An index into a wall's parts, not a model code, so code using it must first make sure that the
// wall has more than one part.
constexpr int kWallBandWaistline = 1;
// Kinds that are doors and windows as 3D models: they go into a wall only.
bool IsOpeningKind(int kindKey) {
    return kindKey == 5 || kindKey == 6;
}

// The product on the band `index` of the given wall, or of every wall that has that band.
void GiveBandProduct(CSolidDesign& design, const CWall* onlyWall, size_t index, CFacilityType& type) {
    // The tile size is zeroed together with the product change, so that a size set for the former
    // product does not carry over to the new one. The hooks may be absent, in which case only the
    // data changes.
    ForEachBandAt(design, onlyWall, index, [&](CWallPart& part) {
        part.type = &type;
        part.model = type.model;
        part.tileWidth = part.tileHeight = 0;
        if (design.sceneHooks) design.sceneHooks->BandChanged(part);
    });
}

// World coordinates into the room node's (the room node turns with the globe).
vector3df ToRoom(const CSolidDesign& design, const vector3df& world) {
    // Without a room node there is no transformation to undo, and the world coordinates are used
    // as they are.
    return design.roomNode ? CScenePicker::ToNodeSpace(*design.roomNode, world) : world;
}

// Where a light source or a mesh model of size g stands for the hit; wall hits give wall-frame
// coordinates, every other hit room-node coordinates.
vector3df PlacePoint(const CSolidDesign& design, const SHitRecord& hit, const vector3df& g, int kindKey,
                     const vector3df& eyeWorld) {
    // The order of these tests decides which hit wins when several are set. Under the ceiling the
    // object hangs with its top touching: a room 2800 high and an object 200 high give Y 2600.
    if (hit.ceiling) return vector3df(hit.ceilingPoint.X, float(design.RoomHeight()) - g.Y, hit.ceilingPoint.Z);
    if (hit.floor) return vector3df(hit.floorPoint.X, 0, hit.floorPoint.Z);
    // The object is centred vertically on the hit, except that kind 5 starts at the floor. For a
    // hit at 1500 and a height of 1000, Y is 1000.
    if (hit.wall) return vector3df(hit.wallPoint.X, kindKey == 5 ? 0 : hit.wallPoint.Y - g.Y / 2, 0);
    // Beside the hit object, half the new object's width towards the viewer. A light marker
    // has no facility height to stand at: the marker point's height is taken.
    const bool facility = hit.facility && hit.hitFacility;
    // Hit and eye must both be brought into the room node's frame before they are subtracted; with
    // a turned globe the sideways step would otherwise point the wrong way.
    const vector3df w = ToRoom(design, facility ? hit.facilityPoint : hit.lightPoint);
    const vector3df e = ToRoom(design, eyeWorld);
    // Height is left out, so the shift stays horizontal. With the eye straight above the hit, d
    // stays zero and the object is centred on the hit point itself.
    vector3df d(e.X - w.X, 0, e.Z - w.Z);
    if (d.getLengthSQ() > 0) d.normalize();
    const float height = facility ? hit.hitFacility->position.Y : w.Y;
    // An object 600 wide is moved 300 towards the viewer.
    return vector3df(w.X + d.X * g.X / 2, height, w.Z + d.Z * g.X / 2);
}

CSolidLight* PlaceLightSource(CSolidDesign& design, const SHitRecord& hit, vector3df q) {
    // A light keeps no reference to a wall, so a wall-frame point has to become a room point
    // before it is stored.
    if (hit.wall && hit.hitWall) q = WallToRoom(*hit.hitWall, q);
    auto light = std::make_unique<CSolidLight>(&design);
    irr::video::SLight& l = light->light;
    l.Attenuation = vector3df(0, 0.002f, 0);
    l.Radius = 100000;
    l.DiffuseColor = irr::video::SColorf(irr::video::SColor(0xFFC0C0C0));
    l.SpecularColor = irr::video::SColorf(0, 0, 0, 1);
    l.CastShadows = false;
    l.Type = irr::video::ELT_POINT;
    // The light sits 100 above the placing point. Since PlacePoint was given a 200 cube, a ceiling
    // hit in a room 2800 high yields 2600 and the light ends at 2700.
    l.Position = q + vector3df(0, 100, 0);
    light->centered = false;
    light->enabled = true;
    return design.AddLight(std::move(light));
}

CSolidFacility* PlaceMeshModel(CSolidDesign& design, const SHitRecord& hit, CFacilityType& type, const vector3df& g,
                    vector3df q) {
    auto facility = std::make_unique<CSolidFacility>(&design);
    facility->type = &type;
    facility->size = g;
    // Kind 10 stands on the floor wherever the hit was, even on a wall or the ceiling.
    // FacilityLanding repeats this rule for its box.
    if (type.kindKey == 10) q.Y = 0;
    facility->position = q;
    const bool onWall = hit.wall && hit.hitWall;
    if (onWall) {
        facility->wall = hit.hitWall;
        facility->wallSide = 0;
    }
    // The wall is set before the facility is added, while the position is still in wall
    // coordinates. Ownership passes to the design here, so only the returned pointer may be used
    // from now on.
    CSolidFacility* added = design.AddFacility(std::move(facility));
    if (added->cloakNode) added->cloakNode->setVisible(false);
    // Only doors and windows stay in the wall; anything else dropped there stands where it was
    // dropped, free of the wall.
    if (onWall && !added->IsOpening()) design.DetachFacility(*added);
    return added;
}

}  // namespace

// Turns the point by the wall's angle, given in degrees, and adds the wall's start; plan y becomes
// room Z and the height is unchanged. With start (1000, 0) and angle 90, a point 500 along the
// wall lands at X 1000, Z 500.
vector3df WallToRoom(const CWall& wall, const vector3df& p) {
    const double a = wall.angle * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // The wall's local +X runs along (cos a, sin a) in the plan; local Z is plan y turned likewise.
    return vector3df(float(wall.start.x + p.X * c - p.Z * s), p.Y, float(wall.start.y + p.X * s + p.Z * c));
}

bool CandyLanding(const CSolidDesign& design, const SHitRecord& hit, const CCandyType& type, SCandyLanding& landing) {
    const CRoofDesign* top = design.TopDesign();
    if (!top || !hit.ceilingTouched) return false;
    // Either the product or the whole ceiling can ask for free placement; one of them is enough.
    landing.free = type.freePlacement || (design.roof && design.roof->freeLayout);
    landing.gridPoint = top->ToGrid(hit.ceilingPlanPoint);
    landing.column = hit.ceilingColumn;
    landing.row = hit.ceilingRow;
    // The appliance lands whole on the ceiling: near an edge it moves in as far as it needs.
    const SIntRect& cells = top->cellRect;
    // The extents are taken for the product's rotation, because the limits below apply to the
    // product as it will lie on the ceiling.
    const double sizeX = CCandy::AlongX(type.rotation, type.width, type.height);
    const double sizeY = CCandy::AlongY(type.rotation, type.width, type.height);
    RPoint plan = hit.ceilingPlanPoint;
    if (!cells.IsEmpty() && landing.free) {
        // ClampHostDelta gives a shift rather than a position, so it is added to the point; a
        // product already inside gets a shift of zero.
        const RPoint clamped{
            landing.gridPoint.x + ClampHostDelta(landing.gridPoint.x, 0, sizeX, true, top->columnSize,
                                                 top->specialColumns, cells.left, cells.right),
            landing.gridPoint.y + ClampHostDelta(landing.gridPoint.y, 0, sizeY, true, top->rowSize,
                                                 top->specialRows, cells.top, cells.bottom)};
        // The plan point is recomputed only after a real move, so an unmoved drop reports the
        // exact hit point without a round trip through grid space.
        if (clamped.x != landing.gridPoint.x || clamped.y != landing.gridPoint.y) {
            landing.gridPoint = clamped;
            plan = top->ToPlan(clamped);
        }
    } else if (!cells.IsEmpty()) {
        // The upper limit is the last cell at which the whole product still fits. It must not fall
        // below cells.left, since std::clamp requires ordered bounds.
        landing.column = std::clamp(landing.column, cells.left,
                                    LastStartCell(cells.left, cells.right, sizeX, top->columnSize, top->specialColumns));
        landing.row = std::clamp(landing.row, cells.top,
                                 LastStartCell(cells.top, cells.bottom, sizeY, top->rowSize, top->specialRows));
    }
    if (landing.free) {
        // The plan point shifted by the aligned bounds' left and top, as hosts read it.
        landing.reportedX = plan.x + top->alignedBounds.left;
        landing.reportedY = plan.y + top->alignedBounds.top;
    } else {
        landing.reportedX = top->HostColumn(landing.column);
        landing.reportedY = top->HostRow(landing.row);
    }
    return true;
}

std::unique_ptr<CHost> MakeLandedHost(CRoofDesign& top, const SCandyLanding& landing, CCandyType& type) {
    auto host = std::make_unique<CHost>(&top, &type);
    host->rotation = type.rotation;
    if (landing.free) {
        // Just the left and top are filled in here, and the key is left to the caller.
        host->freePlacement = true;
        host->placedRect.left = landing.gridPoint.x;
        host->placedRect.top = landing.gridPoint.y;
    } else {
        host->column = landing.column;
        host->row = landing.row;
    }
    return host;
}

CHost* DropCandyOnHit(CSolidDesign& design, const SHitRecord& hit, CCandyType& type) {
    SCandyLanding landing;
    if (!CandyLanding(design, hit, type, landing)) return nullptr;
    CRoofDesign* top = design.TopDesign();
    // The host application is told first because its answer is the key the new host carries; the
    // key has to be set before the ceiling takes the host.
    const int key = HostCall::AddHost(type.key, landing.reportedX, landing.reportedY, type.rotation);
    std::unique_ptr<CHost> host = MakeLandedHost(*top, landing, type);
    host->key = key;
    CHost* added = top->AddHost(std::move(host));
    // Only the new host's pixels are repainted, and only if a ceiling image exists and the host
    // covers part of it. This has to follow AddHost, as it reads the added host's rectangle.
    if (!top->roofImage.IsEmpty() && !added->pixelRect.IsEmpty()) RepaintRoofImage(*top, added->pixelRect);
    design.history.Push(std::make_unique<CHostAddStep>(design, *added, CurrentDisplayPrefs().simpleLighting));
    return added;
}

bool FacilityLanding(const CSolidDesign& design, const SHitRecord& hit, CFacilityType& type,
                     const SFacilityDrop& drop, SFacilityLanding& landing) {
    using irr::core::aabbox3df;
    if (!hit.Any() || !type.model) return false;
    const bool onWall = hit.wall && hit.hitWall;
    if (IsOpeningKind(type.kindKey) && !onWall) return false;
    const float H = float(design.RoomHeight());
    // A null wall tells the caller that the box is in room coordinates.
    landing.wall = onWall ? hit.hitWall : nullptr;
    switch (type.model->modelCode) {
    case FC_LIGHT:
    case FC_MODEL: {
        vector3df g(200, 200, 200);
        if (type.model->modelCode == FC_MODEL) {
            if (!drop.scene) return false;
            const SVec3f size = ModelSize3D(*type.model, drop.scene);
            if (size.x <= 0 && size.y <= 0 && size.z <= 0) return false;
            g = vector3df(size.x, size.y, size.z);
        }
        vector3df q = PlacePoint(design, hit, g, type.kindKey, drop.eye);
        if (type.model->modelCode == FC_MODEL && type.kindKey == 10) q.Y = 0;
        // For the 200 cube this adds zero: the box runs from q.Y to q.Y + 200, centred on the
        // height where PlaceLightSource puts the light.
        if (type.model->modelCode == FC_LIGHT) q.Y += 100 - g.Y / 2;  // the light stands 100 up
        // Models stand on the middle of their footprint; on a wall they lie against it.
        const float zFront = onWall ? -g.Z : -g.Z / 2, zBack = onWall ? 0 : g.Z / 2;
        // With a depth of 600, Z runs from -300 to 300 in the room, but from -600 to 0 against a
        // wall.
        landing.box = aabbox3df(q.X - g.X / 2, q.Y, q.Z + zFront, q.X + g.X / 2, q.Y + g.Y, q.Z + zBack);
        return true;
    }
    case FC_OPENING: {
        if (!onWall) return false;
        const SSizeMM size = type.RealSize();
        const float left = hit.wallPoint.X - size.width / 2;
        // Here top counts downwards from the ceiling. With H 2800, a hit at 1500 and a height of
        // 1000, top is 800 and the box spans 1000 to 2000, centred on the hit.
        const float top = (H - hit.wallPoint.Y) - size.height / 2;
        landing.box = aabbox3df(left, H - top - size.height, -5, left + size.width, H - top, 0);
        return true;
    }
    case FC_FLOOR_TILE: {
        const CRoofDesign* ceiling = design.TopDesign();
        if (!design.floor || !ceiling || ceiling->indentedBounds.IsEmpty()) return false;
        const RRect& b = ceiling->indentedBounds;
        // The tile covers the entire floor in room coordinates, so a wall that was hit must not be
        // reported as the box's frame.
        landing.wall = nullptr;
        landing.box = aabbox3df(float(b.left), 0, float(b.top), float(b.right), 5, float(b.bottom));
        return true;
    }
    case FC_WALL_TILE:
    case FC_WAISTLINE: {
        const CWall* wall = landing.wall;
        const CWallPart* part = type.model->modelCode == FC_WALL_TILE ? hit.wallPart : nullptr;
        if (type.model->modelCode == FC_WAISTLINE && wall && wall->parts.size() > kWallBandWaistline)
            part = wall->parts[kWallBandWaistline].get();
        if (!wall || !part) return false;
        // Band offsets count down from the room height: with H 2800, offset 900 and height 100,
        // the box spans 1800 to 1900.
        const float top = H - float(part->band.offset), bottom = top - float(part->band.height);
        landing.box = aabbox3df(0, bottom, -5, float(wall->length), top, 0);
        return true;
    }
    default:
        return false;
    }
}

EDropOutcome DropFacilityOnHit(CSolidDesign& design, const SHitRecord& hit, CFacilityType& type,
                               const SFacilityDrop& drop) {
    if (!hit.Any() || !type.model) return DROP_IGNORED;
    const bool onWall = hit.wall && hit.hitWall;
    if (IsOpeningKind(type.kindKey) && !onWall) return DROP_IGNORED;

    const int code = type.model->modelCode;
    // This test comes before anything is built, so a refusal leaves the design untouched.
    if (code == FC_LIGHT && drop.simpleLighting) {
        ShowMessageBox(drop.messageParent, wxString::FromUTF8("只有在专业光照模型下才能放置光源！"), wxEmptyString,
                       wxOK | wxICON_INFORMATION);
        return DROP_REFUSED;
    }
    // The Y is turned round to count down from the room height, which is how a flat facility
    // stores its y.
    const vector3df p(hit.wallPoint.X, float(design.RoomHeight()) - hit.wallPoint.Y, 0);
    switch (code) {
    case FC_LIGHT: {
        const vector3df g(200, 200, 200);
        CSolidLight* light = PlaceLightSource(design, hit, PlacePoint(design, hit, g, type.kindKey, drop.eye));
        PushLightAdded(design, light, drop.simpleLighting, "放置光源");
        return DROP_PLACED;
    }
    case FC_MODEL: {
        if (!drop.scene) return DROP_IGNORED;
        const SVec3f size = ModelSize3D(*type.model, drop.scene);
        // A model whose mesh does not load would be an invisible, unpickable facility.
        if (size.x <= 0 && size.y <= 0 && size.z <= 0) return DROP_IGNORED;
        const vector3df g(size.x, size.y, size.z);
        const vector3df q = PlacePoint(design, hit, g, type.kindKey, drop.eye);
        CSolidFacility* added = PlaceMeshModel(design, hit, type, g, q);
        PushFacilityAdded(design, added, "放置家具");
        return DROP_PLACED;
    }
    case FC_OPENING: {
        if (!onWall) return DROP_IGNORED;
        const SSizeMM size = type.RealSize();
        auto flat = std::make_unique<CFlatFacility>(hit.hitWall);
        flat->type = &type;
        flat->model = type.model;
        flat->x = p.X - size.width / 2;
        flat->y = p.Y - size.height / 2;
        PushOpeningAdded(design, design.AddFlatFacility(*hit.hitWall, std::move(flat)), "放置门窗");
        return DROP_PLACED;
    }
    case FC_FLOOR_TILE: {
        if (!design.floor) return DROP_IGNORED;
        // The old floor is recorded before the tile type is replaced, because the history step
        // needs the state before the change.
        const SFloorRecord before = RecordFloor(design);
        design.floor->SetTileType(&type);
        PushFloorChange(design, before, "铺设地砖");
        return DROP_PLACED;
    }
    case FC_WALL_TILE: {
        if (!onWall || !hit.wallPart) return DROP_IGNORED;
        const size_t index = BandIndex(*hit.hitWall, hit.wallPart);
        // The index is checked against the wall's band count before GiveBandProduct uses it.
        if (index >= hit.hitWall->parts.size()) return DROP_IGNORED;
        const SBandsBefore before = RecordBands(design);
        // A null wall means every wall that has this band, so with Shift held one drop tiles them
        // all and is entered as a single change.
        GiveBandProduct(design, drop.shiftDown ? nullptr : hit.hitWall, index, type);
        PushBandChanges(design, before, "铺设墙砖");
        return DROP_PLACED;
    }
    case FC_WAISTLINE: {
        const SBandsBefore before = RecordBands(design);
        // The waistline goes to every wall whatever was hit, and Shift makes no difference.
        GiveBandProduct(design, nullptr, kWallBandWaistline, type);
        PushBandChanges(design, before, "铺设腰花");
        return DROP_PLACED;
    }
    default:
        return DROP_IGNORED;
    }
}
