// The callbacks that follow the user's edits (AddHost, MoveHost, DeleteHost, RotateHost,
// PlaceTiles, and RemoveTiles when an undo empties cells), and the others too, made through the plug-in's one way to the host (HostCall)
// while the real design dialog is open: the exports are linked in, the dialog runs modally on the
// test display, and a timer inside its modal loop makes each callback once. From inside each the
// hostile host calls every export; each is refused and the dialog goes on and returns the room.
#include <gmock/gmock.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "CSolidWnd.h"
#include "HostCalls.h"
#include "HostileHost.h"

namespace {

using testing::HasSubstr;

SExports LinkedExports()
{
    SExports e;
    e.begin = BeginPourMasterData;
    e.addCandyCategory = AddCandyCategory;
    e.addCandyType = AddCandyType;
    e.addFacilityKind = AddFacilityKind;
    e.addFacilityCategory = AddFacilityCategory;
    e.addFacilityModel = AddFacilityModel;
    e.addFacilityType = AddFacilityType;
    e.post = PostPourMasterData;
    e.show = ShowSolidDesignDialog;
    e.picture = SaveSolidDesignPicture;
    e.clear = ClearMasterData;
    e.lastError = GetSolidViewLastError;
    e.variantInit = VariantInit;
    e.variantClear = VariantClear;
    e.setRemoveTiles = SetRemoveTilesCallback;
    return e;
}

wxDialog* OpenModalDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal() && dialog->IsShown())
            return dialog;
    return nullptr;
}

const struct SCallbackCase {
    const char* name;
    void (*make)();
} kCallbacks[] = {
    {"AddHost", [] { HostCall::AddHost(102, 1, 1, 0); }},
    {"MoveHost", [] { HostCall::MoveHost(100, 1, 0); }},
    {"DeleteHost", [] { HostCall::DeleteHost(100); }},
    {"RotateHost", [] { HostCall::RotateHost(100, 90); }},
    {"PlaceTiles", [] { HostCall::PlaceTiles(101, 0, "1,2,1,1,2,2", "1,1,1,1"); }},
    {"RemoveTiles", [] { HostCall::RemoveTiles("1,2", "1,1"); }},
    {"GetModelData",
     [] {
         void* data = nullptr;
         int size = 0;
         HostCall::GetModelData(1001, &data, &size);
         HostCall::FreeModelData(data);
     }},
    {"FreeModelData",
     [] {
         void* data = nullptr;
         int size = 0;
         HostCall::GetModelData(1001, &data, &size);
         HostCall::FreeModelData(data);
     }},
    {"GetCandyImage",
     [] {
         void* data = nullptr;
         int size = 0;
         HostCall::GetCandyImage(101, &data, &size);
     }},
};

// Inside the dialog's modal loop: makes one callback once the dialog shows, then closes it as
// its window's close button would.
class CInsideTheDialog : public wxTimer {
public:
    explicit CInsideTheDialog(const SCallbackCase& c) : case_(c) {}
    void Notify() override
    {
        wxDialog* dialog = OpenModalDialog();
        if (!dialog || done_) return;
        done_ = true;
        case_.make();
        stillOpen = OpenModalDialog() == dialog;
        dialog->Close();
    }
    bool stillOpen = false;

private:
    const SCallbackCase& case_;
    bool done_ = false;
};

class EditCallbackReentry : public testing::TestWithParam<SCallbackCase> {
protected:
    void SetUp() override
    {
        setenv("SOLIDVIEW_DRIVER", "burnings", 1);
        home = std::string(testing::TempDir()) + "/edit-reentry-" + std::to_string(getpid()) + "/";
        mkdir(home.c_str(), 0755);
        StartHostileHost(LinkedExports(), home);
        PourHostileCatalog();
        ASSERT_STREQ(GetSolidViewLastError(), "");
        ASSERT_TRUE(EnsureWxRuntime());
    }
    void TearDown() override { ClearMasterData(); }

    std::string home;
};

TEST_P(EditCallbackReentry, EveryExportIsRefusedAndTheDialogGoesOn)
{
    const SCallbackCase& c = GetParam();
    CInsideTheDialog inside(c);
    inside.Start(50);
    TurnHostile(c.name);
    VARIANT result;
    VariantInit(&result);
    ShowSolidDesignDialog(kHostileRoom, &result);
    inside.Stop();
    EXPECT_TRUE(inside.stillOpen) << "the dialog ended inside the callback";
    ASSERT_EQ(result.vt, VT_BSTR) << GetSolidViewLastError();
    EXPECT_STREQ(GetSolidViewLastError(), "");
    EXPECT_NE(std::u16string(result.value.bstrVal).find(u"_ck=\"2001\""), std::u16string::npos);
    VariantClear(&result);

    ASSERT_EQ(Answers().size(), 15u) << c.name << " never came";
    for (const SAnswer& a : Answers()) {
        SCOPED_TRACE(a.call);
        if (a.otherThread) {
            if (a.code != kNoResult) EXPECT_EQ(a.code, SV_E_WRONG_THREAD);
            EXPECT_THAT(a.message, HasSubstr(a.name + " was called on another thread"));
        } else {
            if (a.code != kNoResult) EXPECT_EQ(a.code, SV_E_ILLEGAL_METHOD_CALL);
            EXPECT_THAT(a.message, HasSubstr(a.name + " cannot be called while a design dialog is open (the host "
                                             "called it from inside its " + c.name + " callback)"));
        }
    }
    // The host goes on: the next dialog call opens and returns as always.
    TurnHostile("");
    CInsideTheDialog again(kCallbacks[0]);
    again.Start(50);
    ShowSolidDesignDialog(kHostileRoom, &result);
    again.Stop();
    EXPECT_EQ(result.vt, VT_BSTR) << GetSolidViewLastError();
    VariantClear(&result);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, EditCallbackReentry, testing::ValuesIn(kCallbacks),
                         [](const testing::TestParamInfo<SCallbackCase>& info) { return std::string(info.param.name); });

}  // namespace
