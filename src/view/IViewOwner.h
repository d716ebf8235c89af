#pragma once
// What the 3D view asks of the dialog that holds it: the dialog keeps the work-mode state of the
// radio buttons and runs the settings dialogs; the view keeps the cameras.
struct SSizeEdit;
class CHost;
class CSolidFacility;
class CSolidLight;

class IViewOwner {
public:
    virtual ~IViewOwner() = default;
    virtual int OwnerWorkMode() const = 0;         // 1 design, 2 globe, 3 first person
    virtual int OwnerLastViewingMode() const = 0;  // 2 or 3
    virtual bool OwnerShowWholeRoom() const = 0;
    // The exit prompt of first-person mode was answered Yes: the radio buttons go to design.
    virtual void SwitchToDesignAfterPrompt() = 0;

    // The size dialog for a tile or opening size; true when it was confirmed (edit holds the
    // new values then).
    virtual bool EditSize(SSizeEdit& edit) { return false; }
    // The object properties dialog of a placed facility ("属性").
    virtual void OpenFacilityProperties(CSolidFacility& facility) {}
    // The light setup dialog: a light of its own (host null), or a ceiling lamp's light with
    // its host (light null when the lamp has none yet) ("属性" on a marker, "灯光设置").
    virtual void OpenLightSetup(CSolidLight* light, CHost* host) {}
    // A key with Ctrl that the view does not use itself (the undo and redo keys); true when the
    // owner acted on it. The dialog sees such keys first; in first person the view's pointer
    // grab takes the keyboard too, so they reach the view instead.
    virtual bool OwnerShortcut(int keyCode, bool control, bool shift) { return false; }
};
