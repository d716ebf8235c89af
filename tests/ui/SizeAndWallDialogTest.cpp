// The size dialog and the wall setup dialog under Xvfb: the texts they show, their checks and
// messages, and what they store on OK.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include "CSizeDialog.h"
#include "CSolidDesign.h"
#include "CWallSetupDialog.h"
#include "DialogButtons.h"
#include "DesignReader.h"
#include "MessageBoxRecorder.h"
#include "UiTestCatalog.h"
#include "WallSettingsButton.h"

namespace {

::testing::Environment* const wxEnv = ::testing::AddGlobalTestEnvironment(new CWxEnvironment);

// Returns UTF-8, so the result compares byte for byte with the plain string literals in the case
// tables.
std::string Text(const wxTextCtrl* edit)
{
    return edit->GetValue().utf8_string();
}

}  // namespace

TEST(SizeDialog, ShowsCentimetresAndOffersAllWallsOnlyWhenAsked)
{
    // Sizes go in as millimetres and are shown in centimetres, and a trailing zero is dropped: 305
    // with one decimal reads 30.5, while 300 reads 30 and not 30.0. With no decimals 305 mm is
    // 30.5 cm and rounds up to 31.
    const struct {
        int width, height, decimals;
        bool offer;
        const char *widthText, *heightText;
    } cases[] = {
        {305, 300, 1, true, "30.5", "30"},
        {600, 1205, 1, false, "60", "120.5"},
        {305, 900, 0, false, "31", "90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widthText);
        SSizeEdit edit;
        edit.title = "瓷砖尺寸";
        edit.width = c.width;
        edit.height = c.height;
        edit.decimals = c.decimals;
        edit.offerAllWalls = c.offer;
        CSizeDialog dialog(nullptr, edit);
        EXPECT_EQ(Text(dialog.WidthEdit()), c.widthText);
        EXPECT_EQ(Text(dialog.HeightEdit()), c.heightText);
        // The box exists even when it is not offered; it is just hidden, so AllWallsBox() can be
        // dereferenced in both cases.
        EXPECT_EQ(dialog.AllWallsBox()->IsShown(), c.offer);
        EXPECT_EQ(dialog.FindWindow(CSizeDialog::IDC_SIZE_GROUP)->GetLabel().utf8_string(), "瓷砖尺寸");
        EXPECT_EQ(dialog.FindWindow(CSizeDialog::IDC_SIZE_UNIT_WIDTH)->GetLabel().utf8_string(), "厘米");
    }
}

TEST(SizeDialog, ChecksBothSizes)
{
    // The texts are centimetres and the results whole millimetres: 12.34 cm is 123.4 mm and is
    // stored as 123. 0.05 cm is positive but only half a millimetre, so it is refused like zero.
    // 1e300 still fits a double and fails on size, whereas 1e999 is beyond what a double can hold.
    // 20000.1 cm is 200001 mm, one past the limit. The comma in 2,5 does not count as a decimal
    // point.
    const struct {
        const char *width, *height;
        const char* message;  // null: accepted
        int widthMm, heightMm;
    } cases[] = {
        {"12.34", "20", nullptr, 123, 200},
        {" 7.5\t", "8", nullptr, 75, 80},
        {"0", "20", "宽输入错误！", 0, 0},
        {"-5", "20", "宽输入错误！", 0, 0},
        {"abc", "20", "宽输入错误！", 0, 0},
        {"", "20", "宽输入错误！", 0, 0},
        {"0.05", "20", "宽输入错误！", 0, 0},  // below a millimetre
        {"1e300", "20", "宽输入错误！", 0, 0},
        {"1e999", "20", "宽输入错误！", 0, 0},
        {"20000", "20", nullptr, 200000, 200},  // 200 m, the longest a design holds
        {"20000.1", "20", "宽输入错误！", 0, 0},
        {"10", "-1", "高输入错误！", 0, 0},
        {"10", "0", "高输入错误！", 0, 0},
        {"10", "-0.5", "高输入错误！", 0, 0},
        {"10", "2,5", "高输入错误！", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        SSizeEdit edit;
        // Start values for the refused rows, which check that Result() still has this width
        // afterwards.
        edit.width = 100;
        edit.height = 100;
        edit.offerAllWalls = true;
        CSizeDialog dialog(nullptr, edit);
        dialog.Show();
        // ChangeValue, unlike SetValue, sends no text event, so the text is first looked at when
        // Accept() runs.
        dialog.WidthEdit()->ChangeValue(wxString::FromUTF8(c.width));
        dialog.HeightEdit()->ChangeValue(wxString::FromUTF8(c.height));
        dialog.AllWallsBox()->SetValue(true);
        // Must exist before Accept(), which raises the message that the refused rows look for.
        CMessageBoxRecorder messages;
        const bool accepted = dialog.Accept();
        // Lets queued events run before the messages are counted, so that a late second message
        // would be noticed too.
        PumpEvents();
        if (!c.message) {
            EXPECT_TRUE(accepted);
            EXPECT_TRUE(messages.texts.empty());
            EXPECT_EQ(dialog.Result().width, c.widthMm);
            EXPECT_EQ(dialog.Result().height, c.heightMm);
            EXPECT_TRUE(dialog.Result().allWalls);
        } else {
            EXPECT_FALSE(accepted);
            // Has to be an ASSERT: with no message recorded, texts[0] below would read past the
            // end of an empty vector.
            ASSERT_EQ(messages.texts.size(), 1u);
            EXPECT_EQ(messages.texts[0], c.message);
            EXPECT_EQ(messages.captions[0], "");
            EXPECT_EQ(dialog.Result().width, 100);
        }
    }
}

// Gives each test a fresh rectangular room of 4200 by 3000 whose walls carry a visible waistline
// band. The band's offset runs down from the ceiling to its top edge, while the dialog asks for
// the height of its lower edge above the floor; the tests convert between the two with a room
// height of 2400.
class WallSetupDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        PourUiTestCatalog({});
        design = ReadDesignUtf8(R"(<design _ag="600" _af="600" _am="0,0 4200,0 4200,3000 0,3000"/>)");
        // A fatal failure in SetUp keeps the test body from running, so the tests may use design
        // and its first wall unchecked.
        ASSERT_TRUE(design && !design->walls.empty());
        design->SetWaistline(true, 1600, 200);
    }
    void TearDown() override
    {
        // The design goes before the catalogue is emptied, the reverse of the order in SetUp, so
        // no design outlives the catalogue it was read with.
        design.reset();
        ClearUiTestCatalog();
    }
    std::unique_ptr<CSolidDesign> design;
};

