#pragma once
// The trim along the edge of one ceiling design: three rings of the indented outline (the edge
// itself, and offsets 20 and 40 mm into the ceiling), 10 mm below the ceiling sloping up to 2 mm
// at the inner ring, drawn as a plain lit band at the design's ceiling level.
#include <vector>
#include "COwnSceneNode.h"
#include "RGeometry.h"

class CRoof;
class CRoofDesign;

class CEdgeStripeSceneNode : public COwnSceneNode {
public:
    CEdgeStripeSceneNode(CRoof* ceiling, CRoofDesign* design, irr::scene::ISceneManager* smgr);

    void render() override;

    // The ring at distance d from ring 0 (d = 0 gives ring 0 itself): every point moved along
    // its corner's bisector so that the ring's edges run at distance d inside the outline.
    static std::vector<RPoint> OffsetRing(const std::vector<RPoint>& ring, double d);
    // The outline without consecutive equal points (nor a last point equal to the first).
    static std::vector<RPoint> CleanRing(const std::vector<RPoint>& outline);

    CRoof* Ceiling() const { return ceiling_; }
    CRoofDesign* Design() const { return design_; }

private:
    void Build();

    CRoof* ceiling_;
    CRoofDesign* design_;
};
