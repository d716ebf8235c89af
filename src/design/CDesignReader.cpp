/*
 * Turns the XML tree of a saved design into a CSolidDesign, ceiling first and room second. Read
 * starts a recursion in which ReadRoofDesign fills one ceiling outline and ReadChildren calls it
 * again for the nested grid mappings; after that ReadRoom restores the saved room, or
 * ReadDefaultRoom makes one up. The order matters because the room code looks up outlines and
 * lamps in the finished ceiling. design_, the running counts and offset_ carry state between the
 * methods. Elements whose catalog key names nothing are passed over, while numbers and counts are
 * held against DesignLimits as they are read.
 */
#include "CDesignReader.h"
#include <algorithm>
#include <array>
#include <cmath>
#include "CCatalog.h"
#include "CodePage.h"
#include "DesignLimits.h"
#include "InvalidArgument.h"
#include "XmlValues.h"

using namespace XmlValues;
using namespace DesignLimits;

namespace {

// An attribute's text, or null when it is missing (a missing attribute reads as its default).
const char* Attr(pugi::xml_node e, const char* name) {
    // A null node has no attributes in pugixml, so an element that is absent altogether also ends
    // up as null here. Callers can therefore chain child() and Attr without testing the node.
    pugi::xml_attribute a = e.attribute(name);
    return a ? a.value() : nullptr;
}

// Missing and empty count alike as not present. Optional groups of attributes and fallbacks to
// another attribute hang on this.
bool Present(pugi::xml_node e, const char* name) {
    const char* t = Attr(e, name);
    return t && *t;
}

int Int(pugi::xml_node e, const char* name, int fallback = 0) {
    return ReadInt(Attr(e, name), fallback);
}

double Real(pugi::xml_node e, const char* name, double fallback = 0) {
    return ReadReal(Attr(e, name), fallback);
}

bool Bool(pugi::xml_node e, const char* name, bool fallback = false) {
    return ReadBool(Attr(e, name), fallback);
}

// The numbers are indexed without a size test, so this relies on ReadNumbers returning at least
// the three asked for, also when the text is null. Limits are checked by the callers, on the
// values already narrowed to float.
irr::core::vector3df Vec3(pugi::xml_node e, const char* name, const char* what) {
    const std::vector<double> v = ReadNumbers(Attr(e, name), 3, what);
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

// The four numbers are red, green, blue and alpha, in the order of SColorf's constructor.
irr::video::SColorf Colour(pugi::xml_node e, const char* name, const char* what) {
    const std::vector<double> v = ReadNumbers(Attr(e, name), 4, what);
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3])};
}

// The loop stops at the first difference or at the end of a. Names are equal only if both end
// there: "_a" against "_as" stops at the terminator and 's' and gives false.
bool SameName(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// The texts of the wanted attributes of one element (null for a missing one; the first of equal
// names counts), found in one pass: panels and lamps come by the thousand.
template <size_t N>
std::array<const char*, N> AttrsOf(pugi::xml_node e, const char* const (&names)[N]) {
    // Value-initialised, so a name that never turns up stays null. The results follow the order of
    // names, not of the file, and callers index them by that order.
    std::array<const char*, N> values{};
    for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        for (size_t i = 0; i < N; ++i)
            if (!values[i] && SameName(name, names[i])) {
                // The pointer leads into the pugixml document and is good only while that lives.
                // value() gives "" for an empty attribute, not null, so an empty first attribute
                // still fills its slot against later ones of the same name.
                values[i] = a.value();
                break;
            }
    }
    return values;
}

// Comments and text between the elements are skipped. A null parent has no children, so a list
// missing from the file simply makes no calls.
template <class F>
void ForEachElement(pugi::xml_node parent, F f) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) f(child);
}

