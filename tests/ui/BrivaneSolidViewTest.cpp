// The real design dialog under Xvfb: the catalog browser's tabs and filters, the work-mode and
// whole-room switches, the start mode from the saved view state, Escape.
#include <algorithm>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include "CBrivaneSolidView.h"
#include "CCatalog.h"
#include "CEntityTypeListBox.h"
#include "CMyTabCtrl.h"
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include "ContextMenu134.h"
#include "DesignReader.h"
#include "DialogIds.h"
#include "MessageBoxRecorder.h"
#include "SDisplayPrefs.h"
#include "UiTestCatalog.h"

namespace {

::testing::Environment* const wxEnv = ::testing::AddGlobalTestEnvironment(new CWxEnvironment);

// Answers every message box with No and counts them; the design dialog itself runs.
class CAnswerNo : public wxModalDialogHook {
public:
    // Registration lasts as long as the object, so an instance on the stack intercepts modal
    // dialogs from its declaration to the end of its scope.
    CAnswerNo() { Register(); }
    ~CAnswerNo() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        // wxID_NONE tells wxWidgets to show the dialog as usual. Without this exception a
        // ShowModal() on the design dialog would return No at once and its modal loop would not
        // run.
        if (dynamic_cast<CBrivaneSolidView*>(dialog))
            return wxID_NONE;
        // A result other than wxID_NONE becomes the return value of ShowModal() and the dialog is
        // not shown, so a test does not block on a question.
        ++asked;
        return wxID_NO;
    }
    void Exit(wxDialog*) override {}
    int asked = 0;
};

// Start conditions for Open. The last three fields count only with viewState set; otherwise the
// design gets no saved state and the dialog picks its own start mode.
struct SStart {
    bool stripCeiling = false;
    bool artItems = true;
    int hostMode = 0;
    bool viewState = false;
    int workMode = 2;
    int lastViewMode = 2;
    bool showWholeRoom = true;
};

class BrivaneSolidViewTest : public ::testing::Test {
protected:
    // Builds the dialog in the order it depends on: the catalog is poured, the design is read, the
    // ceiling kind and saved view state are put into the design, and only then is the dialog
    // constructed from it. Changes made to SStart afterwards have no effect.
    void Open(const SStart& start)
    {
        PourUiTestCatalog({start.artItems, start.hostMode});
        design = ReadDesignUtf8("");
        ASSERT_TRUE(design && design->roof);
        // Must be set before the dialog is constructed, because the tests expect the first tab's
        // caption and the size lists to match the ceiling kind from the start.
        design->roof->freeLayout = start.stripCeiling;
        if (start.viewState) {
            design->viewState = std::make_unique<SViewState>();
            design->viewState->workMode = start.workMode;
            design->viewState->lastViewMode = start.lastViewMode;
            design->viewState->showWholeRoom = start.showWholeRoom;
        }
        // A plain pointer, because a wxWidgets top-level window is ended with Destroy(), not
        // delete; TearDown does that.
        dialog = new CBrivaneSolidView(nullptr, *design);
        dialog->Show();
        PumpEvents();
    }

    // Also called by hand between the cases of a test. After such a call dialog still holds the
    // old address, so it must be reopened with Open or set to null before the fixture's own
    // TearDown runs, or Destroy() would be called on a window that is gone.
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        // Destroy() on a top-level window only queues the deletion. The events are run here so
        // that the dialog can go while the design it refers to still exists; the design then goes
        // before the catalog rows its objects point to.
        PumpEvents();
        design.reset();
        ClearUiTestCatalog();
    }

    template <class T>
    T* Control(int id)
    {
        // Gives null both when no window has the id and when the window is of another class, so T
        // has to match the control that the dialog creates for that id.
        return dynamic_cast<T*>(dialog->FindWindow(id));
    }

    std::vector<wxString> Texts(int id)
    {
        std::vector<wxString> texts;
        wxChoice* choice = Control<wxChoice>(id);
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            texts.push_back(choice->GetString(i));
        return texts;
    }

    std::vector<wxString> TabTexts()
    {
        std::vector<wxString> texts;
        for (int i = 0; i < dialog->Tabs().GetItemCount(); ++i)
            texts.push_back(dialog->Tabs().GetItemText(i));
        return texts;
    }

    // Keys in the order of the list's entries, so comparing with an expected vector checks the
    // order as well as the content.
    std::vector<int> ShownKeys(const CEntityTypeListBox& list)
    {
        std::vector<int> keys;
        for (CCommonType* entry : list.Entries())
            keys.push_back(entry->key);
        return keys;
    }

    // The index is a position in the current tab row, not a role: the facilities are tab 3 with
    // the art tab present and tab 2 without it. The press is aimed at the middle of the tab, so it
    // does not depend on the tab widths.
    void ClickTab(int index)
    {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        const wxRect rect = dialog->Tabs().GetItemRect(index);
        event.SetPosition(rect.GetPosition() + wxPoint(rect.GetWidth() / 2, rect.GetHeight() / 2));
        event.SetEventObject(&dialog->Tabs());
        dialog->Tabs().GetEventHandler()->ProcessEvent(event);
    }

    // SetSelection changes the control without sending an event, so the choice event that a user's
    // pick would cause is built and sent by hand, carrying the new index.
    void Choose(int id, int index)
    {
        wxChoice* choice = Control<wxChoice>(id);
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(event);
    }

    // As with Choose, SetValue sends no event of its own. The value is set first so that a handler
    // reading the button sees the same state as after a real click.
    void ClickRadio(int id)
    {
        wxRadioButton* radio = Control<wxRadioButton>(id);
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(radio);
        event.SetInt(1);
        radio->GetEventHandler()->ProcessEvent(event);
    }

    // Sends a press and a release at the same point, 30 pixels right of and 5 below the row's
    // corner. The row counts the entries now shown under the filters; it is not a catalog key.
    void PressRow(CEntityTypeListBox& list, size_t row)
    {
        const wxPoint p = list.GetItemRect(row).GetPosition() + wxPoint(30, 5);
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(p);
            event.SetEventObject(&list);
            list.GetEventHandler()->ProcessEvent(event);
        }
    }

    // Sends the key to the dialog's handler with the view as its source, as if the view had the
    // focus. No modifiers are set, so shortcuts with Ctrl need an event of their own.
    void PressKey(int key)
    {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetEventObject(&dialog->View());
        dialog->GetEventHandler()->ProcessEvent(event);
    }

    // The literals are UTF-8; converting them explicitly keeps the comparisons independent of the
    // locale the test runs in.
    static wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

    std::unique_ptr<CSolidDesign> design;
    CBrivaneSolidView* dialog = nullptr;
};

