#pragma once
// The edit steps of the ceiling: an appliance moved (one whole drag, also by its light's marker),
// added by a drop, deleted (with its lamp light) and turned, and panels painted. Each step tells
// the host application through the same callbacks as the edit itself, with the opposite values
// on an undo. Steps reach an appliance through its object, whose key they read when they call,
// so a key the host gives anew (an undone delete) is the one every later call uses.
#include <memory>
#include <string>
#include <vector>
#include <vector3d.h>
#include "CEditStep.h"
#include "CHost.h"
#include "CTileChange.h"
#include "SDesignSlots.h"

class CSolidDesign;
class CSolidLight;

// Where an appliance's lamp light stands, so that an undo puts it back exactly.
struct SLightSpot {
    bool kept = false;
    irr::core::vector3df position;
};

class CHostMoveStep : public CEditStep {
public:
    // The host has moved from `before` to where it is now; (dx, dy) is what MoveHost heard
    // (cells on the grid, millimetres when placed freely).
    CHostMoveStep(CSolidDesign& design, CHost& host, const SHostPlace& before, const SLightSpot& lightBefore,
                  double dx, double dy);

    // A record for one more panel laid with the move (into cells the appliance left); each is
    // taken back before the move is, the last first, and laid again after it.
    CTileChange& LaidTiles();

    std::string Name() const override { return "移动灯具"; }
    bool Undo() override;
    bool Redo() override;
    std::string UndoBlocked() const override;
    std::size_t Bytes() const override;
    bool Refers(const void* object) const override { return object == host_; }

private:
    bool MoveTo(const SHostPlace& place, const SLightSpot& light, double dx, double dy);

    CSolidDesign* design_;
    CHost* host_;
    SHostPlace before_, after_;
    SLightSpot lightBefore_, lightAfter_;
    double dx_, dy_;
    std::vector<std::unique_ptr<CTileChange>> laid_;
};

// An appliance that is in the design now and out of it after an undo (a drop), or the other way
// round (a delete). While out, the step keeps it and its lamp light. simpleLighting: the lighting
// model in use when the action was done (the lamp light shines back only in professional
// lighting).
class CHostPresenceStep : public CEditStep {
public:
    ~CHostPresenceStep() override;
    std::size_t Bytes() const override;
    bool Refers(const void* object) const override;

protected:
    CHostPresenceStep(CSolidDesign& design, CHost& host, bool simpleLighting);
    // Out of the design (DeleteHost heard), and back in (AddHost heard; false when it gave no key).
    void TakeOut();
    bool PutBack();

private:
    CSolidDesign* design_;
    CHost* host_;
    CSolidLight* light_ = nullptr;
    std::unique_ptr<CHost> ownedHost_;
    std::unique_ptr<CSolidLight> ownedLight_;
    size_t hostIndex_ = 0;
    SLightSlot lightSlot_;
    bool simpleLighting_;
};

class CHostAddStep : public CHostPresenceStep {
public:
    // The host was just added by a drop.
    CHostAddStep(CSolidDesign& design, CHost& host, bool simpleLighting)
        : CHostPresenceStep(design, host, simpleLighting) {}
    std::string Name() const override { return "添加灯具"; }
    bool Undo() override { TakeOut(); return true; }
    bool Redo() override { return PutBack(); }
};

class CHostDeleteStep : public CHostPresenceStep {
public:
    // Deletes the host with its light as the delete command does (DeleteHost heard) and keeps both.
    static std::unique_ptr<CHostDeleteStep> Delete(CSolidDesign& design, CHost& host, bool simpleLighting);
    std::string Name() const override { return "删除灯具"; }
    bool Undo() override { return PutBack(); }
    bool Redo() override { TakeOut(); return true; }

private:
    CHostDeleteStep(CSolidDesign& design, CHost& host, bool simpleLighting)
        : CHostPresenceStep(design, host, simpleLighting) {}
};

class CHostTurnStep : public CEditStep {
public:
    // The host was just turned by degrees (90 or 270), as RotateHost heard.
    CHostTurnStep(CSolidDesign& design, CHost& host, int degrees, const SLightSpot& lightBefore);
    std::string Name() const override { return "旋转灯具"; }
    bool Undo() override;
    bool Redo() override;
    std::size_t Bytes() const override { return sizeof(*this); }
    bool Refers(const void* object) const override { return object == host_; }

private:
    void TurnTo(int degrees, const SLightSpot& light);

    CSolidDesign* design_;
    CHost* host_;
    int degrees_;
    SLightSpot lightBefore_, lightAfter_;
};

class CPaintStep : public CEditStep {
public:
    // change: the stroke's record, finished; columns and rows: the block's size in cells.
    CPaintStep(std::unique_ptr<CTileChange> change, int columns, int rows);
    std::string Name() const override { return name_; }
    bool Undo() override { change_->Undo(); return true; }
    bool Redo() override { change_->Redo(); return true; }
    std::string UndoBlocked() const override { return change_->UndoBlocked(); }
    std::size_t Bytes() const override { return sizeof(*this) + name_.capacity() + change_->Bytes(); }

private:
    std::unique_ptr<CTileChange> change_;
    std::string name_;
};

// Where the host's lamp light stands now (not kept when it has none).
SLightSpot LightSpotOf(const CHost& host);
// The point AddHost reports for the host where it lies: its cell plus the first column and row,
// or its plan point plus the left and top of the aligned bounds when placed freely.
void HostReportedPoint(const CHost& host, double& x, double& y);
