#pragma once
// The modal design dialog: the 3D view of the design, the catalog browser on the left (tabs,
// filter lists and the two catalog lists), and above the view the work-mode switches, the
// display check boxes and the buttons of the settings dialogs and exports. It keeps the work
// mode state; every control calls into the view, the design or a settings dialog.
#include <memory>
#include <vector>
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include "IEntityListOwner.h"
#include "IViewOwner.h"

class CCandyKind;
class CCandyType;
class CCommonType;
class CEntityTypeListBox;
class CFacilityType;
class CMyTabCtrl;
class CSolidDesign;
class CSolidWnd;
struct SRenderOutcome;
class CUndoCommands;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxStaticText;

class CBrivaneSolidView : public wxDialog, public IViewOwner, public IEntityListOwner {
public:
    // Builds the controls and runs the initialisation: the view's engine is started when the
    // constructor returns.
    CBrivaneSolidView(wxWindow* parent, CSolidDesign& design);
    ~CBrivaneSolidView() override;

    // IViewOwner
    int OwnerWorkMode() const override { return workMode; }
    int OwnerLastViewingMode() const override { return lastViewingMode; }
    bool OwnerShowWholeRoom() const override { return showWholeRoom; }
    void SwitchToDesignAfterPrompt() override;
    bool EditSize(SSizeEdit& edit) override;
    void OpenFacilityProperties(CSolidFacility& facility) override;
    void OpenLightSetup(CSolidLight* light, CHost* host) override;
    bool OwnerShortcut(int keyCode, bool control, bool shift) override;

    // IEntityListOwner
    void SetDesignWorkMode() override;
    int CurrentCatalogTab() const override;
    bool PanelTabSelected() const override;
    // What a catalog tab shows, from the kind it carries rather than from its position (a
    // ceiling kind without products has no tab, which moves the others).
    enum ETabRole { TAB_PANELS, TAB_CEILING_PRODUCTS, TAB_FACILITIES };
    ETabRole TabRole(int tab) const;
    void SelectPanelType(CCandyType* type) override;
    void DropEntry(const wxPoint& screenPoint, CCommonType& entry, const wxSize& dragImageSize) override;
    void DragEntryOver(const wxPoint& screenPoint, CCommonType& entry, const wxSize& dragImageSize) override;
    void DragEntryEnded() override;

    CCandyType* SelectedPanelType() const { return selectedPanelType; }
    const std::vector<CCommonType*>& ShownTypes() const { return shownTypes; }
    CSolidWnd& View() const { return *view; }
    CEntityTypeListBox& CandyList() const { return *candyList; }
    CEntityTypeListBox& FacilityList() const { return *facilityList; }
    CMyTabCtrl& Tabs() const { return *tabs; }
    // The candy kind of the selected tab (null on the last tab).
    CCandyKind* SelectedKind() const;
    // Undo and redo of the design's edits (keys and the three buttons).
    CUndoCommands& UndoCommands() const { return *undo; }

private:
    // What the entry would place when dropped on the current tab: a facility (only while the
    // whole room is shown), a ceiling product, or nothing (both null).
    struct SDrop {
        CFacilityType* facility = nullptr;
        CCandyType* candy = nullptr;
    };
    SDrop DropOf(CCommonType& entry) const;
    void CreateControls();
    void StackFilters();
    void LayOutTopRows();
    void Initialise();
    void ReleaseView();
    wxRect DialogRect(int x, int y, int width, int height) const;
    wxStaticText* AddLabel(int id, const char* utf8, const wxRect& rect);
    wxChoice* AddChoice(int id, const wxRect& rect);
    wxCheckBox* AddCheckBox(int id, const char* utf8, const wxRect& rect);
    wxRadioButton* AddRadio(int id, const char* utf8, const wxRect& rect, bool first);
    wxButton* AddButton(int id, const char* utf8, const wxRect& rect);

    void FillTabs();
    void ShowCatalogGroup(bool candies);
    void FillCandyCategories();
    void FillSizes();
    void FillCandyList();
    const std::vector<std::pair<int, int>>& SizeSource() const;
    void FillFacilityCategories();
    void FillFacilitySubcategories();
    void FillFacilityList();
    void PaintModeRadios(bool immediately);
    void MarkDesignMode();
    void UpdateMaximiseCaption();
    void ApplyResizeRules();

    void OnTabChanged(wxCommandEvent& event);
    void OnCandyCategory(wxCommandEvent& event);
    void OnCandySize(wxCommandEvent& event);
    void OnFacilityKind(wxCommandEvent& event);
    void OnFacilityCategory(wxCommandEvent& event);
    void OnFacilitySubcategory(wxCommandEvent& event);
    void OnWorkMode(wxCommandEvent& event);
    void OnShowWholeRoom(wxCommandEvent& event);
    void OnShowLights(wxCommandEvent& event);
    void OnInvertTop(wxCommandEvent& event);
    void OnVividColours(wxCommandEvent& event);
    void OnMaximise(wxCommandEvent& event);
    // The buttons that open the settings dialogs and start the exports (CBrivaneSolidViewButtons.cpp).
    void BindSettingsButtons();
    void OnDisplaySettings(wxCommandEvent& event);
    // The switches that show display settings, after the settings changed (the dialog, an undo).
    void SyncDisplaySwitches();
    void OnWallSettings(wxCommandEvent& event);
    void OnExportPicture(wxCommandEvent& event);
    // The line above the catalog tabs that tells what the render buttons did.
    void AddRenderStatus();
    void ShowRenderOutcome(const SRenderOutcome& outcome);
    // The undo buttons and keys (CBrivaneSolidViewUndo.cpp).
    void CreateUndoControls();
    void UpdateUndoButtons();
    void OnMaximiseEvent(wxMaximizeEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);

    CSolidDesign& design;
    int workMode = 0;
    int lastViewingMode = 0;
    bool showWholeRoom = true;
    CCandyType* selectedPanelType = nullptr;
    std::vector<CCommonType*> shownTypes;

    CSolidWnd* view = nullptr;
    CEntityTypeListBox* candyList = nullptr;
    CEntityTypeListBox* facilityList = nullptr;
    CMyTabCtrl* tabs = nullptr;
    wxChoice* facilityKinds = nullptr;
    wxChoice* facilityCategories = nullptr;
    wxChoice* facilitySubcategories = nullptr;
    wxChoice* candyCategories = nullptr;
    wxChoice* candySizes = nullptr;
    wxRadioButton* modeDesign = nullptr;
    wxRadioButton* modeGlobe = nullptr;
    wxRadioButton* modeFirstPerson = nullptr;
    wxCheckBox* wholeRoomBox = nullptr;
    wxCheckBox* lightsBox = nullptr;
    wxCheckBox* invertTopBox = nullptr;
    wxCheckBox* vividBox = nullptr;
    wxButton* maximiseButton = nullptr;
    wxRect viewFrame;   // where the view lies (the template's frame 1002)
    wxRect tabFrame;    // the tab control's page area, drawn by the dialog
    wxBitmap background;
    wxSize lastViewSize;
    std::unique_ptr<CUndoCommands> undo;
};
