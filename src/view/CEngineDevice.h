#pragma once
// The one engine device of the process. It lives on a hidden X window of our own and renders
// every frame into offscreen render targets, so it never needs to match a view's window or size:
// views come and go, the device stays until the plug-in is cleared. A device per view would leak
// one X connection each (the engine never closes the display of an external window).
#include <irrlicht.h>

class CEngineDevice {
public:
    static CEngineDevice& Instance();

    // The device, created on first use: OpenGL, or Burning's Video when OpenGL cannot start or
    // SOLIDVIEW_DRIVER=burnings asks for it. Null when no device can be made (no display).
    irr::IrrlichtDevice* Acquire();
    irr::IrrlichtDevice* Device() const { return device_; }
    // Drops the device and closes the hidden window and its display connection.
    void Shutdown();

private:
    CEngineDevice() = default;
    irr::IrrlichtDevice* Create(irr::video::E_DRIVER_TYPE type);

    void* display_ = nullptr;     // Display*
    unsigned long window_ = 0;    // Window
    irr::IrrlichtDevice* device_ = nullptr;
    bool failed_ = false;
};
