#include "CEngineDevice.h"

#include <X11/Xlib.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/types.h>
#include "CCatalog.h"
#include "ViewScene.h"

using namespace irr;

CEngineDevice& CEngineDevice::Instance() {
    static CEngineDevice instance;
    return instance;
}

namespace {

bool SoftwareWanted() {
    const char* wanted = std::getenv("SOLIDVIEW_DRIVER");
    return wanted && (!std::strcmp(wanted, "burnings") || !std::strcmp(wanted, "software"));
}

SIrrlichtCreationParameters BaseParameters() {
    SIrrlichtCreationParameters params;
    params.WindowSize = core::dimension2du(64, 64);  // frames go to render targets of their own size
    params.Bits = 32;
    params.ZBufferBits = 24;
    params.IgnoreInput = true;       // wx receives every event
    params.LoggingLevel = ELL_NONE;  // nothing into the host's output
    return params;
}

IrrlichtDevice* CreateDevice(const SIrrlichtCreationParameters& params) {
    IrrlichtDevice* device = createDeviceEx(params);
    if (device) device->getLogger()->setLogLevel(ELL_NONE);
    return device;
}

// The console device prints every presented frame as text: into a stream that keeps nothing and
// holds no file descriptor.
std::FILE* OpenDiscardingStream() {
    cookie_io_functions_t io{};
    io.write = [](void*, const char*, size_t size) -> ssize_t { return ssize_t(size); };
    return fopencookie(nullptr, "w", io);
}

// The console device sets handlers of its own for SIGABRT, SIGTERM and SIGINT that close the
// device; in a host those signals are the host's.
class CSignalHandlersKept {
public:
    CSignalHandlersKept() {
        for (int i = 0; i < 3; ++i) sigaction(kSignals[i], nullptr, &saved_[i]);
    }
    ~CSignalHandlersKept() {
        for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &saved_[i], nullptr);
    }
    CSignalHandlersKept(const CSignalHandlersKept&) = delete;
    CSignalHandlersKept& operator=(const CSignalHandlersKept&) = delete;

private:
    static constexpr int kSignals[3] = {SIGABRT, SIGTERM, SIGINT};
    struct sigaction saved_[3];
};

}  // namespace

IrrlichtDevice* CEngineDevice::Acquire() {
    if (device_ || failed_) return device_;
    if (!SoftwareWanted()) device_ = CreateOpenGl();
    if (!device_) device_ = CreateSoftware();
    if (!device_) {
        Shutdown();
        failed_ = true;
    }
    return device_;
}

IrrlichtDevice* CEngineDevice::CreateOpenGl() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    display_ = display;
    // A device that fails keeps the display connection it opened: ask the server first.
    int opcode = 0, event = 0, error = 0;
    if (!XQueryExtension(display, "GLX", &opcode, &event, &error)) {
        CloseOwnDisplay();
        return nullptr;
    }
    // Never mapped: the engine only needs a drawable for its context.
    window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, 0, 0);
    XFlush(display);
    SIrrlichtCreationParameters params = BaseParameters();
    params.DriverType = video::EDT_OPENGL;
    params.DeviceType = EIDT_X11;
    params.WindowId = reinterpret_cast<void*>(window_);
    IrrlichtDevice* device = CreateDevice(params);
    if (!device) {
        // The engine has lost the connection it opened for the failed device.
        CloseOwnDisplay();
        return nullptr;
    }
    // On a window it did not create, the engine opens a display connection of its own and never
    // closes it: one connection (and the GL driver's state for it) per device. The OpenGL driver
    // names it; it is closed after the device is gone.
    deviceDisplay_ = device->getVideoDriver()->getExposedVideoData().OpenGLLinux.X11Display;
    if (deviceDisplay_ == display_) deviceDisplay_ = nullptr;
    return device;
}

IrrlichtDevice* CEngineDevice::CreateSoftware() {
    CloseOwnDisplay();
    consoleOutput_ = OpenDiscardingStream();
    if (!consoleOutput_) return nullptr;
    SIrrlichtCreationParameters params = BaseParameters();
    params.DriverType = video::EDT_BURNINGSVIDEO;
    params.DeviceType = EIDT_CONSOLE;
    params.WindowId = consoleOutput_;  // the console device's output stream
    IrrlichtDevice* device = nullptr;
    {
        CSignalHandlersKept keep;
        device = CreateDevice(params);
    }
    if (!device) {
        std::fclose(consoleOutput_);
        consoleOutput_ = nullptr;
    }
    return device;
}

void CEngineDevice::CloseOwnDisplay() {
    if (!display_) return;
    Display* display = static_cast<Display*>(display_);
    if (window_) XDestroyWindow(display, window_);
    XCloseDisplay(display);
    display_ = nullptr;
    window_ = 0;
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
    if (deviceDisplay_) {
        XCloseDisplay(static_cast<Display*>(deviceDisplay_));
        deviceDisplay_ = nullptr;
    }
    CloseOwnDisplay();
    if (consoleOutput_) {
        std::fclose(consoleOutput_);
        consoleOutput_ = nullptr;
    }
    failed_ = false;
}
