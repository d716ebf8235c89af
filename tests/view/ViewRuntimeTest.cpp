// wx inside a plug-in and the modal seam: wx is set up when the process has none, reused while it
// lives, taken down by ShutdownViewRuntime and set up again for the next pour; every box goes
// through ShowModal, where a modal hook answers it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <cstdlib>
#include "CEngineDevice.h"
#include "CSolidWnd.h"
#include "ModalSeam.h"
#include "SDisplayPrefs.h"

namespace {

class CAnswer : public wxModalDialogHook {
public:
    explicit CAnswer(int answer) : answer(answer) { Register(); }
    ~CAnswer() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
        ++shown;
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) style = box->GetMessageDialogStyle();
        return answer;
    }
    void Exit(wxDialog*) override {}
    int answer;
    int shown = 0;
    long style = 0;
};

}  // namespace

TEST(ViewRuntime, SetsUpWxOnceAndAgainAfterShutdown) {
    setenv("SOLIDVIEW_DRIVER", "burnings", 1);
    ASSERT_EQ(wxTheApp, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(EnsureWxRuntime());
        wxAppConsole* app = wxTheApp;
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(EnsureWxRuntime());
        EXPECT_EQ(wxTheApp, app);  // reused, not made again

        // A real window and the engine device work in this round.
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "round");
        frame->Show();
        EXPECT_NE(CEngineDevice::Instance().Acquire(), nullptr);
        CurrentDisplayPrefs().fov = 50;
        frame->Destroy();
        wxTheApp->ProcessIdle();

        ShutdownViewRuntime();
        EXPECT_EQ(wxTheApp, nullptr);
        EXPECT_EQ(CEngineDevice::Instance().Device(), nullptr);
        EXPECT_EQ(CurrentDisplayPrefs().fov, SDisplayPrefs().fov);  // nothing left behind
    }
}

TEST(ViewRuntime, MessageBoxesAreAnsweredThroughTheSeam) {
    ASSERT_TRUE(EnsureWxRuntime());
    struct Case {
        long style;
        int answer;
        int expected;
    } cases[] = {
        {wxYES_NO | wxICON_QUESTION, wxID_YES, wxYES},
        {wxYES_NO | wxICON_QUESTION, wxID_NO, wxNO},
        {wxOK | wxICON_INFORMATION, wxID_OK, wxOK},
        {wxOK | wxCANCEL, wxID_CANCEL, wxCANCEL},
    };
    for (const Case& c : cases) {
        CAnswer hook(c.answer);
        EXPECT_EQ(ShowMessageBox(nullptr, wxString::FromUTF8("只有在专业光照模型下才能放置光源！"), wxEmptyString, c.style),
                  c.expected);
        EXPECT_EQ(hook.shown, 1);
        EXPECT_EQ(hook.style & (wxYES_NO | wxOK | wxCANCEL), c.style & (wxYES_NO | wxOK | wxCANCEL));
    }
    wxColour colour = *wxBLUE;
    {
        CAnswer cancel(wxID_CANCEL);
        EXPECT_FALSE(ChooseColour(nullptr, colour));
        EXPECT_EQ(colour, *wxBLUE);
    }
    {
        CAnswer ok(wxID_OK);
        EXPECT_TRUE(ChooseColour(nullptr, colour));
        EXPECT_TRUE(colour.IsOk());
    }
    {
        CAnswer cancel(wxID_CANCEL);
        wxString path = "unchanged";
        EXPECT_FALSE(ChooseSaveFile(nullptr, "*.bmp", "bmp", path));
        EXPECT_EQ(path, "unchanged");
        EXPECT_EQ(cancel.shown, 1);
    }
    ShutdownViewRuntime();
}