// The third case has art items in the catalog but a strip ceiling, and expects no art tab: both
// conditions must hold for it to appear. The facilities therefore move from index 3 to index 2,
// which is why the roles are checked for each index.
TEST_F(BrivaneSolidViewTest, TabsFollowTheCeilingAndTheArtItems)
{
    using R = CBrivaneSolidView::ETabRole;
    const struct {
        bool strip, art;
        std::vector<const char*> tabs;
        std::vector<R> roles;  // what the drops of each tab do
    } cases[] = {
        {false, true, {"扣板", "电器", "艺术", "其它"},
         {R::TAB_PANELS, R::TAB_CEILING_PRODUCTS, R::TAB_CEILING_PRODUCTS, R::TAB_FACILITIES}},
        {false, false, {"扣板", "电器", "其它"}, {R::TAB_PANELS, R::TAB_CEILING_PRODUCTS, R::TAB_FACILITIES}},
        {true, true, {"条扣板", "电器", "其它"}, {R::TAB_PANELS, R::TAB_CEILING_PRODUCTS, R::TAB_FACILITIES}},
    };
    for (const auto& c : cases) {
        SStart start;
        start.stripCeiling = c.strip;
        start.artItems = c.art;
        Open(start);
        std::vector<wxString> expected;
        for (const char* tab : c.tabs)
            expected.push_back(U(tab));
        EXPECT_EQ(expected, TabTexts());
        EXPECT_EQ(0, dialog->CurrentCatalogTab());
        for (size_t tab = 0; tab < c.roles.size(); ++tab)
            EXPECT_EQ(c.roles[tab], dialog->TabRole(int(tab))) << tab;
        TearDown();
        // The fixture's TearDown runs once more after the last case; null makes it skip the dialog
        // already destroyed here.
        dialog = nullptr;
    }
}

TEST_F(BrivaneSolidViewTest, CandyCategoriesStartWithAllUnlessHostModeIs92)
{
    Open({});
    EXPECT_EQ((std::vector<wxString>{U("全部"), U("方板"), U("照明")}), Texts(IDC_CANDY_CATEGORY));
    TearDown();
    SStart start;
    // In this mode the list lacks the "全部" entry, so index 0 is a real category and the lists
    // start out filtered by it. The size 30.5 X 30.5, offered under 照明, is therefore absent from
    // the sizes below.
    start.hostMode = 92;
    Open(start);
    EXPECT_EQ((std::vector<wxString>{U("方板"), U("照明")}), Texts(IDC_CANDY_CATEGORY));
    EXPECT_EQ(0, Control<wxChoice>(IDC_CANDY_CATEGORY)->GetSelection());
    // The sizes are those of the first category then.
    EXPECT_EQ((std::vector<wxString>{U("全部"), U("30 X 30"), U("60 X 60"), U("30 X 45"), U("120 X 30")}),
              Texts(IDC_CANDY_SIZE));
}

