// The view window's context menu through the menu seam (what each pick shows, gray items, the
// guard against a second menu, a chosen command) and the picture export through the file and
// message seams (the file holds the shown frame, a name without extension gets ".bmp", an
// existing file is replaced only after Yes, ".png" writes PNG). Under Xvfb with Burning's Video.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include "CCandyType.h"
#include "CCatalog.h"
#include "CSolidDesign.h"
#include "ContextMenu134.h"
#include "ModalSeam.h"
#include "ModuleState.h"
#include "RoofImagePainter.h"
#include "SDisplayPrefs.h"
#include "ViewPictureExport.h"
#include "ViewTestSupport.h"

namespace {

// Holds copies of an item's text and state, so a test can compare them after Choose has returned
// without touching the wxMenu.
struct SShownItem {
    std::string label;
    bool enabled;
};

// Records each menu it is asked about and chooses the item with the given label (none: dismiss).
class CMenuAnswer : public CPopupMenuHook {
public:
    // Returns the id of the item whose label equals `choose`, or wxID_NONE when no label matches.
    // The enabled state is recorded but not checked, so the id of a gray item is returned too.
    // `items` describes the latest menu, while `shown` counts on over the life of the hook.
    int Choose(wxMenu& menu, const wxPoint&) override {
        ++shown;
        items.clear();
        int id = wxID_NONE;
        for (wxMenuItem* item : menu.GetMenuItems()) {
            items.push_back({item->GetItemLabelText().utf8_string(), item->IsEnabled()});
            if (item->GetItemLabelText().utf8_string() == choose) id = item->GetId();
        }
        // Runs before the id is returned, so the caller is still inside its menu call and a test
        // can try to open a second menu from here. A nested Choose would raise `shown` and refill
        // `items`.
        if (during) during();
        return id;
    }
    std::string choose;
    std::function<void()> during;
    int shown = 0;
    std::vector<SShownItem> items;
};

// RotateHost is a free function with no fixture to reach, so it logs into this global, which SetUp
// clears for each test.
std::vector<std::string> g_calls;
void RotateHost(int key, int degrees) {
    g_calls.push_back("RotateHost " + std::to_string(key) + " " + std::to_string(degrees));
}

// Answers the save-file dialog with a path (empty: Cancel) and each message box with `answer`.
class CSaveAnswer : public wxModalDialogHook {
public:
    CSaveAnswer() { Register(); }
    ~CSaveAnswer() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            ++fileDialogs;
            wildcard = files->GetWildcard().utf8_string();
            const std::string path = paths.empty() ? std::string() : paths.front();
            if (!paths.empty()) paths.erase(paths.begin());
            if (path.empty()) return wxID_CANCEL;
            files->SetPath(wxString::FromUTF8(path));
            if (filterIndex >= 0) files->SetFilterIndex(filterIndex);
            return wxID_OK;
        }
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            questions.push_back(box->GetMessage().utf8_string());
            return answer;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
    std::vector<std::string> paths;
    int filterIndex = -1;  // the filter the user picks, -1: the dialog's own
    int answer = wxID_NO;
    int fileDialogs = 0;
    std::string wildcard;
    std::vector<std::string> questions;
};

class ViewMenuAndExport : public ::testing::Test {
protected:
    // Builds the catalog entry first, then the design, then the frame that refers to the design;
    // TearDown takes them down in reverse. The lamp type goes to the end of candyTypes because
    // TearDown removes it with pop_back, so a test must not leave further types behind it.
    void SetUp() override {
        TheCatalog().candyTypes.push_back(std::make_unique<CCandyType>(
            301, "lamp", 3, 0, 600, 600, 0, true, false, nullptr, 0, false));
        TheModule().callbacks.rotateHost = RotateHost;
        g_calls.clear();
        design = DefaultRoom();
        ASSERT_TRUE(design && design->TopDesign());
        frame = new CViewFrame(*design, wxSize(480, 360));
        // A failed ASSERT inside ShowAndStart returns only from that function; the wrapper makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(ShowAndStart(*frame));
        // CreateTempFileName makes an actual file to reserve the name. It is removed so that a
        // folder can take the same name, and the slash added at the end lets tests append file
        // names directly.
        folder = wxFileName::CreateTempFileName("sv-export").utf8_string();
        std::remove(folder.c_str());
        wxFileName::Mkdir(wxString::FromUTF8(folder));
        folder += "/";
    }
    void TearDown() override {
        // Destroy only queues a top-level window for deletion. The pump lets the frame's
        // destructor run and stop the engine while the design it refers to still exists; resetting
        // the design first would leave the view with a dangling reference.
        if (frame) frame->Destroy();
        Pump(50);
        design.reset();
        TheModule().callbacks.rotateHost = nullptr;
        TheCatalog().candyTypes.pop_back();
        wxFileName::Rmdir(wxString::FromUTF8(folder), wxPATH_RMDIR_RECURSIVE);
    }
    CSolidWnd& View() const { return *frame->view; }
    // Half of the 480 by 360 client size given in SetUp.
    wxPoint Centre() const { return wxPoint(240, 180); }

