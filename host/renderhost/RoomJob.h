#pragma once
// What the sample render program reads of a render job: the room element "_dg" that the
// plug-in wrote (lengths in millimetres, 3D points in the engine's axes: x plan x, y height,
// z plan y).
#include <array>
#include <string>
#include <vector>

using SVec3 = std::array<double, 3>;

struct SPlanPoint {
    double x = 0, y = 0;
};

struct SJobView {
    int workMode = 2;
    int lastViewMode = 2;
    int width = 800, height = 600;
    std::array<double, 4> orientation{0, 0, 0, 1};  // x, y, z, w
    SVec3 cameraPosition{0, 0, 0};
    double yaw = 0, pitch = 0;
    SVec3 eye{0, 1350, 0};
    double fov = 72;
};

struct SJobBand {
    bool visible = false;
    double offset = 0, height = 0;  // from the top of the wall
    int key = 0;
    int tileWidth = 0, tileHeight = 0;
};

struct SJobOpening {
    int key = 0;
    double x = 0, y = 0;  // left edge along the wall from its start, top edge down from the wall's top
    int width = 0, height = 0;  // 0: the catalog's real size
};

struct SJobWall {
    int corner = 0;
    std::vector<SJobBand> bands;
    std::vector<SJobOpening> openings;
};

struct SJobFacility {
    int key = 0;
    SVec3 size{0, 0, 0};
    SVec3 position{0, 0, 0};
    double angle = 0;
    int wall = -1;  // attached: wall frame position (x along the wall, y height, z off it)
    SVec3 roomPosition{0, 0, 0};  // attached: where the wall frame puts it in the room
    double roomAngle = 0;
    double customZoom = -1;
    int emissive = 0;  // percent
};

struct SJobLight {
    bool enabled = true;
    int type = 0;  // 0 point, 1 spot, 2 directional
    SVec3 position{0, 0, 0};
    SVec3 colour{1, 1, 1};
    double radius = 0;
    SVec3 attenuation{0, 0, 0};
    double outerCone = 45;
    SVec3 direction{0, 0, 1};
    bool shadows = true;
    bool ofCeilingLamp = false;  // the light of a lamp in the ceiling
};

// A wall's line in the plan, from its start to its end (the room on its right).
struct SWallLine {
    SPlanPoint start, end;
};

struct SRoomJob {
    // The ceiling outline; a wall runs from its corner to the next one (to the previous one
    // when the outline's area as the plan shows it, y downwards, is negative): see WallLine.
    std::vector<SPlanPoint> outline;
    double left = 0, top = 0, right = 0, bottom = 0;  // the ceiling's aligned bounds
    SJobView view;
    int floorKey = 0;
    int floorTileWidth = 0, floorTileHeight = 0;
    std::vector<SJobWall> walls;
    // The walls as the design placed them (on the ceiling's indented outline, mirrored with a
    // mirrored plan), from the ceiling mesh file; empty when the job has none (see PlacedWallLine).
    std::vector<SWallLine> wallLines;
    std::vector<SJobFacility> facilities;
    std::vector<SJobLight> lights;
};

// Reads the job's XML file; false (and the reason) when it is not a room element.
bool ReadRoomJob(const std::string& path, SRoomJob& job, std::string& error);
