#pragma once
// Turns a room job into a POV-Ray scene in the room's own frame, as the view places it: floor,
// walls with their bands (tile pictures or colours) and doors and windows in holes cut into
// them, the ceiling as the plug-in's ceiling mesh (raised and lowered regions, bent faces) with
// its roof images, or the flat outline with the ceiling image when the job has no mesh, the
// facilities as their placed meshes, the design's lights (soft shadows where a light casts
// shadows) and the camera of the saved view.
#include <functional>
#include <string>
#include "FacilityShapes.h"
#include "RoomJob.h"

struct SSceneOptions {
    int width = 800, height = 600;
    bool radiosity = true;
    bool preview = false;      // a quick, coarse radiosity (tests, previews)
    std::string ceilingImage;  // file name beside the scene
    std::string ceilingMesh;   // POV-Ray objects of the ceiling (CeilingObjScene), "" for none
    std::string shaderText;    // the home folder's shader files, inlined before the defaults
    double roomHeight = 2400;
};

// Names the picture file (beside the scene) of a facility type key, or "" when there is none;
// sets the model's size when the catalog knows it.
using PictureLookup = std::function<std::string(int key, int& width, int& height)>;

std::string WritePovScene(const SRoomJob& job, const SSceneOptions& options, const PictureLookup& pictures,
                          const SFacilityShapes& facilities = SFacilityShapes());

// A wall from a corner of the job's outline, walked as the design walks it; false when the
// corner lies outside the outline.
bool WallLine(const SRoomJob& job, int corner, SWallLine& line);
// Wall number `wall` of the job as the view places it: its line from the ceiling mesh file when
// the file gives one per wall, else from its corner of the outline (WallLine).
bool PlacedWallLine(const SRoomJob& job, size_t wall, SWallLine& line);
