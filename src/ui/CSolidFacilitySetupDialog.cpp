/*
 * Connects the controls of the properties dialog to a CSolidFacilitySetup, which makes the
 * decisions. CreateControls must run before Initialise, which fills the controls from the rules.
 * After that, typing, leaving an edit and spinning call the rules and then Sync, which brings the
 * resulting texts and the proportion box back into the window. Check boxes, rotation list and
 * slider pass their values straight to the rules. RunSolidFacilitySetupDialog wraps the modal run
 * and, after OK, records the placement from before it.
 */
#include "CSolidFacilitySetupDialog.h"
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "CSolidWnd.h"
#include "ModalSeam.h"
#include "CSolidFacility.h"
#include "RoomEdits.h"

using Rules = CSolidFacilitySetup;

// setupView is declared ahead of rules in the class and is therefore built first. The rules keep a
// reference to it, so that order must stay.
CSolidFacilitySetupDialog::CSolidFacilitySetupDialog(wxWindow* parent, CSolidWnd& view, CSolidFacility& facility)
    : CSetupDialog(parent, "物体属性"), setupView(view), rules(setupView, facility)
{
    CreateControls();
    Initialise();
}

void CSolidFacilitySetupDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* sizeGroup = new wxStaticBoxSizer(wxVERTICAL, this, Ui("尺寸"));
    // Controls inside the group get the static box as their parent, while those below it get the
    // dialog.
    wxWindow* box = sizeGroup->GetStaticBox();
    wxFlexGridSizer* sizeGrid = NewGrid();
    AddNumberRow(box, *sizeGrid, Rules::EDIT_SCALE, IDC_SCALE, IDC_SCALE_SPIN, "放大倍数:", nullptr);
    // The grid fills cell by cell in rows of label, edit and unit. The empty cells before and
    // after the check boxes keep them in the edit column and the next label in the first.
    sizeGrid->AddSpacer(0);
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    fineSteps = new wxCheckBox(box, IDC_FINE_STEPS, Ui("微调"));
    keepProportion = new wxCheckBox(box, IDC_KEEP_PROPORTION, Ui("保持比例"));
    checks->Add(fineSteps, 0, wxRIGHT, 12);
    checks->Add(keepProportion);
    sizeGrid->Add(checks);
    sizeGrid->AddSpacer(0);
    AddNumberRow(box, *sizeGrid, Rules::EDIT_LENGTH, IDC_LENGTH, IDC_LENGTH_SPIN, "长:", "米", &lengthLabel);
    lengthLabel->SetId(IDC_LENGTH_LABEL);
    AddNumberRow(box, *sizeGrid, Rules::EDIT_WIDTH, IDC_WIDTH, IDC_WIDTH_SPIN, "宽:", "米");
    AddNumberRow(box, *sizeGrid, Rules::EDIT_HEIGHT, IDC_HEIGHT, IDC_HEIGHT_SPIN, "高:", "米");
    sizeGroup->Add(sizeGrid, 0, wxEXPAND | wxALL, kGroupMargin);
    top->Add(sizeGroup, 0, wxEXPAND);

    wxFlexGridSizer* grid = NewGrid();
    grid->Add(new wxStaticText(this, wxID_ANY, Ui("旋转角度:")), 0, wxALIGN_CENTER_VERTICAL);
    // Free-standing facilities turn by degrees, those on a wall by quarter turns: one of the
    // two shows in the same place.
    rotationBox = new wxBoxSizer(wxHORIZONTAL);
    rotationBox->Add(NumberBox(this, Rules::EDIT_ROTATION, IDC_ROTATION, IDC_ROTATION_SPIN), 1, wxEXPAND);
    rotationList = new wxChoice(this, IDC_ROTATION_LIST);
    rotationBox->Add(rotationList, 1, wxEXPAND);
    grid->Add(rotationBox, 1, wxEXPAND);
    grid->AddSpacer(0);
    AddNumberRow(this, *grid, Rules::EDIT_ABOVE_FLOOR, IDC_ABOVE_FLOOR, IDC_ABOVE_FLOOR_SPIN, "距地面高度:", "米");
    AddNumberRow(this, *grid, Rules::EDIT_WALL_DISTANCE, IDC_WALL_DISTANCE, IDC_WALL_DISTANCE_SPIN,
                 "贴墙时距离墙面:", "厘米");
    grid->Add(new wxStaticText(this, wxID_ANY, Ui("增加亮度:")), 0, wxALIGN_CENTER_VERTICAL);
    brightness = new wxSlider(this, IDC_BRIGHTNESS, 0, 0, 100);
    grid->Add(brightness, 1, wxEXPAND);
    brightnessNumber = new wxStaticText(this, IDC_BRIGHTNESS_NUMBER, "100");
    // Measured while the label reads "100", the widest number it has to show. The column thus
    // keeps its width when Initialise and the slider put in shorter numbers.
    brightnessNumber->SetMinSize(brightnessNumber->GetBestSize());
    grid->Add(brightnessNumber, 0, wxALIGN_CENTER_VERTICAL);
    top->AddSpacer(8);
    top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, GroupInset(*sizeGroup));

    // Both grids must have all their rows by now, or a longer label added later would not count
    // towards the common width.
    AlignLabels({sizeGrid, grid});

    FinishLayout(*top);

    fineSteps->Bind(wxEVT_CHECKBOX, &CSolidFacilitySetupDialog::OnCheck, this);
    keepProportion->Bind(wxEVT_CHECKBOX, &CSolidFacilitySetupDialog::OnCheck, this);
    rotationList->Bind(wxEVT_CHOICE, &CSolidFacilitySetupDialog::OnRotationList, this);
    // Dragging, arrow keys, page steps and the ends of the range arrive as different events. One
    // movement may send several of them, but SetBrightness draws nothing for a value already
    // shown.
    brightness->Bind(wxEVT_SCROLL_CHANGED, &CSolidFacilitySetupDialog::OnBrightness, this);
    brightness->Bind(wxEVT_SCROLL_THUMBTRACK, &CSolidFacilitySetupDialog::OnBrightness, this);
    brightness->Bind(wxEVT_SCROLL_THUMBRELEASE, &CSolidFacilitySetupDialog::OnBrightness, this);
    brightness->Bind(wxEVT_SCROLL_LINEUP, &CSolidFacilitySetupDialog::OnBrightness, this);
    brightness->Bind(wxEVT_SCROLL_LINEDOWN, &CSolidFacilitySetupDialog::OnBrightness, this);
    brightness->Bind(wxEVT_SCROLL_PAGEUP, &CSolidFacilitySetupDialog::OnBrightness, this);
    brightness->Bind(wxEVT_SCROLL_PAGEDOWN, &CSolidFacilitySetupDialog::OnBrightness, this);
    brightness->Bind(wxEVT_SCROLL_TOP, &CSolidFacilitySetupDialog::OnBrightness, this);
    brightness->Bind(wxEVT_SCROLL_BOTTOM, &CSolidFacilitySetupDialog::OnBrightness, this);
}

