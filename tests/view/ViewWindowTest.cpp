// The 3D view window under Xvfb: a real CSolidWnd in a plain frame, drawn by the engine's
// Burning's Video driver into offscreen frames, driven by real X input where it matters.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include "CCeilingSceneNode.h"
#include "CEngineDevice.h"
#include "CFacilityType.h"
#include "CFloor.h"
#include "CSolidDesign.h"
#include "CSolidLight.h"
#include "SDisplayPrefs.h"
#include "SViewState.h"
#include "ViewTestSupport.h"

using irr::core::vector3df;

namespace {

// Each test gets its own design, frame and started engine. The frame is built on the design by
// reference, so the design has to outlive it.
class ViewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        design = DefaultRoom();
        // A fatal failure here skips the test body but still runs TearDown, which then meets a
        // null frame. Tests can therefore use TopDesign() unchecked.
        ASSERT_TRUE(design && design->TopDesign());
        frame = new CViewFrame(*design, wxSize(640, 480));
        // An ASSERT inside a helper leaves just that helper; the wrapper makes SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(ShowAndStart(*frame));
    }
    void TearDown() override {
        // Null when SetUp stopped early or when a test destroyed the frame itself and cleared the
        // pointer.
        if (frame) frame->Destroy();
        // wx puts off deleting a top-level window until idle time. The pump lets that happen
        // before the design the frame refers to is freed.
        Pump(50);
        design.reset();
    }
    // Tests think in client coordinates of the view, while the X server takes screen coordinates.
    wxPoint Screen(int x, int y) const { return frame->view->ClientToScreen(wxPoint(x, y)); }
    CSolidWnd& View() const { return *frame->view; }
    // Hands the key straight to the view's handler, so it needs no keyboard focus and has been
    // dealt with by the time the call returns. Tests check the result without pumping.
    void Key(int code, bool control = false) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetControlDown(control);
        key.SetEventObject(&View());
        View().GetEventHandler()->ProcessEvent(key);
    }

    std::unique_ptr<CSolidDesign> design;
    // A plain pointer, since wx deletes the window itself after Destroy().
    CViewFrame* frame = nullptr;
};

// The display preferences are the process's: a test that changes them puts them back.
struct CPrefsKept {
    // The copy is taken where the guard is declared, so declare it before the first change to a
    // preference.
    SDisplayPrefs saved = CurrentDisplayPrefs();
    // Runs on an early return from a failed ASSERT too, so the next test does not inherit the
    // change.
    ~CPrefsKept() { CurrentDisplayPrefs() = saved; }
};

// Real input through xdotool, as a user's pointer and keyboard would give it.
void XDoTool(const std::string& arguments) {
    // A failure is fatal to this helper alone: the calling test is marked as failed but goes on to
    // its next line.
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

}  // namespace

TEST_F(ViewWindow, FirstFrameShowsTheCeilingFromBelow) {
    // SetUp has waited for the first presented frame, so there is a picture to read without
    // pumping.
    const wxImage first = View().LastFrame();
    ASSERT_TRUE(first.IsOk());
    KeepPicture(first, "first-frame");
    EXPECT_EQ(first.GetSize(), View().GetClientSize());
    // The ceiling fills the middle of the picture in its painted blue-grey (0x555599).
    const wxSize size = first.GetSize();
    // wxImage keeps three bytes per pixel, red, green, blue, row by row. At 640 x 480 the centre
    // starts at (240 * 640 + 320) * 3 = 461760.
    const unsigned char* centre = first.GetData() + (size.y / 2 * size.x + size.x / 2) * 3;
    // The painted colour has blue 153 and red 85, a gap of 68. Asking for 30 leaves room for what
    // the lighting does to it.
    EXPECT_GT(int(centre[2]), int(centre[0]) + 30);
    EXPECT_LT(int(centre[0]), 160);
}

