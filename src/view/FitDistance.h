#pragma once
// Distance at which the orbit camera, with its vertical field of view of 72 degrees, sees the
// whole ceiling plus a margin of 600: the depth fills the height of a wide window, the width
// (scaled by height / width) that of a narrow one.
#include "RGeometry.h"

double FitDistance(const RRect& ceilingBounds, int clientWidth, int clientHeight);

// Distance at which the orbit camera (at (across.x, -d, across.y), looking along +y with vertical
// field of view fov in radians and the given aspect) sees the whole room: the box of the ceiling
// bounds from the floor to roomHeight, put into the world by roomTransform, with a margin of 300
// at each side. across is set to the room's middle across the view (world x; z stays 0, since
// moving the camera up the view would take it below the floor's plane, from where the floor is
// not seen).
#include <irrlicht.h>
double FitRoomDistance(const irr::core::matrix4& roomTransform, const RRect& ceilingBounds, double roomHeight,
                       float fov, float aspect, irr::core::vector2df& across);
