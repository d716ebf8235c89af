/*
 * Builds the display settings window and turns its control events into calls on a rules object
 * that edits the current display record. The constructor creates the controls before filling them
 * from the record. Text and spin changes arrive through overridden hooks of the base class, while
 * check boxes, radio buttons and the colour button use handlers bound here. The record changes
 * while the dialog is open, so OK has nothing left to store and the caller only passes on the
 * earlier copy for the edit.
 */
#include "CDisplaySetupDialog.h"
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "CColourSwatch.h"
#include "CSolidWnd.h"
#include "CurrentDisplayPrefs.h"
#include "DisplaySettingsEdit.h"
#include "ModalSeam.h"

// The rules hold references to the live record and to setupView, so setupView has to stay declared
// before rules in the class.
CDisplaySetupDialog::CDisplaySetupDialog(wxWindow* parent, CSolidWnd& view, const SDisplayPrefs& backup)
    : CSetupDialog(parent, "显示设置"), setupView(view), rules(CurrentDisplayPrefs(), backup, setupView)
{
    CreateControls();
    Initialise();
}

void CDisplaySetupDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxFlexGridSizer* grid = NewGrid();
    AddNumberRow(this, *grid, CDisplaySetup::EDIT_FOV, IDC_FOV, IDC_FOV_SPIN, "视角:", nullptr);
    grid->Add(new wxStaticText(this, wxID_ANY, Ui("环境光颜色:")), 0, wxALIGN_CENTER_VERTICAL);
    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    // The height comes from the field of view edit, so its row must exist already. An edit 24
    // pixels high gives a swatch of 48 by 20.
    const int rowHeight = Edit(CDisplaySetup::EDIT_FOV)->GetBestSize().y;
    swatch = new CColourSwatch(this, IDC_AMBIENT_SWATCH, *wxBLACK, wxSize(rowHeight * 2, rowHeight - 4));
    // Proportion 1 lets the swatch take the spare width, while the button keeps its own size.
    colourRow->Add(swatch, 1, wxALIGN_CENTER_VERTICAL);
    auto* choose = new wxButton(this, IDC_AMBIENT_CHOOSE, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    colourRow->Add(choose, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    grid->Add(colourRow, 1, wxEXPAND);
    // The empty cell ends this row, so that the eye height label starts the next one.
    grid->AddSpacer(0);
    AddNumberRow(this, *grid, CDisplaySetup::EDIT_EYE_HEIGHT, IDC_EYE_HEIGHT, IDC_EYE_HEIGHT_SPIN,
                 "第一人称方式查看时眼睛距地面高度:", "米");
    top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT);

    // Created after the rows above so that the tab order stays the reading order.
    auto* roof = new wxStaticBoxSizer(wxVERTICAL, this, Ui("顶部"));
    // The grid was added without a border size because the inset is worked out from the roof
    // group, which did not exist then.
    top->GetItem(grid)->SetBorder(GroupInset(*roof));
    // The group's controls are children of the static box itself, not of the dialog.
    wxWindow* roofBox = roof->GetStaticBox();
    roofLighting = new wxCheckBox(roofBox, IDC_ROOF_LIGHTING, Ui("房间顶部使用光照"));
    backSemitransparent = new wxCheckBox(roofBox, IDC_ROOF_BACK_SEMITRANSPARENT, Ui("房间顶部背面半透明"));
    roof->Add(roofLighting, 0, wxALL, kGroupMargin);
    roof->Add(backSemitransparent, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGroupMargin);
    wxFlexGridSizer* alphaGrid = NewGrid();
    AddNumberRow(roofBox, *alphaGrid, CDisplaySetup::EDIT_BACK_ALPHA, IDC_ROOF_BACK_ALPHA, IDC_ROOF_BACK_ALPHA_SPIN,
                 "透明度: ", nullptr);
    roof->Add(alphaGrid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGroupMargin);
    top->Add(roof, 0, wxEXPAND | wxTOP, 8);

    auto* model = new wxStaticBoxSizer(wxVERTICAL, this, Ui("光照模型"));
    wxWindow* modelBox = model->GetStaticBox();
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts the group and the next radio button joins it, so choosing one clears the
    // other.
    simple = new wxRadioButton(modelBox, IDC_SIMPLE_LIGHTING, Ui("简单"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    professional = new wxRadioButton(modelBox, IDC_PROFESSIONAL_LIGHTING, Ui("专业"));
    radios->Add(simple, 0, wxRIGHT, 16);
    radios->Add(professional);
    model->Add(radios, 0, wxALL, kGroupMargin);
    vivid = new wxCheckBox(modelBox, IDC_VIVID_COLOURS, Ui("颜色鲜艳化"));
    model->Add(vivid, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGroupMargin);
    top->Add(model, 0, wxEXPAND | wxTOP, 8);

    auto* moving = new wxStaticBoxSizer(wxVERTICAL, this, Ui("查看"));
    wxWindow* movingBox = moving->GetStaticBox();
    keepUpright = new wxCheckBox(movingBox, IDC_KEEP_ROOM_UPRIGHT, Ui("保持房间竖直"));
    proportionalZoom = new wxCheckBox(movingBox, IDC_PROPORTIONAL_ZOOM, Ui("按比例缩放"));
    walkThroughWalls = new wxCheckBox(movingBox, IDC_WALK_THROUGH_WALLS, Ui("穿墙行走"));
    moving->Add(keepUpright, 0, wxALL, kGroupMargin);
    moving->Add(proportionalZoom, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGroupMargin);
    moving->Add(walkThroughWalls, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGroupMargin);
    top->Add(moving, 0, wxEXPAND | wxTOP, 8);

    FinishLayout(*top);

    // The field of view changes through its spin button only.
    Edit(CDisplaySetup::EDIT_FOV)->Disable();

    // Command events travel up from the static boxes to the dialog, so one binding serves all the
    // check boxes and OnCheck tells them apart by id.
    Bind(wxEVT_CHECKBOX, &CDisplaySetupDialog::OnCheck, this);
    Bind(wxEVT_RADIOBUTTON, &CDisplaySetupDialog::OnLightingModel, this);
    // Bound to the button itself, as OnChooseAmbient does not look at the id and would otherwise
    // answer other buttons too.
    choose->Bind(wxEVT_BUTTON, &CDisplaySetupDialog::OnChooseAmbient, this);
}

void CDisplaySetupDialog::Initialise()
{
    // This inherited flag stays up until every control is filled, so new filling code belongs
    // before the line that clears it.
    initialising = true;
    const SDisplayPrefs& prefs = rules.Prefs();
    swatch->SetColour(ColourFromRgbWord(prefs.ambientColor));
    for (int edit = 0; edit < CDisplaySetup::EDIT_COUNT; ++edit)
        SetEditText(edit, rules.InitialText(CDisplaySetup::EEdit(edit)));
    roofLighting->SetValue(prefs.roofUseLighting);
    backSemitransparent->SetValue(prefs.roofBackSemitransparent);
    EnableEdit(CDisplaySetup::EDIT_BACK_ALPHA, rules.BackAlphaEditEnabled());
    (prefs.simpleLighting ? simple : professional)->SetValue(true);
    vivid->SetValue(prefs.gammaCorrection);
    keepUpright->SetValue(prefs.keepRoomUpright);
    proportionalZoom->SetValue(prefs.proportionalZoom);
    walkThroughWalls->SetValue(prefs.walkThroughWalls);
    Edit(CDisplaySetup::EDIT_FOV)->Disable();
    initialising = false;
}

void CDisplaySetupDialog::EditChanged(int edit, const std::string& text)
{
    rules.EditChanged(CDisplaySetup::EEdit(edit), text);
    // The rules know no controls. Texts they want changed wait in Rewrites() until this call puts
    // them into the edits.
    WriteRewrites(rules.Rewrites());
}

std::string CDisplaySetupDialog::EditLeft(int edit, const std::string& text)
{
    return rules.EditLeft(CDisplaySetup::EEdit(edit), text);
}

void CDisplaySetupDialog::Spin(int edit, int direction)
{
    // The step has to come first, since it produces the text that the next line writes.
    rules.Spin(CDisplaySetup::EEdit(edit), direction);
    WriteRewrites(rules.Rewrites());
}

void CDisplaySetupDialog::OnCheck(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case IDC_ROOF_LIGHTING:
        rules.SetRoofUseLighting(roofLighting->GetValue());
        break;
    case IDC_ROOF_BACK_SEMITRANSPARENT:
        // The edit follows the box directly. Once the record is set below, BackAlphaEditEnabled()
        // gives the same answer.
        EnableEdit(CDisplaySetup::EDIT_BACK_ALPHA, backSemitransparent->GetValue());
        rules.SetRoofBackSemitransparent(backSemitransparent->GetValue());
        break;
    case IDC_VIVID_COLOURS:
        rules.SetGammaCorrection(vivid->GetValue());
        break;
    case IDC_KEEP_ROOM_UPRIGHT:
        rules.SetKeepRoomUpright(keepUpright->GetValue());
        break;
    case IDC_PROPORTIONAL_ZOOM:
        rules.SetProportionalZoom(proportionalZoom->GetValue());
        break;
    case IDC_WALK_THROUGH_WALLS:
        rules.SetWalkThroughWalls(walkThroughWalls->GetValue());
        break;
    default:
        // An unknown id is passed on to other handlers.
        event.Skip();
    }
}

// Both radio buttons arrive here. Reading one is enough: choosing professional leaves simple
// false, which selects the other model.
void CDisplaySetupDialog::OnLightingModel(wxCommandEvent&)
{
    rules.SetSimpleLighting(simple->GetValue());
}

void CDisplaySetupDialog::OnChooseAmbient(wxCommandEvent&)
{
    // The chooser starts from the stored colour and changes this local copy, so backing out leaves
    // the swatch and the record alone.
    wxColour colour = ColourFromRgbWord(rules.Prefs().ambientColor);
    if (!ChooseColour(this, colour))
        return;
    swatch->SetColour(colour);
    // The word keeps red in the low byte: red 255, green 128, blue 0 is 0x000080FF.
    rules.SetAmbientColour(RgbWordFromColour(colour));
}

bool RunDisplaySetupDialog(wxWindow* parent, CSolidWnd& view)
{
    // This must be a copy made before the dialog exists, because the dialog changes the live
    // record itself.
    const SDisplayPrefs backup = CurrentDisplayPrefs();
    CDisplaySetupDialog dialog(parent, view, backup);
    // Without OK there is no edit to push; putting the record back is the job of Revert().
    if (ShowModalDialog(dialog) != wxID_OK)
        return false;
    // The record already holds the new values here, so only the old ones are passed.
    PushDisplaySettingsEdit(view.Design(), backup);
    return true;
}
