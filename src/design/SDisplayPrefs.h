#pragma once
// Display preferences saved with a design.
#include <algorithm>
#include <cstdint>

struct SDisplayPrefs {
    double fov = 72.0;                 // degrees
    uint32_t ambientColor = 0x808080;  // 0x00BBGGRR ("_d6")
    double eyeAboveFloor = 1.35;       // metres
    bool roofUseLighting = true;
    bool roofBackSemitransparent = true;
    int roofBackAlphaPercent = 50;
    bool simpleLighting = true;
    bool invertTop = false;            // ceiling plan mirrored
    bool gammaCorrection = false;      // sRGB texture reads
    // How the user moves around the room (stored as attributes an older reader ignores).
    bool keepRoomUpright = true;       // globe drags turn and tilt; off: the free arcball
    bool proportionalZoom = true;      // the wheel moves a tenth of the distance; off: 50 a notch
    bool walkThroughWalls = false;     // first person passes walls; off: stops before them
};

// The ceiling's back-face translucency as the view uses it: a saved value outside the display
// dialog's 0 to 100 reads as the nearest end.
inline int RoofBackAlphaPercent(const SDisplayPrefs& prefs) { return std::clamp(prefs.roofBackAlphaPercent, 0, 100); }