TEST_F(BrivaneSolidViewTest, SizesAndListFollowTheFilters)
{
    Open({});
    EXPECT_EQ((std::vector<wxString>{U("全部"), U("30 X 30"), U("60 X 60"), U("30 X 45"), U("120 X 30"),
                                     U("30.5 X 30.5")}),
              Texts(IDC_CANDY_SIZE));
    // The candy list is visible from the start, with every listed panel.
    EXPECT_TRUE(dialog->CandyList().IsShown());
    EXPECT_FALSE(dialog->FacilityList().IsShown());
    EXPECT_EQ((std::vector<int>{101, 104, 105, 110, 120}), ShownKeys(dialog->CandyList()));

    // Index 2 is "60 X 60", since index 0 is "全部"; of the five panels only 104 has that size.
    Choose(IDC_CANDY_SIZE, 2);
    EXPECT_EQ((std::vector<int>{104}), ShownKeys(dialog->CandyList()));
    // The new category offers no 60 X 60, so the size chosen before must not stay in force: the
    // sizes are refilled and panel 120 is listed. Had the old size been kept, the list would be
    // empty.
    Choose(IDC_CANDY_CATEGORY, 2);  // 照明
    EXPECT_EQ((std::vector<wxString>{U("全部"), U("30.5 X 30.5")}), Texts(IDC_CANDY_SIZE));
    EXPECT_EQ((std::vector<int>{120}), ShownKeys(dialog->CandyList()));

    // Another tab brings its own categories: 换气 is offered here and 方板 is not.
    ClickTab(1);
    EXPECT_EQ((std::vector<int>{301, 303}), ShownKeys(dialog->CandyList()));
    EXPECT_EQ((std::vector<wxString>{U("全部"), U("照明"), U("换气")}), Texts(IDC_CANDY_CATEGORY));
}

TEST_F(BrivaneSolidViewTest, StripCeilingSizesReadAsOneLength)
{
    SStart start;
    start.stripCeiling = true;
    Open(start);
    EXPECT_EQ((std::vector<wxString>{U("全部"), U("15"), U("10")}), Texts(IDC_CANDY_SIZE));
    ClickTab(1);
    // Compared with the ordinary ceiling, whose second tab lists 301 and 303, the strip ceiling
    // drops 301 and adds 306; 303 is listed for both.
    EXPECT_EQ((std::vector<int>{303, 306}), ShownKeys(dialog->CandyList()));
}

TEST_F(BrivaneSolidViewTest, FacilityTabShowsKindsCategoriesAndSubcategories)
{
    Open({});
    // Index 3 is the facilities tab because the default start has art items and an ordinary
    // ceiling.
    ClickTab(3);
    EXPECT_FALSE(dialog->CandyList().IsShown());
    EXPECT_TRUE(dialog->FacilityList().IsShown());
    EXPECT_TRUE(Control<wxChoice>(IDC_FACILITY_KIND)->IsShown());
    EXPECT_FALSE(Control<wxChoice>(IDC_CANDY_CATEGORY)->IsShown());
    EXPECT_EQ(U("系列:"), Control<wxStaticText>(IDC_FACILITY_CATEGORY_LABEL)->GetLabel());

    EXPECT_EQ((std::vector<wxString>{U("光源"), U("家电"), U("门窗"), wxString()}), Texts(IDC_FACILITY_KIND));
    // The light kind has only the built-in category: "全部".
    EXPECT_EQ((std::vector<wxString>{U("全部")}), Texts(IDC_FACILITY_CATEGORY));
    // The single empty caption is an entry in its own right, not an empty list: it stands for
    // items placed directly in the category.
    EXPECT_EQ((std::vector<wxString>{wxString()}), Texts(IDC_FACILITY_SUBCATEGORY));
    EXPECT_EQ((std::vector<int>{-1}), ShownKeys(dialog->FacilityList()));

    // Follows one kind through its filters: 厨房 with 厨房电器 gives 2001, 厨房 with the empty entry gives
    // 2003, and 其它 gives 2004. Each step changes one list and expects those that depend on it to
    // be refilled.
    Choose(IDC_FACILITY_KIND, 1);
    // With more categories the built-in one reads "其它".
    EXPECT_EQ((std::vector<wxString>{U("厨房"), U("其它")}), Texts(IDC_FACILITY_CATEGORY));
    EXPECT_EQ((std::vector<wxString>{U("厨房电器"), U("橱柜"), wxString()}), Texts(IDC_FACILITY_SUBCATEGORY));
    EXPECT_EQ((std::vector<int>{2001}), ShownKeys(dialog->FacilityList()));
    Choose(IDC_FACILITY_SUBCATEGORY, 2);  // the empty entry: the top category itself
    EXPECT_EQ((std::vector<int>{2003}), ShownKeys(dialog->FacilityList()));
    Choose(IDC_FACILITY_CATEGORY, 1);
    EXPECT_EQ((std::vector<int>{2004}), ShownKeys(dialog->FacilityList()));

    // Back on a candy tab the facility lists keep their state.
    ClickTab(0);
    // Switching tabs hides the facility list without refilling it, so 2004, the result of the last
    // filter, is still its content.
    EXPECT_TRUE(dialog->CandyList().IsShown());
    EXPECT_EQ((std::vector<int>{2004}), ShownKeys(dialog->FacilityList()));
}

