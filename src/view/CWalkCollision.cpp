#include "CWalkCollision.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include "CSolidDesign.h"
#include "CSolidFacility.h"
#include "CWall.h"

namespace {

constexpr double kTolerance = 1e-6;
constexpr int kPasses = 8;  // corners need a push from each wall; a few passes settle them

RPoint Add(const RPoint& p, double x, double y) { return RPoint{p.x + x, p.y + y}; }

double Cross(const RPoint& o, const RPoint& a, const RPoint& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

RPoint ClosestOnPiece(const SWallPiece& w, const RPoint& p) {
    const double dx = w.b.x - w.a.x, dy = w.b.y - w.a.y;
    const double lengthSq = dx * dx + dy * dy;
    if (lengthSq <= 0) return w.a;
    const double t = std::clamp(((p.x - w.a.x) * dx + (p.y - w.a.y) * dy) / lengthSq, 0.0, 1.0);
    return Add(w.a, t * dx, t * dy);
}

double Distance(const RPoint& a, const RPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The move from p to q passes through the piece (touching its line at an end does not count).
bool Crosses(const RPoint& p, const RPoint& q, const SWallPiece& w) {
    const double d1 = Cross(w.a, w.b, p), d2 = Cross(w.a, w.b, q);
    const double d3 = Cross(p, q, w.a), d4 = Cross(p, q, w.b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Unit normal of the piece on the side where `side` lies; for a point on the line, the side
// the move came from.
RPoint NormalTowards(const SWallPiece& w, const RPoint& side, const RPoint& moveFrom, const RPoint& moveTo) {
    const double dx = w.b.x - w.a.x, dy = w.b.y - w.a.y;
    const double length = std::hypot(dx, dy);
    if (length <= 0) return RPoint{1, 0};
    RPoint n{-dy / length, dx / length};
    double s = Cross(w.a, w.b, side);
    if (std::fabs(s) <= kTolerance) s = -Cross(w.a, w.b, moveTo) + Cross(w.a, w.b, moveFrom);
    if (s < 0) n = RPoint{-n.x, -n.y};
    return n;
}

// The eye may end nearer a wall than the clearance only where it already stood nearer.
bool Keeps(const std::vector<SWallPiece>& pieces, const RPoint& from, const RPoint& q) {
    for (const SWallPiece& w : pieces) {
        if (Crosses(from, q, w)) return false;
        const double before = Distance(from, ClosestOnPiece(w, from));
        const double after = Distance(q, ClosestOnPiece(w, q));
        if (after < std::min(before, CWalkCollision::kClearance) - 1e-3) return false;
    }
    return true;
}

}  // namespace

CWalkCollision::CWalkCollision(const CSolidDesign& design, double eyeHeight) {
    for (const auto& wall : design.walls) {
        const double length = Distance(wall->start, wall->end);
        if (!(length > 0)) continue;
        // Doorways along the wall, as [from, to] distances from its start.
        std::vector<std::pair<double, double>> gaps;
        for (const CSolidFacility* opening : wall->openings) {
            const RRect& r = opening->openingRect;
            if (r.IsEmpty()) continue;
            const double bottom = wall->height - r.bottom, top = wall->height - r.top;
            if (bottom > kDoorwaySill || top <= eyeHeight) continue;
            const double from = std::max(0.0, r.left), to = std::min(length, r.right);
            if (to > from) gaps.emplace_back(from, to);
        }
        std::sort(gaps.begin(), gaps.end());
        const double ux = (wall->end.x - wall->start.x) / length, uy = (wall->end.y - wall->start.y) / length;
        const auto at = [&](double s) { return Add(wall->start, ux * s, uy * s); };
        double solidFrom = 0;
        for (const auto& gap : gaps) {
            if (gap.first > solidFrom) pieces_.push_back({at(solidFrom), at(gap.first)});
            solidFrom = std::max(solidFrom, gap.second);
        }
        if (solidFrom < length) pieces_.push_back({at(solidFrom), wall->end});
    }
}

RPoint CWalkCollision::Walk(const RPoint& from, const RPoint& to) const {
    RPoint q = to;
    for (int pass = 0; pass < kPasses; ++pass) {
        bool pushed = false;
        for (const SWallPiece& w : pieces_) {
            const RPoint c = ClosestOnPiece(w, q);
            const double d = Distance(q, c);
            const bool crossed = Crosses(from, q, w);
            if (!crossed && d >= kClearance - kTolerance) continue;
            // Out along the line from the wall to the eye, or back to the side the eye came
            // from when the move went through the wall (or ends on it).
            RPoint n;
            if (crossed || d <= kTolerance) {
                n = NormalTowards(w, from, from, to);
            } else {
                n = RPoint{(q.x - c.x) / d, (q.y - c.y) / d};
            }
            q = Add(c, n.x * kClearance, n.y * kClearance);
            pushed = true;
        }
        if (!pushed) break;
    }
    return Keeps(pieces_, from, q) ? q : from;
}
