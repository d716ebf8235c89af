#pragma once
// Drag kind 1, and kind 4 for a lamp's light: a ceiling host moved across the ceiling. Every
// move previews the host at the snapped delta (quarter cells on the grid, free for freely placed
// hosts) and repaints the touched part of the ceiling image; the release moves it (by whole
// cells on the grid) and tells the host application through MoveHost, whose non-zero answer
// removes the host with its light.
#include <memory>
#include "CDragPlane.h"
#include "CDragState.h"
#include "CHost.h"
#include "CeilingSteps.h"
#include "VacatedCells.h"

class CRoofDesign;

class CHostDrag : public CDragState {
public:
    // Grabbed on the ceiling at a plan point.
    CHostDrag(const SDragContext& context, CHost& host, const RPoint& grabPlan);
    // Grabbed through the marker of the host's light at a world point: dragged on the horizontal
    // plane at that height in the room node's coordinates.
    CHostDrag(const SDragContext& context, CHost& host, irr::scene::ISceneManager& scene,
              irr::scene::ISceneNode& roomNode, const irr::core::vector3df& grabWorld);

    int Kind() const override { return viaLight_ ? 4 : 1; }
    bool Valid() const override;
    bool Move(const irr::core::line3df& ray) override;
    void Release() override;
    void Cancel() override;
    SMeasurement Measure() const override;

    CHost* Host() const { return host_; }
    const RPoint& LastDelta() const { return lastDelta_; }

private:
    bool PlanPointAt(const irr::core::line3df& ray, RPoint& plan) const;
    RPoint PlanOfRoomPoint(const irr::core::vector3df& room) const;
    void Repaint(const SIntRect& pixels);
    // After an accepted move on the grid: panels where the host left bare cells, with a
    // PlaceTiles for each; what was laid.
    // The step of the move records them.
    SVacatedFill LayVacatedPanels(CHostMoveStep& step);

    CHost* host_;
    SKeptObject<CHost> kept_;
    CRoofDesign* ceiling_;
    SHostPlace origin_;
    SLightSpot originLight_;  // where the lamp light stood before the drag
    RPoint grabGrid_;
    RPoint lastDelta_;
    bool viaLight_ = false;
    CDragPlane plane_;
};
