#pragma once
// The size dialog (resource 104, "尺寸"): a width and a height in centimetres for the tile size
// and opening size commands of the 3D view, and for wall tiles the option to change every wall.
// Built on the stack by its caller, run modally, read on OK.
#include <wx/dialog.h>
#include "SizeEdit.h"

class wxCheckBox;
class wxStaticBox;
class wxTextCtrl;

class CSizeDialog : public wxDialog {
public:
    enum {
        IDC_SIZE_UNIT_WIDTH = 1001,
        IDC_SIZE_UNIT_HEIGHT = 1002,
        IDC_SIZE_GROUP = 1003,
        IDC_SIZE_ALL_WALLS = 1013,
        IDC_SIZE_HEIGHT = 1038,
        IDC_SIZE_WIDTH = 1056,
    };

    // Shows edit's title, width and height (mm, in centimetres) and, when offered, the option.
    CSizeDialog(wxWindow* parent, const SSizeEdit& edit);

    // The OK button: checks both texts (a message and the focus on the wrong one, the dialog
    // stays) and on success ends the dialog with OK. True when the values were taken.
    bool Accept();
    // The values taken by Accept (mm, and the option's state).
    const SSizeEdit& Result() const { return edit_; }

    wxTextCtrl* WidthEdit() const { return width_; }
    wxTextCtrl* HeightEdit() const { return height_; }
    wxCheckBox* AllWallsBox() const { return allWalls_; }

private:
    void OnOk(wxCommandEvent& event);

    SSizeEdit edit_;
    wxTextCtrl* width_ = nullptr;
    wxTextCtrl* height_ = nullptr;
    wxCheckBox* allWalls_ = nullptr;
};

// How a size in millimetres reads in centimetres: with `decimals` digits when it is not whole
// centimetres, with none when it is (305 reads 30.5 with one decimal, 300 reads 30).
wxString CentimetreText(int millimetres, int decimals);

// Runs the size dialog for edit; true and the new values in edit when it was confirmed.
bool RunSizeDialog(wxWindow* parent, SSizeEdit& edit);
