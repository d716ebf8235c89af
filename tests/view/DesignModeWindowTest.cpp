// Design-mode gestures through the real view window under Xvfb: real X pointer events start and
// move a painting stroke; Escape and a lost capture end it through the window's handlers, and the
// measurement shows beside the cursor on the screen while dragging.
#include <gtest/gtest.h>
#include <wx/app.h>
#include "CCandyType.h"
#include "CSolidDesign.h"
#include "ViewTestSupport.h"

namespace {

class DesignModeWindow : public ::testing::Test {
protected:
    void SetUp() override {
        design = DefaultRoom();
        ASSERT_TRUE(design && design->TopDesign());
        frame = new CViewFrame(*design, wxSize(640, 480));
        frame->owner.workMode = 1;
        ASSERT_NO_FATAL_FAILURE(ShowAndStart(*frame));
        View().SetSelectedCandyType(&panel);
    }
    void TearDown() override {
        if (frame && frame->view->HasCapture()) frame->view->ReleaseMouse();
        if (frame) frame->Destroy();
        Pump(50);
        design.reset();
    }
    CSolidWnd& View() const { return *frame->view; }
    wxPoint Screen(int x, int y) const { return View().ClientToScreen(wxPoint(x, y)); }

    // Presses in the middle of the ceiling and drags down to the right, button held.
    void StartStroke() {
        XMoveTo(Screen(300, 220));
        Pump(50);
        XButton(1, true);
        ASSERT_TRUE(PumpUntil([&] { return View().Gestures().DragKind() == 2; }));
        for (int step = 1; step <= 4; ++step) {
            XMoveTo(Screen(300 + 20 * step, 220 + 15 * step));
            Pump(30);
        }
        Pump(100);
    }

    CCandyType panel{9001, "panel", 1, 0, 600, 600, 0, true, false, nullptr, 0, false};
    std::unique_ptr<CSolidDesign> design;
    CViewFrame* frame = nullptr;
};

TEST_F(DesignModeWindow, EscapeCancelsTheStroke) {
    StartStroke();
    EXPECT_TRUE(View().HasCapture());
    // The measurement is drawn on the screen beside the cursor, not into the engine's frame.
    EXPECT_TRUE(View().Gestures().Measurement().Shown());
    EXPECT_GT(DifferentPixels(View().LastFrame(), ShownPicture(View())), 100);
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(&View());
    View().ProcessWindowEvent(escape);
    EXPECT_FALSE(View().Gestures().Active());
    EXPECT_FALSE(View().HasCapture());
    XButton(1, false);
    Pump(100);
    EXPECT_TRUE(design->TopDesign()->tiles.empty());
    EXPECT_EQ(DifferentPixels(View().LastFrame(), ShownPicture(View())), 0);
}

TEST_F(DesignModeWindow, TheMeasurementStaysInSightWhenThePointerLeavesTheView) {
    StartStroke();
    const wxSize size = View().GetClientSize();
    XMoveTo(Screen(size.x + 150, size.y + 100));
    Pump(150);
    ASSERT_TRUE(View().Gestures().Measurement().Shown());
    // The label is all that the screen shows beyond the frame: at the view's nearest corner.
    EXPECT_GT(DifferentPixels(View().LastFrame(), ShownPicture(View())), 100);
    XButton(1, false);
    ASSERT_TRUE(PumpUntil([&] { return !View().Gestures().Active(); }));
}

TEST_F(DesignModeWindow, ReleaseLaysThePanels) {
    StartStroke();
    XButton(1, false);
    ASSERT_TRUE(PumpUntil([&] { return !View().Gestures().Active(); }));
    EXPECT_FALSE(View().HasCapture());
    EXPECT_FALSE(design->TopDesign()->tiles.empty());
    EXPECT_FALSE(View().Hit().Any());  // the record of the press is not kept past the gesture
}

TEST_F(DesignModeWindow, LostCaptureEndsTheStrokeAsARelease) {
    StartStroke();
    View().ReleaseMouse();
    wxMouseCaptureLostEvent lost(View().GetId());
    lost.SetEventObject(&View());
    View().ProcessWindowEvent(lost);
    EXPECT_FALSE(View().Gestures().Active());
    EXPECT_FALSE(design->TopDesign()->tiles.empty());
    XButton(1, false);
    Pump(50);
}

TEST_F(DesignModeWindow, StoppingTheEngineAbandonsTheStroke) {
    StartStroke();
    View().StopEngine();
    EXPECT_FALSE(View().Gestures().Active());
    EXPECT_FALSE(View().HasCapture());
    EXPECT_TRUE(design->TopDesign()->tiles.empty());
    XButton(1, false);
    Pump(50);
    frame->Start();
    EXPECT_TRUE(View().EngineStarted());
}

}  // namespace