// Every point within the coordinate limit, and the outline's extent within the size limit.
void CheckOutline(const std::vector<RPoint>& points, const char* what) {
    // This comes before BoundsOf because comparisons with NaN are false, which would make the
    // bounds depend on the order of the points.
    for (const RPoint& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw CInvalidArgument(std::string(what) + ": a point is not a number");
    const RRect b = BoundsOf(points);
    if (b.IsEmpty()) return;
    CheckLength(b.Width(), kMaxExtent, std::string(what) + " width");
    CheckLength(b.Height(), kMaxExtent, std::string(what) + " height");
    for (const RPoint& p : points) {
        CheckLength(p.x, kMaxCoordinate, std::string(what) + " x");
        CheckLength(p.y, kMaxCoordinate, std::string(what) + " y");
    }
}

// Ascending by index; of several entries with one index only the first counts (the grid
// arithmetic and the docks then agree on every line).
SpecialGridCols ReadSpecials(const char* text, const char* what) {
    SpecialGridCols list = ReadIntPairList(text);
    CheckCount(list.size(), kMaxSpecialCells, std::string("entries of ") + what);
    for (const SpecialGridCol& s : list) {
        if (s.size < 0)
            throw CInvalidArgument(std::string(what) + ": cell " + std::to_string(s.index) + " has a negative size");
        CheckLength(s.size, kMaxExtent, std::string(what) + " cell size");
    }
    auto byIndex = [](const SpecialGridCol& a, const SpecialGridCol& b) { return a.index < b.index; };
    // The sort must be stable: std::unique keeps the first of a run, and that has to be the first
    // in the text. Entries (3, 50), (1, 20), (3, 70) sort to (1, 20), (3, 50), (3, 70) and leave
    // (1, 20), (3, 50).
    std::stable_sort(list.begin(), list.end(), byIndex);
    auto sameIndex = [](const SpecialGridCol& a, const SpecialGridCol& b) { return a.index == b.index; };
    list.erase(std::unique(list.begin(), list.end(), sameIndex), list.end());
    return list;
}

void CheckItemSize(double width, double height, const char* what) {
    CheckLength(width, kMaxExtent, std::string(what) + " width");
    CheckLength(height, kMaxExtent, std::string(what) + " height");
}

void CheckPosition(const irr::core::vector3df& v, const char* what) {
    CheckLength(v.X, kMaxCoordinate, what);
    CheckLength(v.Y, kMaxCoordinate, what);
    CheckLength(v.Z, kMaxCoordinate, what);
}

// The remainder in C++ keeps the sign of its left operand, hence the added turn: -90 gives -90 +
// 360 = 270, and 450 gives 90 + 360 = 450, then 90. The result lies in 0 to 359 for any int.
int NormalisedRotation(int degrees) {
    return (degrees % 360 + 360) % 360;
}

irr::video::E_LIGHT_TYPE LightType(int value) {
    // Only the engine's light types; anything else is a point light.
    return value >= 0 && value < irr::video::ELT_COUNT ? static_cast<irr::video::E_LIGHT_TYPE>(value)
                                                        : irr::video::ELT_POINT;
}

}  // namespace

// The design is built in a member so that the other methods can reach it, and is moved out at the
// end. When something throws, the half-read design stays in design_ until the next Read replaces
// it; the counts start again at 0 with each call.
std::unique_ptr<CSolidDesign> CDesignReader::Read(pugi::xml_node root) {
    design_ = std::make_unique<CSolidDesign>();
    panelsRead_ = appliancesRead_ = gridMappingsRead_ = 0;
    CSolidDesign& d = *design_;
    // The null test makes a missing name an empty one and keeps a null pointer from AnsiFromUtf8.
    d.name = AnsiFromUtf8(Attr(root, "_a1") ? Attr(root, "_a1") : "");
    d.roof = std::make_unique<CRoof>(&d);
    d.roof->lightLink = &d;
    d.roof->freeLayout = Bool(root, "_ah");
    if (d.roof->freeLayout) d.roof->stripDirection = Bool(root, "_ak");
    // The outermost outline is described by the root element itself and has no parent. ReadDock
    // and the depth count in ReadChildren take the null parent as the mark of the top.
    d.roof->rootDesign = std::make_unique<CRoofDesign>(d.roof.get(), nullptr);
    ReadRoofDesign(root, *d.roof->rootDesign);
    FitCeilingBudgets(*d.roof);

    if (pugi::xml_node room = root.child("_dg"))
        ReadRoom(room);
    else
        ReadDefaultRoom();
    // Covers the made-up room as well as a saved one whose defaultSolidLights is missing or has no
    // elements, so defaultLights holds at least one light when CheckRoom runs.
    if (d.defaultLights.empty()) d.defaultLights.push_back(d.MakeDefaultLight());
    CheckRoom(d);
    return std::move(design_);
}