    // A lamp on the cell under the view's centre.
    CHost* LampAtCentre() {
        // Pick leaves its result in Hit(), which supplies the lamp's column and row below, so it
        // has to come first.
        EXPECT_TRUE(View().Pick(Centre().x, Centre().y));
        EXPECT_TRUE(View().Hit().ceiling);
        CRoofDesign& top = *design->TopDesign();
        auto host = std::make_unique<CHost>(&top, TheCatalog().FindCandyType(301));
        host->column = View().Hit().ceilingColumn;
        host->row = View().Hit().ceilingRow;
        // The rotate callback reports this key, which is why the log reads "RotateHost 77 270".
        host->key = 77;
        CHost* lamp = top.AddHost(std::move(host));
        // The roof image is repainted over the lamp's rectangle before the frame is drawn, so that
        // the drawn frame includes the lamp.
        RepaintRoofImage(top, lamp->pixelRect);
        View().DrawFrame();
        return lamp;
    }

    std::unique_ptr<CSolidDesign> design;
    CViewFrame* frame = nullptr;
    std::string folder;
};

// Folds label and state into one string so that a whole menu compares in one step: {"灯光设置", false}
// becomes "灯光设置 (gray)".
std::vector<std::string> Labels(const std::vector<SShownItem>& items) {
    std::vector<std::string> labels;
    for (const SShownItem& item : items) labels.push_back(item.label + (item.enabled ? "" : " (gray)"));
    return labels;
}

}  // namespace

TEST_F(ViewMenuAndExport, CeilingWithoutHostShowsNoMenu) {
    CMenuAnswer menu;
    // The count of 0 means the hook was not even asked, so the view gives up before it opens a
    // menu, and it must not be left marked as showing one.
    View().ShowContextMenu(Centre());
    EXPECT_EQ(menu.shown, 0);
    EXPECT_FALSE(View().ContextMenuShowing());
}

