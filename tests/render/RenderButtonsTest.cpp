// The dialog's "精细渲染" and "Kerkythea" buttons under Xvfb: the messages of a missing pack come
// through the modal seam and stop the job; with both packs the job is written with the view's
// state and the render program started; the Kerkythea file is written.
#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <unistd.h>
#include "CBrivaneSolidView.h"
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include "DesignReader.h"
#include "DialogIds.h"
#include "KerkytheaExport.h"
#include "MessageBoxRecorder.h"
#include "ModuleState.h"
#include "RenderRuntime.h"
#include "RenderTestSupport.h"
#include "Resources.h"
#include "UiTestCatalog.h"

namespace {

::testing::Environment* const wxEnv = ::testing::AddGlobalTestEnvironment(new CWxEnvironment);

// Each test gets a shown dialog on a room of 3600 by 3000, with the module's folders pointing into
// a temporary home. Tests press a button by its id, then read the outcome from the recorded boxes,
// the status line and the files below that home.
class RenderButtonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PourUiTestCatalog({});
        // These paths are global state shared by the whole test program, so TearDown clears them
        // and a later test does not start with the folders of this one.
        SModuleState& module = TheModule();
        module.homeDir = home.Path();
        module.renderDir = home / "Render/";
        module.render2Dir = home / "Render2/";
        ASSERT_EQ(mkdir(module.renderDir.c_str(), 0777), 0);
        ASSERT_EQ(mkdir(module.render2Dir.c_str(), 0777), 0);
        design = ReadDesignUtf8("<design _ag=\"300\" _af=\"300\" _am=\"0,0 3600,0 3600,3000 0,3000\"/>");
        ASSERT_TRUE(design);
        dialog = new CBrivaneSolidView(nullptr, *design);
        dialog->Show();
        PumpEvents();
    }

    void TearDown() override
    {
        // Destroy on a top-level window only queues the deletion. The events are pumped afterwards
        // so that the dialog is gone before the design it was built on is released.
        if (dialog)
            dialog->Destroy();
        PumpEvents();
        design.reset();
        ClearUiTestCatalog();
        TheModule().homeDir.clear();
        TheModule().renderDir.clear();
        TheModule().render2Dir.clear();
    }

    // Sends the click straight to the button's handler, which has run by the time ProcessEvent
    // returns. The enabled state is checked here because an event sent this way does not pass
    // through the mouse handling that would ignore a disabled button. A failed ASSERT leaves this
    // helper but not the calling test.
    void Press(int id)
    {
        auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->IsEnabled());
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
        PumpEvents();
    }

    void InstallProgram()
    {
        WriteWhole(home / "RenderHost", ReadWhole(SV_RECORD_START));
        // Writing the bytes does not carry over the permission to execute, so it is set here;
        // without it the program could not be started.
        ASSERT_EQ(chmod((home / "RenderHost").c_str(), 0755), 0);
    }

    // The line beside the buttons that tells what they did.
    std::string Status() const
    {
        // A missing or different control is reported as a failure and read as an empty label, so
        // the test goes on without a null access.
        auto* status = dynamic_cast<wxStaticText*>(dialog->FindWindow(IDC_RENDER_STATUS));
        EXPECT_TRUE(status);
        return status ? status->GetLabel().utf8_string() : std::string();
    }

    // A flag that is false leaves that pack out entirely. The short contents differ from file to
    // file, so a test can tell which entry ended up where; the upper-case names let it see that
    // unpacked names are lower case.
    void MakePacks(bool runtime, bool renderer)
    {
        if (runtime)
            MakePack(home / kRuntimePack, {{"DebugCRT/msvcr90d.dll", "debug"}, {"CRT/msvcr90.dll", "release"}});
        if (renderer)
            MakePack(home / kRendererPack, {{"SDR/MATTE.SDR", "matte"}, {"DISPLAYS/FILE.DLL", "file"}});
    }

    CTempHome home;
    std::unique_ptr<CSolidDesign> design;
    // Not a smart pointer, because wxWidgets windows are ended with Destroy and not with delete.
    CBrivaneSolidView* dialog = nullptr;
};

struct SMissing {
    const char* name;
    bool runtime, renderer;
    const char* message;
};