// ---- Ceiling ----

void CDesignReader::ReadRoofDesign(pugi::xml_node element, CRoofDesign& d) {
    // The grid goes first: ReadTiles and ReadHosts add firstColumn and firstRow to the saved
    // cells, and ReadHosts measures from alignedBounds, so both updates precede them. The
    // recursion through ReadChildren finishes each nested outline, bent faces included, before
    // this one's ceiling polygon is updated.
    ReadGridAttributes(element, d);
    ReadDock(element, d);
    d.UpdateDerivedOutlines();
    d.UpdateGridBounds();
    // A negative count turned into size_t would become an enormous number, so it is raised to 0
    // first.
    CheckCount(static_cast<size_t>(std::max(d.columnCount, 0)), kMaxGridCells, "grid columns of a ceiling outline");
    CheckCount(static_cast<size_t>(std::max(d.rowCount, 0)), kMaxGridCells, "grid rows of a ceiling outline");
    ReadTiles(element.child("_an"), d);
    ReadHosts(element.child("_ao"), d);
    ReadChildren(element.child("children"), d);
    d.UpdateCeilingPolygon();
    // The panels along a grid mapping reappear on its bent faces: they count as panels too.
    panelsRead_ += d.BendTileCopies();
    // The total runs on over all outlines: 100 panels with 40 copies make 140, and the next panel
    // read anywhere is number 141. ReadTiles could not count the copies, so the limit is checked
    // again before the bent faces are built.
    CheckCount(panelsRead_, kMaxPanels, "panels of the ceiling, with their copies on bent faces");
    d.BuildBendDesigns();
}

void CDesignReader::ReadGridAttributes(pugi::xml_node e, CRoofDesign& d) {
    d.columnSize = Int(e, "_ag");
    d.rowSize = Int(e, "_af");
    CheckLength(d.columnSize, kMaxExtent, "grid cell width _ag");
    CheckLength(d.rowSize, kMaxExtent, "grid cell height _af");
    d.outline = ReadPointList(Attr(e, "_am"), "ceiling outline _am", kMaxOutlinePoints);
    CheckOutline(d.outline, "ceiling outline _am");
    d.specialColumns = ReadSpecials(Attr(e, "specialGridCols"), "specialGridCols");
    d.specialRows = ReadSpecials(Attr(e, "specialGridRows"), "specialGridRows");
    // Without the attribute the grid origin keeps the value CRoofDesign gave it.
    if (Present(e, "realGridOffset")) {
        const std::vector<double> v = ReadNumbers(Attr(e, "realGridOffset"), 2, "realGridOffset");
        CheckLength(v[0], kMaxCoordinate, "grid origin realGridOffset x");
        CheckLength(v[1], kMaxCoordinate, "grid origin realGridOffset y");
        d.gridOrigin = {v[0], v[1]};
    }
    // hoist stands for the whole group: if it is missing or empty, indent, bendHeight and _as are
    // not looked at and keep their initial values. Once it is there, any of the others that is
    // missing reads as 0.
    if (Present(e, "hoist")) {
        d.hoist = Real(e, "hoist");
        d.indent = Real(e, "indent");
        d.bendHeight = Real(e, "bendHeight");
        d.gridRotation = Real(e, "_as");
        CheckLength(d.hoist, kMaxExtent, "grid mapping hoist");
        CheckLength(d.indent, kMaxExtent, "ceiling indent");
        CheckLength(d.bendHeight, kMaxExtent, "grid mapping bendHeight");
    }
}

