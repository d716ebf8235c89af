/*
 * Builds the controls of the light dialog and passes each user action to the rules object, then
 * copies back what the rules changed: edit texts, enabled states and the swatch. Number edits and
 * spin buttons arrive through the overrides of CSetupDialog, the other controls through handlers
 * bound here. RunLightSetupDialog wraps the whole run, comparing the lights before and after so
 * that an accepted dialog becomes one recorded change.
 */
#include "CLightSetupDialog.h"
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "CColourSwatch.h"
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include "CurrentDisplayPrefs.h"
#include "ModalSeam.h"
#include "RoomEdits.h"
#include "SDisplayPrefs.h"

// The rules keep a reference to setupView, so that member must stay declared before them: it is
// then built earlier and destroyed later. The controls must exist before Initialise fills them.
CLightSetupDialog::CLightSetupDialog(wxWindow* parent, CSolidWnd& view, CSolidLight* light, CHost* host)
    : CSetupDialog(parent, "光源设置"), setupView(view), rules(setupView, view.Design(), light, host)
{
    CreateControls();
    Initialise();
}

void CLightSetupDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    switchBox = new wxCheckBox(this, IDC_SWITCH, Ui("启用光源"));
    // This border is provisional; it is replaced once the inset of the attenuation group is known.
    top->Add(switchBox, 0, wxBOTTOM | wxLEFT, 6);

    wxFlexGridSizer* grid = NewGrid();
    grid->Add(new wxStaticText(this, wxID_ANY, Ui("光源类型:")), 0, wxALIGN_CENTER_VERTICAL);
    type = new wxChoice(this, IDC_TYPE);
    grid->Add(type, 1, wxEXPAND);
    // Fills the unit column. The grid has three cells to a row, and with one left out the next
    // label would slide up into this row and AlignLabels would measure the wrong cells.
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, Ui("颜色:")), 0, wxALIGN_CENTER_VERTICAL);
    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    // The swatch follows the height of the choice above: a choice 24 pixels high gives a swatch of
    // 48 by 18.
    const int rowHeight = type->GetBestSize().y;
    swatch = new CColourSwatch(this, IDC_COLOUR_SWATCH, *wxWHITE, wxSize(rowHeight * 2, rowHeight - 6));
    colourRow->Add(swatch, 1, wxALIGN_CENTER_VERTICAL);
    choose = new wxButton(this, IDC_COLOUR_CHOOSE, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    colourRow->Add(choose, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    grid->Add(colourRow, 1, wxEXPAND);
    grid->AddSpacer(0);
    AddNumberRow(this, *grid, CLightSetup::EDIT_RANGE, IDC_RANGE, IDC_RANGE_SPIN, "有效距离:", "米");
    AddNumberRow(this, *grid, CLightSetup::EDIT_HEIGHT, IDC_HEIGHT, IDC_HEIGHT_SPIN, "距地面高度:", "米");
    top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT);

    // Created after the rows above so that the tab order stays the reading order.
    auto* attenuation = new wxStaticBoxSizer(wxVERTICAL, this, Ui("衰减"));
    const int inset = GroupInset(*attenuation);
    // Gives the rows outside the group the same left edge as those inside it, whose distance comes
    // from the box's border plus its margin.
    top->GetItem(switchBox)->SetBorder(inset);
    top->GetItem(grid)->SetBorder(inset);
    // Controls laid out inside the group are children of its box rather than of the dialog, as
    // wxWidgets expects for a static box sizer.
    wxWindow* box = attenuation->GetStaticBox();
    wxFlexGridSizer* attenuationGrid = NewGrid();
    attenuationGrid->Add(new wxStaticText(box, wxID_ANY, Ui("衰减速度:")), 0, wxALIGN_CENTER_VERTICAL);
    speed = new wxChoice(box, IDC_SPEED);
    attenuationGrid->Add(speed, 1, wxEXPAND);
    attenuationGrid->AddSpacer(0);
    AddNumberRow(box, *attenuationGrid, CLightSetup::EDIT_FACTOR, IDC_FACTOR, IDC_FACTOR_SPIN, "衰减系数:", nullptr);
    attenuation->Add(attenuationGrid, 0, wxEXPAND | wxALL, kGroupMargin);
    top->Add(attenuation, 0, wxEXPAND | wxTOP, 8);

    wxFlexGridSizer* cones = NewGrid();
    AddNumberRow(this, *cones, CLightSetup::EDIT_INNER_CONE, IDC_INNER_CONE, IDC_INNER_CONE_SPIN, "内射角:", nullptr);
    AddNumberRow(this, *cones, CLightSetup::EDIT_OUTER_CONE, IDC_OUTER_CONE, IDC_OUTER_CONE_SPIN, "外射角:", nullptr);
    top->AddSpacer(8);
    top->Add(cones, 0, wxEXPAND | wxLEFT | wxRIGHT, inset);

    castShadows = new wxCheckBox(this, IDC_CAST_SHADOWS, Ui("渲染时投射阴影"));
    top->AddSpacer(8);
    top->Add(castShadows, 0, wxLEFT, inset);

    // One common label width puts the edits of all three grids in one column. It has to be set
    // before FinishLayout, which fits the window to its contents.
    AlignLabels({grid, attenuationGrid, cones});

    FinishLayout(*top);

    switchBox->Bind(wxEVT_CHECKBOX, &CLightSetupDialog::OnSwitch, this);
    type->Bind(wxEVT_CHOICE, &CLightSetupDialog::OnType, this);
    speed->Bind(wxEVT_CHOICE, &CLightSetupDialog::OnSpeed, this);
    choose->Bind(wxEVT_BUTTON, &CLightSetupDialog::OnChooseColour, this);
}

