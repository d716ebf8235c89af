/*
 * Handles the axes first, then turns the acute angle of |dy/dx| by quadrant: (-1, 1) gives 180 -
 * 45 = 135.
 */
#include "DirectionAngle.h"
#include <cmath>

double DirectionAngle(double dx, double dy) {
    if (dx == 0) return dy < 0 ? 270 : 90;
    if (dy == 0) return dx < 0 ? 180 : 0;
    const double a = std::atan(std::fabs(dy / dx)) * 180.0 / M_PI;
    if (dx > 0 && dy > 0) return a;
    if (dx < 0 && dy > 0) return 180 - a;
    if (dx < 0 && dy < 0) return 180 + a;
    return 360 - a;
}
