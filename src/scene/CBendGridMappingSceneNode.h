#pragma once
// One bent face of a grid mapping: the ceiling of the side sub-design (x along the side, y
// across it) stood upright on the side's base line, so that its y is the height above the
// parent's ceiling level.
#include "CCeilingSceneNode.h"
#include "RGeometry.h"

class CBendGridMappingSceneNode : public CCeilingSceneNode {
public:
    // start, end: the base line in the parent design's plan coordinates.
    CBendGridMappingSceneNode(CRoofDesign* side, const RPoint& start, const RPoint& end,
                              irr::scene::ISceneManager* smgr);

    // Translate(start x, 0, start y) * RotateY(-a) * RotateX(-90), a the base line's direction.
    static irr::core::matrix4 SideTransformation(const RPoint& start, const RPoint& end);

    const RPoint& Start() const { return start_; }
    const RPoint& End() const { return end_; }

private:
    RPoint start_;
    RPoint end_;
};