// A dock names lines of the parent's grid: two column indexes (left, right), then two row indexes
// (top, bottom). The parent's special columns and rows must already be filled in, which holds
// because ReadRoofDesign reads them before it comes to the children.
void CDesignReader::ReadDock(pugi::xml_node e, CRoofDesign& d) {
    if (!Present(e, "dock")) return;
    const std::vector<double> v = ReadNumbers(Attr(e, "dock"), 4, "grid mapping dock");
    if (!d.parent) return;
    d.dockLeft = d.parent->FindSpecialColumn(TruncateToInt(v[0]));
    d.dockRight = d.parent->FindSpecialColumn(TruncateToInt(v[1]));
    d.dockTop = d.parent->FindSpecialRow(TruncateToInt(v[2]));
    d.dockBottom = d.parent->FindSpecialRow(TruncateToInt(v[3]));
}

void CDesignReader::ReadTiles(pugi::xml_node list, CRoofDesign& d) {
    static const char* const kNames[] = {"_ar", "_as", "_at", "_au", "_me", "_mf"};
    ForEachElement(list, [&](pugi::xml_node e) {
        const auto a = AttrsOf(e, kNames);
        CCandyType* type = TheCatalog().FindCandyType(ReadInt(a[0], 0));
        // Unknown panels drop out before the count, so they do not use up the limit.
        if (!type) return;
        CheckCount(++panelsRead_, kMaxPanels, "panels of the ceiling");
        auto tile = std::make_unique<CTile>(&d, type);
        tile->rotation = NormalisedRotation(ReadInt(a[1], 0));
        // Cells are saved relative to the first column and row: a saved 2 with firstColumn -3
        // hands -1 to CellIndex. The sum is made in long long because a saved value near the int
        // limit would overflow int.
        tile->column = CellIndex(static_cast<long long>(ReadInt(a[2], 0)) + d.firstColumn);
        tile->row = CellIndex(static_cast<long long>(ReadInt(a[3], 0)) + d.firstRow);
        // _me alone decides whether the panel has its own size. If it is given without _mf, the
        // height reads as 0 and not as the type's height.
        if (a[4] && *a[4]) {
            tile->width = ReadInt(a[4], 0);
            tile->height = ReadInt(a[5], 0);
        } else {
            tile->width = type->width;
            tile->height = type->height;
        }
        CheckItemSize(tile->width, tile->height, "panel");
        d.AddTile(std::move(tile));
    });
}

void CDesignReader::ReadHosts(pugi::xml_node list, CRoofDesign& d) {
    static const char* const kNames[] = {"_b3", "_as", "_b4", "_b5", "_at", "_au", "_df"};
    ForEachElement(list, [&](pugi::xml_node e) {
        const auto a = AttrsOf(e, kNames);
        CCandyType* type = TheCatalog().FindCandyType(ReadInt(a[0], 0));
        if (!type) return;
        CheckCount(++appliancesRead_, kMaxAppliances, "appliances of the ceiling");
        // The host takes no size from the file, so it is the catalog type's size that is checked.
        CheckItemSize(type->width, type->height, "appliance");
        auto host = std::make_unique<CHost>(&d, type);
        host->rotation = NormalisedRotation(ReadInt(a[1], 0));
        // A non-empty _b4 makes the placement free, and a missing _b5 then reads as 0. The
        // position counts from the corner of alignedBounds: with left at 100, a saved 25.5 lands
        // at 125.5. Column and row are not set in this case.
        if (a[2] && *a[2]) {
            host->freePlacement = true;
            const double x = ReadReal(a[2], 0), y = ReadReal(a[3], 0);
            CheckLength(x, kMaxCoordinate, "appliance position _b4");
            CheckLength(y, kMaxCoordinate, "appliance position _b5");
            host->placedRect.left = d.alignedBounds.left + x;
            host->placedRect.top = d.alignedBounds.top + y;
        } else {
            host->column = CellIndex(static_cast<long long>(ReadInt(a[4], 0)) + d.firstColumn);
            host->row = CellIndex(static_cast<long long>(ReadInt(a[5], 0)) + d.firstRow);
            // On a strip ceiling every host is placed freely; one given by its cell alone lies at
            // that cell's lines.
            host->placedRect.left = static_cast<double>(d.ColumnLine(host->column));
            host->placedRect.top = static_cast<double>(d.RowLine(host->row));
        }
        // ReadLight finds a lamp's host by this key and only looks for keys from 1 up, so a host
        // with key 0 gets no saved light.
        host->key = ReadInt(a[6], 0);
        d.AddHost(std::move(host));
    });
}

