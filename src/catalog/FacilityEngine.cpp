/*
 * Supports the 3D size of a facility model: one function tells whether an explicit size is set,
 * the other derives a size from a mesh box through an axis swap, a rotation and a scale.
 */
#include "FacilityEngine.h"

#include <cmath>
#include <matrix4.h>
#include <utility>

bool HasFixedSize(const CFacilityModel& model)
{
    const SVec3f& s = model.fixedSize;
    return std::fabs(s.x) > 1e-6f || std::fabs(s.y) > 1e-6f || std::fabs(s.z) > 1e-6f;
}

SVec3f ModelSizeFromBox(const CFacilityModel& model, const SVec3f& boxMin, const SVec3f& boxMax)
{
    // Starts as the identity, so without flipAxes it changes nothing.
    irr::core::matrix4 axes;
    if (model.flipAxes) {
        // Meshes stored with the other axis convention: swap Y and Z.
        axes[5] = 0.0f;
        axes[6] = 1.0f;
        axes[9] = 1.0f;
        axes[10] = 0.0f;
    }
    irr::core::matrix4 rotation;
    rotation.setRotationDegrees(
        irr::core::vector3df(model.meshRotation.x, model.meshRotation.y, model.meshRotation.z));
    const irr::core::matrix4 transform = axes * rotation;

    irr::core::vector3df lo(boxMin.x, boxMin.y, boxMin.z);
    irr::core::vector3df hi(boxMax.x, boxMax.y, boxMax.z);
    if (!transform.isIdentity()) {
        transform.transformVect(lo);
        transform.transformVect(hi);
        // Turning can reverse the corners, which would make a side negative.
        if (lo.X > hi.X)
            std::swap(lo.X, hi.X);
        if (lo.Y > hi.Y)
            std::swap(lo.Y, hi.Y);
        if (lo.Z > hi.Z)
            std::swap(lo.Z, hi.Z);
    }
    // With flipAxes, no rotation and scale 2, a box from 0,0,0 to 1,2,3 gives 2, 6, 4.
    const float scale = static_cast<float>(model.scale);
    return {(hi.X - lo.X) * scale, (hi.Y - lo.Y) * scale, (hi.Z - lo.Z) * scale};
}
