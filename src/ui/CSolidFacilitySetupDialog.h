#pragma once
// The object properties dialog ("物体属性") of a placed 3D facility: size and magnification
// (with kept proportions), rotation (a list of quarter turns when it hangs on a wall), height,
// distance from its wall and brightness. Its rules are CSolidFacilitySetup's; every change shows
// at once on the facility's node in the view behind it.
#include "CSetupDialog.h"
#include "CSolidFacilitySetup.h"
#include "ISetupView.h"

class CSolidFacility;
class CSolidWnd;
class wxCheckBox;
class wxChoice;
class wxSlider;
class wxStaticText;

class CSolidFacilitySetupDialog : public CSetupDialog {
public:
    enum {
        IDC_SCALE = 1018, IDC_SCALE_SPIN = 1008, IDC_FINE_STEPS = 1013, IDC_KEEP_PROPORTION = 1009,
        IDC_LENGTH_LABEL = 1012, IDC_LENGTH = 1055, IDC_LENGTH_SPIN = 1052, IDC_WIDTH = 1056,
        IDC_WIDTH_SPIN = 1053, IDC_HEIGHT = 1062, IDC_HEIGHT_SPIN = 1063, IDC_ROTATION = 1057,
        IDC_ROTATION_SPIN = 1059, IDC_ROTATION_LIST = 1003, IDC_ABOVE_FLOOR = 1058, IDC_ABOVE_FLOOR_SPIN = 1054,
        IDC_WALL_DISTANCE = 1017, IDC_WALL_DISTANCE_SPIN = 1061, IDC_BRIGHTNESS = 1010,
        IDC_BRIGHTNESS_NUMBER = 1011,
    };

    CSolidFacilitySetupDialog(wxWindow* parent, CSolidWnd& view, CSolidFacility& facility);

    CSolidFacilitySetup& Rules() { return rules; }

private:
    void CreateControls();
    void Initialise();
    void Sync();
    void EditChanged(int edit, const std::string& text) override;
    std::string EditLeft(int edit, const std::string& text) override;
    void Spin(int edit, int direction) override;
    void Confirm() override { rules.Ok(); }
    void Revert() override { rules.Cancel(); }

    void OnCheck(wxCommandEvent& event);
    void OnRotationList(wxCommandEvent& event);
    void OnBrightness(wxScrollEvent& event);

    CSolidWndSetupView setupView;
    CSolidFacilitySetup rules;
    wxCheckBox* fineSteps = nullptr;
    wxCheckBox* keepProportion = nullptr;
    wxStaticText* lengthLabel = nullptr;
    wxChoice* rotationList = nullptr;
    wxSizer* rotationBox = nullptr;
    wxSlider* brightness = nullptr;
    wxStaticText* brightnessNumber = nullptr;
};

// The dialog over the view for a placed facility, run modally; true after OK.
bool RunSolidFacilitySetupDialog(wxWindow* parent, CSolidWnd& view, CSolidFacility& facility);
