#pragma once
// First-person walking against the room's walls, in plan coordinates. The eye is a point that
// keeps kClearance from every wall and slides along a wall it walks into. Openings cut into a
// wall by door models (attached facilities that cut the wall's bands) are doorways where they
// reach down to the floor and up above the eye; the eye passes through them. A door given as a
// picture on the wall is a closed door: the wall is whole behind it, so it stops the eye as the
// wall does.
#include <vector>
#include "RGeometry.h"

class CSolidDesign;

struct SWallPiece {
    RPoint a, b;
};

class CWalkCollision {
public:
    // The pieces of the design's walls that block an eye at eyeHeight above the floor.
    CWalkCollision(const CSolidDesign& design, double eyeHeight);
    explicit CWalkCollision(std::vector<SWallPiece> pieces) : pieces_(std::move(pieces)) {}

    // Where the eye ends that walks from `from` towards `to`: `to` itself when nothing is in the
    // way, else the nearest place that keeps the clearance (the move along the wall is kept).
    RPoint Walk(const RPoint& from, const RPoint& to) const;

    const std::vector<SWallPiece>& Pieces() const { return pieces_; }

    static constexpr double kClearance = 150.0;  // mm between the eye and a wall
    static constexpr double kDoorwaySill = 300.0;  // an opening this near the floor is walked through

private:
    std::vector<SWallPiece> pieces_;
};
