#pragma once
// What a catalog list asks of the dialog that holds it.
#include <wx/gdicmn.h>

class CCandyType;
class CCommonType;

class IEntityListOwner {
public:
    virtual ~IEntityListOwner() = default;
    // A press on a list puts the view into design mode (the camera stays where it is).
    virtual void SetDesignWorkMode() = 0;
    // Index of the selected catalog tab; tab 0 is the panel tab.
    virtual int CurrentCatalogTab() const = 0;
    // The selected tab shows ceiling panels (chosen by selection, painted, never dropped).
    virtual bool PanelTabSelected() const { return CurrentCatalogTab() == 0; }
    // The panel type to paint with (tab 0 only); null clears it.
    virtual void SelectPanelType(CCandyType* type) = 0;
    // A drag out of a list ended at screenPoint; dragImageSize is the size of its picture.
    virtual void DropEntry(const wxPoint& screenPoint, CCommonType& entry, const wxSize& dragImageSize) = 0;
    // The drag of an entry is at screenPoint (shows where it would land), or has ended.
    virtual void DragEntryOver(const wxPoint& screenPoint, CCommonType& entry, const wxSize& dragImageSize) {}
    virtual void DragEntryEnded() {}
};
