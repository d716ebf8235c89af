#pragma once
// Turns a room job into a POV-Ray scene: floor, walls with their bands (tile pictures or
// colours), doors and windows, the ceiling with the ceiling image as its texture, the
// facilities as boxes, the design's lights (soft shadows where a light casts shadows) and the
// camera of the saved view.
#include <functional>
#include <string>
#include "RoomJob.h"

struct SSceneOptions {
    int width = 800, height = 600;
    bool radiosity = true;
    std::string ceilingImage;  // file name beside the scene
    std::string shaderText;    // the home folder's shader files, inlined before the defaults
    double roomHeight = 2400;
};

// Names the picture file (beside the scene) of a facility type key, or "" when there is none;
// sets the model's size when the catalog knows it.
using PictureLookup = std::function<std::string(int key, int& width, int& height)>;

std::string WritePovScene(const SRoomJob& job, const SSceneOptions& options, const PictureLookup& pictures);