TEST_F(ViewWindow, GlobeDragWithRealMouseEventsTurnsTheRoom) {
    const wxImage before = View().LastFrame();
    XMoveTo(Screen(320, 240));
    Pump(50);
    XButton(1, true);
    // X events arrive asynchronously; moving before the press has been handled would not be part
    // of the drag.
    ASSERT_TRUE(PumpUntil([&] { return View().Globe().Rotating(); }));
    // Seven moves from 330 to 450, each pumped so that the view can follow the path instead of one
    // jump.
    for (int x = 330; x <= 450; x += 20) {
        XMoveTo(Screen(x, 260));
        Pump(20);
    }
    XButton(1, false);
    ASSERT_TRUE(PumpUntil([&] { return !View().Globe().Rotating(); }));
    // W is the cosine of half the turned angle and is 1 for no turn. Below 0.999 means more than
    // about 5 degrees, and reading it from the base rotation shows that the release kept the turn.
    EXPECT_LT(View().Globe().BaseRotation().W, 0.999f);
    EXPECT_GT(DifferentPixels(before, View().LastFrame()), 1000);
}

TEST_F(ViewWindow, DragLeavingTheViewEndsTheRotation) {
    XMoveTo(Screen(320, 240));
    Pump(50);
    XButton(1, true);
    ASSERT_TRUE(PumpUntil([&] { return View().Globe().Rotating(); }));
    XMoveTo(Screen(420, 240));
    ASSERT_TRUE(PumpUntil([&] { return View().Globe().CurrentRotation().W < 0.999f; }));
    // Read after the move inside the view has taken effect and before the pointer leaves, as this
    // is the value that has to be kept.
    const float reached = View().Globe().CurrentRotation().W;
    XMoveTo(Screen(700, 240));  // beyond the right edge of the 640-pixel view
    ASSERT_TRUE(PumpUntil([&] { return !View().Globe().Rotating(); }));
    // Leaving ends the drag with the last rotation reached inside; the position outside adds
    // nothing to it.
    EXPECT_FLOAT_EQ(View().Globe().BaseRotation().W, reached);
    // The button is still down on the X server, whose state outlives this fixture. Without the
    // release the next test would begin with it pressed.
    XButton(1, false);
    Pump(50);
}

TEST_F(ViewWindow, WheelStepMovesTheCameraFiftyNearer) {
    // The plain wheel's steps of 50 are the setting's "off".
    CPrefsKept kept;
    CurrentDisplayPrefs().proportionalZoom = false;
    const wxImage before = View().LastFrame();
    // The camera looks up at the ceiling from below, so coming nearer makes Y larger and a forward
    // step adds 50.
    const float y = View().OrbitCamera()->getPosition().Y;
    XMoveTo(Screen(320, 240));
    Pump(50);
    XWheel(true);
    ASSERT_TRUE(PumpUntil([&] { return View().OrbitCamera()->getPosition().Y != y; }));
    EXPECT_FLOAT_EQ(View().OrbitCamera()->getPosition().Y, y + 50);
    EXPECT_GT(DifferentPixels(before, View().LastFrame()), 100);
    XWheel(false);
    ASSERT_TRUE(PumpUntil([&] { return View().OrbitCamera()->getPosition().Y == y; }));
}

TEST_F(ViewWindow, ResizeRestartsWithTheViewStateKept) {
    frame->owner.lastViewingMode = 2;
    XMoveTo(Screen(320, 240));
    Pump(50);
    XButton(1, true);
    ASSERT_TRUE(PumpUntil([&] { return View().Globe().Rotating(); }));
    XMoveTo(Screen(400, 300));
    Pump(50);
    XButton(1, false);
    ASSERT_TRUE(PumpUntil([&] { return !View().Globe().Rotating(); }));
    XWheel(true);
    ASSERT_TRUE(PumpUntil([&] { return View().OrbitCamera()->getPosition().Y > -1e9f; }));
    // Gives the wheel step time to arrive, because the rotation and position read next are what
    // the restart must bring back.
    Pump(100);
    const irr::core::quaternion rotation = View().Globe().CurrentRotation();
    const vector3df camera = View().OrbitCamera()->getPosition();
    irr::IrrlichtDevice* device = CEngineDevice::Instance().Device();

    frame->SetClientSize(800, 520);
    // The window takes its new size first. A frame of that size, awaited next, shows that the
    // restarted engine has drawn.
    ASSERT_TRUE(PumpUntil([&] { return View().GetSize() == wxSize(800, 520); }));
    ASSERT_TRUE(PumpUntil([&] { return View().LastFrame().GetSize() == View().GetClientSize(); }));
    KeepPicture(View().LastFrame(), "after-resize");
    EXPECT_EQ(CEngineDevice::Instance().Device(), device);  // the device stays, the scene is new
    EXPECT_FLOAT_EQ(View().Globe().CurrentRotation().X, rotation.X);
    EXPECT_FLOAT_EQ(View().Globe().CurrentRotation().W, rotation.W);
    EXPECT_FLOAT_EQ(View().OrbitCamera()->getPosition().Y, camera.Y);
    // The kept state hangs on the design, which stays while the scene is replaced.
    ASSERT_TRUE(design->viewState);
    EXPECT_EQ(design->viewState->workMode, 2);
}