void CLightSetupDialog::Initialise()
{
    // The order of the entries is part of the rules: their indices are passed on as EType (0
    // point, 1 spot) and ESpeed (0 slow, 1 fast).
    type->Append(Ui("点光源"));
    type->Append(Ui("聚光灯"));
    speed->Append(Ui("慢"));
    speed->Append(Ui("快"));
    type->SetSelection(rules.TypeIndex());
    // OnText ignores text events while this is set, so filling the edits cannot come back as user
    // input.
    initialising = true;
    switchBox->SetValue(rules.SwitchedOn());
    for (int edit = 0; edit < CLightSetup::EDIT_COUNT; ++edit)
        SetEditText(edit, rules.InitialText(CLightSetup::EEdit(edit)));
    speed->SetSelection(rules.SpeedIndex());
    castShadows->SetValue(rules.CastShadowsAtOpen());
    EnableEditing();
    initialising = false;
    swatch->SetColour(ColourFromRgbWord(rules.SwatchColour()));
}

// The speed choice and the shadow box are left alone, so both can be used while the light is off.
// A speed chosen then is kept by the rules and applied when Switch creates a light.
void CLightSetupDialog::EnableEditing()
{
    const bool on = rules.EditingEnabled();
    type->Enable(on);
    choose->Enable(on);
    for (int edit : {CLightSetup::EDIT_RANGE, CLightSetup::EDIT_HEIGHT, CLightSetup::EDIT_FACTOR})
        EnableEdit(edit, on);
    for (int edit : {CLightSetup::EDIT_INNER_CONE, CLightSetup::EDIT_OUTER_CONE})
        EnableEdit(edit, rules.ConesEnabled());
}

void CLightSetupDialog::EditChanged(int edit, const std::string& text)
{
    rules.EditChanged(CLightSetup::EEdit(edit), text);
    WriteRewrites(rules.Rewrites());
}

std::string CLightSetupDialog::EditLeft(int edit, const std::string& text)
{
    return rules.EditLeft(CLightSetup::EEdit(edit), text);
}

// The rules queue the new text and WriteRewrites puts it into the edit without a text event, so a
// step does not return through EditChanged.
void CLightSetupDialog::Spin(int edit, int direction)
{
    rules.Spin(CLightSetup::EEdit(edit), direction);
    WriteRewrites(rules.Rewrites());
}

void CLightSetupDialog::Confirm()
{
    // The shadow box has no handler of its own: it changes nothing in the preview and is read only
    // here.
    rules.Ok(castShadows->GetValue());
}

void CLightSetupDialog::OnSwitch(wxCommandEvent&)
{
    rules.Switch(switchBox->GetValue());
    EnableEditing();
    // Switching on may have created a light whose data replaced the working copy, so the colour is
    // read again.
    swatch->SetColour(ColourFromRgbWord(rules.SwatchColour()));
}

void CLightSetupDialog::OnType(wxCommandEvent&)
{
    rules.SetType(type->GetSelection());
    WriteRewrites(rules.Rewrites());
    // Comes after SetType because the cone edits are enabled by the new type.
    EnableEditing();
}

void CLightSetupDialog::OnSpeed(wxCommandEvent&)
{
    rules.SetSpeed(speed->GetSelection());
}

void CLightSetupDialog::OnChooseColour(wxCommandEvent&)
{
    // The chooser opens on the present colour; when it is dismissed, neither the rules nor the
    // swatch change.
    wxColour colour = ColourFromRgbWord(rules.SwatchColour());
    if (!ChooseColour(this, colour))
        return;
    rules.SetColour(RgbWordFromColour(colour));
    swatch->SetColour(colour);
}

bool RunLightSetupDialog(wxWindow* parent, CSolidWnd& view, CSolidLight* light, CHost* host)
{
    CSolidDesign& design = view.Design();
    // Has to be recorded before the dialog opens, since the switch can create a light or change
    // its enabled state while the dialog is still up.
    const SLightsBefore before = RecordLights(design);
    CLightSetupDialog dialog(parent, view, light, host);
    // On any other answer nothing is pushed; the dialog's Cancel path has already run Revert.
    if (ShowModalDialog(dialog) != wxID_OK)
        return false;
    // A lamp's light (created here when the lamp had none) or a light of its own.
    PushLightChanges(design, before, CurrentDisplayPrefs().simpleLighting, host ? "灯光设置" : "光源设置");
    return true;
}
