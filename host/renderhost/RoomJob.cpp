/*
 * Turns a job's XML into an SRoomJob in one pass: the file is parsed, the outline is read and
 * checked, and the bounds, view, floor, walls, facilities and lights follow. Only an unparsable
 * file, a missing room element or an outline that is too short makes it fail. Everything else is
 * optional, because pugixml hands out empty nodes and attributes for what is absent and the small
 * readers at the top then keep a default.
 */
#include "RoomJob.h"

#include <cstdlib>
#include <pugixml.hpp>

namespace {

// Splits at spaces and commas and drops empty pieces, so "10, 20" gives two numbers, not three. A
// piece that is no number counts as 0, and empty text gives an empty list.
std::vector<double> Numbers(const char* text)
{
    std::vector<double> values;
    std::string piece;
    for (const char* p = text;; ++p) {
        // The terminating zero also ends a piece; otherwise the last number would be lost.
        if (*p == ' ' || *p == ',' || *p == 0) {
            if (!piece.empty())
                values.push_back(std::atof(piece.c_str()));
            piece.clear();
            if (*p == 0)
                return values;
        } else {
            piece += *p;
        }
    }
}

// All or nothing: with fewer than N numbers the target keeps what it held, so callers set the
// default beforehand. Numbers beyond N are ignored.
template <size_t N>
void ReadVector(pugi::xml_node node, const char* name, std::array<double, N>& out)
{
    const std::vector<double> values = Numbers(node.attribute(name).value());
    if (values.size() >= N)
        for (size_t i = 0; i < N; ++i)
            out[i] = values[i];
}

// Fractions are cut off: "600.7,300" gives 600 and 300. With a single number both targets stay as
// they were.
void ReadPair(pugi::xml_node node, const char* name, int& a, int& b)
{
    const std::vector<double> values = Numbers(node.attribute(name).value());
    if (values.size() >= 2) {
        a = int(values[0]);
        b = int(values[1]);
    }
}

// The fallback serves only a missing attribute. One that is present with other text, such as "1",
// reads as false even where the fallback is true.
bool Bool(pugi::xml_node node, const char* name, bool fallback)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return fallback;
    const std::string value = attribute.value();
    return value == "true" || value == "TRUE";
}

void ReadView(pugi::xml_node state, SJobView& view)
{
    view.workMode = state.attribute("_dm").as_int(2);
    view.lastViewMode = state.attribute("_dl").as_int(2);
    ReadPair(state, "pictureExtent", view.width, view.height);
    const pugi::xml_node globe = state.child("_dn");
    ReadVector(globe, "_do", view.orientation);
    ReadVector(globe, "_cn", view.cameraPosition);
    const pugi::xml_node walk = state.child("_dq");
    view.yaw = walk.attribute("_dr").as_double(0);
    view.pitch = walk.attribute("_ds").as_double(0);
    ReadVector(walk, "_cn", view.eye);
    // Without this element the field of view stays at the default of SJobView.
    if (pugi::xml_node prefs = state.child("displayPrefs"))
        view.fov = prefs.attribute("fov").as_double(72);
}

void ReadWalls(pugi::xml_node walls, SRoomJob& job)
{
    for (pugi::xml_node node : walls.children()) {
        SJobWall wall;
        wall.corner = node.attribute("_cq").as_int(0);
        for (pugi::xml_node part : node.child("_cr").children()) {
            SJobBand band;
            // "_ch" decides when present; "visible" is asked only in its absence, and a band with
            // neither is hidden.
            band.visible = Bool(part, "_ch", Bool(part, "visible", false));
            band.offset = part.attribute("_ci").as_double(0);
            band.height = part.attribute("_cj").as_double(0);
            band.key = part.attribute("_ck").as_int(0);
            ReadPair(part, "_cl", band.tileWidth, band.tileHeight);
            wall.bands.push_back(band);
        }
        for (pugi::xml_node flat : node.child("_cs").children()) {
            SJobOpening opening;
            opening.key = flat.attribute("_ck").as_int(0);
            // Not ReadPair, which would cut the position to whole millimetres.
            const std::vector<double> at = Numbers(flat.attribute("_cn").value());
            if (at.size() >= 2) {
                opening.x = at[0];
                opening.y = at[1];
            }
            ReadPair(flat, "_co", opening.width, opening.height);
            wall.openings.push_back(opening);
        }
        job.walls.push_back(wall);
    }
}

