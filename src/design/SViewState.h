#pragma once
// The saved state of the 3D view: written by the view when it stops, read when it starts.
#include <vector3d.h>
#include <quaternion.h>
#include "SDisplayPrefs.h"

struct SViewState {
    int workMode = 0;      // 1 design, 2 globe, 3 first-person (a saved 3 reopens as 1)
    int lastViewMode = 0;  // 2 or 3
    double yaw = 0;        // first-person view direction, degrees
    double pitch = 0;
    irr::core::vector3df eye{0, 0, 0};  // first-person eye position
    irr::core::quaternion orientation{0, 0, 0, 1};  // globe rotation (x, y, z, w)
    bool showWholeRoom = false;
    irr::core::vector3df cameraPosition{0, 0, 0};  // globe camera
    SDisplayPrefs prefs;
    int pictureWidth = 0;   // client size of the view when saved
    int pictureHeight = 0;
};