TEST_F(WallSetupDialog, ShowsTheFirstWallsWaistline)
{
    CWallSetupDialog dialog(nullptr, *design, nullptr);
    EXPECT_TRUE(dialog.ShownBox()->GetValue());
    // The band is 200 mm high, hence 20.0 cm. Its lower edge lies at 2400 - 1600 - 200 = 600 mm
    // above the floor, hence 60.0.
    EXPECT_EQ(Text(dialog.WidthEdit()), "20.0");
    EXPECT_EQ(Text(dialog.HeightEdit()), "60.0");
    EXPECT_TRUE(dialog.WidthEdit()->IsEnabled());
    dialog.ShownBox()->SetValue(false);
    // SetValue changes the box without sending an event, so the click is sent by hand. As a
    // command event it travels up from the box to the dialog, which then greys both edits.
    wxCommandEvent click(wxEVT_CHECKBOX, CWallSetupDialog::IDC_WAISTLINE_SHOWN);
    dialog.ShownBox()->ProcessWindowEvent(click);
    EXPECT_FALSE(dialog.WidthEdit()->IsEnabled());
    EXPECT_FALSE(dialog.HeightEdit()->IsEnabled());

    design->SetWaistline(false, 1600, 200);
    // A second dialog is needed to see the changed design; it is not shown, so its fields must be
    // right as soon as it is constructed.
    CWallSetupDialog hidden(nullptr, *design, nullptr);
    EXPECT_FALSE(hidden.ShownBox()->GetValue());
    EXPECT_FALSE(hidden.WidthEdit()->IsEnabled());
}