void CDesignReader::ReadChildren(pugi::xml_node list, CRoofDesign& d) {
    // Grid mappings nest a few levels in real ceilings; a bound keeps hostile nesting from
    // exhausting the stack.
    int depth = 0;
    // The root has depth 0 and its grid mappings depth 1. An outline at depth kMaxNesting may
    // still exist, but is refused as soon as its list holds an element.
    for (const CRoofDesign* p = &d; p->parent; p = p->parent) ++depth;
    if (list.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }) && depth >= kMaxNesting)
        throw CInvalidArgument("grid mappings nest deeper than " + std::to_string(kMaxNesting) + " levels");
    ForEachElement(list, [&](pugi::xml_node e) {
        CheckCount(++gridMappingsRead_, kMaxGridMappings, "grid mappings of the ceiling");
        auto child = std::make_unique<CRoofDesign>(d.roof, &d);
        // The child knows its parent from construction but joins the parent's list only when fully
        // read. If reading throws, the unique_ptr frees it and the parent never shows a half-read
        // child.
        ReadRoofDesign(e, *child);
        d.children.push_back(std::move(child));
    });
}

// ---- Room ----

void CDesignReader::ReadRoom(pugi::xml_node room) {
    // The steps depend on each other: facilities refer to walls by index, and facilities and
    // lights are shifted by offset_, so walls and offset come before both. The saved outline
    // itself is not kept; only its corner count and bounds are used.
    CSolidDesign& d = *design_;
    d.viewState = std::make_unique<SViewState>();
    ReadViewState(room.child("_dk"), *d.viewState);
    const std::vector<RPoint> saved = ReadPointList(Attr(room, "_am"), "room outline _am", kMaxOutlinePoints);
    CheckOutline(saved, "room outline _am");

    d.floor = std::make_unique<CFloor>(&d);
    ReadFloor(room.child("_ct"));
    ReadWalls(room.child("_dh"), saved.size());

    // Room data saved against a ceiling outline that has moved since follow it. Both sides are
    // ceiling outlines (the writer saves the outline, not the indented one), so an unchanged
    // ceiling gives offset 0 also when it is indented.
    const RRect savedBounds = BoundsOf(saved);
    const RRect& current = d.TopDesign()->outlineBounds;
    // The outline's y goes to the engine's Z, and heights are not shifted. If either outline is
    // empty there is nothing to compare and the offset stays 0.
    offset_ = {0, 0, 0};
    if (!savedBounds.IsEmpty() && !current.IsEmpty())
        offset_ = {static_cast<float>(savedBounds.left - current.left), 0,
                   static_cast<float>(savedBounds.top - current.top)};

    size_t facilities = 0, lights = 0, defaultLights = 0;
    ForEachElement(room.child("_di"), [&](pugi::xml_node e) {
        // Elements are counted before ReadFacility looks up their type, so unlike panels,
        // facilities that are then passed over do count towards the limit.
        CheckCount(++facilities, kMaxFacilities, "facilities of the room");
        ReadFacility(e);
    });
    ForEachElement(room.child("_dj"), [&](pugi::xml_node e) {
        CheckCount(++lights, kMaxLights, "lights of the room");
        d.lights.push_back(ReadLight(e));
    });
    if (pugi::xml_node defaults = room.child("defaultSolidLights"))
        ForEachElement(defaults, [&](pugi::xml_node e) {
            CheckCount(++defaultLights, kMaxLights, "lights of simple lighting");
            d.defaultLights.push_back(ReadLight(e));
        });
}

