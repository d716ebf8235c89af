#pragma once
// The context menus of the 3D view and the commands they give, without any window: which pop-up
// of menu 134 a pick gets and which of its items are gray, and each command's effect on the
// design, the host callbacks and the view. The view window shows the menu; tests drive this
// class with hit records they make themselves.
#include <vector>
#include "ObjectId.h"
#include "SHitRecord.h"

class CSolidDesign;
class IViewOwner;

// What the commands ask of the view that shows the design.
class IViewCommandSite {
public:
    virtual ~IViewCommandSite() = default;
    virtual void DrawFrame() = 0;
    // The facility whose cloak is shown, or null.
    virtual CSolidFacility* HighlightedFacility() const = 0;
    // Forgets the highlight (its facility is being deleted).
    virtual void ClearHighlight() = 0;
};

struct SContextMenuPlan {
    int popup = -1;  // -1: no menu
    std::vector<int> grayed;   // commands shown gray
    std::vector<int> removed;  // commands taken out of the pop-up
};

// The pop-up and its gray items for what a right click found. showWholeRoom and simpleLighting
// are the view's current switches; highlighted the facility whose cloak is shown.
SContextMenuPlan PlanContextMenu(const SHitRecord& hit, bool showWholeRoom, bool simpleLighting,
                                 const CSolidFacility* highlighted);

class CViewCommands {
public:
    CViewCommands(CSolidDesign& design, IViewOwner& owner, IViewCommandSite& site);

    // The pick the shown menu was planned for; its commands act on it.
    void SetMenuHit(const SHitRecord& hit);
    const SHitRecord& MenuHit() const { return hit_; }
    // Runs a command of menu 134 on the menu's pick. A command whose object has gone since
    // the pick (deleted by an earlier command or refused by the host) does nothing. False when
    // nothing was done.
    bool Execute(int command);
    // The Delete key in design mode: deletes the highlighted facility as "删除" would.
    bool DeleteHighlightedFacility();

private:
    // Clears the pick's references to objects that are no longer in the design.
    void ForgetRemovedObjects();
    bool Delete();
    bool Turn(int degrees);
    bool Properties();
    bool LightSetup();
    bool DetachFromWall();
    bool WallTileSize();
    bool AttachSelectedToWall();
    bool OpeningSize();
    bool DeleteOpening();
    bool OntoFloor();
    bool UpToCeiling();
    bool FloorTileSize();
    void DeleteFacility(CSolidFacility& facility);
    void DeleteCeilingHost(CHost& host);

    CSolidDesign& design_;
    IViewOwner& owner_;
    IViewCommandSite& site_;
    SHitRecord hit_;
    // The pick's objects as they were at the pick: a later object at a freed one's address is
    // not taken for it.
    SKeptObject<CSolidFacility> keptFacility_;
    SKeptObject<CSolidLight> keptLight_;
    SKeptObject<CHost> keptHost_;
    SKeptObject<CFlatFacility> keptFlat_;
};

// Whether the host is still on a ceiling design of the design (searching the whole tree, never
// reading the host itself).
bool DesignHasHost(const CSolidDesign& design, const CHost* host);
