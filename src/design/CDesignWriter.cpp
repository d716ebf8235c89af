/*
 * Turns a design into XML in one walk from the room down to its lights. Write creates the room
 * element and passes it, or a list element inside it, to the other methods, each of which appends
 * one element of its own there. The design is only read; links between objects are stored as
 * integer keys or corner indexes, and the attribute text comes from the XmlValues functions.
 */
#include "CDesignWriter.h"
#include "XmlValues.h"

using namespace XmlValues;

namespace {

// append_attribute does not look for an existing attribute of that name, so a name must be set
// once per element or it appears twice. pugixml copies the text, which is why a temporary string
// is enough.
void Set(pugi::xml_node e, const char* name, const std::string& value) {
    e.append_attribute(name).set_value(value.c_str());
}

std::string Vec3Of(const irr::core::vector3df& v) {
    return WriteVec3(v.X, v.Y, v.Z);
}

std::string ColourOf(const irr::video::SColorf& c) {
    return WriteVec4(c.r, c.g, c.b, c.a);
}

}  // namespace

pugi::xml_node CDesignWriter::Write(pugi::xml_node parent) {
    pugi::xml_node room = parent.append_child("_dg");
    const CRoofDesign* top = design_.TopDesign();
    // Without a top design the room still gets both attributes, from an empty outline and a
    // default rectangle.
    Set(room, "_am", WritePointList(top ? top->outline : std::vector<RPoint>()));
    const RRect aligned = top ? top->alignedBounds : RRect();
    Set(room, "alignedBoundRRect", WriteVec4(aligned.left, aligned.top, aligned.right, aligned.bottom));
    WriteViewState(room);
    WriteFloor(room);
    // The list elements are appended even when the design has no walls, facilities or lights; they
    // are then present but empty.
    pugi::xml_node walls = room.append_child("_dh");
    for (const auto& wall : design_.walls) WriteWall(walls, *wall);
    pugi::xml_node facilities = room.append_child("_di");
    for (const auto& facility : design_.facilities) WriteFacility(facilities, *facility);
    pugi::xml_node lights = room.append_child("_dj");
    for (const auto& light : design_.lights) WriteLight(lights, *light);
    return room;
}

void CDesignWriter::WriteViewState(pugi::xml_node parent) {
    // A design that never had a view (no dialog ran) is written with the record's defaults.
    const SViewState fallback;
    // fallback must stay a local of the function, since s may refer to it until the last attribute
    // is written.
    const SViewState& s = design_.viewState ? *design_.viewState : fallback;
    pugi::xml_node e = parent.append_child("_dk");
    Set(e, "_dl", WriteInt(s.lastViewMode));
    Set(e, "_dm", WriteInt(s.workMode));
    Set(e, "pictureExtent", WritePair(s.pictureWidth, s.pictureHeight));
    pugi::xml_node globe = e.append_child("_dn");
    const irr::core::quaternion& q = s.orientation;
    Set(globe, "_do", WriteVec4(q.X, q.Y, q.Z, q.W));
    Set(globe, "_cn", Vec3Of(s.cameraPosition));
    Set(globe, "_dp", WriteBool(s.showWholeRoom));
    pugi::xml_node walk = e.append_child("_dq");
    Set(walk, "_dr", WriteReal(s.yaw));
    Set(walk, "_ds", WriteReal(s.pitch));
    Set(walk, "_cn", Vec3Of(s.eye));
    pugi::xml_node p = e.append_child("displayPrefs");
    Set(p, "fov", WriteReal(s.prefs.fov));
    // A single integer here, while the lights store four colour components under the same
    // attribute name.
    Set(p, "_d6", WriteInt(s.prefs.ambientColor));
    Set(p, "eyeAboveFloor", WriteReal(s.prefs.eyeAboveFloor));
    Set(p, "roofUseLighting", WriteBool(s.prefs.roofUseLighting));
    Set(p, "roofBackSemitransparent", WriteBool(s.prefs.roofBackSemitransparent));
    Set(p, "roofBackAlphaPercent", WriteInt(s.prefs.roofBackAlphaPercent));
    Set(p, "simpleLighting", WriteBool(s.prefs.simpleLighting));
    Set(p, "invertTop", WriteBool(s.prefs.invertTop));
    Set(p, "gammaCorrection", WriteBool(s.prefs.gammaCorrection));
    Set(p, "keepRoomUpright", WriteBool(s.prefs.keepRoomUpright));
    Set(p, "proportionalZoom", WriteBool(s.prefs.proportionalZoom));
    Set(p, "walkThroughWalls", WriteBool(s.prefs.walkThroughWalls));
}

