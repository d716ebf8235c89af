#pragma once
// The wall setup dialog (resource 133, "墙面设置"): the waistline band of every wall on or off,
// its width and its height above the floor, in centimetres. Applies on OK and redraws the view.
#include <wx/dialog.h>

class CSolidDesign;
class CSolidWnd;
class wxCheckBox;
class wxTextCtrl;

class CWallSetupDialog : public wxDialog {
public:
    enum {
        IDC_WAISTLINE_SHOWN = 1077,
        IDC_WAISTLINE_WIDTH = 1078,
        IDC_WAISTLINE_HEIGHT = 1079,
    };

    // view may be null (nothing to redraw). The design must be able to take a waistline
    // (CanSetWaistline).
    CWallSetupDialog(wxWindow* parent, CSolidDesign& design, CSolidWnd* view);

    // The OK button: checks the texts (a message and the focus on the wrong one, the dialog
    // stays), sets the waistline of every wall, draws and ends the dialog. True when applied.
    bool Accept();

    wxCheckBox* ShownBox() const { return shown_; }
    wxTextCtrl* WidthEdit() const { return width_; }
    wxTextCtrl* HeightEdit() const { return height_; }

private:
    void OnShown(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    double RoomHeight() const;

    CSolidDesign& design_;
    CSolidWnd* view_;
    wxCheckBox* shown_ = nullptr;
    wxTextCtrl* width_ = nullptr;
    wxTextCtrl* height_ = nullptr;
};

// Every wall has the three bands the waistline is made of (the band above it, the waistline,
// the band below it).
bool CanSetWaistline(const CSolidDesign& design);
