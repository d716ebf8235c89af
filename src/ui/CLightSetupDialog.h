#pragma once
// The light setup dialog ("光源设置") of a ceiling lamp's light or of a placed light: switch,
// type, colour, range, height, attenuation, cone angles and shadows. Its rules are CLightSetup's;
// every change shows at once on the light's nodes in the view behind it.
#include "CLightSetup.h"
#include "CSetupDialog.h"
#include "ISetupView.h"

class CColourSwatch;
class CHost;
class CSolidLight;
class CSolidWnd;
class wxButton;
class wxCheckBox;
class wxChoice;

class CLightSetupDialog : public CSetupDialog {
public:
    enum {
        IDC_SWITCH = 1013, IDC_TYPE = 1003, IDC_COLOUR_SWATCH = 1036, IDC_COLOUR_CHOOSE = 1011,
        IDC_RANGE = 1037, IDC_RANGE_SPIN = 1044, IDC_HEIGHT = 1038, IDC_HEIGHT_SPIN = 1045,
        IDC_SPEED = 1004, IDC_FACTOR = 1039, IDC_FACTOR_SPIN = 1046, IDC_INNER_CONE = 1042,
        IDC_INNER_CONE_SPIN = 1051, IDC_OUTER_CONE = 1043, IDC_OUTER_CONE_SPIN = 1050, IDC_CAST_SHADOWS = 1019,
    };

    // light: the light, or null for a host without one yet; host: the ceiling lamp or null.
    CLightSetupDialog(wxWindow* parent, CSolidWnd& view, CSolidLight* light, CHost* host);

    CLightSetup& Rules() { return rules; }

private:
    void CreateControls();
    void Initialise();
    void EnableEditing();
    void EditChanged(int edit, const std::string& text) override;
    std::string EditLeft(int edit, const std::string& text) override;
    void Spin(int edit, int direction) override;
    void Confirm() override;
    void Revert() override { rules.Cancel(); }

    void OnSwitch(wxCommandEvent& event);
    void OnType(wxCommandEvent& event);
    void OnSpeed(wxCommandEvent& event);
    void OnChooseColour(wxCommandEvent& event);

    CSolidWndSetupView setupView;
    CLightSetup rules;
    wxCheckBox* switchBox = nullptr;
    wxChoice* type = nullptr;
    CColourSwatch* swatch = nullptr;
    wxButton* choose = nullptr;
    wxChoice* speed = nullptr;
    wxCheckBox* castShadows = nullptr;
};

// The dialog over the view for a light (or a host without one: light null, host set; a placed
// light without a host: host null), run modally; true after OK.
bool RunLightSetupDialog(wxWindow* parent, CSolidWnd& view, CSolidLight* light, CHost* host);
