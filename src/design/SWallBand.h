#pragma once
// Visibility and vertical extent of one band of a wall. The lower edge lies
// wall height - (offset + height) above the floor.
struct SWallBand {
    bool visible = false;
    double offset = 0;  // mm, down from the top of the wall to the band's upper edge
    double height = 0;  // mm

    // Only a visible band with a height above 0 gets a scene node (and is written visible).
    bool IsShown() const { return visible && height > 0; }
};