TEST_F(ViewWindow, WalkStateSurvivesARestart) {
    // The owner's modes are plain fields that the test sets by hand, so that owner and view agree
    // when the engine restarts.
    frame->owner.workMode = 3;
    frame->owner.lastViewingMode = 3;
    View().SetWorkMode(3);
    // Should an exit question come up, the hook answers it; a real modal box would wait for a user
    // and hang the test.
    CAnswerHook hook(wxID_NO);
    wxKeyEvent up(wxEVT_KEY_DOWN);
    up.m_keyCode = WXK_UP;
    up.SetEventObject(&View());
    View().GetEventHandler()->ProcessEvent(up);
    wxKeyEvent right(wxEVT_KEY_DOWN);
    right.m_keyCode = WXK_RIGHT;
    right.SetEventObject(&View());
    View().GetEventHandler()->ProcessEvent(right);
    // One step forward and one turn have moved the walk state off its start values, so a restart
    // that merely reset it would be noticed.
    const vector3df eye = View().Walk().eye;
    const double yaw = View().Walk().yaw;
    // One press of the right arrow turns the eye by 3 degrees from a start yaw of 0.
    EXPECT_EQ(yaw, 3);
    frame->Restart();
    EXPECT_EQ(View().WorkMode(), 3);
    EXPECT_EQ(View().Walk().yaw, yaw);
    EXPECT_FLOAT_EQ(View().Walk().eye.X, eye.X);
    EXPECT_FLOAT_EQ(View().Walk().eye.Z, eye.Z);
    EXPECT_EQ(View().SceneManager()->getActiveCamera(), View().WalkCameraNode());
    View().SetWorkModeValue(1);
}

TEST_F(ViewWindow, LetterKeyInFirstPersonAsksTheExitQuestion) {
    frame->owner.workMode = 3;
    frame->owner.lastViewingMode = 3;
    View().SetWorkMode(3);
    {
        // A modifier on its own begins a shortcut (Ctrl+Z) and asks nothing.
        CAnswerHook no(wxID_NO);
        for (int code : {WXK_CONTROL, WXK_SHIFT, WXK_ALT}) {
            wxKeyEvent key(wxEVT_KEY_DOWN);
            key.m_keyCode = code;
            key.SetEventObject(&View());
            View().GetEventHandler()->ProcessEvent(key);
        }
        EXPECT_TRUE(no.messages.empty());
        EXPECT_EQ(View().WorkMode(), 3);
    }
    {
        // Every block has its own hook, unregistered at the closing brace, so this question gets
        // No and the one in the next block gets Yes.
        CAnswerHook no(wxID_NO);
        wxKeyEvent key(wxEVT_KEY_DOWN);
        // E has no part in walking. W, A, S and D would move or turn the eye instead of asking.
        key.m_keyCode = 'E';
        key.SetEventObject(&View());
        View().GetEventHandler()->ProcessEvent(key);
        // The question is asked and answered while the key is being processed, so it is already
        // recorded here. The size is asserted first because the lines below index the vectors.
        ASSERT_EQ(no.messages.size(), 1u);
        EXPECT_EQ(no.messages[0], wxString::FromUTF8("要退出查看模式并切换到设计模式吗？"));
        EXPECT_EQ(no.captions[0], wxString());
        // No: back to walking, the mouse captured again.
        EXPECT_EQ(View().WorkMode(), 3);
        EXPECT_TRUE(View().HasCapture());
        EXPECT_EQ(frame->owner.switchedToDesign, 0);
    }
    {
        CAnswerHook yes(wxID_YES);
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = 'Q';
        key.SetEventObject(&View());
        View().GetEventHandler()->ProcessEvent(key);
        ASSERT_EQ(yes.messages.size(), 1u);
        // Yes: design mode, still seen through the walk camera.
        EXPECT_EQ(View().WorkMode(), 1);
        // Counts the calls to the owner: none after No, exactly one after Yes.
        EXPECT_EQ(frame->owner.switchedToDesign, 1);
        EXPECT_FALSE(View().HasCapture());
        EXPECT_EQ(View().SceneManager()->getActiveCamera(), View().WalkCameraNode());
    }
}

