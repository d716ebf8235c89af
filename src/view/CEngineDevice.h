#pragma once
// The one engine device of the process. It renders every frame into offscreen render targets, so
// it never needs to match a view's window or size: views come and go, the device stays until the
// plug-in is cleared. OpenGL runs on a hidden X window of our own; Burning's Video runs on the
// engine's console device, which needs no window system at all (the picture export on a machine
// without a display). Every X connection the device opens is closed again with it.
#include <cstdio>
#include <irrlicht.h>

class CEngineDevice {
public:
    static CEngineDevice& Instance();

    // The device, created on first use: OpenGL, or Burning's Video when OpenGL cannot start, when
    // no X display can be opened, or when SOLIDVIEW_DRIVER=burnings asks for it. Null when no
    // device can be made.
    irr::IrrlichtDevice* Acquire();
    irr::IrrlichtDevice* Device() const { return device_; }
    // Drops the device and closes its window, its display connections and its output stream.
    void Shutdown();

private:
    CEngineDevice() = default;
    irr::IrrlichtDevice* CreateOpenGl();
    irr::IrrlichtDevice* CreateSoftware();
    void CloseOwnDisplay();

    void* display_ = nullptr;         // Display* of the hidden window
    unsigned long window_ = 0;        // Window
    void* deviceDisplay_ = nullptr;   // Display* the engine opened for itself (it never closes it)
    std::FILE* consoleOutput_ = nullptr;  // where the console device "presents" its frames
    irr::IrrlichtDevice* device_ = nullptr;
    bool failed_ = false;
};