void ReadFacilities(pugi::xml_node facilities, SRoomJob& job)
{
    for (pugi::xml_node node : facilities.children()) {
        SJobFacility facility;
        facility.key = node.attribute("_ck").as_int(0);
        ReadVector(node, "_cv", facility.size);
        ReadVector(node, "_cn", facility.position);
        facility.angle = node.attribute("_as").as_double(0);
        facility.wall = node.attribute("_cw").as_int(-1);
        // A free-standing facility has one placement, so the room values equal its own. For an
        // attached one they are replaced below, each only if its attribute is there.
        facility.roomPosition = facility.position;
        facility.roomAngle = facility.angle;
        if (facility.wall >= 0) {
            ReadVector(node, "_cy", facility.roomPosition);
            facility.roomAngle = node.attribute("_cz").as_double(facility.angle);
        }
        facility.customZoom = node.attribute("customZoom").as_double(-1);
        facility.emissive = node.attribute("emissive").as_int(0);
        job.facilities.push_back(facility);
    }
}

void ReadLights(pugi::xml_node lights, SRoomJob& job)
{
    for (pugi::xml_node node : lights.children()) {
        SJobLight light;
        light.enabled = Bool(node, "_d2", false);
        light.type = node.attribute("_d4").as_int(0);
        ReadVector(node, "_cn", light.position);
        // Four numbers are required although the fourth is dropped: a "_d5" with only three leaves
        // the light white.
        std::array<double, 4> colour{1, 1, 1, 1};
        ReadVector(node, "_d5", colour);
        light.colour = {colour[0], colour[1], colour[2]};
        light.radius = node.attribute("_d8").as_double(0);
        ReadVector(node, "_d9", light.attenuation);
        light.outerCone = node.attribute("_db").as_double(45);
        ReadVector(node, "_dd", light.direction);
        light.shadows = Bool(node, "_de", true);
        // Tests that the attribute exists; its value is not looked at.
        light.ofCeilingLamp = bool(node.attribute("_d3"));
        job.lights.push_back(light);
    }
}

}  // namespace

// The lists are appended to, so the job should come in fresh. After a failure it may already hold
// some corners.
bool ReadRoomJob(const std::string& path, SRoomJob& job, std::string& error)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description();
        return false;
    }
    const pugi::xml_node room = document.child("_dg");
    if (!room) {
        error = "no room element _dg";
        return false;
    }
    const std::vector<double> corners = Numbers(room.attribute("_am").value());
    // Takes the numbers in pairs and drops an odd last one: "0,0,4000,0,4000" gives two corners.
    // Writing i + 1 < size also keeps an empty list from underflowing.
    for (size_t i = 0; i + 1 < corners.size(); i += 2)
        job.outline.push_back({corners[i], corners[i + 1]});
    if (job.outline.size() < 3) {
        error = "the room outline has fewer than three corners";
        return false;
    }
    std::array<double, 4> bounds{0, 0, 0, 0};
    ReadVector(room, "alignedBoundRRect", bounds);
    job.left = bounds[0];
    job.top = bounds[1];
    job.right = bounds[2];
    job.bottom = bounds[3];
    // Missing, empty or inverted bounds are rebuilt from the outline, which the check above
    // guarantees has corners. Corners (500,200), (4500,200) and (4500,3200) give left 500, top
    // 200, right 4500, bottom 3200.
    if (job.right <= job.left || job.bottom <= job.top) {
        // Starting from a corner instead of 0 matters for a room away from the origin, whose left
        // would otherwise stay 0.
        job.left = job.right = job.outline[0].x;
        job.top = job.bottom = job.outline[0].y;
        for (const SPlanPoint& p : job.outline) {
            job.left = std::min(job.left, p.x);
            job.right = std::max(job.right, p.x);
            job.top = std::min(job.top, p.y);
            job.bottom = std::max(job.bottom, p.y);
        }
    }
    ReadView(room.child("_dk"), job.view);
    const pugi::xml_node floor = room.child("_ct");
    job.floorKey = floor.attribute("_ck").as_int(0);
    ReadPair(floor, "_cl", job.floorTileWidth, job.floorTileHeight);
    ReadWalls(room.child("_dh"), job);
    ReadFacilities(room.child("_di"), job);
    ReadLights(room.child("_dj"), job);
    return true;
}