void CDesignWriter::WriteFloor(pugi::xml_node parent) {
    pugi::xml_node e = parent.append_child("_ct");
    const CFloor* floor = design_.floor.get();
    // Key 0 is written both for no floor and for a floor without a type.
    Set(e, "_ck", WriteInt(floor && floor->type ? floor->type->key : 0));
    const SSizeMM size = floor ? floor->TileSize() : SSizeMM();
    Set(e, "_cl", WritePair(size.width, size.height));
}

void CDesignWriter::WriteWall(pugi::xml_node parent, const CWall& wall) {
    pugi::xml_node e = parent.append_child("_cp");
    // WriteFacility stores the same index in _cw, which is how a facility names the wall it
    // belongs to.
    Set(e, "_cq", WriteInt(wall.cornerIndex));
    pugi::xml_node bands = e.append_child("_cr");
    for (const auto& part : wall.parts) {
        pugi::xml_node b = bands.append_child("wallPart");
        // Bands that are not shown are written too, with their offset and height.
        Set(b, "visible", WriteBool(part->band.IsShown()));
        Set(b, "_ci", WriteReal(part->band.offset));
        Set(b, "_cj", WriteReal(part->band.height));
        Set(b, "_ck", WriteInt(part->type ? part->type->key : 0));
        const SSizeMM size = part->TileSize();
        Set(b, "_cl", WritePair(size.width, size.height));
    }
    pugi::xml_node flats = e.append_child("_cs");
    for (const auto& flat : wall.flatFacilities) {
        pugi::xml_node f = flats.append_child("_cm");
        Set(f, "_ck", WriteInt(flat->type ? flat->type->key : 0));
        Set(f, "_cn", WritePoint(flat->x, flat->y));
        const SSizeMM size = flat->Size();
        Set(f, "_co", WritePair(size.width, size.height));
    }
}

void CDesignWriter::WriteFacility(pugi::xml_node parent, const CSolidFacility& f) {
    pugi::xml_node e = parent.append_child("_cu");
    Set(e, "_ck", WriteInt(f.type ? f.type->key : 0));
    Set(e, "_cv", Vec3Of(f.size));
    Set(e, "_cn", Vec3Of(f.position));
    Set(e, "_as", WriteReal(f.angle));
    Set(e, "customZoom", WriteReal(f.customZoom));
    // Only a facility with a wall gets these four attributes; for the others they are absent, not
    // zero. _cn and _as above hold the facility's own fields, _cy and _cz what RoomPlacement
    // gives.
    if (f.wall) {
        const SRoomPlacement room = f.RoomPlacement();
        Set(e, "_cw", WriteInt(f.wall->cornerIndex));
        Set(e, "_cx", WriteInt(f.wallSide));
        Set(e, "_cy", Vec3Of(room.position));
        Set(e, "_cz", WriteReal(room.angle));
    }
    Set(e, "emissive", WriteInt(f.emissive));
}

void CDesignWriter::WriteLight(pugi::xml_node parent, const CSolidLight& light) {
    const irr::video::SLight& l = light.light;
    pugi::xml_node e = parent.append_child("_d0");
    Set(e, "_d1", WriteBool(light.centered));
    Set(e, "_d2", WriteBool(light.enabled));
    // No host is expressed by leaving the attribute out, not by a key of 0.
    if (light.host) Set(e, "_d3", WriteInt(light.host->key));
    // Stored as the enumerator's number: in Irrlicht a point light is 0, a spot light 1 and a
    // directional light 2.
    Set(e, "_d4", WriteInt(l.Type));
    Set(e, "_cn", Vec3Of(l.Position));
    Set(e, "_d5", ColourOf(l.DiffuseColor));
    Set(e, "_d6", ColourOf(l.AmbientColor));
    Set(e, "_d7", ColourOf(l.SpecularColor));
    Set(e, "_d8", WriteReal(l.Radius));
    Set(e, "_d9", Vec3Of(l.Attenuation));
    Set(e, "_da", WriteReal(l.InnerCone));
    Set(e, "_db", WriteReal(l.OuterCone));
    Set(e, "_dc", WriteReal(l.Falloff));
    Set(e, "_dd", Vec3Of(l.Direction));
    Set(e, "_de", WriteBool(l.CastShadows));
}
