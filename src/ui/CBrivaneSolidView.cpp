/*
 * Runs the 3D design dialog: a catalog browser on the left, two rows of switches on top and the
 * engine view filling the rest. The constructor creates the controls first, then Initialise
 * creates the view, starts its engine and fills the lists, and only then are the window events
 * bound. In the catalog each filter refills the one below it, down to the list of entries, and
 * dragged entries pass through DropOf before they reach the view. The dialog keeps its own copy of
 * the work mode and the whole-room choice and passes changes on to the view. Teardown runs the
 * other way round, with the view going first.
 */
#include "CBrivaneSolidView.h"

#include <algorithm>
#include <cstdint>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include "CBackgroundStrip.h"
#include "CCatalog.h"
#include "CEntityTypeListBox.h"
#include "CMyTabCtrl.h"
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include "CUndoCommands.h"
#include "CodePage.h"
#include "DialogIds.h"
#include "DisplaySettingsEdit.h"
#include "ModuleState.h"
#include "RenderCommands.h"
#include "SDisplayPrefs.h"
#include "SizeText.h"
#include "CLightSetupDialog.h"
#include "CSizeDialog.h"
#include "CSolidFacilitySetupDialog.h"
#include "WallSettingsButton.h"

namespace {

// The template's size in dialog units.
const wxSize kDialogUnits(586, 414);
// Where the view starts: right of the catalog browser, below the two rows of switches.
const int kViewLeftDu = 132;
const int kViewTopDu = 40;
const int kRowGap = 4;  // pixels between neighbours in a row of switches

const wxColour kCurrentModeColour(0, 0, 255);

// For the UTF-8 literals of this file; a plain conversion from char* would depend on the current
// locale.
wxString Ui(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// Catalog names are stored in the ANSI code page, so they pass through UTF-8 on their way to a
// wxString.
wxString FromAnsi(const std::string& ansi)
{
    return wxString::FromUTF8(Utf8FromAnsi(ansi));
}

// The pointer stored with the selected entry. Null means either no selection or an entry stored
// with null, such as "全部", and callers treat both as "no restriction". The cast is unchecked, so T
// must be the type the entry was appended with.
template <class T>
T* ItemValue(const wxChoice* choice)
{
    const int selection = choice->GetSelection();
    if (selection == wxNOT_FOUND)
        return nullptr;
    return static_cast<T*>(choice->GetClientData(selection));
}

}  // namespace

CBrivaneSolidView::CBrivaneSolidView(wxWindow* parent, CSolidDesign& design) : design(design)
{
    // With this style the system does not erase the background, so OnPaint has to cover the whole
    // client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxDialog::Create(parent, wxID_ANY, Ui("三维设计"), wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxCLOSE_BOX | wxRESIZE_BORDER);
    // The font must be set before any conversion from dialog units, because their pixel size is
    // derived from it.
    SetFont(wxFont(wxFontInfo(9).FaceName(Ui("新宋体"))));
    SetClientSize(ConvertDialogToPixels(kDialogUnits));
    background = CBackgroundStrip::Load();
    CreateControls();
    try {
        Initialise();
    } catch (...) {
        // The start failed (out of memory while the scene was built): the view must go while
        // this dialog is still whole, as in the destructor, which does not run now.
        ReleaseView();
        // The design is only referenced here and lives on after the dialog, so a callback left in
        // it could be called once the dialog is gone.
        design.history.changed = nullptr;
        throw;
    }
    // Bound only now, so that the size changes made while the controls are laid out do not reach
    // OnSize before there is a view.
    Bind(wxEVT_PAINT, &CBrivaneSolidView::OnPaint, this);
    Bind(wxEVT_SIZE, &CBrivaneSolidView::OnSize, this);
    Bind(wxEVT_MAXIMIZE, &CBrivaneSolidView::OnMaximiseEvent, this);
    Bind(wxEVT_CHAR_HOOK, &CBrivaneSolidView::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CBrivaneSolidView::OnClose, this);
    Centre();
}

CBrivaneSolidView::~CBrivaneSolidView()
{
    ReleaseView();
    // The children go here and not in the base class destructor, which runs after this class's
    // members are destroyed; the catalog lists, for one, hold a reference to this dialog.
    DestroyChildren();
    design.history.changed = nullptr;
}

// Shared by the destructor and the constructor's failure path. It may run when no view was made,
// or a second time, since it tests and then clears the pointer.
void CBrivaneSolidView::ReleaseView()
{
    // The view saves its state into the design when its window goes, and asks this dialog for
    // the mode state while doing so: it must go while the dialog is still whole.
    if (view) {
        // The pointer is cleared after Destroy, not before, so it stays valid for whatever the
        // window asks of the dialog on its way out.
        view->Destroy();
        view = nullptr;
    }
    design.view = nullptr;
}

// Converts position and size separately from dialog units to pixels, so the result follows the
// dialog's font.
wxRect CBrivaneSolidView::DialogRect(int x, int y, int width, int height) const
{
    const wxPoint topLeft = ConvertDialogToPixels(wxPoint(x, y));
    const wxSize size = ConvertDialogToPixels(wxSize(width, height));
    return wxRect(topLeft, size);
}

wxStaticText* CBrivaneSolidView::AddLabel(int id, const char* utf8, const wxRect& rect)
{
    return new wxStaticText(this, id, Ui(utf8), rect.GetPosition(), rect.GetSize());
}

// The template's height is not used: -1 lets the control choose its own, which StackFilters later
// takes into account.
wxChoice* CBrivaneSolidView::AddChoice(int id, const wxRect& rect)
{
    auto* choice = new wxChoice(this, id, rect.GetPosition(), wxSize(rect.GetWidth(), -1));
    return choice;
}

wxCheckBox* CBrivaneSolidView::AddCheckBox(int id, const char* utf8, const wxRect& rect)
{
    return new wxCheckBox(this, id, Ui(utf8), rect.GetPosition(), rect.GetSize());
}

// first opens a new radio group, and the radio buttons created after it join that group. The three
// mode buttons must therefore be created in a row, with the design button first.
wxRadioButton* CBrivaneSolidView::AddRadio(int id, const char* utf8, const wxRect& rect, bool first)
{
    return new wxRadioButton(this, id, Ui(utf8), rect.GetPosition(), rect.GetSize(), first ? wxRB_GROUP : 0);
}

wxButton* CBrivaneSolidView::AddButton(int id, const char* utf8, const wxRect& rect)
{
    return new wxButton(this, id, Ui(utf8), rect.GetPosition(), rect.GetSize());
}

void CBrivaneSolidView::CreateControls()
{
    // The catalog browser, left. The tab strip comes first so that the controls on its page
    // lie above it.
    tabs = new CMyTabCtrl;
    tabs->Create(this, IDC_CATALOG_TABS, DialogRect(1, 6, 125, 18).GetPosition(), DialogRect(1, 6, 125, 18).GetSize());

    // The facility filters, and the candy filters on the same places (the candy tabs and the
    // facility tab never show both).
    AddLabel(IDC_FACILITY_KIND_LABEL, "类别:", DialogRect(6, 30, 24, 8));
    facilityKinds = AddChoice(IDC_FACILITY_KIND, DialogRect(30, 28, 90, 12));
    AddLabel(IDC_FACILITY_CATEGORY_LABEL, "品牌:", DialogRect(6, 46, 24, 8));
    facilityCategories = AddChoice(IDC_FACILITY_CATEGORY, DialogRect(30, 44, 90, 12));
    // The category reads "系列:" (set below), so the sub-category gets a caption of its own.
    AddLabel(IDC_FACILITY_SUBCATEGORY_LABEL, "子系列:", DialogRect(6, 61, 24, 8));
    facilitySubcategories = AddChoice(IDC_FACILITY_SUBCATEGORY, DialogRect(30, 59, 90, 12));
    // Must run before the candy filters are created, because these copy the final rectangles of
    // the facility filters.
    StackFilters();
    AddLabel(IDC_CANDY_CATEGORY_LABEL, "分类:", FindWindow(IDC_FACILITY_KIND_LABEL)->GetRect());
    candyCategories = AddChoice(IDC_CANDY_CATEGORY, facilityKinds->GetRect());
    AddLabel(IDC_CANDY_SIZE_LABEL, "尺寸:", FindWindow(IDC_FACILITY_CATEGORY_LABEL)->GetRect());
    candySizes = AddChoice(IDC_CANDY_SIZE, facilityCategories->GetRect());
    FindWindow(IDC_FACILITY_CATEGORY_LABEL)->SetLabel(Ui("系列:"));

    // Each list starts 2 pixels below the last filter of its group, so no filter lies under it.
    const wxRect listTemplate = DialogRect(3, 74, 117, 328);
    // Takes the list's pointer by reference and sets it before Create, so the member is already
    // valid while the window is being made. The bottom edge comes from the template; the height
    // stays at least 1 even if the filters reach below it. ApplyResizeRules later fits the height
    // to the window.
    const auto placeList = [&](CEntityTypeListBox*& list, int id, const wxWindow& lastFilter) {
        const wxPoint top(listTemplate.GetLeft(), lastFilter.GetRect().GetBottom() + 1 + 2);
        const wxSize size(listTemplate.GetWidth(), std::max(1, listTemplate.GetBottom() - top.y));
        list = new CEntityTypeListBox(*this);
        list->Create(this, id, top, size);
    };
    placeList(facilityList, IDC_FACILITY_LIST, *facilitySubcategories);
    placeList(candyList, IDC_CANDY_LIST, *candySizes);

    // Two rows of switches and buttons above the view.
    AddLabel(IDC_WORK_MODE_LABEL, "工作模式:", DialogRect(138, 6, 36, 8));
    modeDesign = AddRadio(IDC_MODE_DESIGN, "设计", DialogRect(174, 6, 28, 10), true);
    modeGlobe = AddRadio(IDC_MODE_GLOBE, "地球仪方式查看", DialogRect(206, 6, 68, 10), false);
    modeFirstPerson = AddRadio(IDC_MODE_FIRST_PERSON, "第一人称方式查看", DialogRect(280, 6, 78, 10), false);
    // Every button and check box says what it does, and when it can be grey, why.
    AddButton(IDC_KERKYTHEA, "Kerkythea", DialogRect(364, 3, 42, 14))
        ->SetToolTip(Ui("把场景写成 Kerkythea 渲染器的设置文件（Render2/1.xml）"));
    AddButton(IDC_RESET_VIEW, "复位视角", DialogRect(410, 3, 42, 14))
        ->SetToolTip(Ui("回到当前查看方式的起始视角（Home 键）"));
    CreateUndoControls();
    wholeRoomBox = AddCheckBox(IDC_SHOW_WHOLE_ROOM, "显示整个房间", DialogRect(515, 12, 59, 10));
    wholeRoomBox->SetToolTip(Ui("显示墙面、地面、家具和光源；关闭时只显示吊顶（第一人称方式下总是显示）"));
    lightsBox = AddCheckBox(IDC_SHOW_LIGHTS, "显示光源位置", DialogRect(138, 24, 60, 12));
    lightsBox->SetToolTip(Ui("在房间中显示光源的位置标记；只在显示整个房间并使用简单灯光时可用"));
    invertTopBox = AddCheckBox(IDC_INVERT_TOP, "反转顶部", DialogRect(210, 24, 48, 12));
    invertTopBox->SetToolTip(Ui("把吊顶平面图前后镜像显示"));
    vividBox = AddCheckBox(IDC_VIVID_COLOURS, "颜色鲜艳化", DialogRect(262, 23, 52, 12));
    vividBox->SetToolTip(Ui("以更鲜艳的颜色显示贴图"));
    AddButton(IDC_DISPLAY_SETTINGS, "显示设置", DialogRect(328, 22, 42, 14))
        ->SetToolTip(Ui("设置视角、环境光、视线高度和灯光方式；使用简单灯光时，吊顶灯具的“灯光设置”是灰色的，"
                        "换成专业灯光后才能设置"));
    AddButton(IDC_WALL_SETTINGS, "墙面设置", DialogRect(376, 22, 42, 14))
        ->SetToolTip(Ui("设置墙面腰花的宽度和高度；房间的墙面没有腰花时不可用"));
    AddButton(IDC_FINE_RENDER, "精细渲染", DialogRect(424, 22, 42, 14))
        ->SetToolTip(Ui("把房间写成渲染任务（Render 文件夹）并启动渲染程序，生成照片"));
    AddButton(IDC_EXPORT_PICTURE, "导出图片", DialogRect(472, 22, 42, 14))
        ->SetToolTip(Ui("把三维视图当前的画面保存为 BMP 或 PNG 图片"));
    maximiseButton = AddButton(IDC_MAXIMISE, "窗口最大化", DialogRect(520, 22, 54, 14));
    maximiseButton->SetToolTip(Ui("放大窗口到整个屏幕，或还原窗口"));
    // Needs every control named in its tables to exist, the undo buttons included, because it
    // looks each one up by id and uses it without a test.
    LayOutTopRows();
    AddRenderStatus();

    // A design whose walls lack the waistline's bands has nothing for the wall dialog to set.
    FindWindow(IDC_WALL_SETTINGS)->Enable(WallSettingsAvailable(design));
    BindSettingsButtons();

    Bind(EVT_TAB_SELCHANGE, &CBrivaneSolidView::OnTabChanged, this, IDC_CATALOG_TABS);
    Bind(wxEVT_CHOICE, &CBrivaneSolidView::OnCandyCategory, this, IDC_CANDY_CATEGORY);
    Bind(wxEVT_CHOICE, &CBrivaneSolidView::OnCandySize, this, IDC_CANDY_SIZE);
    Bind(wxEVT_CHOICE, &CBrivaneSolidView::OnFacilityKind, this, IDC_FACILITY_KIND);
    Bind(wxEVT_CHOICE, &CBrivaneSolidView::OnFacilityCategory, this, IDC_FACILITY_CATEGORY);
    Bind(wxEVT_CHOICE, &CBrivaneSolidView::OnFacilitySubcategory, this, IDC_FACILITY_SUBCATEGORY);
    // One handler serves all three buttons; it reads the new mode from the buttons themselves and
    // not from the event.
    Bind(wxEVT_RADIOBUTTON, &CBrivaneSolidView::OnWorkMode, this, IDC_MODE_GLOBE);
    Bind(wxEVT_RADIOBUTTON, &CBrivaneSolidView::OnWorkMode, this, IDC_MODE_DESIGN);
    Bind(wxEVT_RADIOBUTTON, &CBrivaneSolidView::OnWorkMode, this, IDC_MODE_FIRST_PERSON);
    Bind(wxEVT_CHECKBOX, &CBrivaneSolidView::OnShowWholeRoom, this, IDC_SHOW_WHOLE_ROOM);
    Bind(wxEVT_CHECKBOX, &CBrivaneSolidView::OnShowLights, this, IDC_SHOW_LIGHTS);
    Bind(wxEVT_CHECKBOX, &CBrivaneSolidView::OnInvertTop, this, IDC_INVERT_TOP);
    Bind(wxEVT_CHECKBOX, &CBrivaneSolidView::OnVividColours, this, IDC_VIVID_COLOURS);
    Bind(wxEVT_BUTTON, &CBrivaneSolidView::OnMaximise, this, IDC_MAXIMISE);
    // These handlers look at view when the button is pressed, not when they are bound: at this
    // point the view does not exist yet.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowRenderOutcome(RunFineRender(*view)); }, IDC_FINE_RENDER);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowRenderOutcome(RunKerkytheaExport(this)); }, IDC_KERKYTHEA);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { view->ResetView(); view->SetFocus(); }, IDC_RESET_VIEW);
}

void CBrivaneSolidView::StackFilters()
{
    // The drop-down lists are taller here than in the template: each goes below the one before,
    // with its label centred beside it.
    const int pairs[][2] = {{IDC_FACILITY_KIND_LABEL, IDC_FACILITY_KIND},
                            {IDC_FACILITY_CATEGORY_LABEL, IDC_FACILITY_CATEGORY},
                            {IDC_FACILITY_SUBCATEGORY_LABEL, IDC_FACILITY_SUBCATEGORY}};
    // The first free pixel row below the previous list. If a list starts at 45 and is 24 high,
    // bottom becomes 69, and a next list with its template top at 60 moves down to 71.
    int bottom = 0;
    for (const auto& pair : pairs) {
        wxWindow* label = FindWindow(pair[0]);
        wxWindow* choice = FindWindow(pair[1]);
        wxRect rect = choice->GetRect();
        rect.SetHeight(std::max(rect.GetHeight(), choice->GetBestSize().GetHeight()));
        rect.SetTop(std::max(rect.GetTop(), bottom + 2));
        // The new rectangle is applied before the next round, and the candy filters later read it
        // back with GetRect.
        choice->SetSize(rect);
        wxRect labelRect = label->GetRect();
        labelRect.SetHeight(std::max(labelRect.GetHeight(), label->GetBestSize().GetHeight()));
        labelRect.SetWidth(std::max(labelRect.GetWidth(), label->GetBestSize().GetWidth()));
        // Centres the label on its list: a list at 71 with height 24 and a label 14 high put the
        // label at 76.
        labelRect.SetTop(rect.GetTop() + (rect.GetHeight() - labelRect.GetHeight()) / 2);
        label->SetSize(labelRect);
        bottom = rect.GetBottom() + 1;
    }
}

void CBrivaneSolidView::LayOutTopRows()
{
    // Each control keeps its template place unless the one before it needs more room than the
    // template gave (the Chinese captions run wider in this font than in the original one).
    const int rows[][11] = {
        {IDC_WORK_MODE_LABEL, IDC_MODE_DESIGN, IDC_MODE_GLOBE, IDC_MODE_FIRST_PERSON, IDC_KERKYTHEA,
         IDC_RESET_VIEW, IDC_UNDO, IDC_REDO, IDC_UNDO_ALL, IDC_SHOW_WHOLE_ROOM, 0},
        {IDC_SHOW_LIGHTS, IDC_INVERT_TOP, IDC_VIVID_COLOURS, IDC_DISPLAY_SETTINGS, IDC_WALL_SETTINGS,
         IDC_FINE_RENDER, IDC_EXPORT_PICTURE, IDC_MAXIMISE},
    };
    const int rowTopDu[] = {3, 21};
    int widest = 0;
    for (int r = 0; r < 2; ++r) {
        const wxRect band = DialogRect(0, rowTopDu[r], 1, 16);
        int right = 0;
        for (int id : rows[r]) {
            if (id == 0)
                break;
            wxWindow* control = FindWindow(id);
            const wxRect templ = control->GetRect();
            const wxSize best = control->GetBestSize();
            const int width = std::max(templ.GetWidth(), best.GetWidth());
            const int height = std::max(templ.GetHeight(), best.GetHeight());
            // A control never moves left of its template place. With the previous one ending at
            // 212, a template left of 206 becomes 216, while one of 230 stays where it is.
            const int x = std::max(templ.GetLeft(), right + kRowGap);
            const int y = band.GetTop() + (band.GetHeight() - height) / 2;
            control->SetSize(x, y, width, height);
            right = x + width;
        }
        widest = std::max(widest, right);
    }
    // The dialog never cuts off its own switches: where the captions need more room than the
    // template's width gives (the undo and reset buttons share the top row), it grows to hold them.
    const wxSize client = GetClientSize();
    // With the rightmost control ending at 900 and a client width of 880, the client area becomes
    // 904 wide. This happens before Initialise reads the client size to place the view.
    if (widest + kRowGap > client.GetWidth())
        SetClientSize(widest + kRowGap, client.GetHeight());
}

// The order matters: the modes are settled first because StartEngine takes them, the view must be
// created at its size before its engine starts, and the tabs and facility kinds must be filled
// before the catalog group is shown.
void CBrivaneSolidView::Initialise()
{
    // The work mode and the whole-room choice come from the design's saved view state; the
    // dialog never opens in first-person mode.
    int startMode = 2;
    if (design.viewState) {
        lastViewingMode = design.viewState->lastViewMode;
        showWholeRoom = design.viewState->showWholeRoom;
        // A saved mode 3 opens as mode 1, and the other values pass through to the range check
        // below, where for example 0 or 7 becomes 2.
        startMode = design.viewState->workMode == 3 ? 1 : design.viewState->workMode;
    } else {
        lastViewingMode = 2;
        showWholeRoom = true;
    }
    if (startMode < 1 || startMode > 3)
        startMode = 2;
    // Only the two viewing modes are valid here; mode 1 is a work mode and is never stored as the
    // last viewing mode.
    if (lastViewingMode != 2 && lastViewingMode != 3)
        lastViewingMode = 2;
    wxRadioButton* startRadio = startMode == 1 ? modeDesign : startMode == 2 ? modeGlobe : modeFirstPerson;
    startRadio->SetValue(true);
    // Setting a radio button from code sends no event, so OnWorkMode does not run and the mode is
    // stored by hand.
    workMode = startMode;

    const wxSize client = GetClientSize();
    const wxPoint viewTopLeft = ConvertDialogToPixels(wxPoint(kViewLeftDu, kViewTopDu));
    // wxRect's second point is the last pixel inside. For a client area of 800 x 600 it is (793,
    // 591), which leaves 6 pixels free on the right and 8 below. ApplyResizeRules uses the same
    // corner, so with the client size unchanged its call at the end of this method does not
    // restart the engine.
    viewFrame = wxRect(viewTopLeft, wxPoint(client.GetWidth() - 6 - 1, client.GetHeight() - 8 - 1));
    view = new CSolidWnd(*this, design);
    // The design gets its view before the engine starts, so the pointer is already set while the
    // scene is being built.
    design.view = view;
    view->Create(this, viewFrame.GetPosition(), viewFrame.GetSize());
    lastViewSize = viewFrame.GetSize();
    view->StartEngine(workMode, lastViewingMode, showWholeRoom);

    const SDisplayPrefs& prefs = CurrentDisplayPrefs();
    invertTopBox->SetValue(prefs.invertTop);

    tabs->SetItemSize(wxSize(35, 17));
    tabs->SetBackgroundStrip(background);
    FillTabs();
    tabs->SetCurSel(0);

    // The entries are appended in the catalog's order and the control does not sort, so a
    // selection index is also an index into usedFacilityKinds. The facility fill methods rely on
    // this.
    for (CFacilityKind* kind : TheCatalog().usedFacilityKinds)
        facilityKinds->Append(FromAnsi(kind->name), kind);
    if (!facilityKinds->IsEmpty())
        facilityKinds->SetSelection(0);
    FillFacilityCategories();

    // Tests the last viewing mode and not the work mode: a design saved in first-person mode opens
    // in design mode, yet keeps the whole room shown and the box locked as in mode 3.
    if (lastViewingMode == 2) {
        wholeRoomBox->Enable();
        wholeRoomBox->SetValue(showWholeRoom);
        lightsBox->Enable(showWholeRoom && !prefs.simpleLighting);
    } else {
        wholeRoomBox->Disable();
        wholeRoomBox->SetValue(true);
        lightsBox->Enable(!prefs.simpleLighting);
    }

    ShowCatalogGroup(CurrentCatalogTab() != tabs->GetItemCount() - 1);
    vividBox->SetValue(prefs.gammaCorrection);
    PaintModeRadios(false);

    ApplyResizeRules();
}

// ---- Catalog browser ----

void CBrivaneSolidView::FillTabs()
{
    CCatalog& catalog = TheCatalog();
    tabs->DeleteAllItems();
    // A kind the catalog does not hold gets no tab, so tab positions are not fixed and code must
    // go by the item data.
    const auto addKind = [&](const char* text, int key) {
        if (CCandyKind* kind = catalog.FindCandyKind(key))
            tabs->InsertItem(tabs->GetItemCount(), Ui(text), kind);
    };
    // A roof with free layout offers kinds 2 and 4, any other roof 1 and 3, with 6 added only when
    // it has listed entries.
    if (design.roof && design.roof->freeLayout) {
        addKind("条扣板", 2);
        addKind("电器", 4);
    } else {
        addKind("扣板", 1);
        addKind("电器", 3);
        CCandyKind* art = catalog.FindCandyKind(6);
        if (art && art->listedCount > 0)
            addKind("艺术", 6);
    }
    // Must stay the last tab and the one without data: ShowCatalogGroup's callers recognise the
    // facility tab by its position, TabRole and SelectedKind by the null.
    tabs->InsertItem(tabs->GetItemCount(), Ui("其它"), nullptr);
}

int CBrivaneSolidView::CurrentCatalogTab() const
{
    return tabs->GetCurSel();
}

// Null on the facility tab, which callers must test for.
CCandyKind* CBrivaneSolidView::SelectedKind() const
{
    return static_cast<CCandyKind*>(tabs->GetItemData(tabs->GetCurSel()));
}

// The two groups share the same places, so exactly one is shown. The candy filters are refilled
// whenever they appear, because they depend on the selected tab; the facility filters depend on no
// tab and keep their selections while hidden.
void CBrivaneSolidView::ShowCatalogGroup(bool candies)
{
    for (int id : {IDC_CANDY_CATEGORY_LABEL, IDC_CANDY_CATEGORY, IDC_CANDY_SIZE_LABEL, IDC_CANDY_SIZE, IDC_CANDY_LIST})
        FindWindow(id)->Show(candies);
    for (int id : {IDC_FACILITY_KIND_LABEL, IDC_FACILITY_KIND, IDC_FACILITY_CATEGORY_LABEL, IDC_FACILITY_CATEGORY,
                   IDC_FACILITY_SUBCATEGORY_LABEL, IDC_FACILITY_SUBCATEGORY, IDC_FACILITY_LIST})
        FindWindow(id)->Show(!candies);
    if (candies)
        FillCandyCategories();
}

void CBrivaneSolidView::OnTabChanged(wxCommandEvent&)
{
    ShowCatalogGroup(CurrentCatalogTab() != tabs->GetItemCount() - 1);
}

// Starts the candy chain: categories, then sizes, then the list. Selecting an entry from code
// sends no choice event, so each step calls the next itself.
void CBrivaneSolidView::FillCandyCategories()
{
    candyCategories->Clear();
    CCandyKind* kind = SelectedKind();
    if (!kind)
        return;
    // This entry carries null, which makes SizeSource and the type filter work on the whole kind.
    // In host mode 92 it is left out and the first listed category is selected instead.
    if (TheModule().hostMode != 92)
        candyCategories->Append(Ui("全部"), static_cast<void*>(nullptr));
    for (const auto& category : kind->categories)
        if (category->listedCount >= 1)
            candyCategories->Append(FromAnsi(category->name), category.get());
    if (!candyCategories->IsEmpty())
        candyCategories->SetSelection(0);
    FillSizes();
}

// The sizes to offer: the chosen category's, else the whole kind's, else an empty list. The static
// vector gives the returned reference something lasting to refer to when there is no kind.
const std::vector<std::pair<int, int>>& CBrivaneSolidView::SizeSource() const
{
    if (const CCandyCategory* category = ItemValue<CCandyCategory>(candyCategories))
        return category->sizes;
    static const std::vector<std::pair<int, int>> none;
    const CCandyKind* kind = SelectedKind();
    return kind ? kind->sizes : none;
}

void CBrivaneSolidView::FillSizes()
{
    candySizes->Clear();
    candySizes->Append(Ui("全部"), reinterpret_cast<void*>(intptr_t(0)));
    const auto& sizes = SizeSource();
    // The client data is the index into SizeSource. The first size and the "全部" entry both carry
    // 0, so FillCandyList tells them apart by their position in the control.
    for (size_t i = 0; i < sizes.size(); ++i)
        candySizes->Append(wxString::FromUTF8(SizeText(sizes[i])), reinterpret_cast<void*>(intptr_t(i)));
    candySizes->SetSelection(0);
    FillCandyList();
}

void CBrivaneSolidView::FillCandyList()
{
    const CCandyKind* kind = SelectedKind();
    if (!kind)
        return;
    // (0, 0) goes to the filter when no single size is chosen. With sizes {300x300, 300x600},
    // selection 2 carries index 1 and gives 300x600.
    SSizeKey size(0, 0);
    const int selection = candySizes->GetSelection();
    if (selection > 0) {
        const auto& sizes = SizeSource();
        const size_t index = reinterpret_cast<intptr_t>(candySizes->GetClientData(selection));
        if (index < sizes.size())
            size = sizes[index];
    }
    shownTypes = TheCatalog().FilterCandyTypes(*kind, ItemValue<CCandyCategory>(candyCategories), size);
    candyList->SetEntries(shownTypes);
}

void CBrivaneSolidView::OnCandyCategory(wxCommandEvent&)
{
    FillSizes();
}

void CBrivaneSolidView::OnCandySize(wxCommandEvent&)
{
    FillCandyList();
}

void CBrivaneSolidView::FillFacilityCategories()
{
    facilityCategories->Clear();
    const int index = facilityKinds->GetSelection();
    const auto& kinds = TheCatalog().usedFacilityKinds;
    if (index >= 0 && static_cast<size_t>(index) < kinds.size()) {
        const CFacilityKind& kind = *kinds[index];
        for (CFacilityCategory* category : kind.categories) {
            wxString text = FromAnsi(category->name);
            // The category with key 0 is shown under a caption of its own: "全部" when it is the
            // kind's only category, "其它" when it stands beside others.
            if (category->key == 0)
                text = Ui(kind.categories.size() == 1 ? "全部" : "其它");
            facilityCategories->Append(text, category);
        }
        if (!facilityCategories->IsEmpty())
            facilityCategories->SetSelection(0);
    }
    // Called even when no kind is selected, so that the lower filter and the list are emptied as
    // well.
    FillFacilitySubcategories();
}

void CBrivaneSolidView::FillFacilitySubcategories()
{
    facilitySubcategories->Clear();
    // Every new category starts at its first sub-category that holds something of the kind, so
    // no sub-category of another kind leaves the list empty.
    const int kindIndex = facilityKinds->GetSelection();
    const auto& kinds = TheCatalog().usedFacilityKinds;
    const CFacilityCategory* category = ItemValue<CFacilityCategory>(facilityCategories);
    if (category && kindIndex >= 0 && static_cast<size_t>(kindIndex) < kinds.size())
        for (CFacilityCategory* child : TheCatalog().FacilitySubcategories(*kinds[kindIndex], *category))
            facilitySubcategories->Append(FromAnsi(child->name), child);
    // The blank entry stands for the whole category. It is always added last, so it becomes the
    // selection only when the category has no sub-category to offer.
    facilitySubcategories->Append(wxString(), static_cast<void*>(nullptr));
    facilitySubcategories->SetSelection(0);
    FillFacilityList();
}

void CBrivaneSolidView::FillFacilityList()
{
    const int index = facilityKinds->GetSelection();
    const auto& kinds = TheCatalog().usedFacilityKinds;
    if (index < 0 || static_cast<size_t>(index) >= kinds.size()) {
        // Without a valid kind the list is emptied, so that entries of an earlier choice do not
        // stay on show.
        facilityList->SetEntries({});
        return;
    }
    const CFacilityCategory* category = ItemValue<CFacilityCategory>(facilitySubcategories);
    // The blank sub-category yields null, and the filter then falls back to the category above it.
    if (!category)
        category = ItemValue<CFacilityCategory>(facilityCategories);
    facilityList->SetEntries(TheCatalog().FilterFacilityTypes(*kinds[index], category));
}

void CBrivaneSolidView::OnFacilityKind(wxCommandEvent&)
{
    FillFacilityCategories();
}

void CBrivaneSolidView::OnFacilityCategory(wxCommandEvent&)
{
    FillFacilitySubcategories();
}

void CBrivaneSolidView::OnFacilitySubcategory(wxCommandEvent&)
{
    FillFacilityList();
}

// Keeps the choice in the dialog and passes the same pointer to the view, so the two stay in step.
void CBrivaneSolidView::SelectPanelType(CCandyType* type)
{
    selectedPanelType = type;
    view->SetSelectedCandyType(type);
}

// Sorts tabs by their data and not their position: null means facilities, kinds 1 and 2 are
// panels, and any other kind is a ceiling product.
CBrivaneSolidView::ETabRole CBrivaneSolidView::TabRole(int tab) const
{
    const auto* kind = static_cast<const CCandyKind*>(tabs->GetItemData(tab));
    if (!kind)
        return TAB_FACILITIES;
    return kind->key == 1 || kind->key == 2 ? TAB_PANELS : TAB_CEILING_PRODUCTS;
}

bool CBrivaneSolidView::PanelTabSelected() const
{
    // The index is tested first because TabRole reads the item data of the tab it is given.
    return CurrentCatalogTab() >= 0 && TabRole(CurrentCatalogTab()) == TAB_PANELS;
}

// Decides what dragging an entry may do on the current tab. At most one pointer of the result is
// set, and both are null when nothing may be dropped. Preview and drop both ask here, so the user
// is shown only what a drop would attempt.
CBrivaneSolidView::SDrop CBrivaneSolidView::DropOf(CCommonType& entry) const
{
    const int tab = CurrentCatalogTab();
    if (tab < 0)
        return {};
    switch (TabRole(tab)) {
    case TAB_FACILITIES:
        // Facilities can be dropped only while the whole room is shown. The cast also rejects an
        // entry of another type than the tab calls for.
        if (auto* facility = dynamic_cast<CFacilityType*>(&entry); facility && view->ShowWholeRoom())
            return {facility, nullptr};
        break;
    case TAB_CEILING_PRODUCTS:
        if (auto* candy = dynamic_cast<CCandyType*>(&entry))
            return {nullptr, candy};
        break;
    case TAB_PANELS:
        break;  // panel types are chosen by selection, never dropped
    }
    return {};
}

void CBrivaneSolidView::DropEntry(const wxPoint& screenPoint, CCommonType& entry, const wxSize& dragImageSize)
{
    const SDrop drop = DropOf(entry);
    if (drop.facility)
        view->DropFacility(screenPoint, *drop.facility);
    else if (drop.candy)
        view->DropCandy(screenPoint, *drop.candy, dragImageSize);
}

void CBrivaneSolidView::DragEntryOver(const wxPoint& screenPoint, CCommonType& entry, const wxSize& dragImageSize)
{
    // What would not be dropped shows nothing.
    const SDrop drop = DropOf(entry);
    if (drop.facility)
        view->PreviewFacilityDrop(screenPoint, *drop.facility);
    else if (drop.candy)
        view->PreviewCandyDrop(screenPoint, *drop.candy, dragImageSize);
    else
        view->ClearDropPreview();
}

void CBrivaneSolidView::DragEntryEnded()
{
    view->ClearDropPreview();
}

// ---- Work mode and display switches ----

void CBrivaneSolidView::PaintModeRadios(bool immediately)
{
    wxRadioButton* radios[] = {modeDesign, modeGlobe, modeFirstPerson};
    for (int mode = 1; mode <= 3; ++mode) {
        wxRadioButton* radio = radios[mode - 1];
        radio->SetForegroundColour(mode == workMode ? kCurrentModeColour : *wxBLACK);
        radio->Refresh();
        if (immediately)
            radio->Update();
    }
}

// Moves the dialog's side to design mode without telling the view. The last viewing mode and the
// whole-room box stay as they are.
void CBrivaneSolidView::MarkDesignMode()
{
    if (workMode == 1)
        return;
    modeDesign->SetValue(true);
    workMode = 1;
    PaintModeRadios(false);
}

// Like SwitchToDesignAfterPrompt, but the view's mode value is set too.
void CBrivaneSolidView::SetDesignWorkMode()
{
    MarkDesignMode();
    view->SetWorkModeValue(1);
}

void CBrivaneSolidView::SwitchToDesignAfterPrompt()
{
    MarkDesignMode();
}

void CBrivaneSolidView::OnWorkMode(wxCommandEvent&)
{
    const int mode = modeDesign->GetValue() ? 1 : modeGlobe->GetValue() ? 2 : 3;
    // Stops here when the chosen mode is already in force, so the view is not switched again for
    // nothing.
    if (mode == workMode)
        return;
    workMode = mode;
    if (mode == 2) {
        wholeRoomBox->Enable();
        // showWholeRoom holds the user's own choice, which first-person mode overrides on screen
        // but does not overwrite. Someone who had it off sees the whole room in mode 3 and gets
        // the bare ceiling back on returning to mode 2.
        if (!showWholeRoom) {
            wholeRoomBox->SetValue(false);
            view->SetShowWholeRoom(false);
            view->ShowWholeRoomParts(false, lightsBox->GetValue());
        }
        lastViewingMode = 2;
    } else if (mode == 3) {
        wholeRoomBox->Disable();
        if (!wholeRoomBox->GetValue()) {
            // Setting the box from code sends no event, so the view is told separately in the next
            // two calls.
            wholeRoomBox->SetValue(true);
            view->SetShowWholeRoom(true);
            view->ShowWholeRoomParts(true, lightsBox->GetValue());
        }
        lastViewingMode = 3;
    }
    // Comes before the view's switch so that the new mode is already marked while that runs; for
    // first-person mode it is painted at once.
    PaintModeRadios(mode == 3);
    view->SetWorkMode(workMode);
}

void CBrivaneSolidView::OnShowWholeRoom(wxCommandEvent&)
{
    // Apart from the start, this is the one place that changes the user's choice.
    showWholeRoom = wholeRoomBox->GetValue();
    // The light markers can be shown only with the user's lights, as everywhere else.
    lightsBox->Enable(showWholeRoom && !CurrentDisplayPrefs().simpleLighting);
    view->SetShowWholeRoom(showWholeRoom);
    view->ShowWholeRoomParts(showWholeRoom, lightsBox->GetValue());
    view->UpdateCentring();
    view->DrawFrame();
    // Gives the keyboard back to the view, which lost it to the check box.
    view->SetFocus();
}

void CBrivaneSolidView::OnShowLights(wxCommandEvent&)
{
    design.ShowLightMarkers(lightsBox->GetValue(), CurrentDisplayPrefs().simpleLighting);
    view->DrawFrame();
}

void CBrivaneSolidView::OnInvertTop(wxCommandEvent&)
{
    // A copy taken ahead of the change, because the undo step needs the earlier values and
    // CurrentDisplayPrefs is altered in the next line.
    const SDisplayPrefs before = CurrentDisplayPrefs();
    CurrentDisplayPrefs().invertTop = invertTopBox->GetValue();
    // The setting lives in the preferences and in the design, and both must change together. The
    // design is mirrored before the edit is recorded and the frame drawn.
    design.invertTop = invertTopBox->GetValue();
    design.Mirror();
    PushDisplaySettingsEdit(design, before, "反转顶部");
    view->DrawFrame();
}

void CBrivaneSolidView::OnVividColours(wxCommandEvent&)
{
    // Copied before the change, as the undo step is built from the old values.
    const SDisplayPrefs before = CurrentDisplayPrefs();
    CurrentDisplayPrefs().gammaCorrection = vividBox->GetValue();
    view->ApplyDisplayPrefs(true);
    PushDisplaySettingsEdit(design, before, "颜色鲜艳化");
}

// ---- Settings dialogs and exports ----

bool CBrivaneSolidView::EditSize(SSizeEdit& edit)
{
    return RunSizeDialog(this, edit);
}

void CBrivaneSolidView::OpenFacilityProperties(CSolidFacility& facility)
{
    RunSolidFacilitySetupDialog(this, *view, facility);
}

void CBrivaneSolidView::OpenLightSetup(CSolidLight* light, CHost* host)
{
    RunLightSetupDialog(this, *view, light, host);
}

// ---- Window ----

void CBrivaneSolidView::OnMaximise(wxCommandEvent&)
{
    Maximize(!IsMaximized());
}

// Sets the caption for the maximised state; going back to normal size is covered by
// UpdateMaximiseCaption, called from ApplyResizeRules. Skip lets the default handling go on.
void CBrivaneSolidView::OnMaximiseEvent(wxMaximizeEvent& event)
{
    maximiseButton->SetLabel(Ui("标准窗口"));
    event.Skip();
}

void CBrivaneSolidView::UpdateMaximiseCaption()
{
    maximiseButton->SetLabel(Ui(IsMaximized() ? "标准窗口" : "窗口最大化"));
}

// Fits the tab page, both lists and the view to the client area, keeping their left and top edges.
// Needs the view, the tabs and both lists to exist, so Initialise calls it last.
void CBrivaneSolidView::ApplyResizeRules()
{
    const wxSize client = GetClientSize();
    const int bottom = client.GetHeight() - 1;
    const wxRect strip = tabs->GetRect();
    // Starts on the strip's last row and ends on the view's last row, so page and view close at
    // the same height.
    tabFrame = wxRect(strip.GetLeft(), strip.GetBottom(), strip.GetWidth(), bottom - 8 - strip.GetBottom() + 1);
    for (CEntityTypeListBox* list : {facilityList, candyList}) {
        const wxRect rect = list->GetRect();
        // The last row of a list is bottom - 17: with a client height of 600, bottom is 599 and
        // the list ends at 582. The hidden list is resized too, so it fits when its tab is chosen.
        list->SetSize(rect.GetLeft(), rect.GetTop(), rect.GetWidth(), std::max(1, bottom - 17 - rect.GetTop() + 1));
    }
    viewFrame = wxRect(viewFrame.GetPosition(), wxPoint(client.GetWidth() - 6 - 1, bottom - 8));
    if (viewFrame.GetWidth() < 1 || viewFrame.GetHeight() < 1)
        viewFrame.SetSize(wxSize(std::max(1, viewFrame.GetWidth()), std::max(1, viewFrame.GetHeight())));
    view->SetSize(viewFrame);
    // The engine renders at the view's size: a new size needs a new start. The state carries
    // across through the design's saved view state, the facility textures and meshes through
    // the engine caches, which the view keeps until it goes.
    if (viewFrame.GetSize() != lastViewSize) {
        lastViewSize = viewFrame.GetSize();
        view->StopEngine();
        // Read after StopEngine, so that a view state saved by the stop is the one used; the
        // dialog's own value serves when the design has none.
        const int lastMode = design.viewState ? design.viewState->lastViewMode : lastViewingMode;
        view->StartEngine(view->WorkMode(), lastMode, view->ShowWholeRoom());
    }
    UpdateMaximiseCaption();
    Refresh();
}

void CBrivaneSolidView::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // Once ReleaseView has cleared the pointer, late size events change nothing.
    if (view)
        ApplyResizeRules();
}

