#include "CEngineDevice.h"

#include <X11/Xlib.h>
#include <cstdlib>
#include <cstring>
#include "CCatalog.h"
#include "ViewScene.h"

using namespace irr;

CEngineDevice& CEngineDevice::Instance() {
    static CEngineDevice instance;
    return instance;
}

namespace {

video::E_DRIVER_TYPE WantedDriver() {
    const char* wanted = std::getenv("SOLIDVIEW_DRIVER");
    if (wanted && (!std::strcmp(wanted, "burnings") || !std::strcmp(wanted, "software")))
        return video::EDT_BURNINGSVIDEO;
    return video::EDT_OPENGL;
}

}  // namespace

IrrlichtDevice* CEngineDevice::Acquire() {
    if (device_ || failed_) return device_;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        failed_ = true;
        return nullptr;
    }
    display_ = display;
    // Never mapped: the engine only needs a drawable for its context.
    window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, 0, 0);
    XFlush(display);
    const video::E_DRIVER_TYPE wanted = WantedDriver();
    device_ = Create(wanted);
    if (!device_ && wanted != video::EDT_BURNINGSVIDEO) device_ = Create(video::EDT_BURNINGSVIDEO);
    if (!device_) {
        Shutdown();
        failed_ = true;
    }
    return device_;
}

IrrlichtDevice* CEngineDevice::Create(video::E_DRIVER_TYPE type) {
    SIrrlichtCreationParameters params;
    params.DriverType = type;
    params.WindowSize = core::dimension2du(64, 64);
    params.Bits = 32;
    params.ZBufferBits = 24;
    params.WindowId = reinterpret_cast<void*>(window_);
    params.IgnoreInput = true;  // wx receives every event
    params.LoggingLevel = ELL_NONE;  // nothing into the host's output
    IrrlichtDevice* device = createDeviceEx(params);
    if (device) device->getLogger()->setLogLevel(ELL_NONE);
    return device;
}

void CEngineDevice::Shutdown() {
    if (device_) {
        // The catalog's engine textures and meshes and the kept ceiling textures belong to this
        // device.
        TheCatalog().ResetEngineCaches();
        ReleaseKeptViewSceneTextures();
        device_->closeDevice();
        device_->drop();
        device_ = nullptr;
    }
    if (display_) {
        Display* display = static_cast<Display*>(display_);
        if (window_) XDestroyWindow(display, window_);
        XCloseDisplay(display);
        display_ = nullptr;
        window_ = 0;
    }
    failed_ = false;
}
