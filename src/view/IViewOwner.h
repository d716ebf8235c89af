#pragma once
// What the 3D view asks of the dialog that holds it: the dialog keeps the work-mode state of the
// radio buttons, the view keeps the cameras.
class IViewOwner {
public:
    virtual ~IViewOwner() = default;
    virtual int OwnerWorkMode() const = 0;         // 1 design, 2 globe, 3 first person
    virtual int OwnerLastViewingMode() const = 0;  // 2 or 3
    virtual bool OwnerShowWholeRoom() const = 0;
    // The exit prompt of first-person mode was answered Yes: the radio buttons go to design.
    virtual void SwitchToDesignAfterPrompt() = 0;
};
