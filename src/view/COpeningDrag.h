#pragma once
// Drag kind 3: a door or window slid over its wall, the wall's bands rebuilt around it at every
// step. At the release an opening with less than a tenth of its area left on the wall is removed.
#include "CDragState.h"
#include "ObjectId.h"

class CFlatFacility;
class CWall;

class COpeningDrag : public CDragState {
public:
    // grab: the wall point at the press as (x along the wall, y down from its top).
    COpeningDrag(const SDragContext& context, CFlatFacility& flat, const RPoint& grab);

    int Kind() const override { return 3; }
    bool Valid() const override;
    bool Move(const irr::core::line3df& ray) override;
    bool MoveTo(int x, int y) override;
    void Release() override;
    void Cancel() override;
    SMeasurement Measure() const override;

    // The part of the opening's area that lies on its wall (0..1).
    static double ShareOnWall(const CFlatFacility& flat);

private:
    bool WallPoint(const irr::core::line3df& ray, irr::core::vector3df& local) const;
    // The opening moved by the wall-local point's distance from the grab point.
    bool MoveToWallPoint(double x, double y);

    CFlatFacility* flat_;
    SKeptObject<CFlatFacility> kept_;
    CWall* wall_;
    RPoint grab_;
    RPoint saved_;
    RPoint lastDelta_;
};