TEST_F(BrivaneSolidViewTest, NewCategoryStartsAtItsFirstSubcategoryOfTheKind)
{
    Open({});
    ClickTab(3);
    EXPECT_EQ(U("子系列:"), Control<wxStaticText>(IDC_FACILITY_SUBCATEGORY_LABEL)->GetLabel());
    Choose(IDC_FACILITY_KIND, 1);  // 家电, in 厨房电器
    ASSERT_EQ(0, Control<wxChoice>(IDC_FACILITY_SUBCATEGORY)->GetSelection());
    // Moves the selection off index 0 on purpose. If the index were carried over to the next kind,
    // whose subcategories are 门 and an empty entry, index 1 would pick the empty one instead of 门.
    Choose(IDC_FACILITY_SUBCATEGORY, 1);  // 橱柜
    // 门窗: its categories 门窗 and 厨房; 厨房 holds for it only 橱柜, not 厨房电器.
    Choose(IDC_FACILITY_KIND, 2);
    EXPECT_EQ((std::vector<wxString>{U("门窗"), U("厨房")}), Texts(IDC_FACILITY_CATEGORY));
    EXPECT_EQ((std::vector<wxString>{U("门"), wxString()}), Texts(IDC_FACILITY_SUBCATEGORY));
    EXPECT_EQ(0, Control<wxChoice>(IDC_FACILITY_SUBCATEGORY)->GetSelection());
    EXPECT_EQ((std::vector<int>{2201}), ShownKeys(dialog->FacilityList()));
    Choose(IDC_FACILITY_CATEGORY, 1);
    EXPECT_EQ((std::vector<wxString>{U("橱柜"), wxString()}), Texts(IDC_FACILITY_SUBCATEGORY));
    EXPECT_EQ(0, Control<wxChoice>(IDC_FACILITY_SUBCATEGORY)->GetSelection());
    EXPECT_EQ((std::vector<int>{2203}), ShownKeys(dialog->FacilityList()));
}

TEST_F(BrivaneSolidViewTest, EveryButtonAndCheckBoxSaysWhatItDoes)
{
    Open({});
    int controls = 0;
    // Visits the dialog's direct children. Radio buttons are skipped, as wxRadioButton derives
    // from neither of the two classes.
    for (wxWindow* child : dialog->GetChildren()) {
        if (!dynamic_cast<wxButton*>(child) && !dynamic_cast<wxCheckBox*>(child))
            continue;
        ++controls;
        EXPECT_FALSE(child->GetToolTipText().empty()) << child->GetLabel().utf8_string();
        // Whole inside the dialog, with room for its caption (the top row grew with the undo and
        // reset buttons and once cut "显示整个房间" to "显示").
        const wxRect rect = child->GetRect();
        // GetRight() is the last column inside the rectangle, so in a client area 1000 wide a
        // control may reach column 999 at most.
        EXPECT_LE(rect.GetRight(), dialog->GetClientSize().GetWidth() - 1) << child->GetLabel().utf8_string();
        EXPECT_GE(rect.GetWidth(), child->GetBestSize().GetWidth()) << child->GetLabel().utf8_string();
    }
    // Guards against a pass in which the loop found nothing to check.
    EXPECT_GT(controls, 0);
    // Grey controls say why they can be.
    EXPECT_NE(Control<wxCheckBox>(IDC_SHOW_LIGHTS)->GetToolTipText().Find(U("简单灯光")), wxNOT_FOUND);
    EXPECT_NE(dialog->FindWindow(IDC_DISPLAY_SETTINGS)->GetToolTipText().Find(U("灯光设置")), wxNOT_FOUND);
}

TEST_F(BrivaneSolidViewTest, OnlyThePanelTabSetsThePanelType)
{
    Open({});
    // Row 1 of the unfiltered panel list, which runs 101, 104, 105, and so on.
    PressRow(dialog->CandyList(), 1);
    CCandyType* panel = TheCatalog().FindCandyType(104);
    EXPECT_EQ(panel, dialog->SelectedPanelType());
    EXPECT_EQ(panel, dialog->View().SelectedCandyType());

    ClickTab(1);
    // The press does select 301 in the shared list, but the panel type must stay at 104 in both
    // the dialog and the view: the tab's role decides, not the list's selection.
    PressRow(dialog->CandyList(), 0);
    EXPECT_EQ(TheCatalog().FindCandyType(301), dialog->CandyList().SelectedEntry());
    EXPECT_EQ(panel, dialog->SelectedPanelType());
    EXPECT_EQ(panel, dialog->View().SelectedCandyType());
}

TEST_F(BrivaneSolidViewTest, PressOnTheListSwitchesToDesignKeepingTheCamera)
{
    Open({});
    // The mode numbers match the radio buttons: 1 is design, 2 is globe, 3 is first person.
    // Opening without a saved state gives 2.
    ASSERT_EQ(2, dialog->OwnerWorkMode());
    PressRow(dialog->CandyList(), 0);
    EXPECT_EQ(1, dialog->OwnerWorkMode());
    EXPECT_TRUE(Control<wxRadioButton>(IDC_MODE_DESIGN)->GetValue());
    EXPECT_EQ(1, dialog->View().WorkMode());
    // Design is not a viewing mode, so the last viewing mode keeps 2 while the work mode goes to
    // 1.
    EXPECT_EQ(2, dialog->OwnerLastViewingMode());
    // The caption of the current mode is blue and the one just left is black again.
    EXPECT_EQ(wxColour(0, 0, 255), Control<wxRadioButton>(IDC_MODE_DESIGN)->GetForegroundColour());
    EXPECT_EQ(*wxBLACK, Control<wxRadioButton>(IDC_MODE_GLOBE)->GetForegroundColour());
}