void CDesignReader::ReadViewState(pugi::xml_node e, SViewState& s) {
    s.workMode = Int(e, "_dm");
    s.lastViewMode = Int(e, "_dl");
    pugi::xml_node globe = e.child("_dn");
    const std::vector<double> q = ReadNumbers(Attr(globe, "_do"), 4, "view orientation _dn/_do");
    // The order is x, y, z, w, as Irrlicht's quaternion takes it.
    s.orientation.set(static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2]),
                      static_cast<float>(q[3]));
    s.cameraPosition = Vec3(globe, "_cn", "globe camera position _dn/_cn");
    s.showWholeRoom = Bool(globe, "_dp");
    pugi::xml_node walk = e.child("_dq");
    s.yaw = Real(walk, "_dr");
    s.pitch = Real(walk, "_ds");
    s.eye = Vec3(walk, "_cn", "eye position _dq/_cn");
    // Without this element the preferences keep their defaults. With it, a missing number reads as
    // 0 and a missing flag as false, except for the three flags at the end.
    if (pugi::xml_node p = e.child("displayPrefs")) {
        s.prefs.fov = Real(p, "fov");
        // The colour is read as a signed int and its bits are kept: the text -1 becomes
        // 0xFFFFFFFF.
        s.prefs.ambientColor = static_cast<uint32_t>(Int(p, "_d6"));
        s.prefs.eyeAboveFloor = Real(p, "eyeAboveFloor");
        s.prefs.roofUseLighting = Bool(p, "roofUseLighting");
        s.prefs.roofBackSemitransparent = Bool(p, "roofBackSemitransparent");
        s.prefs.roofBackAlphaPercent = Int(p, "roofBackAlphaPercent");
        s.prefs.simpleLighting = Bool(p, "simpleLighting");
        s.prefs.invertTop = Bool(p, "invertTop");
        s.prefs.gammaCorrection = Bool(p, "gammaCorrection");
        // Written by newer versions only: a design without them keeps the defaults. Present,
        // they read as the other flags do (false is written as an empty text).
        const SDisplayPrefs defaults;
        // Tests whether the attribute exists, not Present: an empty text means false here, and
        // Present would take it for a missing flag and give the default.
        const auto flag = [&](const char* name, bool absent) { return p.attribute(name) ? Bool(p, name) : absent; };
        s.prefs.keepRoomUpright = flag("keepRoomUpright", defaults.keepRoomUpright);
        s.prefs.proportionalZoom = flag("proportionalZoom", defaults.proportionalZoom);
        s.prefs.walkThroughWalls = flag("walkThroughWalls", defaults.walkThroughWalls);
    }
}

void CDesignReader::ReadFloor(pugi::xml_node e) {
    CFloor& floor = *design_->floor;
    CFacilityType* type = TheCatalog().FindFacilityType(Int(e, "_ck"));
    if (!type) return;  // a key that names nothing leaves the floor without covering
    floor.type = type;
    floor.model = type->model;
    ReadPair(Attr(e, "_cl"), floor.tileWidth, floor.tileHeight, "floor tile size _ct/_cl");
}

