#pragma once
// While a catalog product is dragged over the view, where it would land: for a ceiling product
// the target cells (or the free position) outlined in yellow on the ceiling image with the
// product in them, for a facility a yellow wire box on its target (the room space it would
// take, the opening or band on the wall, the floor). Nothing of the design changes; Clear puts
// the ceiling image back and removes the box.
#include <irrlicht.h>
#include "CatalogDrop.h"

class CSolidDesign;

class CDropPreview {
public:
    explicit CDropPreview(CSolidDesign& design) : design_(design) {}
    ~CDropPreview() { Clear(); }
    CDropPreview(const CDropPreview&) = delete;
    CDropPreview& operator=(const CDropPreview&) = delete;

    // True when the picture changed (a frame is due).
    bool ShowCandy(const SHitRecord& hit, CCandyType& type);
    bool ShowFacility(const SHitRecord& hit, CFacilityType& type, const SFacilityDrop& drop,
                      irr::scene::ISceneManager& scene);
    bool Clear();
    // The scene goes: the box leaves it and our reference goes with it.
    void SceneRemoved();

    bool Showing() const { return !ceilingCells_.IsEmpty() || box_; }
    const SIntRect& CeilingCells() const { return ceilingCells_; }  // the outlined cells
    irr::scene::ISceneNode* Box() const { return box_; }

private:
    bool ClearCeiling();
    bool ClearBox();

    CSolidDesign& design_;
    SIntRect ceilingCells_;      // empty: none shown
    int ceilingX_ = 0, ceilingY_ = 0;  // where the product was painted (grid pixels)
    irr::scene::IMeshSceneNode* box_ = nullptr;
    irr::core::aabbox3df boxExtent_;
    CWall* boxWall_ = nullptr;
};