void CSolidFacilitySetupDialog::Initialise()
{
    initialising = true;
    fineSteps->SetValue(true);
    // SetValue on a check box sends no event, so the rules have to be told separately.
    rules.SetFineSteps(true);
    keepProportion->SetValue(rules.KeepProportion());
    brightness->SetValue(rules.Brightness());
    brightnessNumber->SetLabel(wxString::Format("%d", rules.Brightness()));
    for (int edit = 0; edit < Rules::EDIT_COUNT; ++edit)
        SetEditText(edit, rules.InitialText(Rules::EEdit(edit)));
    if (rules.AttachedToWall()) {
        Edit(Rules::EDIT_ROTATION)->Hide();
        SpinOf(Rules::EDIT_ROTATION)->Hide();
        for (const char* quarter : {"0", "90", "180", "270"})
            rotationList->Append(quarter);
        // Selecting an entry from code sends no event either. An angle of 135 shows as "90" but
        // remains 135 in the rules until the user picks an entry.
        rotationList->SetSelection(rules.RotationIndex());
    } else {
        rotationList->Hide();
        // A free-standing facility has no wall to measure from. The rules left this edit's text
        // empty.
        EnableEdit(Rules::EDIT_WALL_DISTANCE, false);
    }
    if (rules.Thick())
        lengthLabel->SetLabel(Ui("厚"));
    // Hidden controls take no space in a sizer, so a new layout is needed for the remaining
    // rotation control to fill the place of both.
    Layout();
    initialising = false;
}

// Needed after each call that may queue texts. The check box is included because a typed
// magnification turns kept proportions on within the rules.
void CSolidFacilitySetupDialog::Sync()
{
    WriteRewrites(rules.Rewrites());
    keepProportion->SetValue(rules.KeepProportion());
}

void CSolidFacilitySetupDialog::EditChanged(int edit, const std::string& text)
{
    rules.EditChanged(Rules::EEdit(edit), text);
    Sync();
}

std::string CSolidFacilitySetupDialog::EditLeft(int edit, const std::string& text)
{
    // The message is held back until Sync has run, so the edits are up to date before the caller
    // acts on it.
    const std::string message = rules.EditLeft(Rules::EEdit(edit), text);
    Sync();
    return message;
}

void CSolidFacilitySetupDialog::Spin(int edit, int direction)
{
    rules.Spin(Rules::EEdit(edit), direction);
    Sync();
}

// Both boxes share this handler and are told apart by id. Neither setting changes a number by
// itself; it takes effect at the next step or typed size, so no Sync is needed.
void CSolidFacilitySetupDialog::OnCheck(wxCommandEvent& event)
{
    if (event.GetId() == IDC_FINE_STEPS)
        rules.SetFineSteps(fineSteps->GetValue());
    else
        rules.SetKeepProportion(keepProportion->GetValue());
}

void CSolidFacilitySetupDialog::OnRotationList(wxCommandEvent&)
{
    rules.SetRotationIndex(rotationList->GetSelection());
}

void CSolidFacilitySetupDialog::OnBrightness(wxScrollEvent& event)
{
    const wxEventType type = event.GetEventType();
    const bool thumb = type == wxEVT_SCROLL_THUMBTRACK || type == wxEVT_SCROLL_THUMBRELEASE;
    // Thumb events carry the position themselves; for the others the slider's own value is read.
    const int position = thumb ? event.GetPosition() : brightness->GetValue();
    rules.SetBrightness(position);
    // Read back from the rules, so the label shows the value after clamping.
    brightnessNumber->SetLabel(wxString::Format("%d", rules.Brightness()));
}

bool RunSolidFacilitySetupDialog(wxWindow* parent, CSolidWnd& view, CSolidFacility& facility)
{
    // Taken before the dialog exists, because OK overwrites the facility's values and the earlier
    // placement could not be read afterwards.
    const SFacilityPlacement before = SFacilityPlacement::Of(facility);
    CSolidFacilitySetupDialog dialog(parent, view, facility);
    if (ShowModalDialog(dialog) != wxID_OK)
        return false;
    // Reached only after OK, so a cancelled dialog records nothing. A facility without a design
    // has nowhere to record it.
    if (facility.design)
        PushFacilityPlacement(*facility.design, facility, before, "物体属性");
    return true;
}