// Brings the walls to one per saved corner. Surplus elements are ignored, and missing walls are
// copied from the first: with 6 corners and 4 wall elements, walls 4 and 5 are clones.
void CDesignReader::ReadWalls(pugi::xml_node list, size_t cornerCount) {
    CSolidDesign& d = *design_;
    for (pugi::xml_node e = list.first_child(); e && d.walls.size() < cornerCount; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        auto wall = std::make_unique<CWall>(&d);
        wall->cornerIndex = Int(e, "_cq");
        // The wall is set up from the outline by its corner index, so the index has to be stored
        // first.
        wall->SetUpFromOutline();
        ReadBands(e.child("_cr"), *wall);
        ReadFlatFacilities(e.child("_cs"), *wall);
        d.walls.push_back(std::move(wall));
    }
    if (cornerCount == 0) return;
    // Also guards front() below, which is undefined for an empty vector.
    if (d.walls.empty()) throw CInvalidArgument("the room has " + std::to_string(cornerCount) + " corners but no walls");
    // Refers to the wall object, which its unique_ptr keeps in place, so it stays valid when the
    // vector of walls grows.
    const CWall& first = *d.walls.front();
    for (size_t i = d.walls.size(); i < cornerCount; ++i) d.CloneWall(static_cast<int>(i), first);
}

void CDesignReader::ReadBands(pugi::xml_node list, CWall& wall) {
    size_t bands = 0;
    ForEachElement(list, [&](pugi::xml_node e) {
        CFacilityType* type = TheCatalog().FindFacilityType(Int(e, "_ck"));
        if (!type) return;  // a missing band keeps the wall's others
        CheckCount(++bands, kMaxBandsPerWall, "bands of a wall");
        // An empty _ch falls through to "visible" just as a missing one does; with neither given
        // the band is hidden.
        const bool visible = Present(e, "_ch") ? Bool(e, "_ch") : Bool(e, "visible");
        const double offset = Real(e, "_ci"), height = Real(e, "_cj");
        CheckLength(offset, kMaxExtent, "band offset wallPart/_ci");
        CheckLength(height, kMaxExtent, "band height wallPart/_cj");
        CWallPart* part = wall.AddPart(type, offset, height, visible);
        ReadPair(Attr(e, "_cl"), part->tileWidth, part->tileHeight, "band tile size wallPart/_cl");
    });
}

void CDesignReader::ReadFlatFacilities(pugi::xml_node list, CWall& wall) {
    size_t openings = 0;
    ForEachElement(list, [&](pugi::xml_node e) {
        CFacilityType* type = TheCatalog().FindFacilityType(Int(e, "_ck"));
        if (!type) return;
        CheckCount(++openings, kMaxOpeningsPerWall, "doors and windows of a wall");
        auto flat = std::make_unique<CFlatFacility>(&wall);
        flat->type = type;
        flat->model = type->model;
        const std::vector<double> p = ReadNumbers(Attr(e, "_cn"), 2, "door or window position _cm/_cn");
        CheckLength(p[0], kMaxCoordinate, "door or window position _cm/_cn");
        CheckLength(p[1], kMaxCoordinate, "door or window position _cm/_cn");
        flat->x = p[0];
        flat->y = p[1];
        ReadPair(Attr(e, "_co"), flat->width, flat->height, "door or window size _cm/_co");
        CheckItemSize(flat->width, flat->height, "door or window _cm/_co");
        wall.flatFacilities.push_back(std::move(flat));
    });
}