TEST_F(ViewMenuAndExport, HostMenuTurnsTheLampOnceEvenWhenAskedTwice) {
    CHost* lamp = LampAtCentre();
    CMenuAnswer menu;
    menu.choose = "右转90度";
    // A second right click while the menu is up shows nothing.
    menu.during = [&] { View().ShowContextMenu(Centre()); };
    View().ShowContextMenu(Centre());
    EXPECT_EQ(menu.shown, 1);
    EXPECT_EQ(Labels(menu.items),
              (std::vector<std::string>{"删除", "左转90度", "右转90度", "灯光设置 (gray)"}));
    // One right turn leaves the lamp at 270. The single logged call shows that the nested request
    // neither turned it again nor reported twice.
    EXPECT_EQ(lamp->rotation, 270);
    EXPECT_EQ(g_calls, std::vector<std::string>{"RotateHost 77 270"});

    // A gray item cannot be chosen.
    menu.during = nullptr;
    // CMenuAnswer hands back the gray item's id all the same, so it is the view that has to ignore
    // it. The menu is shown a second time, but the call log stays at one entry.
    menu.choose = "灯光设置";
    View().ShowContextMenu(Centre());
    EXPECT_EQ(menu.shown, 2);
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(ViewMenuAndExport, LightSetupIsOfferedInProfessionalLightingWithTheWholeRoom) {
    LampAtCentre();
    // The preferences are shared by all tests in the process, and the menu test above expects a
    // gray light item without setting them, so the old value is put back at the end.
    const bool simple = CurrentDisplayPrefs().simpleLighting;
    CurrentDisplayPrefs().simpleLighting = false;
    CMenuAnswer menu;
    View().ShowContextMenu(Centre());
    EXPECT_EQ(Labels(menu.items), (std::vector<std::string>{"删除", "左转90度", "右转90度", "灯光设置"}));
    View().SetShowWholeRoom(false);
    View().ShowContextMenu(Centre());
    EXPECT_EQ(Labels(menu.items), (std::vector<std::string>{"删除", "左转90度", "右转90度", "灯光设置 (gray)"}));
    CurrentDisplayPrefs().simpleLighting = simple;
}

TEST_F(ViewMenuAndExport, PictureFileHoldsTheShownFrame) {
    // Taken before the export as the reference picture; no events are pumped between here and the
    // comparison.
    const wxImage shown = View().LastFrame();
    ASSERT_TRUE(shown.IsOk());
    CSaveAnswer answer;
    answer.paths = {folder + "room"};
    ASSERT_TRUE(ExportViewPicture(View()));
    EXPECT_NE(answer.wildcard.find("*.bmp"), std::string::npos);
    EXPECT_NE(answer.wildcard.find("*.png"), std::string::npos);
    // The name without extension got ".bmp".
    wxImage saved;
    ASSERT_TRUE(saved.LoadFile(wxString::FromUTF8(folder + "room.bmp"), wxBITMAP_TYPE_BMP));
    ASSERT_EQ(saved.GetSize(), shown.GetSize());
    // DifferentPixels gives -1 for pictures it cannot compare, so 0 means equal size and equal
    // pixels.
    EXPECT_EQ(DifferentPixels(saved, shown), 0);
    EXPECT_TRUE(answer.questions.empty());

    // PNG when the name asks for it.
    answer.paths = {folder + "room.PNG"};
    ASSERT_TRUE(ExportViewPicture(View()));
    std::ifstream png(folder + "room.PNG", std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    // A PNG file starts with one non-text byte followed by the letters PNG, so the check skips the
    // first byte. A file that could not be opened leaves zeros and fails here.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    // Cancel writes nothing.
    answer.paths = {""};
    EXPECT_FALSE(ExportViewPicture(View()));
    EXPECT_FALSE(wxFileName::Exists(wxString::FromUTF8(folder + ".bmp")));
}

TEST_F(ViewMenuAndExport, NameWithoutExtensionTakesTheChosenFilters) {
    const struct {
        int filter;
        const char* typed;
        const char* saved;
        const char* magic;  // the file's first bytes from the second on
    } cases[] = {
        {0, "bmpfilter", "bmpfilter.bmp", "M"},
        {1, "pngfilter", "pngfilter.png", "PNG"},
        {1, "typed.bmp", "typed.bmp", "M"},  // an extension typed stays
        {0, "typed.png", "typed.png", "PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CSaveAnswer answer;
        answer.filterIndex = c.filter;
        answer.paths = {folder + c.typed};
        ASSERT_TRUE(ExportViewPicture(View()));
        std::ifstream file(folder + c.saved, std::ios::binary);
        char magic[4] = {};
        file.read(magic, 4);
        EXPECT_EQ(std::string(magic + 1, std::strlen(c.magic)), c.magic);
    }
}

TEST(SaveFileFilters, ExtensionOfEachFilter) {
    const wxString filter = wxString::FromUTF8(kPictureFileFilter);
    EXPECT_EQ(FilterExtension(filter, 0), "bmp");
    EXPECT_EQ(FilterExtension(filter, 1), "png");
    EXPECT_EQ(FilterExtension(filter, 2), "");
    EXPECT_EQ(FilterExtension(filter, -1), "");
    EXPECT_EQ(FilterExtension("All|*.*", 0), "");
    EXPECT_EQ(FilterExtension("Tiff|*.tif;*.tiff", 0), "tif");
}

TEST_F(ViewMenuAndExport, ExistingFileIsReplacedOnlyAfterYes) {
    const std::string path = folder + "old.bmp";
    { std::ofstream(path) << "keep me"; }
    CSaveAnswer answer;
    // No: the file dialog comes again, and Cancel there leaves the file alone.
    answer.answer = wxID_NO;
    // The name has no extension, yet the question must mention "old.bmp": the extension has to be
    // added before the check for an existing file.
    answer.paths = {folder + "old", ""};
    EXPECT_FALSE(ExportViewPicture(View()));
    ASSERT_EQ(answer.questions.size(), 1u);
    EXPECT_NE(answer.questions[0].find("old.bmp"), std::string::npos);
    EXPECT_EQ(answer.fileDialogs, 2);
    std::string content;
    std::getline(std::ifstream(path), content);
    EXPECT_EQ(content, "keep me");
    // Yes replaces it.
    answer.answer = wxID_YES;
    answer.paths = {path};
    EXPECT_TRUE(ExportViewPicture(View()));
    wxImage saved;
    // The old content was plain text, which does not load as a bitmap, so a successful load shows
    // that the file was replaced.
    EXPECT_TRUE(saved.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_BMP));
}

TEST_F(ViewMenuAndExport, UnwritablePictureIsReported) {
    CSaveAnswer answer;
    // The box expected here is an error report rather than a question, so it is answered with OK.
    answer.answer = wxID_OK;
    answer.paths = {"/nonexistent-folder/x/picture.bmp"};
    EXPECT_FALSE(ExportViewPicture(View()));
    ASSERT_EQ(answer.questions.size(), 1u);
    EXPECT_NE(answer.questions[0].find("无法保存图片文件"), std::string::npos);
}

TEST_F(ViewMenuAndExport, CandyDropsThroughTheViewsPick) {
    CCandyType& lamp = *TheCatalog().FindCandyType(301);
    CRoofDesign& top = *design->TopDesign();
    const size_t hosts = top.hosts.size();
    // Released away from the view: nothing lands.
    View().DropCandy(View().ClientToScreen(wxPoint(-40, 100)), lamp, wxSize(40, 40));
    EXPECT_EQ(top.hosts.size(), hosts);
    // The picture's corner lies half its size up and left of the drop point.
    ASSERT_TRUE(View().Pick(Centre().x - 20, Centre().y - 20));
    // The pick was at (220, 160), the centre (240, 180) less half of 40 each way. The cell is
    // copied out because the drop may change Hit().
    const int column = View().Hit().ceilingColumn, row = View().Hit().ceilingRow;
    View().DropCandy(View().ClientToScreen(Centre()), lamp, wxSize(40, 40));
    ASSERT_EQ(top.hosts.size(), hosts + 1);
    EXPECT_EQ(top.hosts.back()->column, column);
    EXPECT_EQ(top.hosts.back()->row, row);
    // The preview goes with the drop.
    View().PreviewCandyDrop(View().ClientToScreen(Centre() + wxPoint(60, 0)), lamp, wxSize(40, 40));
    EXPECT_TRUE(View().DropPreview().Showing());
    View().ClearDropPreview();
    EXPECT_FALSE(View().DropPreview().Showing());
}

TEST_F(ViewMenuAndExport, LightSourceInSimpleLightingIsRefusedThroughTheSeam) {
    const bool simple = CurrentDisplayPrefs().simpleLighting;
    CurrentDisplayPrefs().simpleLighting = true;
    CFacilityType* bulb = TheCatalog().FindFacilityType(-1);
    ASSERT_NE(bulb, nullptr);
    const size_t lights = design->lights.size();
    CAnswerHook answer(wxID_OK);
    View().DropFacility(View().ClientToScreen(Centre()), *bulb, false);
    ASSERT_EQ(answer.messages.size(), 1u);
    EXPECT_EQ(answer.messages[0].utf8_string(), "只有在专业光照模型下才能放置光源！");
    EXPECT_EQ(answer.captions[0], wxString());
    EXPECT_EQ(design->lights.size(), lights);

    CurrentDisplayPrefs().simpleLighting = false;
    View().DropFacility(View().ClientToScreen(Centre()), *bulb, false);
    // The hook keeps earlier messages, so a count still at 1 means the second drop raised no box.
    EXPECT_EQ(answer.messages.size(), 1u);
    EXPECT_EQ(design->lights.size(), lights + 1);
    CurrentDisplayPrefs().simpleLighting = simple;
}

TEST_F(ViewMenuAndExport, DeleteKeyInDesignModeDeletesTheHighlightedFacility) {
    auto facility = std::make_unique<CSolidFacility>(design.get());
    facility->type = TheCatalog().FindFacilityType(-2);
    // The design takes ownership. After the delete key `placed` may dangle, so it serves only as
    // an address to look up and must not be dereferenced.
    CSolidFacility* placed = design->AddFacility(std::move(facility));
    View().Gestures().Highlight(*placed, 2);
    // Sends the key event straight to the view, so keyboard focus does not matter, and the
    // handlers have run by the time the call returns.
    const auto press = [&](int key) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetEventObject(&View());
        View().ProcessWindowEvent(event);
    };
    // Only in design mode.
    press(WXK_DELETE);
    EXPECT_TRUE(design->HasFacility(placed));
    View().SetWorkModeValue(1);
    press(WXK_DELETE);
    EXPECT_FALSE(design->HasFacility(placed));
    // The highlight has to go with the facility, or the view would keep a pointer to a deleted
    // object.
    EXPECT_EQ(View().HighlightedFacility(), nullptr);
}