TEST_F(BrivaneSolidViewTest, FirstPersonShowsTheRoomButKeepsTheGlobeChoice)
{
    SStart start;
    start.viewState = true;
    start.workMode = 2;
    start.lastViewMode = 2;
    // The unchecked box is the choice that has to survive the trip through first person; with the
    // default of true a lost choice would go unnoticed.
    start.showWholeRoom = false;
    Open(start);
    wxCheckBox* wholeRoom = Control<wxCheckBox>(IDC_SHOW_WHOLE_ROOM);
    EXPECT_TRUE(wholeRoom->IsEnabled());
    EXPECT_FALSE(wholeRoom->GetValue());
    EXPECT_FALSE(dialog->OwnerShowWholeRoom());

    ClickRadio(IDC_MODE_FIRST_PERSON);
    EXPECT_EQ(3, dialog->OwnerWorkMode());
    EXPECT_EQ(3, dialog->OwnerLastViewingMode());
    EXPECT_EQ(3, dialog->View().WorkMode());
    EXPECT_FALSE(wholeRoom->IsEnabled());
    EXPECT_TRUE(wholeRoom->GetValue());
    EXPECT_TRUE(dialog->View().ShowWholeRoom());
    // The box and the view are forced to the whole room while the dialog's stored choice stays
    // false. That stored value is what the return to the globe restores below.
    EXPECT_FALSE(dialog->OwnerShowWholeRoom());
    EXPECT_EQ(wxColour(0, 0, 255), Control<wxRadioButton>(IDC_MODE_FIRST_PERSON)->GetForegroundColour());

    ClickRadio(IDC_MODE_GLOBE);
    EXPECT_EQ(2, dialog->OwnerWorkMode());
    EXPECT_EQ(2, dialog->OwnerLastViewingMode());
    EXPECT_TRUE(wholeRoom->IsEnabled());
    EXPECT_FALSE(wholeRoom->GetValue());
    EXPECT_FALSE(dialog->View().ShowWholeRoom());
}

TEST_F(BrivaneSolidViewTest, StartModeComesFromTheSavedViewState)
{
    const struct {
        bool viewState;
        int saved, last;
        int mode, lastMode;
    } cases[] = {
        {false, 0, 0, 2, 2},
        {true, 3, 3, 1, 3},  // never reopens in first person
        {true, 1, 2, 1, 2},
        {true, 2, 2, 2, 2},
    };
    for (const auto& c : cases) {
        SStart start;
        start.viewState = c.viewState;
        start.workMode = c.saved;
        start.lastViewMode = c.last;
        Open(start);
        EXPECT_EQ(c.mode, dialog->OwnerWorkMode());
        EXPECT_EQ(c.lastMode, dialog->OwnerLastViewingMode());
        const int radio = c.mode == 1 ? IDC_MODE_DESIGN : c.mode == 2 ? IDC_MODE_GLOBE : IDC_MODE_FIRST_PERSON;
        EXPECT_TRUE(Control<wxRadioButton>(radio)->GetValue());
        // After first person the whole-room box is checked and locked.
        wxCheckBox* wholeRoom = Control<wxCheckBox>(IDC_SHOW_WHOLE_ROOM);
        // The lock follows the last viewing mode, not the current one: in the second case the
        // dialog opens in design mode, yet the box is locked because the last viewing mode is 3.
        EXPECT_EQ(c.lastMode == 2, wholeRoom->IsEnabled());
        EXPECT_TRUE(wholeRoom->GetValue());
        TearDown();
        dialog = nullptr;
    }
}

TEST_F(BrivaneSolidViewTest, EscapeNeverClosesAndAsksOnlyInFirstPerson)
{
    Open({});
    // Answers No to the question about leaving first person, so the dialog must stay in mode 3;
    // without it the test would wait for a user.
    CAnswerNo answers;
    ClickRadio(IDC_MODE_DESIGN);
    PressKey(WXK_ESCAPE);
    // In design mode Escape has no question to ask and still must not close the dialog.
    EXPECT_EQ(0, answers.asked);
    EXPECT_TRUE(dialog->IsShown());

    ClickRadio(IDC_MODE_FIRST_PERSON);
    PressKey(WXK_ESCAPE);
    PumpEvents();
    EXPECT_EQ(1, answers.asked);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(3, dialog->OwnerWorkMode());
}

TEST_F(BrivaneSolidViewTest, ButtonsAreShownAndEnabledWhenTheyCanAct)
{
    Open({});
    for (int id : {IDC_DISPLAY_SETTINGS, IDC_WALL_SETTINGS, IDC_FINE_RENDER, IDC_EXPORT_PICTURE, IDC_KERKYTHEA}) {
        ASSERT_NE(nullptr, dialog->FindWindow(id));
        EXPECT_TRUE(dialog->FindWindow(id)->IsShown());
    }
    // The wall settings button is in the loop above but not in this one: it is shown but disabled
    // here.
    for (int id : {IDC_DISPLAY_SETTINGS, IDC_FINE_RENDER, IDC_EXPORT_PICTURE, IDC_KERKYTHEA})
        EXPECT_TRUE(dialog->FindWindow(id)->IsEnabled()) << id;
    // The wall setup dialog needs walls, which this design lacks.
    EXPECT_FALSE(dialog->FindWindow(IDC_WALL_SETTINGS)->IsEnabled());
    EXPECT_TRUE(dialog->FindWindow(IDC_MAXIMISE)->IsEnabled());
    EXPECT_EQ(U("窗口最大化"), dialog->FindWindow(IDC_MAXIMISE)->GetLabel());
}