TEST_F(ViewWindow, ArrowKeysDoNotAsk) {
    View().SetWorkMode(3);
    CAnswerHook hook(wxID_NO);
    // The keys come in opposite pairs, so the turns of -3 and +3 degrees cancel out.
    for (int code : {WXK_UP, WXK_DOWN, WXK_LEFT, WXK_RIGHT}) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetEventObject(&View());
        View().GetEventHandler()->ProcessEvent(key);
    }
    EXPECT_TRUE(hook.messages.empty());
    EXPECT_EQ(View().Walk().yaw, 0);  // left then right
    View().SetWorkModeValue(1);
}

TEST_F(ViewWindow, PaintingWhileStoppedDrawsNothing) {
    View().StopEngine();
    EXPECT_FALSE(View().EngineStarted());
    // Read after the stop, so that any frame counted from here on was drawn by a stopped engine.
    const unsigned rendered = View().RenderedFrames();
    View().DrawFrame();
    View().Refresh();
    // DrawFrame() is the direct way to a picture, Refresh() with Update() the way through a paint
    // event; both must leave the counter alone.
    View().Update();
    Pump(50);
    EXPECT_EQ(View().RenderedFrames(), rendered);
}

TEST_F(ViewWindow, ManyRestartsKeepOneDevice) {
    // A device per start would leak one X connection each and fail near the 255th.
    frame->SetClientSize(160, 120);  // small frames: the restarts are what is measured here
    ASSERT_TRUE(PumpUntil([&] { return View().GetSize() == wxSize(160, 120); }));
    irr::IrrlichtDevice* device = CEngineDevice::Instance().Device();
    // 300 rounds go well past the point where one leaked connection per start would run out.
    for (int i = 0; i < 300; ++i) frame->Restart();
    EXPECT_EQ(CEngineDevice::Instance().Device(), device);
    View().DrawFrame();
    EXPECT_TRUE(View().LastFrame().IsOk());
}

TEST_F(ViewWindow, LightingModelDecidesWhichLightsShine) {
    // Calling front() on an empty vector is undefined, so both sets are checked first.
    ASSERT_FALSE(design->lights.empty());
    ASSERT_FALSE(design->defaultLights.empty());
    CSolidLight& user = *design->lights.front();
    CSolidLight& simple = *design->defaultLights.front();
    ASSERT_TRUE(user.lightNode && simple.lightNode);
    // The cases go simple, user, simple again, so the switch is tried in both directions on the
    // same scene.
    struct Case {
        bool simpleLighting;
        bool userShines, simpleShines;
    } cases[] = {{true, false, true}, {false, true, false}, {true, false, true}};
    for (const Case& c : cases) {
        CurrentDisplayPrefs().simpleLighting = c.simpleLighting;
        // Setting the preference does not reach the light nodes by itself; this call passes it on
        // to the running scene.
        View().ApplyDisplayPrefs(true);
        EXPECT_EQ(user.lightNode->isVisible(), c.userShines) << c.simpleLighting;
        EXPECT_EQ(simple.lightNode->isVisible(), c.simpleShines) << c.simpleLighting;
        // The dark set's markers are hidden, so its lights cannot be picked or dragged.
        if (!c.userShines && user.markerNode) {
            EXPECT_FALSE(user.markerNode->isVisible());
        }
    }
}

