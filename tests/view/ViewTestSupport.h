#pragma once
// What the window tests of the 3D view share: wx and the catalog set up once, Burning's Video
// as the driver (no GPU needed), a plain frame holding a CSolidWnd as the dialog would, an owner
// that keeps the mode state, a modal hook that answers message boxes, and real input through
// the X server.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include "CSolidWnd.h"

class CSolidDesign;

// Keeps the work-mode state as the main dialog does.
class CTestOwner : public IViewOwner {
public:
    int OwnerWorkMode() const override { return workMode; }
    int OwnerLastViewingMode() const override { return lastViewingMode; }
    bool OwnerShowWholeRoom() const override { return showWholeRoom; }
    void SwitchToDesignAfterPrompt() override;

    int workMode = 2;
    int lastViewingMode = 2;
    bool showWholeRoom = true;
    CSolidWnd* view = nullptr;
    int switchedToDesign = 0;
};

// A top-level frame whose client area is the view; a resize stops and restarts the engine the
// way the main dialog does.
class CViewFrame : public wxFrame {
public:
    CViewFrame(CSolidDesign& design, const wxSize& clientSize);
    ~CViewFrame() override;
    void Start();
    void Restart();

    CTestOwner owner;
    CSolidWnd* view = nullptr;

private:
    void OnSize(wxSizeEvent& event);
};

// Shows the frame, starts its engine and waits for the first presented frame; a failed step is
// a fatal test failure (call it inside ASSERT_NO_FATAL_FAILURE).
void ShowAndStart(CViewFrame& frame);

// Answers every message box with `answer` and records its text.
class CAnswerHook : public wxModalDialogHook {
public:
    explicit CAnswerHook(int answer) : answer(answer) { Register(); }
    ~CAnswerHook() override { Unregister(); }
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

    int answer;
    std::vector<wxString> messages;
    std::vector<wxString> captions;
};

// Processes pending events until the condition holds or about two seconds have passed.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 2000);
void Pump(int milliseconds = 50);

// Real input through the X server's test extension (screen coordinates).
void XMoveTo(const wxPoint& screen);
void XButton(unsigned button, bool press);
void XWheel(bool forward);

// A plain rectangular room read by the design reader (default walls, floor and lights).
std::unique_ptr<CSolidDesign> DefaultRoom();

// Writes the frame as <name>.png into $SV_VIEW_PICTURES when that is set (for looking at them).
void KeepPicture(const wxImage& image, const std::string& name);

// Number of pixels that differ between two frames of the same size.
long DifferentPixels(const wxImage& a, const wxImage& b);

// What the window shows on the screen, read back from the X server.
wxImage ShownPicture(wxWindow& window);