TEST_F(WallSetupDialog, ChecksAndSetsTheWaistlineOfEveryWall)
{
    // The expected offset is 2400 minus the band's lower edge and its own height: for 30 and 50
    // cm, 2400 - 500 - 300 = 1600. With 20 and 220 cm nothing is left and the offset is 0; at
    // 220.5 the top would be at 2405 mm, above the ceiling. Refused rows leave out the last two
    // fields, which are then zero and not read.
    const struct {
        bool shown;
        const char *width, *height;
        const char* message;  // null: accepted
        double offset, bandHeight;
    } cases[] = {
        {true, "30", "50", nullptr, 2400 - 800, 300},
        {true, "0", "50", nullptr, 2400 - 500, 0},      // width 0 is allowed
        {true, "20", "220", nullptr, 0, 200},           // up to the ceiling
        {true, "240", "0", "\"腰花宽度\"输入错误！"},  // as wide as the room is high
        {true, "-1", "50", "\"腰花宽度\"输入错误！"},
        {true, "x", "50", "\"腰花宽度\"输入错误！"},
        {true, "1e999", "50", "\"腰花宽度\"输入错误！"},
        {true, "20", "1e999", "\"腰花距地面高度\"输入错误！"},
        {true, "20", "220.5", "\"腰花距地面高度\"输入错误！"},
        {true, "20", "-3", "\"腰花距地面高度\"输入错误！"},
        {true, "20", "", "\"腰花距地面高度\"输入错误！"},
        {false, "junk", "junk", nullptr, 1600, 200},  // hidden, keeping the first wall's band
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " / " + c.height);
        // All rows share one design and accepted ones change it, so the band is put back before
        // each dialog reads it.
        design->SetWaistline(true, 1600, 200);
        CWallSetupDialog dialog(nullptr, *design, nullptr);
        dialog.Show();
        dialog.ShownBox()->SetValue(c.shown);
        dialog.WidthEdit()->ChangeValue(wxString::FromUTF8(c.width));
        dialog.HeightEdit()->ChangeValue(wxString::FromUTF8(c.height));
        CMessageBoxRecorder messages;
        const bool accepted = dialog.Accept();
        PumpEvents();
        if (c.message) {
            EXPECT_FALSE(accepted);
            ASSERT_EQ(messages.texts.size(), 1u);
            EXPECT_EQ(messages.texts[0], c.message);
            // Nothing changed.
            for (const auto& wall : design->walls) {
                EXPECT_EQ(wall->parts[1]->band.offset, 1600);
                EXPECT_EQ(wall->parts[1]->band.height, 200);
            }
            continue;
        }
        EXPECT_TRUE(accepted);
        EXPECT_TRUE(messages.texts.empty());
        for (const auto& wall : design->walls) {
            const SWallBand& band = wall->parts[1]->band;
            // In the hidden row only the visibility changes: the junk texts are not checked, and
            // the band keeps offset 1600 and height 200.
            EXPECT_EQ(band.visible, c.shown);
            EXPECT_DOUBLE_EQ(band.offset, c.offset);
            EXPECT_DOUBLE_EQ(band.height, c.bandHeight);
        }
    }
}

TEST_F(WallSetupDialog, IsOfferedOnlyForWallsWithAWaistline)
{
    EXPECT_TRUE(WallSettingsAvailable(*design));
    // Cuts a single wall down to two parts while the others stay whole: one such wall is enough to
    // withdraw the settings for the entire design.
    design->walls[1]->parts.resize(2);
    EXPECT_FALSE(WallSettingsAvailable(*design));
    // Must return without a modal run, since nothing here would close the dialog.
    EXPECT_FALSE(RunWallSettings(nullptr, *design, nullptr));
    design->walls.clear();
    EXPECT_FALSE(WallSettingsAvailable(*design));
}

namespace {

// The two buttons stand in the toolkit's order; Enter ends the dialog with OK, Escape with Cancel.
void ExpectToolkitButtonsAndKeys(wxDialog& dialog)
{
    auto* ok = wxDynamicCast(dialog.FindWindow(wxID_OK), wxButton);
    auto* cancel = wxDynamicCast(dialog.FindWindow(wxID_CANCEL), wxButton);
    // Inside a helper a failed ASSERT leaves only the helper; the calling test carries on with its
    // next line.
    ASSERT_TRUE(ok && cancel);
    // The toolkit's order, as its own button sizer lays them out.
    EXPECT_EQ(ok->GetPosition().x > cancel->GetPosition().x, OkAfterCancel());
    EXPECT_EQ(dialog.GetDefaultItem(), ok);
    EXPECT_EQ(dialog.GetAffirmativeId(), wxID_OK);
    EXPECT_EQ(dialog.GetEscapeId(), wxID_CANCEL);
    for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
        dialog.Show();
        // Clears the wxID_OK left by the Enter round, without which the check after Escape could
        // not tell the two keys apart.
        dialog.SetReturnCode(0);
        // The key goes straight to the dialog's handler, so the outcome does not depend on which
        // window has the focus under Xvfb.
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = key;
        press.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(press);
        PumpEvents();
        // Shown without a modal run, a dialog that is cancelled just hides.
        if (key == WXK_RETURN) {
            EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
        } else {
            EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
            EXPECT_FALSE(dialog.IsShown());
        }
    }
}

}  // namespace

TEST(SizeDialog, ToolkitButtonOrderEnterAndEscape)
{
    SSizeEdit edit;
    edit.width = 300;
    edit.height = 600;
    CSizeDialog dialog(nullptr, edit);
    ExpectToolkitButtonsAndKeys(dialog);
    EXPECT_EQ(dialog.Result().width, 300);
}

TEST_F(WallSetupDialog, ToolkitButtonOrderEnterAndEscape)
{
    CWallSetupDialog dialog(nullptr, *design, nullptr);
    ExpectToolkitButtonsAndKeys(dialog);
}