TEST_F(BrivaneSolidViewTest, ResetViewButtonGivesTheGlobeItsStartView)
{
    Open({});
    CSolidWnd& view = dialog->View();
    // The reference picture and camera are taken before any movement, for the comparisons after
    // the reset.
    const wxImage start = view.LastFrame();
    const irr::core::vector3df camera = view.OrbitCamera()->getPosition();
    // A drag from (100,100) to (200,160) in a 400 x 300 area followed by a zoom, so the reset has
    // both a rotation and a camera change to take back.
    view.Engine().GlobePress(100, 100, 400, 300);
    view.Engine().GlobeDrag(200, 160, 400, 300);
    view.Engine().GlobeRelease();
    view.Engine().Zoom(240, true);
    view.DrawFrame();
    // Makes sure the camera really moved; otherwise the checks after the reset would pass even if
    // the button did nothing.
    ASSERT_NE(camera.Y, view.OrbitCamera()->getPosition().Y);
    wxButton* reset = Control<wxButton>(IDC_RESET_VIEW);
    ASSERT_TRUE(reset && reset->IsShown() && reset->IsEnabled());
    EXPECT_EQ(U("复位视角"), reset->GetLabel());
    // Beside the mode switches, clear of the whole-room switch.
    EXPECT_LT(reset->GetRect().GetRight(), dialog->FindWindow(IDC_SHOW_WHOLE_ROOM)->GetRect().GetLeft());
    wxCommandEvent press(wxEVT_BUTTON, IDC_RESET_VIEW);
    press.SetEventObject(reset);
    reset->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(camera, view.OrbitCamera()->getPosition());
    // (0, 0, 0, 1) is the identity quaternion, that is, no rotation.
    EXPECT_EQ(view.Globe().CurrentRotation(), irr::core::quaternion(0, 0, 0, 1));
    // The same picture as when the dialog opened.
    const wxImage again = view.LastFrame();
    // Equal sizes are required before the comparison below, which takes the length from the first
    // image only and reads three bytes, red, green and blue, for each pixel.
    ASSERT_TRUE(start.IsOk() && again.IsOk() && start.GetSize() == again.GetSize());
    EXPECT_TRUE(std::equal(start.GetData(), start.GetData() + start.GetWidth() * start.GetHeight() * 3,
                           again.GetData()));
}

TEST_F(BrivaneSolidViewTest, UndoButtonsAndKeysFollowTheHistory)
{
    Open({});
    // A stand-alone step that counts its undos and can refuse them, so the buttons and keys are
    // tested without a real edit. Its name is what the tooltips show after "撤销：" and "重做：".
    struct CStep : CEditStep {
        CStep(int& undos, std::string blocked) : undos(undos), blocked(std::move(blocked)) {}
        std::string Name() const override { return "移动灯具"; }
        bool Undo() override { ++undos; return true; }
        bool Redo() override { return true; }
        std::string UndoBlocked() const override { return blocked; }
        std::size_t Bytes() const override { return 8; }
        // A reference to the test's own counter, as the history owns the step. The step may
        // outlive that counter, since the design is released in TearDown, so its destruction must
        // not touch it.
        int& undos;
        std::string blocked;
    };
    auto tip = [&](int id) { return dialog->FindWindow(id)->GetToolTipText(); };
    // PressKey sets no modifiers; these shortcuts need Ctrl, and Shift turns undo into redo.
    auto key = [&](int code, bool shift) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = code;
        event.SetControlDown(true);
        event.SetShiftDown(shift);
        event.SetEventObject(&dialog->View());
        dialog->GetEventHandler()->ProcessEvent(event);
    };
    for (int id : {IDC_UNDO, IDC_REDO, IDC_UNDO_ALL}) EXPECT_FALSE(dialog->FindWindow(id)->IsEnabled()) << id;
    EXPECT_EQ(U("撤销"), tip(IDC_UNDO));

    int undos = 0;
    // Pushed straight into the history, not through the dialog, so the button states below prove
    // that the dialog follows the history itself.
    design->history.Push(std::make_unique<CStep>(undos, ""));
    EXPECT_TRUE(dialog->FindWindow(IDC_UNDO)->IsEnabled());
    EXPECT_EQ(U("撤销：移动灯具"), tip(IDC_UNDO));
    const unsigned frames = dialog->View().RenderedFrames();
    key('Z', false);
    EXPECT_EQ(1, undos);
    // One undo draws exactly one frame: the view is refreshed, but not twice.
    EXPECT_EQ(frames + 1, dialog->View().RenderedFrames());
    EXPECT_FALSE(dialog->FindWindow(IDC_UNDO)->IsEnabled());
    EXPECT_EQ(U("重做：移动灯具"), tip(IDC_REDO));
    key('Z', true);
    EXPECT_TRUE(dialog->FindWindow(IDC_UNDO)->IsEnabled());

    // A step that cannot be undone says why in a message box and stays.
    CMessageBoxRecorder boxes;
    // The history now holds two steps, the one redone above and this one. The refused undo leaves
    // both in place and the counter at 1.
    design->history.Push(std::make_unique<CStep>(undos, "原来空着的格子无法清空"));
    wxCommandEvent click(wxEVT_BUTTON, IDC_UNDO);
    dialog->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(1u, boxes.texts.size());
    EXPECT_EQ("原来空着的格子无法清空", boxes.texts[0]);
    EXPECT_EQ(1, undos);
    EXPECT_EQ(2u, design->history.UndoCount());
}

