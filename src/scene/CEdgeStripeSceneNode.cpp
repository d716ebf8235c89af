#include "CEdgeStripeSceneNode.h"
#include <cmath>
#include "CRoofDesign.h"

using namespace irr;

CEdgeStripeSceneNode::CEdgeStripeSceneNode(CRoof* ceiling, CRoofDesign* design, scene::ISceneManager* smgr)
    : COwnSceneNode(smgr), ceiling_(ceiling), design_(design) {
    Material.MaterialType = video::EMT_SOLID;
    // A thin band seen from below in the room and from above through the translucent ceiling.
    Material.BackfaceCulling = false;
    // The parent is the ceiling level already (the ceiling carrier, or the parent design's
    // ceiling node); a grid mapping's trim follows its own hoist.
    Transformation.setTranslation(core::vector3df(0, static_cast<f32>(design->hoist), 0));
    Build();
}

std::vector<RPoint> CEdgeStripeSceneNode::CleanRing(const std::vector<RPoint>& outline) {
    std::vector<RPoint> ring;
    for (const RPoint& p : outline)
        if (ring.empty() || p.x != ring.back().x || p.y != ring.back().y)
            ring.push_back(p);
    while (ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y)
        ring.pop_back();
    return ring;
}

std::vector<RPoint> CEdgeStripeSceneNode::OffsetRing(const std::vector<RPoint>& ring, double d) {
    const size_t n = ring.size();
    std::vector<RPoint> out(ring);
    if (n < 3 || d == 0)
        return out;
    // Standard orientation of the ring: positive when counter-clockwise in (x, y).
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        const RPoint& a = ring[i];
        const RPoint& b = ring[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    const double side = area >= 0 ? 1.0 : -1.0;
    for (size_t i = 0; i < n; ++i) {
        const RPoint& p = ring[i];
        const RPoint& q = ring[(i + n - 1) % n];
        const RPoint& nx = ring[(i + 1) % n];
        double e1x = q.x - p.x, e1y = q.y - p.y, e2x = nx.x - p.x, e2y = nx.y - p.y;
        const double l1 = std::hypot(e1x, e1y), l2 = std::hypot(e2x, e2y);
        if (l1 == 0 || l2 == 0)
            continue;
        e1x /= l1, e1y /= l1, e2x /= l2, e2y /= l2;
        // Inward normal of the next edge: left of it for a counter-clockwise ring.
        const double inX = -e2y * side, inY = e2x * side;
        double bx = e1x + e2x, by = e1y + e2y;
        const double bl = std::hypot(bx, by);
        double ox, oy;
        if (bl < 1e-9) {
            ox = inX * d, oy = inY * d;  // a straight point: move along the edge normal
        } else {
            bx /= bl, by /= bl;
            if (bx * inX + by * inY < 0)
                bx = -bx, by = -by;
            // Miter length d / sin(phi / 2); very sharp corners are capped at four times d.
            const double sinHalf = std::fabs(bx * inX + by * inY);
            const double len = d / std::max(sinHalf, 0.25);
            ox = bx * len, oy = by * len;
        }
        out[i].x = p.x + ox;
        out[i].y = p.y + oy;
    }
    return out;
}

void CEdgeStripeSceneNode::Build() {
    Vertices.set_used(0);
    FrontIndices.set_used(0);
    const std::vector<RPoint> ring0 = CleanRing(design_->indentedOutline);
    const u32 n = static_cast<u32>(ring0.size());
    if (n < 3)
        return;
    const std::vector<RPoint> rings[3] = {ring0, OffsetRing(ring0, 20), OffsetRing(ring0, 40)};
    const f32 heights[3] = {-10, -10, -2};
    for (int k = 0; k < 3; ++k)
        for (const RPoint& p : rings[k])
            Vertices.push_back(video::S3DVertex(static_cast<f32>(p.x), heights[k], static_cast<f32>(p.y), 0, -1, 0,
                                                video::SColor(0x80FFFFFF), 0, 0));
    const bool f = design_->negativeArea;
    for (u32 pair = 0; pair < 2; ++pair) {
        const u32 o = pair * n;
        for (u32 i = 0; i < n; ++i) {
            const u32 j = (i + 1) % n;
            const u32 tri[6] = {i, j, i + n, j, j + n, i + n};
            const u32 triAlt[6] = {i, i + n, j, j, i + n, j + n};
            for (u32 t : f ? tri : triAlt)
                FrontIndices.push_back(o + t);
        }
    }
}

void CEdgeStripeSceneNode::render() {
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    driver->setMaterial(Material);
    drawList(FrontIndices);
}
