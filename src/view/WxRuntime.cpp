// wx inside a plug-in: the host may have no wx application at all, so the first dialog call
// sets one up and every later call reuses it; ClearMasterData takes it down again.
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <cstdio>
#include "CEngineDevice.h"
#include "CSolidWnd.h"
#include "SDisplayPrefs.h"

namespace {

bool ownWx = false;
wxLog* previousLog = nullptr;
wxAssertHandler_t previousAssertHandler = nullptr;

// Debian's wx checks its asserts at run time; inside a host they must never pop up a box.
void AssertToStderr(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg) {
    std::fprintf(stderr, "solidview: wx assertion %s failed in %s (%s:%d) %s\n", cond.utf8_str().data(),
                 func.utf8_str().data(), file.utf8_str().data(), line, msg.utf8_str().data());
}

}  // namespace

bool EnsureWxRuntime() {
    if (wxTheApp) return true;
    static int argc = 1;
    static char name[] = "solidview";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        // wxEntryStart deletes the instance itself when it fails.
        wxApp::SetInstance(nullptr);
        return false;
    }
    if (!wxTheApp || !wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return false;
    }
    ownWx = true;
    previousAssertHandler = wxSetAssertHandler(AssertToStderr);
    previousLog = wxLog::SetActiveTarget(new wxLogStderr);
    return true;
}

void ShutdownViewRuntime() {
    CEngineDevice::Instance().Shutdown();
    CurrentDisplayPrefs() = SDisplayPrefs();
    if (!ownWx) return;
    delete wxLog::SetActiveTarget(previousLog);
    previousLog = nullptr;
    wxSetAssertHandler(previousAssertHandler);
    previousAssertHandler = nullptr;
    wxEntryCleanup();
    ownWx = false;
}
