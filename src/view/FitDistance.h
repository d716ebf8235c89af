#pragma once
// Distance at which the orbit camera, with its vertical field of view of 72 degrees, sees the
// whole ceiling plus a margin of 600: the depth fills the height of a wide window, the width
// (scaled by height / width) that of a narrow one.
#include "RGeometry.h"

double FitDistance(const RRect& ceilingBounds, int clientWidth, int clientHeight);