void CBrivaneSolidView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    if (background.IsOk()) {
        // A bitmap brush repeats its picture, so a strip one pixel wide fills any width. Without
        // the strip the plain background colour is used.
        dc.SetBrush(wxBrush(background));
    } else {
        dc.SetBrush(wxBrush(GetBackgroundColour()));
    }
    // Without a pen the rectangle has no outline, so the background reaches every edge.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, client.GetWidth(), client.GetHeight());
    // The catalog tab's page: a frame under the tab strip, open at the selected tab.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxColour(160, 160, 160)));
    dc.DrawRectangle(tabFrame);
}

void CBrivaneSolidView::OnCharHook(wxKeyEvent& event)
{
    // Undo keys are tried first, and a key they take goes no further.
    if (undo && undo->Key(event.GetKeyCode(), event.ControlDown(), event.ShiftDown()))
        return;
    if (event.GetKeyCode() != WXK_ESCAPE) {
        // Skip passes the key on to the focused control; without it no other key would get
        // through.
        event.Skip();
        return;
    }
    // Escape never closes the dialog: it cancels a drag in the view, and in first-person mode it
    // asks whether to leave it.
    if (view->CancelGesture())
        return;
    if (workMode == 3)
        view->RaiseExitPrompt();
}

// A modal run ends with the cancel code. Otherwise the dialog is only hidden, so the object, its
// view and its engine stay alive until the owner destroys it.
void CBrivaneSolidView::OnClose(wxCloseEvent&)
{
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}