TEST_F(ViewWindow, HidingTheWholeRoomLeavesTheCeiling) {
    const wxImage whole = View().LastFrame();
    View().ShowWholeRoomParts(false, true);
    // LastFrame() returns the picture drawn last, so hiding the parts shows in it only after a new
    // draw.
    View().DrawFrame();
    for (const auto& wall : design->walls) {
        // A wall or floor may have no scene node, in which case there is nothing to check.
        if (wall->node) {
            EXPECT_FALSE(wall->node->isVisible());
        }
    }
    if (design->floor && design->floor->node) {
        EXPECT_FALSE(design->floor->node->isVisible());
    }
    for (const auto& light : design->lights) EXPECT_FALSE(light->markerVisible);
    EXPECT_TRUE(design->TopDesign()->ceilingNode->isVisible());
    KeepPicture(View().LastFrame(), "ceiling-only");
    EXPECT_GT(DifferentPixels(whole, View().LastFrame()), 1000);  // the walls are gone from the picture
    View().ShowWholeRoomParts(true, true);
    for (const auto& light : design->lights) EXPECT_TRUE(light->markerVisible);
}

TEST_F(ViewWindow, DesignModeKeepsTheCameraOfTheLastViewingMode) {
    frame->owner.workMode = 1;
    frame->owner.lastViewingMode = 3;
    View().StopEngine();
    // The first argument is the work mode and the second the last viewing mode: 3 selects the walk
    // camera, 2 the orbit camera.
    View().StartEngine(1, 3, true);
    EXPECT_EQ(View().WorkMode(), 1);
    EXPECT_EQ(View().SceneManager()->getActiveCamera(), View().WalkCameraNode());
    EXPECT_FALSE(View().HasCapture());  // design mode does not take the mouse
    View().StopEngine();
    // The owner still says 3 here, so it is the argument that decides the camera.
    View().StartEngine(1, 2, true);
    EXPECT_EQ(View().SceneManager()->getActiveCamera(), View().OrbitCamera());
}

TEST_F(ViewWindow, VividColoursTakeEffectOnTheNextFrame) {
    const wxImage plain = View().LastFrame();
    CurrentDisplayPrefs().gammaCorrection = true;
    View().DrawFrame();
    const wxImage vivid = View().LastFrame();
    // Put back by hand as soon as the frame is taken, before any check.
    CurrentDisplayPrefs().gammaCorrection = false;
    // Textures read as sRGB come out darker in their mid tones.
    const wxSize size = plain.GetSize();
    const long centre = (size.y / 2 * size.x + size.x / 2) * 3;
    // Compares the red byte of the centre pixel. As an example of the curve, an sRGB value of 128
    // is about 55 in linear light.
    EXPECT_LT(int(vivid.GetData()[centre]), int(plain.GetData()[centre]));
    // The whole picture has to change, not a detail: at 640 x 480 more than 153600 pixels.
    EXPECT_GT(DifferentPixels(plain, vivid), size.x * size.y / 2);
}

TEST_F(ViewWindow, MouseLookTurnsTheEyeAndRecentresTheCursor) {
    frame->owner.workMode = 3;
    frame->owner.lastViewingMode = 3;
    View().SetWorkMode(3);
    ASSERT_TRUE(View().HasCapture());
    const wxSize size = View().GetClientSize();
    // Lets mouse events left over from entering the mode pass before the yaw is taken as the
    // starting point.
    Pump(100);
    const double yaw = View().Walk().yaw;
    // 50 pixels right of the centre turn the eye by 5 degrees, 30 below it pitch it by 2.
    XMoveTo(Screen(size.x / 2 + 50, size.y / 2 + 30));
    ASSERT_TRUE(PumpUntil([&] { return View().Walk().yaw != yaw; }));
    EXPECT_NEAR(View().Walk().yaw, yaw + 5, 1e-9);
    // Up and down turns more slowly than sideways: 50 pixels / 10 = 5 degrees of yaw, but 30 / 15
    // = 2 degrees of pitch.
    EXPECT_NEAR(View().Walk().pitch, 2, 1e-9);
    // The cursor went back to the centre, so the next move is measured from there again.
    EXPECT_TRUE(PumpUntil([&] { return wxGetMousePosition() == Screen(size.x / 2, size.y / 2); }));
    CAnswerHook hook(wxID_YES);
    View().RaiseExitPrompt();
    EXPECT_EQ(View().WorkMode(), 1);
}