TEST_F(BrivaneSolidViewTest, ResizeKeepsTheLayoutRulesAndRestartsTheEngine)
{
    Open({});
    dialog->SetClientSize(dialog->GetClientSize() + wxSize(120, 80));
    PumpEvents();
    // Read again after the events have run, as the window manager may grant another size than the
    // one asked for.
    const wxSize client = dialog->GetClientSize();
    const wxRect view = dialog->View().GetRect();
    // GetRight() + 1 is the first column beyond the view. In a client area of 1000 x 700 the view
    // ends at 994 and 692, and both lists end at 683.
    EXPECT_EQ(client.GetWidth() - 6, view.GetRight() + 1);
    EXPECT_EQ(client.GetHeight() - 8, view.GetBottom() + 1);
    for (CEntityTypeListBox* list : {&dialog->CandyList(), &dialog->FacilityList()})
        EXPECT_EQ(client.GetHeight() - 17, list->GetRect().GetBottom() + 1);
    // The engine must be running again after the resize, and in the mode it had before.
    EXPECT_TRUE(dialog->View().EngineStarted());
    EXPECT_EQ(2, dialog->View().WorkMode());
    EXPECT_EQ(U("窗口最大化"), dialog->FindWindow(IDC_MAXIMISE)->GetLabel());
}

TEST_F(BrivaneSolidViewTest, WholeRoomSwitchGoesToTheView)
{
    Open({});
    wxCheckBox* wholeRoom = Control<wxCheckBox>(IDC_SHOW_WHOLE_ROOM);
    ASSERT_TRUE(wholeRoom->GetValue());
    // SetValue sends no event, so it is sent by hand below; its int of 0 is what a handler reads
    // as unchecked.
    wholeRoom->SetValue(false);
    wxCommandEvent event(wxEVT_CHECKBOX, IDC_SHOW_WHOLE_ROOM);
    event.SetEventObject(wholeRoom);
    event.SetInt(0);
    wholeRoom->GetEventHandler()->ProcessEvent(event);
    EXPECT_FALSE(dialog->OwnerShowWholeRoom());
    EXPECT_FALSE(dialog->View().ShowWholeRoom());
    // Light markers need the whole room.
    EXPECT_FALSE(Control<wxCheckBox>(IDC_SHOW_LIGHTS)->IsEnabled());
}

TEST_F(BrivaneSolidViewTest, InvertTopMirrorsThePlanAndVividColoursSetTheReads)
{
    Open({});
    const auto click = [this](int id, bool checked) {
        wxCheckBox* box = Control<wxCheckBox>(id);
        box->SetValue(checked);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(checked);
        box->GetEventHandler()->ProcessEvent(event);
    };
    // The mirrored plan is checked against this starting state, so it has to be unmirrored first.
    ASSERT_FALSE(design->mirrored);
    click(IDC_INVERT_TOP, true);
    EXPECT_TRUE(CurrentDisplayPrefs().invertTop);
    EXPECT_TRUE(design->mirrored);
    // The preferences are reached without the dialog or the design, so each switch is turned back.
    click(IDC_INVERT_TOP, false);
    EXPECT_FALSE(CurrentDisplayPrefs().invertTop);
    EXPECT_FALSE(design->mirrored);

    click(IDC_VIVID_COLOURS, true);
    EXPECT_TRUE(CurrentDisplayPrefs().gammaCorrection);
    click(IDC_VIVID_COLOURS, false);
    EXPECT_FALSE(CurrentDisplayPrefs().gammaCorrection);

    // Each switch is a step: undone, the plan, the record and the box go back together.
    const auto press = [this](int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        dialog->GetEventHandler()->ProcessEvent(event);
    };
    // Drops the steps recorded by the clicks above, leaving just the two made next to undo.
    design->history.Clear();
    click(IDC_INVERT_TOP, true);
    click(IDC_VIVID_COLOURS, true);
    EXPECT_EQ(U("撤销：颜色鲜艳化"), dialog->FindWindow(IDC_UNDO)->GetToolTipText());
    // The latest step goes first: the colours return while the plan stays mirrored, which shows
    // that the two switches are separate steps.
    press(IDC_UNDO);
    EXPECT_FALSE(CurrentDisplayPrefs().gammaCorrection);
    EXPECT_FALSE(Control<wxCheckBox>(IDC_VIVID_COLOURS)->GetValue());
    EXPECT_TRUE(design->mirrored);
    press(IDC_UNDO);
    EXPECT_FALSE(CurrentDisplayPrefs().invertTop);
    EXPECT_FALSE(design->invertTop);
    EXPECT_FALSE(design->mirrored);
    EXPECT_FALSE(Control<wxCheckBox>(IDC_INVERT_TOP)->GetValue());
    // With both steps undone, the first redo brings back the older one, the mirrored plan.
    press(IDC_REDO);
    EXPECT_TRUE(CurrentDisplayPrefs().invertTop);
    EXPECT_TRUE(design->mirrored);
    EXPECT_TRUE(Control<wxCheckBox>(IDC_INVERT_TOP)->GetValue());
    // Leaves the shared preference off again at the end of the test.
    click(IDC_INVERT_TOP, false);
}

