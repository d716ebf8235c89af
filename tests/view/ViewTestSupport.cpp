/*
 * Gives the view tests a running wx, a filled catalog, a window around the view, and means to
 * drive and inspect it. The environment is set up once before the first test and taken down after
 * the last. A test puts a design, which must outlive the window, into a CViewFrame and calls
 * ShowAndStart, which pumps events until a frame is presented. Pointer input is faked over a
 * separate X connection, so its effect shows only after a later Pump or PumpUntil.
 */
#include "ViewTestSupport.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <chrono>
#include <cstdlib>
#include <thread>
#include "CCatalog.h"
#include "CSolidDesign.h"
#include "DesignReader.h"
// Last: its macros (None, Bool, Status) clash with names in the headers above.
#include <X11/Xlib.h>

namespace {

class CViewEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Set first, so that it is in place before anything below can read the environment.
        setenv("SOLIDVIEW_DRIVER", "burnings", 1);
        ASSERT_TRUE(EnsureWxRuntime());
        TheCatalog().CandyBegin();
        TheCatalog().FacilityBegin();
        TheCatalog().CandyPost();
        TheCatalog().FacilityPost();
    }
    void TearDown() override {
        TheCatalog().CandyClear();
        TheCatalog().FacilityClear();
        ShutdownViewRuntime();
    }
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new CViewEnvironment);

// Opened on first use and kept for the whole process; null when there is no X display.
Display* TestDisplay() {
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

using FakeButton = int (*)(Display*, unsigned, int, unsigned long);
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);

// wx links the test extension already; look its functions up instead of needing its headers.
template <class F>
F XTest(const char* name) {
    // Null when the library or the function is not found, in which case the callers send nothing.
    static void* library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL);
    return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
}

}  // namespace

void CTestOwner::SwitchToDesignAfterPrompt() {
    workMode = 1;
    ++switchedToDesign;
    if (view) view->SetWorkModeValue(1);
}

// The owner and the design get their pointers to the view before Create runs. OnSize is bound
// last, so size events sent during construction do not reach it.
CViewFrame::CViewFrame(CSolidDesign& design, const wxSize& clientSize)
    : wxFrame(nullptr, wxID_ANY, "view", wxPoint(0, 0), wxDefaultSize) {
    SetClientSize(clientSize);
    view = new CSolidWnd(owner, design);
    owner.view = view;
    design.view = view;
    view->Create(this, wxPoint(0, 0), clientSize);
    Bind(wxEVT_SIZE, &CViewFrame::OnSize, this);
}

// The child window is still alive here, since wxFrame's own destructor runs afterwards, so the
// engine stops before its window goes.
CViewFrame::~CViewFrame() {
    if (view) view->StopEngine();
}

void CViewFrame::Start() {
    view->StartEngine(owner.workMode, owner.lastViewingMode, owner.showWholeRoom);
}

void CViewFrame::Restart() {
    view->StopEngine();
    // Work mode and whole-room state come from the view, so changes made since Start survive; the
    // owner's viewing mode serves only when the design has no viewState.
    const int lastViewMode = view->Design().viewState ? view->Design().viewState->lastViewMode : owner.lastViewingMode;
    view->StartEngine(view->WorkMode(), lastViewMode, view->ShowWholeRoom());
}

void CViewFrame::OnSize(wxSizeEvent& event) {
    event.Skip();
    if (!view) return;
    view->SetSize(GetClientSize());
    if (view->EngineStarted()) Restart();
}

int CAnswerHook::Enter(wxDialog* dialog) {
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
        messages.push_back(box->GetMessage());
        captions.push_back(box->GetTitle());
        return answer;
    }
    return wxID_NONE;
}

// XSync makes the server handle the faked input before wx looks for events. `done` is tested
// before the deadline, so even 0 milliseconds gives one pump and one test.
bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (true) {
        if (Display* d = TestDisplay()) XSync(d, False);
        wxTheApp->Yield(true);
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void Pump(int milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}

void XMoveTo(const wxPoint& screen) {
    if (auto motion = XTest<FakeMotion>("XTestFakeMotionEvent")) {
        // Screen -1 means the screen the pointer is on; the last 0 asks for no delay.
        motion(TestDisplay(), -1, screen.x, screen.y, 0);
        XFlush(TestDisplay());
    }
}

void XButton(unsigned button, bool press) {
    if (auto fake = XTest<FakeButton>("XTestFakeButtonEvent")) {
        fake(TestDisplay(), button, press, 0);
        XFlush(TestDisplay());
    }
}

void XWheel(bool forward) {
    // X reports wheel notches as presses of buttons 4 (forward) and 5 (back).
    XButton(forward ? 4 : 5, true);
    XButton(forward ? 4 : 5, false);
}

std::unique_ptr<CSolidDesign> DefaultRoom() {
    // A 4.2 m by 3 m room on a 600 mm grid; the reader adds the default walls, floor and lights.
    return ReadDesignUtf8(R"(<design _ag="600" _af="600" _am="0,0 4200,0 4200,3000 0,3000"/>)");
}

void KeepPicture(const wxImage& image, const std::string& name) {
    const char* folder = std::getenv("SV_VIEW_PICTURES");
    if (!folder || !image.IsOk()) return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    image.SaveFile(wxString::FromUTF8(std::string(folder) + "/" + name + ".png"), wxBITMAP_TYPE_PNG);
}

// Returns -1 when an image is invalid or the sizes differ. A pixel counts once, however many of
// its three colour bytes differ.
long DifferentPixels(const wxImage& a, const wxImage& b) {
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return -1;
    long n = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (long i = 0, count = long(a.GetWidth()) * a.GetHeight(); i < count; ++i, p += 3, q += 3)
        if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++n;
    return n;
}

void ShowAndStart(CViewFrame& frame) {
    frame.Show();
    ASSERT_TRUE(PumpUntil([&] { return frame.view->IsShownOnScreen(); }));
    // Lets pending size events arrive before the start; once the engine runs, OnSize would restart
    // it.
    Pump(100);
    frame.Start();
    ASSERT_TRUE(frame.view->EngineStarted());
    ASSERT_TRUE(PumpUntil([&] { return frame.view->PresentedFrames() > 0; }));
}

wxImage ShownPicture(wxWindow& window) {
    const wxSize size = window.GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    wxClientDC client(&window);
    memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    // The bitmap must be released from the memory DC before it is converted.
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}
