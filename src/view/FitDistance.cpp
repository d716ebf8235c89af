/*
 * Turns extents into camera distances by fitting half an extent plus a margin into the tangent of
 * half a view angle. The first function works from the flat ceiling bounds, the second from the
 * room box's eight transformed corners.
 */
#include "FitDistance.h"

#include <algorithm>
#include <cmath>
#include <vector>

double FitDistance(const RRect& ceilingBounds, int clientWidth, int clientHeight) {
    const double x = ceilingBounds.right - ceilingBounds.left;
    const double y = ceilingBounds.bottom - ceilingBounds.top;
    const double w = clientWidth > 0 ? clientWidth : 1;
    const double h = clientHeight > 0 ? clientHeight : 1;
    // Cross-multiplied so that a zero width x divides nothing. With bounds 4000 x 3000 in an 800 x
    // 400 client, 2400000 beats 1600000 and the depth 3000 decides.
    const double extent = w * y >= x * h ? y : x * h / w;
    // The angle is 54 degrees, the complement of half the 72 degree view, so its tangent
    // multiplies where tan(36) would divide.
    return (extent + 600.0) * 0.5 * std::tan(0.9424777767948965);
}

double FitRoomDistance(const irr::core::matrix4& roomTransform, const RRect& b, double roomHeight, float fov,
                       float aspect, irr::core::vector2df& across) {
    constexpr double kMargin = 300.0;
    const double tanV = std::tan(fov / 2.0);
    const double tanH = tanV * aspect;
    std::vector<irr::core::vector3df> corners;
    for (double x : {b.left, b.right})
        for (double y : {0.0, roomHeight})
            for (double z : {b.top, b.bottom}) {
                corners.emplace_back(float(x), float(y), float(z));
                roomTransform.transformVect(corners.back());
            }
    irr::core::vector3df middle(float((b.left + b.right) / 2), float(roomHeight / 2), float((b.top + b.bottom) / 2));
    roomTransform.transformVect(middle);
    across = irr::core::vector2df(middle.X, 0);
    // A point is seen when its x and z lie within the view's half extents at its depth y + d.
    double d = 0;
    // Starting from 0 keeps the distance from going negative.
    for (const irr::core::vector3df& p : corners)
        d = std::max({d, (std::fabs(p.X - across.X) + kMargin) / tanH - p.Y,
                      (std::fabs(p.Z - across.Y) + kMargin) / tanV - p.Y});
    return d;
}
