/*
 * Compares with exactly 90 and 270, so an angle such as 450 must be normalised before the call.
 */
#include "CCandy.h"

namespace {
bool QuarterTurned(int rotation) {
    return rotation == 90 || rotation == 270;
}
}  // namespace

double CCandy::AlongX(int rotation, double width, double height) {
    return QuarterTurned(rotation) ? height : width;
}

double CCandy::AlongY(int rotation, double width, double height) {
    return QuarterTurned(rotation) ? width : height;
}