void CDesignReader::ReadFacility(pugi::xml_node e) {
    CSolidDesign& d = *design_;
    CFacilityType* type = TheCatalog().FindFacilityType(Int(e, "_ck"));
    // A facility needs a model as well as a known type; floor, bands and openings ask for the type
    // only.
    if (!type || !type->model) return;
    auto f = std::make_unique<CSolidFacility>(&d);
    f->type = type;
    f->size = Vec3(e, "_cv", "facility size _cv");
    CheckLength(f->size.X, kMaxExtent, "facility size _cv");
    CheckLength(f->size.Y, kMaxExtent, "facility size _cv");
    CheckLength(f->size.Z, kMaxExtent, "facility size _cv");
    const irr::core::vector3df position = Vec3(e, "_cn", "facility position _cn");
    CheckPosition(position, "facility position _cn");
    const float angle = static_cast<float>(Real(e, "_as"));
    f->customZoom = Real(e, "customZoom", -1);
    const int wallIndex = Int(e, "_cw", -1);
    f->wallSide = Int(e, "_cx", -1);
    // Three cases, here with 4 walls. _cw 2 ties the facility to that wall and takes _cn
    // unshifted. A missing or negative _cw means it stands free, with _cn shifted by offset_. _cw
    // 7 names a wall that does not exist, so the room position _cy, shifted, and the angle _cz
    // take over.
    if (wallIndex >= 0 && static_cast<size_t>(wallIndex) < d.walls.size()) {
        f->wall = d.walls[wallIndex].get();
        f->position = position;
        f->angle = angle;
    } else if (wallIndex < 0) {
        f->position = position + offset_;
        f->angle = angle;
    } else {
        const irr::core::vector3df room = Vec3(e, "_cy", "facility room position _cy");
        CheckPosition(room, "facility room position _cy");
        f->position = room + offset_;
        f->angle = static_cast<float>(Real(e, "_cz"));
    }
    f->emissive = Int(e, "emissive");
    d.AddFacility(std::move(f));
}

std::unique_ptr<CSolidLight> CDesignReader::ReadLight(pugi::xml_node e) {
    CSolidDesign& d = *design_;
    auto light = std::make_unique<CSolidLight>(&d);
    light->centered = Bool(e, "_d1");
    light->enabled = Bool(e, "_d2");
    // A missing key reads as 0 and means a light without a lamp.
    const int hostKey = Int(e, "_d3");
    CHost* host = hostKey >= 1 ? d.TopDesign()->FindHostByKey(hostKey) : nullptr;
    // Nothing read so far is kept: the caller gets a light as constructed. The result is never
    // null, so the list of lights keeps one entry per element.
    if (hostKey >= 1 && !host) return std::make_unique<CSolidLight>(&d);  // its lamp is gone
    irr::video::SLight& l = light->light;
    l.Type = LightType(Int(e, "_d4"));
    const irr::core::vector3df position = Vec3(e, "_cn", "light position _cn");
    CheckPosition(position, "light position _cn");
    // Centred wins over a lamp: such a light takes X and Z from the room's centre, keeps only its
    // saved height and is not linked to the host, even if the key found one.
    if (light->centered) {
        const RPoint c = d.RoomCentre();
        l.Position = {static_cast<float>(c.x), position.Y, static_cast<float>(c.y)};
    } else if (host) {
        // Host and light point at each other with plain pointers. The light object does not move
        // when its unique_ptr goes into the list, so the host's pointer stays good. PlaceHostLight
        // runs once the link and the saved position are in place.
        host->light = light.get();
        light->host = host;
        l.Position = position;
        d.PlaceHostLight(*host);
    } else {
        l.Position = position + offset_;
    }
    l.DiffuseColor = Colour(e, "_d5", "light colour _d5");
    l.Radius = static_cast<float>(Real(e, "_d8"));
    l.Attenuation = Vec3(e, "_d9", "light attenuation _d9");
    l.InnerCone = static_cast<float>(Real(e, "_da"));
    l.OuterCone = static_cast<float>(Real(e, "_db"));
    return light;
}

// Needs the finished ceiling, since it makes one wall per corner of the indented outline. The view
// state is not created here; only ReadRoom does that.
void CDesignReader::ReadDefaultRoom() {
    CSolidDesign& d = *design_;
    auto& types = TheCatalog().facilityTypes;
    d.floor = std::make_unique<CFloor>(&d);
    // The floor covering is the fifth facility type of the catalog. A shorter catalog leaves the
    // floor without type and model.
    if (types.size() > 4) {
        d.floor->type = types[4].get();
        d.floor->model = types[4]->model;
    }
    const size_t corners = d.TopDesign()->indentedOutline.size();
    for (size_t i = 0; i < corners; ++i) d.CreateDefaultWall(static_cast<int>(i));
    // This light goes to the room's own list; the one for defaultLights is added by Read
    // afterwards.
    d.lights.push_back(d.MakeDefaultLight());
}
