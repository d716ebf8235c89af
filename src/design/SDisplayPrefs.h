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
};

// The ceiling's back-face translucency as the view uses it: a saved value outside the display
// dialog's 0 to 100 reads as the nearest end.
inline int RoofBackAlphaPercent(const SDisplayPrefs& prefs) { return std::clamp(prefs.roofBackAlphaPercent, 0, 100); }
