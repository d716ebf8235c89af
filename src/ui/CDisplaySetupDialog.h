#pragma once
// The display settings dialog ("显示设置"): field of view, ambient colour, eye height, the
// ceiling's lighting and back-face transparency, the lighting model and vivid colours, and how
// the user moves around the room (upright globe, proportional zoom, walking through walls). Its rules
// are CDisplaySetup's; every change shows at once in the view behind it.
#include "CDisplaySetup.h"
#include "CSetupDialog.h"
#include "ISetupView.h"

class CColourSwatch;
class CSolidWnd;
class wxCheckBox;
class wxRadioButton;

class CDisplaySetupDialog : public CSetupDialog {
public:
    // Control ids of the template.
    enum {
        IDC_FOV = 1017, IDC_FOV_SPIN = 1082, IDC_AMBIENT_SWATCH = 1083, IDC_AMBIENT_CHOOSE = 1060,
        IDC_EYE_HEIGHT = 1018, IDC_EYE_HEIGHT_SPIN = 1061, IDC_ROOF_LIGHTING = 1013,
        IDC_ROOF_BACK_SEMITRANSPARENT = 1019, IDC_ROOF_BACK_ALPHA = 1020, IDC_ROOF_BACK_ALPHA_SPIN = 1084,
        IDC_SIMPLE_LIGHTING = 1009, IDC_PROFESSIONAL_LIGHTING = 1004, IDC_VIVID_COLOURS = 1021,
        // Moving around the room (not in the template).
        IDC_KEEP_ROOM_UPRIGHT = 1085, IDC_PROPORTIONAL_ZOOM = 1086, IDC_WALK_THROUGH_WALLS = 1087,
    };

    // backup: the current record as it was before (Cancel puts it back).
    CDisplaySetupDialog(wxWindow* parent, CSolidWnd& view, const SDisplayPrefs& backup);

    CDisplaySetup& Rules() { return rules; }

private:
    void CreateControls();
    void Initialise();
    void EditChanged(int edit, const std::string& text) override;
    std::string EditLeft(int edit, const std::string& text) override;
    void Spin(int edit, int direction) override;
    void Confirm() override {}
    void Revert() override { rules.Cancel(); }

    void OnCheck(wxCommandEvent& event);
    void OnLightingModel(wxCommandEvent& event);
    void OnChooseAmbient(wxCommandEvent& event);

    CSolidWndSetupView setupView;
    CDisplaySetup rules;
    CColourSwatch* swatch = nullptr;
    wxCheckBox* roofLighting = nullptr;
    wxCheckBox* backSemitransparent = nullptr;
    wxRadioButton* simple = nullptr;
    wxRadioButton* professional = nullptr;
    wxCheckBox* vivid = nullptr;
    wxCheckBox* keepUpright = nullptr;
    wxCheckBox* proportionalZoom = nullptr;
    wxCheckBox* walkThroughWalls = nullptr;
};

// The dialog over the view, run modally on the current display record; true after OK.
bool RunDisplaySetupDialog(wxWindow* parent, CSolidWnd& view);