TEST_F(ViewWindow, RestartKeepsTheEngineCachesUntilTheViewGoes) {
    ASSERT_TRUE(design->floor && design->floor->model);
    // The model belongs to the design, so its texture pointer can still be read after the view is
    // gone.
    CFacilityModel& tile = *design->floor->model;
    // A start on empty caches, seen through the walk camera: the floor and the walls are in the
    // picture.
    frame->owner.workMode = 1;
    frame->owner.lastViewingMode = 3;
    View().StopEngine();
    // Emptied between stop and start, so that the texture found afterwards was made by this start
    // and not left by SetUp.
    View().Engine().ReleaseEngineCaches();
    EXPECT_EQ(tile.engineTexture, nullptr);
    View().StartEngine(1, 3, true);
    irr::video::ITexture* const texture = tile.engineTexture;
    ASSERT_NE(texture, nullptr);
    irr::video::IVideoDriver* const driver = View().VideoDriver();
    const irr::u32 textures = driver->getTextureCount();
    const wxImage before = View().LastFrame();
    KeepPicture(before, "before-restart");

    frame->Restart();
    // The new scene takes the same texture again, the device holds nothing twice, and the
    // picture is the one before.
    EXPECT_EQ(tile.engineTexture, texture);
    ASSERT_TRUE(design->floor->node);
    // The model's cached pointer and the one the new node draws with are separate, so both are
    // compared.
    EXPECT_EQ(design->floor->node->getMaterial(0).getTexture(0), texture);
    EXPECT_EQ(driver->getTextureCount(), textures);
    KeepPicture(View().LastFrame(), "after-restart");
    EXPECT_EQ(DifferentPixels(before, View().LastFrame()), 0);

    // The view takes the caches with it.
    frame->Destroy();
    // Keeps TearDown from destroying the frame a second time.
    frame = nullptr;
    Pump(50);
    EXPECT_EQ(tile.engineTexture, nullptr);
    // The driver belongs to the shared device, not to the view, so it can still be asked once the
    // frame has been deleted.
    EXPECT_EQ(driver->getTextureCount(), 0u);
}

TEST_F(ViewWindow, RestartKeepsTheCeilingTextureWhileItsImageStays) {
    CRoofDesign& top = *design->TopDesign();
    auto* node = dynamic_cast<CCeilingSceneNode*>(top.ceilingNode);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->getMaterial(0).getTexture(0), nullptr);
    // A copy, because the restart replaces the node it comes from. The name tells whether a
    // texture was kept or loaded anew.
    const std::string name = node->Texture().Name();
    const wxImage before = View().LastFrame();

    frame->Restart();
    // The node fetched earlier went with the old scene; using it after a restart would read freed
    // memory, so it is looked up again.
    node = dynamic_cast<CCeilingSceneNode*>(top.ceilingNode);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Texture().Name(), name);  // taken up, not loaded again
    EXPECT_EQ(node->getMaterial(0).getTexture(0), node->Texture().Texture());
    EXPECT_EQ(DifferentPixels(before, View().LastFrame()), 0);

    // An image changed while the engine was stopped is loaded anew, and it shows.
    View().StopEngine();
    for (int y = 0; y < top.roofImage.Height(); ++y)
        for (int x = 0; x < top.roofImage.Width(); ++x) {
            // The mask keeps the top byte and makes the rest pure green: 0xFF555599 becomes
            // 0xFF00FF00. Green is the middle of the three colour bytes, so red and blue could be
            // swapped without changing the result.
            uint32_t* pixel = top.roofImage.Pixel(x, y);
            *pixel = (*pixel & 0xFF000000u) | 0x0000FF00u;
        }
    View().StartEngine(2, 2, true);
    node = dynamic_cast<CCeilingSceneNode*>(top.ceilingNode);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->Texture().Name(), name);
    const wxImage green = View().LastFrame();
    ASSERT_TRUE(green.IsOk());
    const wxSize size = green.GetSize();
    const unsigned char* centre = green.GetData() + (size.y / 2 * size.x + size.x / 2) * 3;
    // Green must lead both other channels, which the painted blue-grey could not do.
    EXPECT_GT(int(centre[1]), int(centre[0]) + 30);
    EXPECT_GT(int(centre[1]), int(centre[2]) + 30);
}