class MissingPackButtonTest : public RenderButtonsTest, public ::testing::WithParamInterface<SMissing> {};

TEST_P(MissingPackButtonTest, ShowsItsMessageThroughTheSeamAndWritesNoJob)
{
    // The program is installed so that the missing pack is the one thing that can stop the job.
    InstallProgram();
    MakePacks(GetParam().runtime, GetParam().renderer);
    // The recorder must exist before the button is pressed, since it takes the message that would
    // otherwise open a modal box and wait for a user.
    CMessageBoxRecorder boxes;
    Press(IDC_FINE_RENDER);
    ASSERT_EQ(boxes.texts, std::vector<std::string>{GetParam().message});
    EXPECT_EQ(boxes.captions[0], "");
    EXPECT_TRUE(boxes.styles[0] & wxICON_EXCLAMATION);
    EXPECT_TRUE(boxes.styles[0] & wxOK);
    EXPECT_FALSE(boxes.styles[0] & wxCANCEL);
    // An empty folder shows that the packs are dealt with before the first job file is written.
    EXPECT_TRUE(FolderNames(home / "Render").empty());
    EXPECT_EQ(Status(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Packs, MissingPackButtonTest,
                         ::testing::Values(SMissing{"NoRuntimePack", false, true, "WriteDebugCRT 出错！"},
                                           SMissing{"NoRendererPack", true, false, "WriteShaders 出错！"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderButtonsTest, FineRenderWritesTheJobWithTheViewStateAndStartsTheProgram)
{
    MakePacks(true, true);
    WriteWhole(home / "RenderHost", ReadWhole(SV_RECORD_START));
    ASSERT_EQ(chmod((home / "RenderHost").c_str(), 0755), 0);
    WriteWhole(home / "go", "");
    // Emptied first, so that a view state found after the press must have been set by the press.
    design->viewState.reset();

    CMessageBoxRecorder boxes;
    Press(IDC_FINE_RENDER);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(ReadWhole(home / "shaders/matte.sdr"), "matte");
    EXPECT_EQ(ReadWhole(home / "file.dll"), "file");
    EXPECT_EQ(ReadWhole(home / "Microsoft.VC90.CRT/msvcr90.dll"), "release");

    // The job carries the view of the moment.
    ASSERT_TRUE(design->viewState);
    const wxSize viewSize = dialog->View().GetClientSize();
    EXPECT_EQ(design->viewState->pictureWidth, viewSize.x);
    EXPECT_EQ(design->viewState->pictureHeight, viewSize.y);
    const std::vector<std::string> files = FolderNames(home / "Render");
    // The checks by index rely on sorted names: "." sorts before "_", and "_ceiling" before
    // "_roof". The count also rules out leftover temporary files.
    ASSERT_EQ(files.size(), 4u);
    // Cuts the four characters of ".xml" to get the job's name, which the other files and the
    // program's argument must share.
    const std::string job = files[0].substr(0, files[0].size() - 4);
    EXPECT_EQ(files[0], job + ".xml");
    EXPECT_EQ(files[1], job + "_ceiling.mtl");
    EXPECT_EQ(files[2], job + "_ceiling.obj");
    EXPECT_EQ(files[3], job + "_roof.tif");
    const std::string xml = ReadWhole(home / "Render/" + files[0]);
    EXPECT_NE(xml.find("pictureExtent=\"" + std::to_string(viewSize.x) + "," + std::to_string(viewSize.y) + "\""),
              std::string::npos);

    // Waits for up to 30 seconds. The program writes under another name and renames at the end, so
    // once the file exists it is complete.
    for (int i = 0; i < 3000 && !Exists(home / "started.txt"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string started = ReadWhole(home / "started.txt");
    // The first line is the argument count: the program's own name and the job make 2. Searching
    // from index 2 skips the line break at index 1, so with a ten-digit job the break is found at
    // 12 and the first 13 characters are compared.
    EXPECT_EQ(started.substr(0, started.find('\n', 2) + 1), "2\n" + job + "\n");
    // The dialog says that the render started and where its photo will appear.
    EXPECT_EQ(Status(), "已开始渲染 " + job + "\n照片将在 " + home / "Render/");
}

// Whatever stops the job is told in a box and on the status line, and nothing is started.
struct SFailure {
    const char* name;
    bool program;          // the render program is installed
    const char* renderAt;  // what stands at Render: "folder", "file" or "link"
    const char* reason;    // in the box's second line
};

class FineRenderFailureTest : public RenderButtonsTest, public ::testing::WithParamInterface<SFailure> {};

TEST_P(FineRenderFailureTest, ShowsTheRenderErrorAndStartsNothing)
{
    const SFailure& c = GetParam();
    CTempHome outside;
    MakePacks(true, true);
    if (c.program)
        InstallProgram();
    WriteWhole(home / "go", "");
    // Named without a final slash, so that rmdir and symlink act on the entry itself and not on
    // what it points to.
    const std::string render = home / "Render";
    if (std::string(c.renderAt) != "folder") {
        ASSERT_EQ(rmdir(render.c_str()), 0);
        if (std::string(c.renderAt) == "file")
            WriteWhole(render, "a file");
        else
            ASSERT_EQ(symlink(outside.Path().c_str(), render.c_str()), 0);
    }
    CMessageBoxRecorder boxes;
    Press(IDC_FINE_RENDER);
    ASSERT_EQ(boxes.texts.size(), 1u);
    const std::string headline = "精细渲染出错！\n";
    EXPECT_EQ(boxes.texts[0].substr(0, headline.size()), headline);
    // The headline is fixed while the reason varies, so the reason is searched for as a part of
    // the text.
    EXPECT_NE(boxes.texts[0].find(c.reason), std::string::npos) << boxes.texts[0];
    EXPECT_TRUE(boxes.styles[0] & wxICON_EXCLAMATION);
    EXPECT_EQ(Status(), "精细渲染出错！");
    EXPECT_TRUE(FolderNames(outside.Path()).empty());
    // The "go" file already exists, so a program started by mistake would record itself at once;
    // the pause gives it time to do so before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(Exists(home / "started.txt"));
}

INSTANTIATE_TEST_SUITE_P(Failures, FineRenderFailureTest,
                         ::testing::Values(SFailure{"NoProgram", false, "folder", "RenderHost"},
                                           SFailure{"RenderIsAFile", true, "file", "not a folder"},
                                           SFailure{"RenderIsALink", true, "link", "link"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderButtonsTest, KerkytheaTellsWhereItWroteOrWhyItCouldNot)
{
    CMessageBoxRecorder boxes;
    Press(IDC_KERKYTHEA);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(Status(), "已写入 Kerkythea 文件\n" + home / "Render2/1.xml");

    CTempHome outside;
    // The file of the first press is removed because rmdir needs an empty folder; the link then
    // takes the folder's place.
    ASSERT_EQ(unlink((home / "Render2/1.xml").c_str()), 0);
    ASSERT_EQ(rmdir((home / "Render2").c_str()), 0);
    ASSERT_EQ(symlink(outside.Path().c_str(), (home / "Render2").c_str()), 0);
    Press(IDC_KERKYTHEA);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0].substr(0, boxes.texts[0].find('\n')), "Kerkythea 文件写入出错！");
    EXPECT_NE(boxes.texts[0].find("link"), std::string::npos) << boxes.texts[0];
    EXPECT_EQ(Status(), "Kerkythea 文件写入出错！");
    EXPECT_TRUE(FolderNames(outside.Path()).empty());
}

TEST_F(RenderButtonsTest, KerkytheaWritesTheSettingsFileAndShowsNothing)
{
    CMessageBoxRecorder boxes;
    Press(IDC_KERKYTHEA);
    // The second press finds the file of the first one and must replace it without a question or
    // an error.
    Press(IDC_KERKYTHEA);
    EXPECT_TRUE(boxes.texts.empty());
    const SResource header = ReadOwnResource("HTML", 108), footer = ReadOwnResource("HTML", 109);
    ASSERT_TRUE(header && footer);
    EXPECT_EQ(ReadWhole(KerkytheaFilePath(home / "Render2/")),
              std::string(reinterpret_cast<const char*>(header.data), header.size) +
                  std::string(reinterpret_cast<const char*>(footer.data), footer.size));
    EXPECT_EQ(FolderNames(home / "Render2"), std::vector<std::string>{"1.xml"});
}

}  // namespace