// Runs the dialog through ShowModal() on the stack, unlike the fixture, which shows it modeless;
// so it pours and clears the catalog itself.
TEST(BrivaneSolidViewModalTest, CloseCommandEndsTheModalRunAndTheViewSavesItsState)
{
    PourUiTestCatalog({});
    std::unique_ptr<CSolidDesign> design = ReadDesignUtf8("");
    ASSERT_TRUE(design);
    // First person may ask whether to leave it (on focus loss, for one): stay.
    CAnswerNo answers;
    {
        // The inner block destroys the dialog before the design's saved state is checked.
        CBrivaneSolidView dialog(nullptr, *design);
        wxRadioButton* firstPerson = dynamic_cast<wxRadioButton*>(dialog.FindWindow(IDC_MODE_FIRST_PERSON));
        // Has to be queued before ShowModal(), which does not return until the dialog is closed;
        // the modal loop then runs it. The captured reference stays valid because the dialog
        // outlives that loop.
        dialog.CallAfter([&dialog, firstPerson] {
            firstPerson->SetValue(true);
            wxCommandEvent event(wxEVT_RADIOBUTTON, IDC_MODE_FIRST_PERSON);
            event.SetEventObject(firstPerson);
            firstPerson->GetEventHandler()->ProcessEvent(event);
            dialog.Close();
        });
        dialog.ShowModal();
        EXPECT_FALSE(dialog.IsModal());
    }
    ASSERT_TRUE(design->viewState);
    // First person is saved as it is. Turning it into design mode happens on opening, as the start
    // mode test expects.
    EXPECT_EQ(3, design->viewState->workMode);
    EXPECT_EQ(3, design->viewState->lastViewMode);
    // The design outlives the view and must not keep a pointer to it.
    EXPECT_EQ(nullptr, design->view);
    // The same order as in TearDown: the design is released before the catalog it was read with.
    design.reset();
    ClearUiTestCatalog();
}

}  // namespace


// The view's "属性" and "灯光设置" open the object properties and light setup dialogs.
TEST_F(BrivaneSolidViewTest, PropertyCommandsOpenTheSettingsDialogs)
{
    Open({});
    // Notes the title of each modal dialog and answers Cancel in its place, so none of them is
    // shown. The design dialog is let through.
    struct CRecord : wxModalDialogHook {
        CRecord() { Register(); }
        ~CRecord() override { Unregister(); }
        int Enter(wxDialog* d) override
        {
            if (dynamic_cast<CBrivaneSolidView*>(d))
                return wxID_NONE;
            shown.push_back(d->GetTitle().utf8_string());
            return wxID_CANCEL;
        }
        void Exit(wxDialog*) override {}
        std::vector<std::string> shown;
    } record;
    auto facility = std::make_unique<CSolidFacility>(design.get());
    facility->type = TheCatalog().FindFacilityType(-2);
    facility->size = irr::core::vector3df(600, 600, 600);
    // The design takes ownership; the returned pointer is used from here on, as facility is empty
    // after the move.
    CSolidFacility* placed = design->AddFacility(std::move(facility));
    SHitRecord hit;
    hit.facility = true;
    hit.hitFacility = placed;
    // The command takes its target from this record, so it has to be set before each Execute: the
    // same ID_PROPERTIES opens the object dialog for a facility and the light dialog for a light
    // marker.
    dialog->View().Commands().SetMenuHit(hit);
    EXPECT_TRUE(dialog->View().Commands().Execute(ID_PROPERTIES));
    SHitRecord marker;
    marker.light = true;
    // front() on an empty vector is undefined, so emptiness is turned into null, which the check
    // below reports.
    marker.hitLight = design->defaultLights.empty() ? nullptr : design->defaultLights.front().get();
    ASSERT_NE(marker.hitLight, nullptr);
    dialog->View().Commands().SetMenuHit(marker);
    EXPECT_TRUE(dialog->View().Commands().Execute(ID_PROPERTIES));
    // Compares order and number too: one dialog for each command, the facility's first.
    EXPECT_EQ(record.shown, (std::vector<std::string>{"物体属性", "光源设置"}));
}