TEST_F(ViewWindow, EveryNewPictureIsPresented) {
    Pump(50);
    const wxImage first = View().LastFrame();
    // Compares the frame the engine drew offscreen with the pixels read back from the X server, so
    // a picture drawn but never presented is caught.
    EXPECT_EQ(DifferentPixels(first, ShownPicture(View())), 0);
    // A paint without a new picture shows the same one again.
    View().Refresh(false);
    View().Update();
    EXPECT_EQ(DifferentPixels(first, ShownPicture(View())), 0);
    // The wheel brings the room nearer: the new picture is the one shown.
    ASSERT_TRUE(View().Engine().Zoom(120));
    View().DrawFrame();
    Pump(50);
    const wxImage nearer = View().LastFrame();
    // Fatal, because if the two pictures were alike the last check would also pass with the old
    // one still on the screen.
    ASSERT_GT(DifferentPixels(first, nearer), 1000);
    EXPECT_EQ(DifferentPixels(nearer, ShownPicture(View())), 0);
}

TEST_F(ViewWindow, WasdWalkAndTurnLikeTheArrows) {
    frame->owner.workMode = 3;
    frame->owner.lastViewingMode = 3;
    View().SetWorkMode(3);
    CAnswerHook hook(wxID_NO);
    const vector3df start = View().Walk().eye;
    Key('W');
    // At yaw 0 the eye looks along +z, so one step adds its full 60 to Z.
    EXPECT_NEAR(View().Walk().eye.Z, start.Z + 60, 1e-3);
    Key('S');
    EXPECT_NEAR(View().Walk().eye.Z, start.Z, 1e-3);
    Key('D');
    EXPECT_EQ(View().Walk().yaw, 3);
    Key('A');
    EXPECT_EQ(View().Walk().yaw, 0);
    EXPECT_TRUE(hook.messages.empty());
    // Home: the start eye and direction again, whatever was walked and looked.
    for (int i = 0; i < 5; ++i) Key('W');
    Key(WXK_RIGHT);
    Key(WXK_HOME);
    // Compared exactly: Home sets the start values again and does not walk back the five steps of
    // 60, which could leave rounding errors.
    EXPECT_EQ(View().Walk().eye, start);
    EXPECT_EQ(View().Walk().yaw, 0);
    EXPECT_TRUE(hook.messages.empty());
    View().SetWorkModeValue(1);
}

TEST_F(ViewWindow, WalkingStopsBeforeTheWallUnlessWalkingThroughIsOn) {
    CPrefsKept kept;
    frame->owner.workMode = 3;
    frame->owner.lastViewingMode = 3;
    View().SetWorkMode(3);
    CAnswerHook hook(wxID_NO);
    // The room is 3000 deep; the eye starts over its middle looking along +z.
    for (int i = 0; i < 40; ++i) Key(WXK_UP);
    // 40 steps of 60 would lead from 1500 to 3900. The eye stops 150 before the wall, at 2850,
    // which is 22.5 steps away, so the last step is cut short.
    EXPECT_NEAR(View().Walk().eye.Z, 3000 - 150, 1e-2);
    CurrentDisplayPrefs().walkThroughWalls = true;
    Key(WXK_UP);
    // With the setting on the next key takes a full step, from 2850 to 2910; no restart is needed
    // for it.
    EXPECT_NEAR(View().Walk().eye.Z, 3000 - 150 + 60, 1e-2);
    View().SetWorkModeValue(1);
}

TEST_F(ViewWindow, HomeAfterRealDragPanAndWheelGivesTheStartFrameBack) {
    const wxImage start = View().LastFrame();
    // Gives a view position as the "x y" screen text that xdotool expects.
    const auto at = [&](int x, int y) {
        const wxPoint p = Screen(x, y);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    };
    // Each step is given time, as a hand would: the view sees every move.
    const auto drag = [&](int button, std::initializer_list<std::pair<int, int>> path) {
        XDoTool("mousemove " + at(320, 240));
        Pump(50);
        XDoTool("mousedown " + std::to_string(button));
        Pump(50);
        for (const auto& p : path) {
            XDoTool("mousemove " + at(p.first, p.second));
            Pump(30);
        }
        XDoTool("mouseup " + std::to_string(button));
        Pump(50);
    };
    drag(1, {{360, 260}, {420, 300}});
    // Waits for the release as well as the turn, so the pan does not begin while the globe is
    // still rotating.
    ASSERT_TRUE(PumpUntil([&] { return !View().Globe().Rotating() && View().Globe().BaseRotation().W < 0.999f; }));
    // Taken after the turn, so the wait below sees just what the pan and the wheel change: X for
    // the pan, Y for the wheel.
    const vector3df camera = View().OrbitCamera()->getPosition();
    drag(2, {{300, 200}, {260, 180}});
    // X reports the wheel as buttons; 4 is one step forward.
    XDoTool("click 4");
    ASSERT_TRUE(PumpUntil([&] {
        const vector3df now = View().OrbitCamera()->getPosition();
        return !View().Engine().Panning() && now.X != camera.X && now.Y != camera.Y;
    }));
    Pump(50);
    KeepPicture(View().LastFrame(), "turned-panned-zoomed");
    EXPECT_GT(DifferentPixels(start, View().LastFrame()), 1000);
    XDoTool("key Home");
    // A difference of zero means that rotation, pan and zoom were all undone; a remainder of any
    // of them would show in the picture.
    ASSERT_TRUE(PumpUntil([&] { return DifferentPixels(start, View().LastFrame()) == 0; }));
    EXPECT_EQ(View().Globe().CurrentRotation(), irr::core::quaternion(0, 0, 0, 1));
}

TEST_F(ViewWindow, NumberKeysGiveTheFrontAndSideViewsAndOneTheStartView) {
    const wxImage start = View().LastFrame();
    Key('2');
    KeepPicture(View().LastFrame(), "front-view");
    // The key draws its view before returning, so the last frame is already the front view.
    const wxImage front = View().LastFrame();
    EXPECT_GT(DifferentPixels(start, front), 1000);
    Key('3');
    KeepPicture(View().LastFrame(), "side-view");
    EXPECT_GT(DifferentPixels(front, View().LastFrame()), 1000);
    Key('1');
    EXPECT_EQ(DifferentPixels(start, View().LastFrame()), 0);
}

TEST_F(ViewWindow, CtrlWheelMovesATenthAndPanStopsBeforeTheRoomIsLost) {
    CPrefsKept kept;
    // Off, so that the wheel without Ctrl moves by the fixed 50 counted on below.
    CurrentDisplayPrefs().proportionalZoom = false;
    const auto send = [&](wxEventType type, int x, int y, int rotation = 0, bool control = false) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.m_wheelRotation = rotation;
        // A rotation of 120 with a delta of 120 is one wheel step, forward when positive and back
        // when negative.
        event.m_wheelDelta = 120;
        event.SetControlDown(control);
        event.SetEventObject(&View());
        View().GetEventHandler()->ProcessEvent(event);
    };
    const float y = View().OrbitCamera()->getPosition().Y;
    send(wxEVT_MOUSEWHEEL, 320, 240, 120, true);
    EXPECT_NEAR(View().OrbitCamera()->getPosition().Y, y * 0.9f, 1e-2);
    send(wxEVT_MOUSEWHEEL, 320, 240, -120);
    // The two steps add up in order: first Y is scaled by 0.9, then the step back takes 50 away.
    EXPECT_NEAR(View().OrbitCamera()->getPosition().Y, y * 0.9f - 50, 1e-2);

    // A middle drag far beyond the view: the ceiling's centre stays within the room's reach
    // (half the 4200 room plus 300) of the view's axis.
    send(wxEVT_MIDDLE_DOWN, 320, 240);
    EXPECT_TRUE(View().Engine().Panning());
    send(wxEVT_MOTION, 5000, -4000);
    const vector3df panned = View().OrbitCamera()->getPosition();
    // The limit is 4200 / 2 + 300 = 2400. Dragging right moves the camera to negative X and
    // dragging up to positive Z, and both directions stop at the same distance.
    EXPECT_FLOAT_EQ(panned.X, -2400);
    EXPECT_FLOAT_EQ(panned.Z, 2400);
    // The target moves along with the camera, so a pan shifts the view without tilting it.
    EXPECT_FLOAT_EQ(View().OrbitCamera()->getTarget().X, -2400);
    // The release comes from outside the view and must still end the pan and give the mouse back.
    send(wxEVT_MIDDLE_UP, 5000, -4000);
    EXPECT_FALSE(View().Engine().Panning());
    EXPECT_FALSE(View().HasCapture());
}
